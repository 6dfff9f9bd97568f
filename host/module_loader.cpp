#include "host/module_loader.h"

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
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
void* openLibrary(const std::filesystem::path& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* findSymbol(void* handle, const char* name) { return dlsym(handle, name); }
void closeLibrary(void* handle) { dlclose(handle); }
std::string loadFailure() {
    const char* why = dlerror();
    return why ? why : "unknown error";
}

// The ELF form of this program's own machine.
#if UINTPTR_MAX > 0xFFFFFFFFu
using ElfHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
constexpr unsigned char kElfClass = ELFCLASS64;
#else
using ElfHeader = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char kElfClass = ELFCLASS32;
#endif
#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__i386__)
constexpr int kMachine = EM_386;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__arm__)
constexpr int kMachine = EM_ARM;
#else
constexpr int kMachine = -1;  // any: left to the loader
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kElfData = ELFDATA2LSB;
#else
constexpr unsigned char kElfData = ELFDATA2MSB;
#endif

// Reads exactly `size` bytes at `offset`.
bool readAt(int fd, std::uint64_t offset, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Whether [offset, offset + size) lies within a file of `fileSize` bytes.
bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

// Why the loader must not be given the file: it is no shared library of this
// machine, or a part the loader maps lies beyond its end (a cut-short file,
// which the loader would map and then fault on). Nothing when it may load
// it, or when the file cannot be opened (the loader says why).
std::optional<std::string> notALibrary(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    ElfHeader header{};
    if (fileSize < sizeof header || !readAt(fd, 0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return "not a shared library (no ELF header)";
    }
    if (header.e_ident[EI_CLASS] != kElfClass || header.e_ident[EI_DATA] != kElfData ||
        (kMachine >= 0 && header.e_machine != kMachine)) {
        return "a library for another machine";
    }
    if (header.e_type != ET_DYN) return "not a shared library";
    if (header.e_phentsize != sizeof(ProgramHeader) ||
        !within(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(ProgramHeader), fileSize)) {
        return "cut short or damaged: its program headers lie beyond its end";
    }
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment{};
        if (!readAt(fd, header.e_phoff + i * sizeof segment, &segment, sizeof segment)) {
            return "cannot read its program headers";
        }
        if (!within(segment.p_offset, segment.p_filesz, fileSize)) {
            return "cut short or damaged: it holds " + std::to_string(fileSize) + " bytes, a segment ends at byte " +
                   std::to_string(std::uint64_t{segment.p_offset} + segment.p_filesz);
        }
    }
    return std::nullopt;
}
#endif

template <class F>
F resolve(void* handle, const char* name, const std::string& path) {
    void* symbol = findSymbol(handle, name);
    if (!symbol) throw ModuleLoadError(path + " does not export " + name);
    return reinterpret_cast<F>(symbol);
}

}  // namespace

LoadedModule::LoadedModule(const std::filesystem::path& file) {
    const std::string path = file.u8string();
#if !defined(_WIN32)
    if (const auto why = notALibrary(file)) throw ModuleLoadError("cannot load module " + path + ": " + *why);
#endif
    handle_ = openLibrary(file);
    if (!handle_) throw ModuleLoadError("cannot load module " + path + ": " + loadFailure());
    try {
        getAttributeCalculation = resolve<GetAttributeCalculationFunction>(handle_, "GetAttributeCalculation", path);
        getAttributeCalcDataCategory =
            resolve<GetAttributeCalcDataCategoryFunction>(handle_, "GetAttributeCalcDataCategory", path);
        getInformation = resolve<GetInformationFunction>(handle_, "GetInformation", path);
        dllRegisterServer = resolve<RegistrationFunction>(handle_, "DllRegisterServer", path);
        dllUnregisterServer = resolve<RegistrationFunction>(handle_, "DllUnregisterServer", path);
    } catch (...) {
        closeLibrary(handle_);
        throw;
    }
}

LoadedModule::~LoadedModule() {
    if (handle_) closeLibrary(handle_);
}

}  // namespace refhost
