// The loader itself: a file opened once, checked (its form: module/elf_check;
// its digest: module/module_digest), checked again to be the file checked
// (module/file_identity), and loaded.
#include "host/module_loader.h"

#include <string>
#include <tuple>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/module/elf_check.h"
#include "host/module/file_identity.h"
#include "host/module/module_digest.h"
#include "platform/held_file.h"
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

// A bare file name: the system's search for libraries picks the file.
constexpr char kSearched[] =
    "a bare file name leaves the file to the system's search for libraries, which cannot be checked: give its path "
    "(./NAME for one in the current folder), or load it unchecked";

// Opened not blocking: a FIFO opens at once, with no writer, and is refused.
int openModuleFile(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

// The open file by a name the dynamic loader opens.
std::string openFilePath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A message about the open file, with the file's own path for its name.
std::string shownAs(std::string message, int fd, const std::string& path) {
    const std::string name = openFilePath(fd);
    for (std::size_t at = message.find(name); at != std::string::npos; at = message.find(name, at + path.size())) {
        message.replace(at, name.size(), path);
    }
    return message;
}

// Why the open file's loaded bytes are not those the build wrote the digest
// of, or it carries none; nothing when they are.
std::optional<std::string> digestRefusal(int fd, const loader::LibraryHeaders& headers) {
    loader::DigestReading reading;
    if (auto why = loader::readDigest(fd, headers, reading)) return why;
    if (!reading.at) {
        return std::string(
            "it carries no digest of its loaded bytes (built without one, or its digest's note damaged): load it "
            "unchecked only if you trust the file as it was built");
    }
    if (reading.kept != reading.computed) {
        // The first 16 digits of each say enough, and keep the line short.
        return "its loaded bytes do not match the digest it carries (damaged, or changed since it was built): it "
               "carries " +
               loader::hexOf(reading.kept).substr(0, 16) + "..., its loaded bytes give " +
               loader::hexOf(reading.computed).substr(0, 16) + "...";
    }
    return std::nullopt;
}

// A file written while it was checked.
constexpr char kChanged[] =
    "it changed while it was checked (its size or times moved): what was checked is not what would be loaded; load "
    "it again once it is written whole";

std::string cannotExamine() { return std::string("cannot examine it: ") + std::strerror(errno); }

// The open file's identity before it is checked, taken once a write would
// move its times (see identifyOnceStampsMove); why it cannot be had.
std::optional<std::string> identityBeforeTheCheck(int fd, std::optional<FileIdentity>& identity) {
    bool beingWritten = false;
    identity = loader::identifyOnceStampsMove(fd, beingWritten);
    if (!identity) return cannotExamine();
    if (beingWritten) return std::string(kChanged);
    return std::nullopt;
}

// Why the open file is not the one whose identity was taken before it was
// checked: written, truncated or touched meanwhile (see writtenSince).
// Nothing when it is the same.
std::optional<std::string> changedSince(int fd, const FileIdentity& before) {
    const std::optional<FileIdentity> now = loader::identify(fd);
    if (!now) return cannotExamine();
    if (loader::writtenSince(before, *now)) return std::string(kChanged);
    return std::nullopt;
}

// The checks of the open file: its form and, when asked, its digest.
std::optional<std::string> openFileRefusal(int fd, ModuleCheck check) {
    loader::LibraryHeaders headers;
    if (auto why = loader::notALibrary(fd, headers)) return why;
    if (check == ModuleCheck::digest) return digestRefusal(fd, headers);
    return std::nullopt;
}

// Why the dynamic loader, given the name of the open file `fd` in
// /proc/self/fd, would not open the file checked (`identity`): that folder
// is not there (no /proc), or the name leads elsewhere. Nothing when it
// would.
std::optional<std::string> notOpenedByName(int fd, const FileIdentity& identity) {
    struct stat named {};
    if (::stat(openFilePath(fd).c_str(), &named) != 0) {
        return std::string("/proc/self/fd is not there (") + std::strerror(errno) +
               "): the loader loads the file it checked by its name there, so /proc must be mounted";
    }
    if (named.st_dev != identity.device || named.st_ino != identity.inode) {
        return std::string(
            "its name in /proc/self/fd leads to another file than the one checked: /proc is not the "
            "system's");
    }
    return std::nullopt;
}

// The module files this process has loaded by the names of their open files
// (/proc/self/fd/N), one descriptor for each file (its device and inode).
//
// The dynamic loader knows a library by every name it was loaded by, and
// answers a later dlopen of one of those names with that library, whatever
// the name leads to by then; and a dlopen of another name for a file it has
// loaded gives the library that name too. So a load of a file loaded already
// is made by the name the library has, the descriptor the load opened is
// closed at once, and the library gains no other name; and the descriptor
// whose name the library has stays open while the library is loaded (no other
// file is opened as it, so its name leads nowhere else). It is closed at the
// end of the load that unloads the library, or at a later load's end where
// the library outlived that end: held by another name too, or released inside
// the system's dlclose of another library (a plugin's destructor), which
// unloads it only once that library's destructors have run. The descriptors
// open are as many as the files loaded.
//
// The dynamic loader holds a lock of its own while it runs a library's
// constructors and destructors, which may load or unload a module in turn:
// so no lock of this class is held while dlopen or dlclose runs. The
// descriptors are counted and kept under the lock, the loader is called
// outside it:
// - a load reserves its file's entry first (made with its own descriptor
//   when there is none), so that no unload closes the descriptor while the
//   load hands its name to the loader; an unload, and a load that failed,
//   give their reservation back after the loader's call;
// - an entry no load holds is asked about (is a library of its name loaded
//   still?) by one thread at a time, which marks it; that thread alone
//   closes its descriptor, and only when no load reserved it while the
//   loader was asked.
class LoadedFiles {
public:
    static LoadedFiles& ofThisProcess() {
        static LoadedFiles* const files = new LoadedFiles;  // never ends: a module may be unloaded at exit
        return *files;
    }

    // Loads the open file `fd`, checked (`identity`): by the name of the
    // descriptor kept for that file when there is one, else by its own name,
    // which is then kept (released from `fd`). The descriptor it was loaded
    // by (for unload) and the library's handle; a null handle and why when
    // it does not load, its path named by `path`.
    std::pair<int, void*> load(Descriptor& fd, const FileIdentity& identity, const std::string& path,
                               std::string& why) {
        const int named = reserve(fd, identity);
        void* handle = nullptr;
        if (auto refused = notOpenedByName(named, identity)) {
            why = *refused;
        } else if (!(handle = dlopen(openFilePath(named).c_str(), RTLD_NOW | RTLD_LOCAL))) {
            why = shownAs(loadFailure(), named, path);
        }
        if (handle) return {named, handle};
        release(named);
        return {-1, nullptr};
    }

    // Unloads the library that `load` loaded by the descriptor `named`;
    // closes every descriptor kept whose library is no longer loaded.
    void unload(int named, void* handle) {
        dlclose(handle);
        release(named);
    }

private:
    struct File {
        dev_t device;
        ino_t inode;
        int fd;                 // open while its name may be a loaded library's
        int loads;              // of this process's LoadedModules, and loads under way
        unsigned reservations;  // ever made: tells whether a load came while the loader was asked
        bool asked;             // a thread asks the loader whether its library is loaded
        // The file, held as this process's own while kept: a save refuses it.
        ddm::platform::HeldFile held;
    };

    // The descriptor whose name loads the file `identity`, reserved: the
    // one kept for the file, else `fd`'s, kept from now on.
    int reserve(Descriptor& fd, const FileIdentity& identity) {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (File& file : files_) {
            if (file.device == identity.device && file.inode == identity.inode) {
                ++file.loads;
                ++file.reservations;
                return file.fd;
            }
        }
        files_.push_back(
            {identity.device, identity.inode, fd.get(), 1, 1, false, ddm::platform::HeldFile::openIn(fd.get())});
        fd.release();
        return files_.back().fd;
    }

    // Gives back the reservation of the descriptor `named`; then asks about
    // every entry no load holds that no other thread asks about, and closes
    // the descriptors whose library is no longer loaded.
    void release(int named) {
        std::vector<std::pair<int, unsigned>> unheld;  // descriptor, its reservations when asked
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            for (File& file : files_) {
                if (file.fd == named) --file.loads;
                if (file.loads == 0 && !file.asked) {
                    file.asked = true;
                    unheld.emplace_back(file.fd, file.reservations);
                }
            }
        }
        for (auto [fd, reservations] : unheld) closeOnceUnloaded(fd, reservations);
    }

    // Closes the descriptor `fd` of an entry this thread asks about, once
    // no library of its name is loaded and no load holds it. An answer the
    // loader gave while a load came and went is asked again: that load may
    // have loaded the library meanwhile.
    void closeOnceUnloaded(int fd, unsigned reservations) {
        while (true) {
            const bool stillLoaded = loaded(fd);
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto file =
                std::find_if(files_.begin(), files_.end(), [fd](const File& kept) { return kept.fd == fd; });
            if (file->loads == 0 && file->reservations != reservations) {
                reservations = file->reservations;
                continue;
            }
            if (file->loads > 0 || stillLoaded) {
                file->asked = false;  // a later release asks again
                return;
            }
            ::close(file->fd);
            files_.erase(file);
            return;
        }
    }

    // Whether the library loaded by the descriptor's name is loaded still,
    // asked without loading it.
    static bool loaded(int fd) {
        void* still = dlopen(openFilePath(fd).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        if (still) dlclose(still);
        return still != nullptr;
    }

    std::mutex mutex_;
    std::vector<File> files_;
};
#endif

}  // namespace

#if !defined(_WIN32)
std::optional<std::string> moduleFileRefusal(const std::filesystem::path& file, ModuleCheck check) {
    if (!file.has_parent_path()) {
        if (check == ModuleCheck::digest) return std::string(kSearched);
        return std::nullopt;
    }
    const Descriptor fd(openModuleFile(file));
    if (!fd.ok()) return std::string("cannot open it: ") + std::strerror(errno);
    return openFileRefusal(fd.get(), check);
}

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

LoadedModule::LoadedModule(const std::filesystem::path& file, [[maybe_unused]] ModuleCheck check) {
    const std::string path = file.u8string();
    const auto refused = [&path](const std::string& why) {
        return ModuleLoadError("cannot load module " + path + ": " + why);
    };
#if defined(_WIN32)
    handle_ = openLibrary(file);
    if (!handle_) throw refused(loadFailure());
#else
    if (!file.has_parent_path()) {
        // Left to the system's search for libraries: only unchecked.
        if (check == ModuleCheck::digest) throw refused(kSearched);
        handle_ = openLibrary(file);
        if (!handle_) throw refused(loadFailure());
    } else {
        // Opened once: what is checked and loaded is this open file, whatever
        // the path names meanwhile; and it is loaded only while it is still
        // the file checked (its identity taken before the checks, and again
        // after them).
        Descriptor fd(openModuleFile(file));
        if (!fd.ok()) throw refused(std::string("cannot open it: ") + std::strerror(errno));
        std::optional<FileIdentity> identity;
        if (const auto why = identityBeforeTheCheck(fd.get(), identity)) throw refused(*why);
        if (const auto why = openFileRefusal(fd.get(), check)) throw refused(*why);
        if (const auto why = changedSince(fd.get(), *identity)) throw refused(*why);
        std::string why;
        std::tie(file_, handle_) = LoadedFiles::ofThisProcess().load(fd, *identity, file.string(), why);
        if (!handle_) throw refused(why);
    }
#endif
    resolveExports(path);
}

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
#if !defined(_WIN32)
    if (handle_ && file_ >= 0) {
        LoadedFiles::ofThisProcess().unload(file_, handle_);
        handle_ = nullptr;
        file_ = -1;
    }
#endif
    if (handle_) closeLibrary(handle_);
    handle_ = nullptr;
}

}  // namespace refhost
