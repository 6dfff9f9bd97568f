#include "tools/serve/framing.h"

#include <strings.h>

#include <charconv>
#include <climits>

#include <httplib.h>

#include "tools/serve/limits.h"

namespace ddhost {

HeadScan scanHead(std::string_view held, bool closed) {
    const auto requestLineEnd = held.find('\n');
    if (requestLineEnd == std::string_view::npos) {
        if (held.size() >= kMaxHead) return {HeadState::TooLarge};
        return {closed && !held.empty() ? HeadState::CutOff : HeadState::Partial};
    }
    for (std::size_t at = requestLineEnd + 1;;) {
        const auto end = held.find('\n', at);
        const std::size_t line = (end == std::string_view::npos ? held.size() : end + 1) - at;
        if (line > kMaxHeaderLine) return {HeadState::TooLarge};
        if (end == std::string_view::npos) {
            if (held.size() >= kMaxHead) return {HeadState::TooLarge};
            return {closed ? HeadState::CutOff : HeadState::Partial};
        }
        if (end + 1 > kMaxHead) return {HeadState::TooLarge};
        if (line == 2 && held[at] == '\r') return {HeadState::Whole, end + 1};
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
