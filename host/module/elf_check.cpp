#include "host/module/elf_check.h"

#if !defined(_WIN32)

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace refhost::loader {
namespace {

// The ELF form of this program's own machine.
#if UINTPTR_MAX > 0xFFFFFFFFu
constexpr unsigned char kElfClass = ELFCLASS64;
#else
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

// The most program headers a module file may have. A shared library has one
// for each loaded segment (one for each set of permissions: two to five) and
// one of each other kind it uses (its dynamic section, notes, thread-local
// data, RELRO, stack, exception frames, properties): the module has 10, and
// none of the 1,100 libraries of this build's Debian system has more than 14.
// 64 leaves that room fourfold, and keeps their reading to 3.5 KB.
constexpr std::uint64_t kMostProgramHeaders = 64;

// Whether [offset, offset + size) lies within a file of `fileSize` bytes.
bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

// Where `size` bytes from `offset` end, as a person reads it: past the
// largest offset where their sum has no 64 bits.
std::string endOf(std::uint64_t offset, std::uint64_t size) {
    if (size > UINT64_MAX - offset) return "past byte " + std::to_string(UINT64_MAX);
    return "at byte " + std::to_string(offset + size);
}

// What a file that is no regular file is.
const char* fileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

}  // namespace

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

std::optional<std::string> notALibrary(int fd, LibraryHeaders& headers) {
    headers = LibraryHeaders{};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::string("cannot examine it: ") + std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return std::string("not a regular file: it is ") + fileKind(status.st_mode);
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    ElfHeader& header = headers.header;
    if (fileSize < sizeof header || !readAt(fd, 0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return "not a shared library (no ELF header)";
    }
    if (header.e_ident[EI_CLASS] != kElfClass || header.e_ident[EI_DATA] != kElfData ||
        (kMachine >= 0 && header.e_machine != kMachine)) {
        return "a library for another machine";
    }
    if (header.e_type != ET_DYN) return "not a shared library";
    if (header.e_phnum == 0)
        return std::string("damaged: it has no program headers, where a shared library has a dozen");
    if (header.e_phnum > kMostProgramHeaders) {
        return "damaged: it has " + std::to_string(header.e_phnum) + " program headers, where a shared library has " +
               "a dozen (at most " + std::to_string(kMostProgramHeaders) + " are taken)";
    }
    if (header.e_phentsize != sizeof(ProgramHeader)) {
        return "damaged: its program headers are " + std::to_string(header.e_phentsize) +
               " bytes each, where a shared library for this machine has " + std::to_string(sizeof(ProgramHeader)) +
               "-byte ones";
    }
    if (!within(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(ProgramHeader), fileSize)) {
        return "cut short or damaged: its program headers lie beyond its end";
    }
    std::vector<ProgramHeader>& segments = headers.segments;
    segments.resize(header.e_phnum);
    if (!segments.empty() && !readAt(fd, header.e_phoff, segments.data(), segments.size() * sizeof(ProgramHeader))) {
        return "cannot read its program headers";
    }
    // The loaded segments' bytes in the file, [begin, end): each byte
    // belongs to one, so that the digest reads each once.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> loaded;
    for (const ProgramHeader& segment : segments) {
        if (!within(segment.p_offset, segment.p_filesz, fileSize)) {
            return "cut short or damaged: it holds " + std::to_string(fileSize) + " bytes, a segment ends " +
                   endOf(segment.p_offset, segment.p_filesz);
        }
        if (segment.p_type == PT_LOAD && segment.p_filesz > 0) {
            loaded.emplace_back(segment.p_offset, std::uint64_t{segment.p_offset} + segment.p_filesz);
        }
    }
    std::sort(loaded.begin(), loaded.end());
    for (std::size_t i = 1; i < loaded.size(); ++i) {
        if (loaded[i].first < loaded[i - 1].second) {
            return "damaged: two of its loaded segments overlap (bytes " + std::to_string(loaded[i - 1].first) +
                   " to " + std::to_string(loaded[i - 1].second) + " and " + std::to_string(loaded[i].first) + " to " +
                   std::to_string(loaded[i].second) + ")";
        }
    }
    return std::nullopt;
}

}  // namespace refhost::loader

#endif
