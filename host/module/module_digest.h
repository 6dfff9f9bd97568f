/// \file
/// The digest a module file carries of its loaded bytes: written by the build
/// (tools/module_digest, after the link), checked by the loader before it
/// loads the file (host/module_loader.h).
///
/// The file keeps it in an ELF note (owner "DDM", type 1, 32 bytes: the
/// module's src/module/digest_note.cpp), which a PT_NOTE program header
/// lists. It is the SHA-256 of what the dynamic loader reads and maps, in
/// this order:
/// - the ELF header, its fields that describe the section headers (e_shoff,
///   e_shentsize, e_shnum, e_shstrndx) counted as zero: strip moves the
///   section headers and drops some, and nothing loads them;
/// - the program headers;
/// - each loaded segment's bytes in the file (PT_LOAD: p_filesz bytes from
///   p_offset), in the order of the program headers;
/// with the digest's own 32 bytes counted as zero wherever they appear. So a
/// stripped file (the package's) keeps the digest of the file as linked, and
/// a change to any byte that is loaded changes it.
#pragma once

#if !defined(_WIN32)

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "host/module/elf_check.h"

namespace refhost::loader {

/// A SHA-256.
using Digest = std::array<unsigned char, 32>;

/// What an open module file says of its digest.
struct DigestReading {
    /// Where the file keeps its digest (the offset of its 32 bytes); none
    /// when it carries no digest note.
    std::optional<std::uint64_t> at;
    /// What it keeps there (zero when none).
    Digest kept{};
    /// The digest of its loaded bytes, as computed now (zero when it
    /// carries no digest note: nothing is hashed then).
    Digest computed{};
};

/// Reads the digest note of the open file and, when it has one, computes the
/// digest of its loaded bytes into `reading`: the headers that notALibrary
/// (host/module/elf_check.h) read and passed are hashed as it read them, and
/// the rest is read where they say (never read again: what was judged is
/// what is hashed, and a file written meanwhile cannot lead the reading
/// elsewhere):
/// its headers and segments lie within it, it has at most 64 program
/// headers and its loaded segments overlap nowhere, so that the work is
/// bounded by the file's size (each loaded byte read once; the notes, up to
/// 64 KiB of each, besides). Why it could not: it cannot be read, or it
/// carries more than one digest note or one of another size. Nothing when
/// `reading` is filled.
std::optional<std::string> readDigest(int fd, const LibraryHeaders& headers, DigestReading& reading);

/// The digest as text: 64 lowercase hexadecimal digits.
std::string hexOf(const Digest& digest);

}  // namespace refhost::loader

#endif
