#include "tools/ddhost/output.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

#include "host/text.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace ddhost {
namespace {

constexpr std::size_t kQuotedLimit = 40;  // characters of a quoted input
constexpr std::size_t kWordLimit = 60;    // characters of any one word of an error line
constexpr std::size_t kLineLimit = 300;   // characters of an error line
constexpr char kEllipsis[] = "\u2026";
constexpr char kReplacement[] = "\uFFFD";

// The text's characters as shown, each as its UTF-8 bytes: a malformed byte
// becomes U+FFFD, a control character the four characters \xNN (so that a
// limit counts what is shown).
std::vector<std::string> characters(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = ddm::host::utf8SequenceLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        if (length == 0) {
            out.emplace_back(kReplacement);
            at += 1;
            continue;
        }
        if (lead < 0x20 || lead == 0x7F) {
            for (const char c : {'\\', 'x', digits[lead >> 4], digits[lead & 15]}) out.emplace_back(1, c);
        } else {
            out.push_back(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

// The first `limit` characters, and "…" when there were more.
std::string cut(const std::vector<std::string>& chars, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < chars.size() && i < limit; ++i) out += chars[i];
    if (chars.size() > limit) out += kEllipsis;
    return out;
}

}  // namespace

std::string inQuotes(const std::string& input) { return '"' + cut(characters(input), kQuotedLimit) + '"'; }

std::string errorLine(const std::string& text) {
    std::vector<std::string> kept;
    std::size_t word = 0;
    for (std::string& c : characters(text)) {
        word = c == " " ? 0 : word + 1;
        if (word <= kWordLimit)
            kept.push_back(std::move(c));
        else if (word == kWordLimit + 1)
            kept.emplace_back(kEllipsis);
    }
    return cut(kept, kLineLimit);
}

void printJson(const ddm::host::JsonTape& json, bool compact) {
    ddm::host::writeJsonText(std::cout, json,
                             compact ? ddm::host::JsonLayout::OneItemALine : ddm::host::JsonLayout::Indented);
    std::cout << '\n';
}

void printJson(const Json& json, bool compact) {
    ddm::host::JsonTape tape;
    tape.value(json);
    printJson(tape, compact);
}

void printText(const std::string& text) {
#if defined(_WIN32)
    std::cout.flush();
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::cout << text;
}

std::optional<std::string> outputFailure() {
    std::cout.flush();
    if (std::cout) return std::nullopt;
    // Nothing but the failed write or flush set errno since.
    const int error = errno;
    return std::string("cannot write the output") + (error ? std::string(": ") + std::strerror(error) : "");
}

}  // namespace ddhost
