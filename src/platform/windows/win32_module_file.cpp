// The module file queries on Windows: the system's module file name and
// FindFirstFileA for the long names.
#include "platform/windows/module_file.h"

#include <windows.h>

#include <vector>

namespace ddm::platform {
namespace {

class Win32ModuleFileQuery final : public ModuleFileQuery {
public:
    explicit Win32ModuleFileQuery(HMODULE module) : module_(module) {}

    std::string moduleFileName() const override {
        // MAX_PATH first; a longer name gets a larger buffer instead of
        // being cut off.
        std::vector<char> buffer(MAX_PATH);
        while (buffer.size() <= 32768) {
            const DWORD n = GetModuleFileNameA(module_, buffer.data(), static_cast<DWORD>(buffer.size()));
            if (n == 0) return std::string();
            if (n < buffer.size()) return std::string(buffer.data(), n);
            buffer.resize(buffer.size() * 2);
        }
        return std::string();
    }

    std::optional<std::string> longName(const std::string& path) const override {
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA(path.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return std::nullopt;
        FindClose(search);
        return std::string(found.cFileName);
    }

    char separator() const override { return '\\'; }

private:
    HMODULE module_;
};

}  // namespace

std::unique_ptr<ModuleFileQuery> moduleFileQuery(const void* module) {
    return std::make_unique<Win32ModuleFileQuery>(static_cast<HMODULE>(const_cast<void*>(module)));
}

}  // namespace ddm::platform
