// The loader itself: a file opened once, proven (its check: module/elf_check;
// its trial: module/trial_load; remembered: module/proof_memory), checked
// again to be the file proven, and loaded.
#include "host/module_loader.h"

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/module/elf_check.h"
#include "host/module/proof_memory.h"
#include "host/module/trial_load.h"
#include "platform/safe_file.h"
#endif

namespace refhost {
namespace {

#if defined(_WIN32)
void* openLibrary(const std::filesystem::path& path) { return LoadLibraryW(path.c_str()); }
void* findSymbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void closeLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
std::string loadFailure() { return "system error " + std::to_string(GetLastError()); }
#else
using ddm::platform::Descriptor;
using loader::FileIdentity;

void* openLibrary(const std::filesystem::path& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* findSymbol(void* handle, const char* name) { return dlsym(handle, name); }
void closeLibrary(void* handle) { dlclose(handle); }
std::string loadFailure() {
    const char* why = dlerror();
    return why ? why : "unknown error";
}

// Opened not blocking: a FIFO opens at once, with no writer, and is refused.
int openModuleFile(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

// The open file by a name the dynamic loader opens (in a child too, which
// inherits the descriptor).
std::string openFilePath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A message about the open file, with the file's own path for its name.
std::string shownAs(std::string message, int fd, const std::string& path) {
    const std::string name = openFilePath(fd);
    for (std::size_t at = message.find(name); at != std::string::npos; at = message.find(name, at + path.size())) {
        message.replace(at, name.size(), path);
    }
    return message;
}

// Why the open file is not the one whose identity was taken before it was
// proven: written, truncated or touched meanwhile (see writtenSince).
// Nothing when it is the same.
std::optional<std::string> changedSince(int fd, const FileIdentity& before) {
    const std::optional<FileIdentity> now = loader::identify(fd);
    if (!now) return std::string("cannot examine it: ") + std::strerror(errno);
    if (loader::writtenSince(before, *now)) {
        return std::string(
            "it changed while it was proved (its size or times moved): what was proved is not what would be "
            "loaded; load it again once it is written whole");
    }
    return std::nullopt;
}

// The open file's identity, taken before anything of it is read.
std::optional<std::string> identityOf(int fd, std::optional<FileIdentity>& identity) {
    identity = loader::identify(fd);
    if (!identity) return std::string("cannot examine it: ") + std::strerror(errno);
    return std::nullopt;
}

// The whole proof of the open file: its identity, its check, its trial, and
// its identity again (its identity is left in `identity`).
std::optional<std::string> openFileRefusal(int fd, const std::string& path, std::chrono::milliseconds limit,
                                           std::chrono::milliseconds idleLimit, std::optional<FileIdentity>& identity) {
    if (auto why = identityOf(fd, identity)) return why;
    if (auto why = loader::notALibrary(fd)) return why;
    if (auto why = loader::trialLoad(openFilePath(fd), limit, idleLimit)) return shownAs(*why, fd, path);
    return changedSince(fd, *identity);
}
#endif

}  // namespace

#if !defined(_WIN32)
std::optional<std::string> moduleFormRefusal(const std::filesystem::path& file) {
    const Descriptor fd(openModuleFile(file));
    if (!fd.ok()) return std::string("cannot open it: ") + std::strerror(errno);
    return loader::notALibrary(fd.get());
}

std::optional<std::string> moduleFileRefusal(const std::filesystem::path& file, std::chrono::milliseconds limit,
                                             std::chrono::milliseconds idleLimit) {
    if (!file.has_parent_path()) return loader::trialLoad(file.string(), limit, idleLimit);
    const Descriptor fd(openModuleFile(file));
    if (!fd.ok()) return std::string("cannot open it: ") + std::strerror(errno);
    std::optional<FileIdentity> identity;
    return openFileRefusal(fd.get(), file.string(), limit, idleLimit, identity);
}

void (*beforeModuleLoad)(const std::filesystem::path& file) = nullptr;

std::string fileIdentity(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::string();
    return loader::fieldsOf(
        FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim, status.st_nlink});
}
#else
std::string fileIdentity(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::string();
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return std::string();
    return std::to_string(size) + ' ' + std::to_string(modified.time_since_epoch().count());
}
#endif

LoadedModule::LoadedModule(const std::filesystem::path& file) {
    const std::string path = file.u8string();
    const auto refused = [&path](const std::string& why) {
        return ModuleLoadError("cannot load module " + path + ": " + why);
    };
#if defined(_WIN32)
    handle_ = openLibrary(file);
    if (!handle_) throw refused(loadFailure());
#else
    if (!file.has_parent_path()) {
        // Left to the system's search for libraries: proven and loaded by name.
        if (const auto why = loader::trialLoad(file.string(), kTrialLoadLimit, kTrialLoadIdleLimit))
            throw refused(*why);
        handle_ = openLibrary(file);
        if (!handle_) throw refused(loadFailure());
    } else {
        // Opened once: what is proven and loaded is this open file, whatever
        // the path names meanwhile; and it is loaded only while it is still
        // the file proven (its identity taken again after the proof).
        Descriptor fd(openModuleFile(file));
        if (!fd.ok()) throw refused(std::string("cannot open it: ") + std::strerror(errno));
        std::optional<FileIdentity> identity;
        if (const auto why = identityOf(fd.get(), identity)) throw refused(*why);
        if (const auto why = loader::notALibrary(fd.get())) throw refused(*why);
        const bool known = loader::proven(*identity) || loader::provenForUser(*identity);
        if (!known) {
            if (const auto why = loader::trialLoad(openFilePath(fd.get()), kTrialLoadLimit, kTrialLoadIdleLimit)) {
                throw refused(shownAs(*why, fd.get(), file.string()));
            }
        }
        if (beforeModuleLoad) beforeModuleLoad(file);
        if (const auto why = changedSince(fd.get(), *identity)) throw refused(*why);
        if (!loader::proven(*identity)) loader::remember(*identity);
        if (!known) loader::rememberForUser(*identity);
        handle_ = dlopen(openFilePath(fd.get()).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw refused(shownAs(loadFailure(), fd.get(), file.string()));
        file_ = fd.release();
    }
#endif
    resolveExports(path);
}

#if !defined(_WIN32)
LoadedModule::LoadedModule(void* handle, const std::string& path) : handle_(handle) { resolveExports(path); }
#endif

void LoadedModule::resolveExports(const std::string& path) {
    const auto resolve = [this, &path](const char* name) {
        void* symbol = findSymbol(handle_, name);
        if (!symbol) throw ModuleLoadError(path + " does not export " + name);
        return symbol;
    };
    try {
        getAttributeCalculation = reinterpret_cast<GetAttributeCalculationFunction>(resolve("GetAttributeCalculation"));
        getAttributeCalcDataCategory =
            reinterpret_cast<GetAttributeCalcDataCategoryFunction>(resolve("GetAttributeCalcDataCategory"));
        getInformation = reinterpret_cast<GetInformationFunction>(resolve("GetInformation"));
        dllRegisterServer = reinterpret_cast<RegistrationFunction>(resolve("DllRegisterServer"));
        dllUnregisterServer = reinterpret_cast<RegistrationFunction>(resolve("DllUnregisterServer"));
    } catch (...) {
        unload();
        throw;
    }
}

LoadedModule::~LoadedModule() { unload(); }

void LoadedModule::unload() {
    if (handle_) closeLibrary(handle_);
    handle_ = nullptr;
#if !defined(_WIN32)
    if (file_ < 0) return;
    // The loader knows the library by the name it was loaded by: while it
    // stays loaded (a library the loader keeps), the descriptor stays open,
    // so that no other file is ever loaded by that name.
    const std::string name = openFilePath(file_);
    if (void* still = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
        dlclose(still);
    } else {
        ::close(file_);
    }
    file_ = -1;
#endif
}

}  // namespace refhost
