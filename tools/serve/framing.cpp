#include "tools/serve/framing.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include <httplib.h>

#include "tools/serve/body_coding.h"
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
        if (requestLine) {
            // A method, a target and a version, each between single SPs
            // (RFC 9112, 3): no HTAB, no blank first, beside another or
            // third; its end not after a blank nor before the second.
            int blanks = 0;
            for (std::size_t i = 0; i < content; ++i) {
                if (line[i] == '\t' || (line[i] == ' ' && (i == 0 || line[i - 1] == ' ' || ++blanks > 2))) {
                    breakAt(i, HeadState::Malformed);
                    break;
                }
            }
            if (content < line.size() && (content == 0 || line[content - 1] == ' ' || blanks < 2))
                breakAt(content, HeadState::Malformed);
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

// The fields a request gives at most once (by any spelling of the name):
// which of two would count is no question to answer.
struct TakenOnce {
    const char* name;
    const char* what;  // as the refusal names it
};
constexpr TakenOnce kTakenOnce[] = {
    {"Content-Length", "its body's length or coding"},
    {"Transfer-Encoding", "its body's length or coding"},
    {"Content-Type", "its body's type"},
    {"Authorization", "its Authorization"},
};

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
    for (const TakenOnce& field : kTakenOnce) {
        if (req.get_header_value_count(field.name) > 1)
            return HttpRefusal{400, std::string("the request gives ") + field.what + " more than once"};
    }
    const bool chunked = sentChunked(req);
    if (chunked && !sameText(req.get_header_value("Transfer-Encoding"), "chunked"))
        return HttpRefusal{501, "a body is sent whole or chunked, in no other transfer coding"};
    if (req.has_header("Content-Encoding")) {
        if (!codingNamed(req.get_header_value("Content-Encoding")) ||
            req.get_header_value_count("Content-Encoding") > 1)
            return HttpRefusal{415,
                               "a body comes as it is, or in one content coding the server decodes: gzip, "
                               "deflate or br"};
    }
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

bool sentChunked(const httplib::Request& req) { return req.has_header("Transfer-Encoding"); }

bool bodyFollows(const httplib::Request& req) {
    if (sentChunked(req)) return true;
    if (req.has_header("Content-Length")) return contentLength(req) != 0ULL;
    return req.method == "POST";
}

namespace {

// The value of a hexadecimal digit; -1 for any other byte.
int hexValue(char byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    return -1;
}

// A chunk's size past any the server reads: a larger one counts as this.
constexpr unsigned long long kSaturated = 1ULL << 48;

}  // namespace

std::size_t ChunkFraming::take(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && at_ != At::Ended && at_ != At::Broken) {
        const char byte = bytes[at];
        const auto next = [&](At state) {
            at_ = state;
            ++at;
        };
        // The byte that must come here, and the state after it.
        const auto expect = [&](char wanted, At then) {
            if (byte == wanted)
                next(then);
            else
                at_ = At::Broken;
        };
        switch (at_) {
            case At::Size:
                if (const int digit = hexValue(byte); digit >= 0) {
                    left_ = std::min(left_ * 16 + static_cast<unsigned>(digit), kSaturated);
                    digits_ = true;
                    zero_ = zero_ && digit == 0;
                    next(At::Size);
                } else if (digits_ && (byte == ' ' || byte == '\t')) {
                    next(At::SizeBlank);
                } else if (digits_ && byte == ';') {
                    next(At::Extension);
                } else if (digits_ && byte == '\r') {
                    next(At::SizeLf);
                } else {
                    at_ = At::Broken;
                }
                break;
            case At::SizeBlank:
                if (byte == ' ' || byte == '\t') {
                    next(At::SizeBlank);
                } else if (byte == ';') {
                    next(At::Extension);
                } else {
                    at_ = At::Broken;
                }
                break;
            case At::Extension:
                if (byte == '\r') {
                    next(At::SizeLf);
                } else if (isControl(byte)) {
                    at_ = At::Broken;
                } else {
                    next(At::Extension);
                }
                break;
            case At::SizeLf: expect('\n', zero_ ? At::LastCr : At::Data); break;
            case At::Data: {
                const std::size_t data =
                    static_cast<std::size_t>(std::min<unsigned long long>(left_, bytes.size() - at));
                at += data;
                left_ -= data;
                if (left_ == 0) at_ = At::DataCr;
                break;
            }
            case At::DataCr: expect('\r', At::DataLf); break;
            case At::DataLf:
                digits_ = false;
                zero_ = true;
                expect('\n', At::Size);
                break;
            case At::LastCr: expect('\r', At::LastLf); break;
            case At::LastLf: expect('\n', At::Ended); break;
            case At::Ended:
            case At::Broken: break;
        }
    }
    return at;
}

}  // namespace ddhost
