/*
 * Converts between Latin-1 and UTF-8 and handles UTF-8 text sequence by sequence.
 * utf8SequenceLength holds the rules of what is well formed; utf8ToLatin1, isUtf8 and quotedText
 * step by the length it returns. On its 0 the first two give up, while quotedText puts in a
 * substitute and goes on. utf8Length and foldCase look at the bytes directly and check nothing.
 */
#include "host/text.h"

#include <algorithm>

namespace ddm::host {

std::string latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // The top two bits go into the lead byte, the low six into the second: 0xE9 becomes C3
            // A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::optional<std::string> utf8ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 1) {
            out += static_cast<char>(lead);
        } else if (length == 2 && lead <= 0xC3) {
            // Well-formed leads up to C3 are C2 and C3, which cover U+0080 to U+00FF: C3 A9 gives
            // (3 << 6) | 0x29 = 0xE9.
            out += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3F));
        } else {
            return std::nullopt;  // malformed, or beyond U+00FF
        }
        at += length;
    }
    return out;
}

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a bounds check, so at must be less than text.size().
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // C0 and C1 could only begin overlong forms of ASCII, so they end in the 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size is tested first, which keeps byte(at + 1) from reading past the end of a text cut
    // short.
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    // Counts the bytes that are not continuation bytes: E2 80 A6 adds one.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string quotedText(std::string_view utf8, std::size_t limit) {
    std::string out = "\"";
    std::size_t at = 0;
    for (std::size_t characters = 0; at < utf8.size() && characters < limit; ++characters) {
        // A byte that begins no well-formed sequence is quoted as U+FFFD: a
        // message is UTF-8 whatever was given. A NUL is quoted as \0: where a
        // C string carries the message it would end it.
        const std::size_t length = utf8SequenceLength(utf8, at);
        out += length == 0 ? std::string_view("\uFFFD") : utf8[at] == '\0' ? "\\0" : utf8.substr(at, length);
        // A length of 0 still moves on one byte; otherwise a malformed byte would hold the loop
        // forever.
        at += std::max<std::size_t>(length, 1);
    }
    return out + (at < utf8.size() ? "\u2026" : "") + '"';
}

std::string foldCase(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE are C3 80..C3 9E; U+00D7 (multiplication sign) is no letter.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // Lower case lies 0x20 higher in the second byte, so C3 89 becomes C3 A9 and the text
            // keeps its length.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

}  // namespace ddm::host
