// Damaged copies of a module file, made from its bytes: what the loader must
// refuse, or load whole, without harm to the process that asks.
#pragma once

#if !defined(_WIN32)

#include <link.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace ddm::test {

// How many of the file's first bytes the dynamic loader maps: up to the end
// of its furthest segment's bytes (the rest is sections no load reads); the
// whole file when its headers do not say.
inline std::size_t mappedBytes(const std::string& module) {
    ElfW(Ehdr) header{};
    if (module.size() < sizeof header) return module.size();
    std::memcpy(&header, module.data(), sizeof header);
    std::uint64_t end = 0;
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        const std::uint64_t at = header.e_phoff + i * sizeof(ElfW(Phdr));
        if (at + sizeof(ElfW(Phdr)) > module.size()) return module.size();
        ElfW(Phdr) segment{};
        std::memcpy(&segment, module.data() + at, sizeof segment);
        if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > end) {
            end = segment.p_offset + segment.p_filesz;
        }
    }
    return end == 0 || end > module.size() ? module.size() : static_cast<std::size_t>(end);
}

// Where the byte at the address lies in the file: within the loadable segment
// that maps it from the file; nothing when none does.
inline std::optional<std::size_t> fileOffsetOf(const std::string& module, std::uint64_t address) {
    ElfW(Ehdr) header{};
    if (module.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, module.data(), sizeof header);
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        const std::uint64_t at = header.e_phoff + i * sizeof(ElfW(Phdr));
        if (at + sizeof(ElfW(Phdr)) > module.size()) return std::nullopt;
        ElfW(Phdr) segment{};
        std::memcpy(&segment, module.data() + at, sizeof segment);
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_filesz) {
            return static_cast<std::size_t>(segment.p_offset + (address - segment.p_vaddr));
        }
    }
    return std::nullopt;
}

// The address of a symbol of the file's symbol table (the one the build
// leaves in, beside the mapped bytes), by its mangled name.
inline std::optional<std::uint64_t> symbolAddress(const std::string& module, const std::string& name) {
    ElfW(Ehdr) header{};
    if (module.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, module.data(), sizeof header);
    const auto section = [&](std::uint64_t index) {
        ElfW(Shdr) s{};
        const std::uint64_t at = header.e_shoff + index * sizeof s;
        if (index < header.e_shnum && at + sizeof s <= module.size()) std::memcpy(&s, module.data() + at, sizeof s);
        return s;
    };
    for (std::uint64_t i = 0; i < header.e_shnum; ++i) {
        const ElfW(Shdr) symbols = section(i);
        if (symbols.sh_type != SHT_SYMTAB || symbols.sh_entsize != sizeof(ElfW(Sym))) continue;
        const ElfW(Shdr) names = section(symbols.sh_link);
        for (std::uint64_t at = symbols.sh_offset;
             at + sizeof(ElfW(Sym)) <= symbols.sh_offset + symbols.sh_size && at + sizeof(ElfW(Sym)) <= module.size();
             at += sizeof(ElfW(Sym))) {
            ElfW(Sym) symbol{};
            std::memcpy(&symbol, module.data() + at, sizeof symbol);
            const std::uint64_t nameAt = names.sh_offset + symbol.st_name;
            if (nameAt < module.size() && module.compare(nameAt, name.size() + 1, name.c_str(), name.size() + 1) == 0) {
                return symbol.st_value;
            }
        }
    }
    return std::nullopt;
}

// Where in the file the dynamic loader's relocation entry (in the table the
// dynamic section names, DT_RELA) that writes the address lies; nothing when
// no entry writes it.
inline std::optional<std::size_t> relocationOf(const std::string& module, std::uint64_t address) {
    ElfW(Ehdr) header{};
    if (module.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, module.data(), sizeof header);
    std::optional<std::size_t> table;
    std::uint64_t size = 0;
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        const std::uint64_t at = header.e_phoff + i * sizeof segment;
        if (at + sizeof segment > module.size()) return std::nullopt;
        std::memcpy(&segment, module.data() + at, sizeof segment);
        if (segment.p_type != PT_DYNAMIC) continue;
        for (std::uint64_t d = segment.p_offset;
             d + sizeof(ElfW(Dyn)) <= segment.p_offset + segment.p_filesz && d + sizeof(ElfW(Dyn)) <= module.size();
             d += sizeof(ElfW(Dyn))) {
            ElfW(Dyn) entry{};
            std::memcpy(&entry, module.data() + d, sizeof entry);
            if (entry.d_tag == DT_RELA) table = fileOffsetOf(module, entry.d_un.d_ptr);
            if (entry.d_tag == DT_RELASZ) size = entry.d_un.d_val;
        }
    }
    if (!table) return std::nullopt;
    for (std::uint64_t at = *table;
         at + sizeof(ElfW(Rela)) <= *table + size && at + sizeof(ElfW(Rela)) <= module.size();
         at += sizeof(ElfW(Rela))) {
        ElfW(Rela) relocation{};
        std::memcpy(&relocation, module.data() + at, sizeof relocation);
        if (relocation.r_offset == address) return static_cast<std::size_t>(at);
    }
    return std::nullopt;
}

// How many module files are loaded in the process as the module loader
// loads them: by the name of their open file.
inline int loadedModuleFiles() {
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name && std::string(info->dlpi_name).rfind("/proc/self/fd/", 0) == 0)
                ++*static_cast<int*>(data);
            return 0;
        },
        &count);
    return count;
}

// The bytes this thread has read from files so far, as the kernel counts
// them; nothing where it does not.
inline std::optional<std::uint64_t> bytesRead() {
    std::ifstream io("/proc/thread-self/io");
    std::string field;
    std::uint64_t value = 0;
    while (io >> field >> value) {
        if (field == "rchar:") return value;
    }
    return std::nullopt;
}

// The file's program headers; none when they do not lie within it.
inline std::vector<ElfW(Phdr)> programHeaders(const std::string& module) {
    ElfW(Ehdr) header{};
    if (module.size() < sizeof header) return {};
    std::memcpy(&header, module.data(), sizeof header);
    std::vector<ElfW(Phdr)> headers(header.e_phnum);
    if (header.e_phoff > module.size() || headers.size() * sizeof(ElfW(Phdr)) > module.size() - header.e_phoff) {
        return {};
    }
    if (!headers.empty())
        std::memcpy(headers.data(), module.data() + header.e_phoff, headers.size() * sizeof(ElfW(Phdr)));
    return headers;
}

// The bytes with `headers` for their program headers: appended after the
// file's end, the ELF header pointing at them and counting `count` of them
// (their number when none is given).
inline std::string withProgramHeaders(std::string module, const std::vector<ElfW(Phdr)>& headers,
                                      std::optional<std::uint16_t> count = std::nullopt) {
    ElfW(Ehdr) header{};
    if (module.size() < sizeof header) return module;
    std::memcpy(&header, module.data(), sizeof header);
    header.e_phoff = module.size();
    header.e_phnum = count.value_or(static_cast<std::uint16_t>(headers.size()));
    std::memcpy(module.data(), &header, sizeof header);
    module.append(reinterpret_cast<const char*>(headers.data()), headers.size() * sizeof(ElfW(Phdr)));
    return module;
}

// The bytes with the one at `offset` set to `value`.
inline std::string withByte(std::string module, std::size_t offset, unsigned char value) {
    if (offset < module.size()) module[offset] = static_cast<char>(value);
    return module;
}

// The file's loaded bytes, as ranges [first, second): the ELF header, the
// program headers, each loaded segment's bytes in the file; all less the ELF
// header's fields that describe the section headers (which strip changes and
// no load reads).
inline std::vector<std::pair<std::size_t, std::size_t>> loadedRanges(const std::string& module) {
    using Header = ElfW(Ehdr);
    std::vector<std::pair<std::size_t, std::size_t>> whole, ranges;
    Header header{};
    if (module.size() < sizeof header) return ranges;
    std::memcpy(&header, module.data(), sizeof header);
    whole.emplace_back(0, sizeof header);
    whole.emplace_back(header.e_phoff, header.e_phoff + header.e_phnum * sizeof(ElfW(Phdr)));
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        std::memcpy(&segment, module.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD) whole.emplace_back(segment.p_offset, segment.p_offset + segment.p_filesz);
    }
    // e_shoff; e_shentsize, e_shnum and e_shstrndx (the header's end)
    const std::pair<std::size_t, std::size_t> unread[] = {
        {offsetof(Header, e_shoff), offsetof(Header, e_shoff) + sizeof header.e_shoff},
        {offsetof(Header, e_shentsize), sizeof header}};
    for (auto [begin, end] : whole) {
        for (const auto& [skipBegin, skipEnd] : unread) {
            if (begin < skipBegin && skipBegin < end) ranges.emplace_back(begin, skipBegin);
            if (begin < skipEnd && skipBegin < end) begin = std::min(end, skipEnd);
        }
        if (begin < end) ranges.emplace_back(begin, end);
    }
    return ranges;
}

// The bytes with 1 to 8 of the loaded ones (loadedRanges) changed at random,
// each to another value (the same copies from the same generator on every
// machine).
inline std::string randomlyDamaged(std::string module, std::mt19937& random) {
    const auto ranges = loadedRanges(module);
    std::size_t loaded = 0;
    for (const auto& [begin, end] : ranges) loaded += end - begin;
    for (std::uint32_t n = 1 + random() % 8; n > 0 && loaded > 0; --n) {
        std::size_t at = random() % loaded;
        for (const auto& [begin, end] : ranges) {
            if (at < end - begin) {
                at += begin;
                break;
            }
            at -= end - begin;
        }
        module[at] = static_cast<char>(module[at] ^ (1 + random() % 255));
    }
    return module;
}

}  // namespace ddm::test

#endif
