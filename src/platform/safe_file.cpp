// What both halves of safe_file.h share: the temporary's name, and what a
// save does not replace. The halves: posix_*.cpp and win32_safe_file.cpp.
#include "platform/safe_file.h"

#include <cstdint>
#include <random>

#include "platform/safe_file_shared.h"

namespace ddm::platform {

std::string detail::temporaryBeside(const std::string& file) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string name = file + ".part-";
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4) name += digits[bits & 15];
    return name;
}

namespace {

using Holds = FileFailure::Holds;

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Whether the text is UTF-8 without a NUL (a sequence cut at its end counts:
// the text may be a file's first bytes).
bool plainText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;  // the sequence's bytes; 0: no lead byte
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
        }
        if (lead == 0 || length == 0) return false;
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

// The first bytes of programs, libraries, scripts and archives.
struct Magic {
    std::string_view bytes;
    Holds holds;
};
// clang-format off
constexpr Magic kMagics[] = {
    {{"\x7f\x45\x4c\x46", 4},         Holds::Program},  // ELF
    {{"MZ", 2},                       Holds::Program},  // PE
    {{"\xfe\xed\xfa\xce", 4},         Holds::Program},  // Mach-O, both byte orders and widths
    {{"\xfe\xed\xfa\xcf", 4},         Holds::Program},
    {{"\xce\xfa\xed\xfe", 4},         Holds::Program},
    {{"\xcf\xfa\xed\xfe", 4},         Holds::Program},
    {{"\xca\xfe\xba\xbe", 4},         Holds::Program},  // Mach-O universal, Java class
    {{"#!", 2},                       Holds::Script},
    {{"PK\x03\x04", 4},               Holds::Archive},  // zip
    {{"\x1f\x8b", 2},                 Holds::Archive},  // gzip
    {{"\xfd\x37\x7a\x58\x5a\x00", 6}, Holds::Archive},  // xz
    {{"\x28\xb5\x2f\xfd", 4},         Holds::Archive},  // zstd
    {{"BZh", 3},                      Holds::Archive},  // bzip2
    {{"\x37\x7a\xbc\xaf\x27\x1c", 6}, Holds::Archive},  // 7z
    {{"!<arch>\n", 8},                Holds::Archive},  // ar
};
// clang-format on

// What a file holds, by its first bytes.
Holds holdsOf(std::string_view text) {
    for (const Magic& magic : kMagics) {
        if (startsWith(text, magic.bytes)) return magic.holds;
    }
    if (text.size() >= 262 && text.substr(257, 5) == "ustar") return Holds::Archive;
    if (!plainText(text)) return Holds::Data;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && (text[first] == '{' || text[first] == '[')) return Holds::Json;
    return Holds::Text;
}

}  // namespace

std::optional<FileFailure> detail::otherKind(std::string_view text, bool whole, const SaveRules& rules) {
    if (!rules.replaces || (whole && rules.replaces(text))) return std::nullopt;
    FileFailure out = failure(FileFailure::Kind::Refused, FileFailure::Reason::OtherKind);
    out.holds = holdsOf(text.substr(0, 4096));
    return out;
}

}  // namespace ddm::platform
