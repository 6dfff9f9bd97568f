// The module file queries elsewhere: the file the dynamic loader loaded the
// module from, and the file system for the look-ups.
#include "platform/windows/module_file.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace ddm::platform {
namespace {

constexpr char kOpenFiles[] = "/proc/self/fd/";

// The running program's own file, for code linked into the program itself.
std::string programFile() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

class PosixModuleFileQuery final : public ModuleFileQuery {
public:
    explicit PosixModuleFileQuery(const void* address) : address_(address) {}

    std::string moduleFileName() const override {
        Dl_info info{};
        std::string name;
        if (dladdr(address_, &info) != 0 && info.dli_fname) name = info.dli_fname;
        if (name.empty()) name = programFile();
        if (name.empty()) return name;
        // A host that loads the file it opened names it by its descriptor:
        // the file's own path is the descriptor's link.
        std::error_code error;
        if (name.rfind(kOpenFiles, 0) == 0) {
            const auto file = std::filesystem::read_symlink(name, error);
            if (!error && file.is_absolute()) name = file.string();
        }
        // The loader keeps the name it was given, which may be relative.
        const auto absolute = std::filesystem::absolute(name, error);
        return error ? name : absolute.lexically_normal().string();
    }

    std::optional<std::string> longName(const std::string& path) const override {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) return std::nullopt;
        return path.substr(path.find_last_of('/') + 1);
    }

    char separator() const override { return '/'; }

private:
    const void* address_;
};

}  // namespace

std::unique_ptr<ModuleFileQuery> moduleFileQuery(const void* module) {
    return std::make_unique<PosixModuleFileQuery>(module);
}

}  // namespace ddm::platform
