/// \file
/// The module loader's first check of a module file, in this process and
/// without loading it: a regular file, a whole shared library for this
/// machine (see moduleFileRefusal in host/module_loader.h).
#pragma once

#if !defined(_WIN32)

#include <link.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace refhost::loader {

/// The ELF header in the form of this program's own machine.
using ElfHeader = ElfW(Ehdr);
/// A program header in that form.
using ProgramHeader = ElfW(Phdr);

/// A module file's headers as notALibrary read and judged them: what a
/// later reading of the file (its digest) goes by, read once, so that a file
/// written meanwhile cannot give it other headers than those judged.
struct LibraryHeaders {
    ElfHeader header{};                   ///< the ELF header
    std::vector<ProgramHeader> segments;  ///< the program headers, at most 64
};

/// Why the dynamic loader must not be given the open file: it is no regular
/// file, no shared library of this machine, it has no program headers or
/// more than a shared library has (more than 64), or program headers of
/// another size than this machine's, a part the loader maps lies beyond its
/// end (a cut-short file, which the loader would map and then fault on), or
/// two of its loaded segments overlap in the file. Nothing when
/// it may be, its headers then in `headers`. Reads the ELF header and the
/// program headers alone.
std::optional<std::string> notALibrary(int fd, LibraryHeaders& headers);

/// Reads exactly `size` bytes of the open file at `offset`; false when it
/// cannot (errno says why, or stays as it was at the file's end).
bool readAt(int fd, std::uint64_t offset, void* into, std::size_t size);

}  // namespace refhost::loader

#endif
