// HTTP/1.1 framing as the panel's transport reads it: where a request's head
// ends in the bytes a connection holds (before the HTTP library parses it),
// and what a parsed head must say of its body before any of it is read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
}

namespace ddhost {

// A status and the message of a refusal.
struct HttpRefusal {
    int status;
    std::string message;
};

enum class HeadState {
    Partial,   // more is to come
    Whole,     // the head ends after `length` bytes
    TooLarge,  // past kMaxHead, or a header line past kMaxHeaderLine: 431
    CutOff,    // the client closed its side before the head ended: 400
};

struct HeadScan {
    HeadState state;
    std::size_t length = 0;  // the head's bytes, its empty line included (Whole)
};

// Where the request's head ends in `held` (which starts at the request),
// by the HTTP library's rule: lines end at LF; after the request line, the
// first line that is exactly CRLF ends the head (a header line ending in a
// bare LF is skipped). `closed`: the client has sent all it will.
HeadScan scanHead(std::string_view held, bool closed);

// Why a parsed request cannot be read, before its body is: its length given
// twice or as no number, beside chunks, past kMaxBody, another transfer
// coding than chunked, a POST that gives none.
std::optional<HttpRefusal> framingRefusal(const httplib::Request& req);

// Whether a body follows the request's head, as the HTTP library reads it:
// a POST that gives no length sends its body until the connection closes.
bool bodyFollows(const httplib::Request& req);

// The answer to a body past kMaxBody.
std::string tooLarge();

}  // namespace ddhost
