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
    Partial,    // more is to come
    Whole,      // the head ends after `length` bytes
    TooLarge,   // past kMaxHead, or a header line past kMaxHeaderLine: 431
    CutOff,     // the client closed its side before the head ended: 400
    Malformed,  // a NUL, a line end other than CRLF, a folded line, a header line that is no NAME: VALUE: 400
};

struct HeadScan {
    HeadState state;
    std::size_t length = 0;  // the head's bytes, its empty line included (Whole)
};

// Where the request's head ends in `held` (which starts at the request):
// every line ends in CRLF; after the request line, the first line that is
// exactly CRLF ends the head. The head is judged byte by byte, as it comes,
// at the first byte that breaks a rule, whatever follows: malformed at a
// NUL, at a bare LF and at the byte after a bare CR (a field holds no CR, LF
// or NUL: RFC 9110, 5.5; the HTTP library would drop a line ending in a bare
// LF unseen, and a head ended by bare LFs is refused at once rather than
// left to wait for a CRLF that never comes), at a blank (SP or HTAB) that
// starts a header line (a folded line: RFC 9112, 5.2), at any other byte of
// a field's name that is no token's (a blank in it or before its colon: RFC
// 9112, 5.1; the HTTP library takes no such line as the field it names, so
// "Host : x" would be a Host the server never sees), at the colon of an empty
// name, at the end of a header line without a colon, and at a control
// character other than HTAB in the request line or a field's value (RFC
// 9110, 5.5); too large at its kMaxHead-th byte without its end, or at a
// header line's byte past kMaxHeaderLine.
// `closed`: the client has sent all it will.
HeadScan scanHead(std::string_view held, bool closed);

// Why a parsed request cannot be read, before its body is: a field given
// more than once that is taken once (its body's length or coding, its
// Authorization), its length as no number, beside chunks, past kMaxBody,
// another transfer coding than chunked, a POST that gives none.
std::optional<HttpRefusal> framingRefusal(const httplib::Request& req);

// Whether a body follows the request's head, as the HTTP library reads it:
// a POST that gives no length sends its body until the connection closes.
bool bodyFollows(const httplib::Request& req);

// The answer to a body past kMaxBody.
std::string tooLarge();

}  // namespace ddhost
