// Damaged copies of a module file, made from its bytes: what the loader must
// refuse, or load whole, without harm to the process that asks.
#pragma once

#if !defined(_WIN32)

#include <link.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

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

// The bytes with the one at `offset` set to `value`.
inline std::string withByte(std::string module, std::size_t offset, unsigned char value) {
    if (offset < module.size()) module[offset] = static_cast<char>(value);
    return module;
}

// The bytes with 1 to 8 of the mapped ones set at random (the same copies
// from the same generator on every machine).
inline std::string randomlyDamaged(std::string module, std::mt19937& random) {
    const std::size_t mapped = mappedBytes(module);
    for (std::uint32_t n = 1 + random() % 8; n > 0 && mapped > 0; --n) {
        module[random() % mapped] = static_cast<char>(random() & 0xFF);
    }
    return module;
}

}  // namespace ddm::test

#endif
