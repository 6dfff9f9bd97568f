#include "host/module/module_digest.h"

#if !defined(_WIN32)

#include <link.h>
#include <nettle/sha2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/module/elf_check.h"

namespace refhost::loader {
namespace {

// The digest note: its owner, type and size.
constexpr char kNoteOwner[] = "DDM";
constexpr std::uint32_t kNoteType = 1;
// The most of one PT_NOTE segment read to find it (the module's notes take
// a few dozen bytes).
constexpr std::uint64_t kMostNoteBytes = 1 << 16;

// A range of the file's bytes counted as zero: [begin, end).
struct Blank {
    std::uint64_t begin, end;
};

// The fields of the ELF header that describe the section headers.
constexpr Blank kSectionHeaderFields[] = {
    {offsetof(ElfHeader, e_shoff), offsetof(ElfHeader, e_shoff) + sizeof(ElfHeader::e_shoff)},
    {offsetof(ElfHeader, e_shentsize), sizeof(ElfHeader)},  // e_shentsize, e_shnum, e_shstrndx: the header's end
};

std::string cannotRead() { return std::string("cannot read it: ") + std::strerror(errno ? errno : EIO); }

// Adds `size` bytes that the file held at `offset` (read into `bytes`) to
// the digest, the bytes within `blanks` as zero.
void add(sha256_ctx& digest, unsigned char* bytes, std::uint64_t offset, std::size_t size,
         const std::vector<Blank>& blanks) {
    for (const Blank& blank : blanks) {
        const std::uint64_t begin = std::max(blank.begin, offset), end = std::min(blank.end, offset + size);
        if (begin < end) std::fill(bytes + (begin - offset), bytes + (end - offset), 0);
    }
    sha256_update(&digest, size, bytes);
}

// Adds the bytes of `value`, as read from the file at `offset`.
template <typename T>
void addRead(sha256_ctx& digest, const T* value, std::size_t count, std::uint64_t offset,
             const std::vector<Blank>& blanks) {
    std::vector<unsigned char> bytes(count * sizeof(T));
    if (!bytes.empty()) std::memcpy(bytes.data(), value, bytes.size());
    add(digest, bytes.data(), offset, bytes.size(), blanks);
}

// Adds `size` bytes of the file from `offset` to the digest, the bytes within
// `blanks` as zero.
bool feed(sha256_ctx& digest, int fd, std::uint64_t offset, std::uint64_t size, const std::vector<Blank>& blanks) {
    std::vector<unsigned char> chunk(std::min<std::uint64_t>(size, 1 << 16));
    while (size > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, chunk.size()));
        if (!readAt(fd, offset, chunk.data(), n)) return false;
        add(digest, chunk.data(), offset, n, blanks);
        offset += n;
        size -= n;
    }
    return true;
}

std::uint64_t padded(std::uint64_t size, std::uint64_t alignment) {
    return (size + alignment - 1) / alignment * alignment;
}

// Looks for the digest note in a PT_NOTE segment's bytes (read from
// `offset`, aligned as the segment says); why the file's notes are not
// as they must be, else nothing (`reading.at` set when found).
std::optional<std::string> findNote(const std::vector<unsigned char>& notes, std::uint64_t offset,
                                    std::uint64_t alignment, DigestReading& reading) {
    std::uint64_t at = 0;
    while (notes.size() - at >= 12) {
        std::uint32_t header[3];
        std::memcpy(header, notes.data() + at, sizeof header);
        // The name after the 12 bytes of sizes and type, the description and
        // the next note where the alignment puts them.
        const std::uint64_t name = at + 12, description = padded(name + header[0], alignment);
        const std::uint64_t next = padded(description + header[1], alignment);
        if (next > notes.size()) break;  // not a note: left to the digest (every note is loaded)
        if (header[0] == sizeof kNoteOwner && header[2] == kNoteType &&
            std::memcmp(notes.data() + name, kNoteOwner, sizeof kNoteOwner) == 0) {
            if (reading.at) return std::string("it carries more than one digest");
            if (header[1] != reading.kept.size()) return std::string("its digest note is damaged");
            reading.at = offset + description;
            std::memcpy(reading.kept.data(), notes.data() + description, reading.kept.size());
        }
        at = next;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readDigest(int fd, const LibraryHeaders& headers, DigestReading& reading) {
    reading = DigestReading{};
    errno = 0;
    const ElfHeader& header = headers.header;
    const std::vector<ProgramHeader>& segments = headers.segments;
    for (const ProgramHeader& segment : segments) {
        if (segment.p_type != PT_NOTE) continue;
        if (segment.p_filesz > kMostNoteBytes) return std::string("its notes are damaged");
        std::vector<unsigned char> notes(segment.p_filesz);
        if (!readAt(fd, segment.p_offset, notes.data(), notes.size())) return cannotRead();
        if (auto why = findNote(notes, segment.p_offset, segment.p_align == 8 ? 8 : 4, reading)) return why;
    }
    // Found before anything is hashed: a file without a digest is refused
    // unhashed.
    if (!reading.at) return std::nullopt;
    std::vector<Blank> blanks(std::begin(kSectionHeaderFields), std::end(kSectionHeaderFields));
    blanks.push_back({*reading.at, *reading.at + reading.kept.size()});
    sha256_ctx digest;
    sha256_init(&digest);
    // The headers as the form check read and judged them.
    addRead(digest, &header, 1, 0, blanks);
    addRead(digest, segments.data(), segments.size(), header.e_phoff, blanks);
    for (const ProgramHeader& segment : segments) {
        if (segment.p_type == PT_LOAD && !feed(digest, fd, segment.p_offset, segment.p_filesz, blanks))
            return cannotRead();
    }
    sha256_digest(&digest, reading.computed.size(), reading.computed.data());
    return std::nullopt;
}

std::string hexOf(const Digest& digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

}  // namespace refhost::loader

#endif
