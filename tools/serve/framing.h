// HTTP/1.1 framing as the panel's transport reads it: where a request's head
// ends in the bytes a connection holds (before the HTTP library parses it),
// what a parsed head must say of its body before any of it is read, and
// where a chunked body's chunks begin and end as it is read.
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
    Malformed,  // a NUL, a line end other than CRLF, a request line that is no METHOD SP TARGET SP VERSION,
                // a folded line, a header line that is no NAME: VALUE: 400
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
// left to wait for a CRLF that never comes), in the request line at a blank
// that starts it, follows another blank or is its third, at an HTAB, and at
// its end after a blank or with fewer than two (a method, a target and a
// version, each between single SPs: RFC 9112, 3; the HTTP library splits it
// at any run of blanks and trims each part, so " GET  /x HTTP/1.1 " would
// pass as "GET /x HTTP/1.1"), at a blank (SP or HTAB) that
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
// more than once that is taken once (its body's length, transfer coding or
// type, its Authorization: 400), its length as no number or beside chunks
// (400), past kMaxBody (413), another transfer coding than chunked (501), a
// content coding the server does not decode (anything but one of gzip,
// deflate or br, written so and given once: "compress", "x-gzip", "GZIP" or
// "gzip, br": 415; tools/serve/body_coding.h), a POST that gives no length
// (411).
std::optional<HttpRefusal> framingRefusal(const httplib::Request& req);

// Whether the request's body comes chunked (its transfer coding, once
// framingRefusal admitted it).
bool sentChunked(const httplib::Request& req);

// Whether a body follows the request's head, as the HTTP library reads it:
// a POST that gives no length sends its body until the connection closes.
bool bodyFollows(const httplib::Request& req);

// The answer to a body past kMaxBody.
std::string tooLarge();

// A chunked body's framing (RFC 9112, 7.1), judged byte by byte as the body
// is read, before the HTTP library reads any byte of it: each chunk is its
// size in hexadecimal digits, then perhaps extensions (blanks, ";" and what
// holds no control character but HTAB), CRLF, that many bytes of data and
// CRLF; the last chunk's size is zeros, and its line is followed by the
// empty line (CRLF: the server takes no trailer field). The HTTP library
// would take a bare LF for a line's end, skip blanks and a sign before the
// size, read "0x19" as 25, and end the body early at a chunk whose data is
// longer than its size, reading the rest as the next request: each breaks
// the framing at the byte that does (400).
class ChunkFraming {
public:
    // How many of `bytes`, the body's next, keep to the framing: all of
    // them, or those before the first that breaks it (broken() then), or
    // those up to the body's end (ended() then: what follows is not the
    // body's).
    std::size_t take(std::string_view bytes);
    bool broken() const { return at_ == At::Broken; }
    bool ended() const { return at_ == At::Ended; }

private:
    enum class At {
        Size,       // a chunk's size: its digits
        SizeBlank,  // blanks after the size, before ";"
        Extension,  // after ";", up to the CR
        SizeLf,     // the size line's LF
        Data,       // the chunk's data
        DataCr,     // the CR after the data
        DataLf,     // its LF
        LastCr,     // the empty line after the last chunk: its CR
        LastLf,     // its LF
        Ended,
        Broken,
    };
    At at_ = At::Size;
    bool digits_ = false;          // the size has a digit
    bool zero_ = true;             // and each is 0
    unsigned long long left_ = 0;  // the chunk's bytes to come (saturated: past any limit)
};

}  // namespace ddhost
