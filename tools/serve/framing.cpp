#include "tools/serve/framing.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include <httplib.h>

#include "tools/serve/limits.h"

namespace ddhost {

namespace {

// A byte of a field's name (a token's: RFC 9110, 5.1 and 5.6.2).
bool isNameByte(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

// A control character, which no field value holds but as a blank (HTAB):
// RFC 9110, 5.5.
bool isControl(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    return (c < 0x20 && c != '\t') || c == 0x7F;
}

}  // namespace

HeadScan scanHead(std::string_view held, bool closed) {
    constexpr std::size_t kNone = std::string_view::npos;
    for (std::size_t at = 0;;) {
        const bool requestLine = at == 0;
        const std::size_t end = held.find('\n', at);
        // The line, its LF included, or what is held of it.
        const std::string_view line = held.substr(at, end == kNone ? kNone : end + 1 - at);
        // Where the line first breaks a rule (kNone: nowhere yet), and how;
        // positions within the line.
        std::size_t breaks = kNone;
        HeadState broken = HeadState::Malformed;
        const auto breakAt = [&](std::size_t where, HeadState state) {
            if (where < breaks) {
                breaks = where;
                broken = state;
            }
        };
        breakAt(line.find('\0'), HeadState::Malformed);
        // A CR is followed by its LF, or the next byte breaks the rule.
        const std::size_t cr = line.find('\r');
        if (cr != kNone && cr + 1 < line.size() && line[cr + 1] != '\n') breakAt(cr + 1, HeadState::Malformed);
        const bool ended = end != kNone;
        if (ended && (line.size() < 2 || line[line.size() - 2] != '\r')) breakAt(line.size() - 1, HeadState::Malformed);
        // The line's bytes before its CR or LF.
        const std::size_t content = std::min(line.find_first_of("\r\n"), line.size());
        // Where a control character is judged: the whole request line, a
        // field line's value (RFC 9110, 5.5; RFC 9112, 3).
        std::size_t plain = 0;
        if (!requestLine) {
            // A field line is a name, a colon and a value (RFC 9112, 5.1).
            // The name is a token, judged byte by byte: a blank that starts
            // the line would fold it onto the field before it, or stand
            // between the request line and the first field (RFC 9112, 5.2
            // and 2.2); a blank in the name or before its colon names a field
            // the HTTP library would not see as the one it names ("Host : x").
            // An empty name is judged at its colon; a line without a colon
            // at its end.
            const std::size_t colon = line.find(':');
            const std::size_t name = std::min(colon, content);
            for (std::size_t i = 0; i < name; ++i) {
                if (!isNameByte(line[i])) {
                    breakAt(i, HeadState::Malformed);
                    break;
                }
            }
            if (colon == 0) breakAt(0, HeadState::Malformed);
            if (ended && content > 0 && colon >= content) breakAt(line.size() - 1, HeadState::Malformed);
            plain = name + 1;
            if (line.size() > kMaxHeaderLine) breakAt(kMaxHeaderLine, HeadState::TooLarge);
        }
        for (std::size_t i = plain; i < content; ++i) {
            if (isControl(line[i])) {
                breakAt(i, HeadState::Malformed);
                break;
            }
        }
        // The head's last byte that may be held: it ends the head, or the
        // head is too large.
        const bool whole = !requestLine && line == "\r\n";
        if (at + line.size() >= kMaxHead && !(whole && end == kMaxHead - 1))
            breakAt(kMaxHead - 1 - at, HeadState::TooLarge);
        if (breaks != kNone) return {broken};
        if (whole) return {HeadState::Whole, end + 1};
        if (!ended) return {closed && !held.empty() ? HeadState::CutOff : HeadState::Partial};
        at = end + 1;
    }
}

namespace {

bool sameText(const std::string& text, const char* other) { return ::strcasecmp(text.c_str(), other) == 0; }

// The Content-Length given: none when no number, the largest number when it
// is larger than any.
std::optional<unsigned long long> contentLength(const httplib::Request& req) {
    const std::string text = req.get_header_value("Content-Length");
    unsigned long long length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return ULLONG_MAX;
    return length;
}

}  // namespace

std::string tooLarge() { return "the request is larger than " + std::to_string(kMaxBody) + " bytes"; }

std::optional<HttpRefusal> framingRefusal(const httplib::Request& req) {
    if (req.get_header_value_count("Content-Length") > 1 || req.get_header_value_count("Transfer-Encoding") > 1)
        return HttpRefusal{400, "the request gives its body's length or coding more than once"};
    // Which of two tokens would count is no question to answer.
    if (req.get_header_value_count("Authorization") > 1)
        return HttpRefusal{400, "the request gives its Authorization more than once"};
    const bool chunked = req.has_header("Transfer-Encoding");
    if (chunked && !sameText(req.get_header_value("Transfer-Encoding"), "chunked"))
        return HttpRefusal{501, "a body is sent whole or chunked, in no other transfer coding"};
    if (req.has_header("Content-Length")) {
        const auto length = contentLength(req);
        if (!length || chunked)
            return HttpRefusal{400, "the request's Content-Length is no number, or comes with chunks"};
        if (*length > kMaxBody) return HttpRefusal{413, tooLarge()};
    } else if (req.method == "POST" && !chunked) {
        return HttpRefusal{411, "a POST gives its body's length (Content-Length) or sends it chunked"};
    }
    return std::nullopt;
}

bool bodyFollows(const httplib::Request& req) {
    if (req.has_header("Transfer-Encoding")) return true;
    if (req.has_header("Content-Length")) return contentLength(req) != 0ULL;
    return req.method == "POST";
}

}  // namespace ddhost
