// Fuzz target: the panel server's connection reader (tools/serve/
// connection.h, the framing of tools/serve/framing.h) as the transport and a
// worker drive it, over a socket pair in this process, without threads: a
// stream of pipelined requests sent in pieces of random sizes, with the
// client's half-close at the end or not, and oversized parts put in.
//
// The input: byte 0 seeds the pieces' sizes; byte 1 chooses: bit 0 the
// half-close after the stream, bit 1 a header line of 20 KiB put into the
// head of request (bits 3-4), bit 2 a head of 2,000 short header lines put
// there instead; the rest is the stream (requests as text, CRLF or not).
//
// After each piece the connection takes in what came and says its next step,
// as the transport's watching thread does; a head that came whole is read by
// a "worker" as the HTTP library reads it (byte by byte up to its end), its
// fields judged as the transport judges them before any body is read
// (framingRefusal), then its body: by its one Content-Length, or chunked,
// as the connection lets it be read; then the next request. A time is passed
// by moving the connection's clock.
//
// Invariants, checked at every step:
// - while it waits, the connection holds at most kMaxHead bytes;
// - its verdict does not depend on how the stream was cut: a head is whole,
//   too large (431), malformed (400) or cut off (400) exactly where the rule
//   of framing.h says for the whole stream (`expected` below: every line
//   ends in CRLF, and the head at the first line that is exactly CRLF after
//   the request line; the request line a method, a target and a version
//   between single SPs (no HTAB, no blank first, last or beside another, two
//   blanks); no NUL, bare CR or bare LF, a header line a token, a colon and a
//   value, no control character but HTAB in the request line or a value, no
//   header line over kMaxHeaderLine, no head over kMaxHead; the first byte
//   that breaks a rule decides);
// - a whole head's fields are refused before its body is read exactly as
//   `refusalOf` below says: Content-Length, Transfer-Encoding, Content-Type
//   or Authorization given twice (by any spelling) 400, a transfer coding
//   but chunked 501, a content coding but one of gzip, deflate and br (given
//   once, as written) 415, a length that is no number or beside chunks 400,
//   one past kMaxBody 413, a POST without length or chunks 411;
// - a chunked body is read exactly as far as `chunksOf` below says: each
//   chunk hexadecimal digits, perhaps blanks, ";" and bytes with no control
//   character but HTAB, CRLF, its data, CRLF; the last a size of zeros, its
//   line, CRLF. Read whole, nothing more of it is read; broken, its bytes up
//   to the byte that breaks it are read, then the read fails with 400;
// - a body given with its length in a content coding (gzip, deflate, br) is
//   decoded as the transport decodes it (BodyDecoder, tools/serve/
//   body_coding.h), a piece as the worker reads it: it is whole exactly when
//   its bytes, decoded at once apart from the transport (`wholly` below:
//   zlib's or Brotli's stream over all of them), end their stream at their
//   last byte, and then it decoded the same bytes; so a stream cut in its
//   header, its data or before its checksum, or followed by bytes, is never
//   whole however the reads cut it (nor one that decodes past kMaxBody);
// - the worker reads exactly the stream's bytes, in order, across pipelined
//   requests: none lost, none repeated, none of the next request in this one;
// - after the half-close every whole request is served, a part of one is
//   refused 400, and with nothing left the connection closes;
// - time: a part of a head held past the request time is refused 408, a
//   connection idle past its idle time closes, a body that does not come in
//   time fails its read with 408, and a lingering connection holds nothing
//   and closes by its time;
// - no crash, leak or sanitizer report.
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <brotli/decode.h>
#include <httplib.h>

#include "tools/serve/body_coding.h"
#include "tools/serve/connection.h"
#include "tools/serve/framing.h"

namespace {

using ddhost::Connection;
using ddhost::HeadScan;
using ddhost::HeadState;
using ddhost::kMaxHead;
using ddhost::kMaxHeaderLine;

#define INVARIANT(condition)                                                                \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "invariant broken: %s (line %d)\n", #condition, __LINE__); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)

// A byte of a field's name: a token's (RFC 9110, 5.6.2).
bool tokenByte(char byte) {
    static const std::string_view kMarks = "!#$%&'*+-.^_`|~";
    return std::isalnum(static_cast<unsigned char>(byte)) || kMarks.find(byte) != std::string_view::npos;
}

// A control character but the blank HTAB (RFC 9110, 5.5).
bool controlByte(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    return (c < 0x20 && c != '\t') || c == 0x7F;
}

// The rule, written apart from the connection's, byte by byte: the verdict
// on the whole rest of the stream, reached at the first byte that decides it.
// A header line is a token, a colon and a value; the request line and a
// value hold no control character; the request line's parts stand between
// single SPs.
HeadScan expected(std::string_view rest, bool closed) {
    std::size_t lineStart = 0;
    bool requestLine = true;
    bool colonSeen = false;  // in this line
    int blanks = 0;          // in the request line
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const char byte = rest[at];
        const std::size_t column = at - lineStart;
        const bool afterCr = column > 0 && rest[at - 1] == '\r';
        const bool lineEnd = byte == '\r' || byte == '\n';
        if (byte == '\0' || (afterCr && byte != '\n') || (byte == '\n' && !afterCr)) return {HeadState::Malformed};
        if (requestLine && !afterCr) {
            const bool afterBlank = column > 0 && rest[at - 1] == ' ';
            if (byte == '\t') return {HeadState::Malformed};
            if (byte == ' ' && (column == 0 || afterBlank || ++blanks > 2)) return {HeadState::Malformed};
            if (lineEnd && (column == 0 || afterBlank || blanks < 2)) return {HeadState::Malformed};
        }
        if (!requestLine && !colonSeen && !lineEnd) {
            if (byte != ':' && !tokenByte(byte)) return {HeadState::Malformed};
            if (byte == ':' && column == 0) return {HeadState::Malformed};
        }
        if (!requestLine && byte == '\n' && column > 1 && !colonSeen) return {HeadState::Malformed};
        const bool valueByte = requestLine || colonSeen;
        if (byte == ':') colonSeen = true;
        if (!requestLine && column + 1 > kMaxHeaderLine) return {HeadState::TooLarge};
        if (valueByte && !lineEnd && controlByte(byte)) return {HeadState::Malformed};
        if (byte == '\n') {
            if (!requestLine && column == 1) return {HeadState::Whole, at + 1};
            requestLine = false;
            lineStart = at + 1;
            colonSeen = false;
        }
        if (at + 1 >= kMaxHead) return {HeadState::TooLarge};
    }
    return {closed && !rest.empty() ? HeadState::CutOff : HeadState::Partial};
}

// A whole head's request line and fields as they stand: the method, and
// each field's name and value (without the blanks around it).
struct Head {
    std::string method;
    std::vector<std::pair<std::string, std::string>> fields;
};

Head fieldsOf(std::string_view head) {
    Head out;
    out.method = std::string(head.substr(0, head.find(' ')));
    for (std::size_t at = head.find("\r\n") + 2; at + 2 < head.size();) {
        const std::size_t end = head.find("\r\n", at);
        const std::string_view line = head.substr(at, end - at);
        at = end + 2;
        const std::size_t colon = line.find(':');
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        out.fields.emplace_back(line.substr(0, colon), value);
    }
    return out;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The values of the fields of that name (in small letters), in order.
std::vector<std::string> valuesOf(const Head& head, const char* name) {
    std::vector<std::string> out;
    for (const auto& [field, value] : head.fields) {
        if (lower(field) == name) out.push_back(value);
    }
    return out;
}

// The rule on a whole head's fields, written apart from the transport's:
// the status of its refusal, 0 when its body is read.
int refusalOf(const Head& head) {
    for (const char* once : {"content-length", "transfer-encoding", "content-type", "authorization"}) {
        if (valuesOf(head, once).size() > 1) return 400;
    }
    const auto chunks = valuesOf(head, "transfer-encoding");
    if (!chunks.empty() && lower(chunks[0]) != "chunked") return 501;
    const auto codings = valuesOf(head, "content-encoding");
    if (!codings.empty() &&
        (codings.size() > 1 || (codings[0] != "gzip" && codings[0] != "deflate" && codings[0] != "br")))
        return 415;
    const auto lengths = valuesOf(head, "content-length");
    if (!lengths.empty()) {
        const std::string& length = lengths[0];
        if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos || !chunks.empty())
            return 400;
        const std::size_t digits = length.find_first_not_of('0');
        if (digits != std::string::npos && (length.size() - digits > 6 || std::stoul(length) > ddhost::kMaxBody))
            return 413;
    } else if (head.method == "POST" && chunks.empty()) {
        return 411;
    }
    return 0;
}

// A chunked body's verdict: read whole (`length` its bytes), broken (at its
// `length`-th byte), or not whole yet.
enum class Chunks { Whole, Broken, Partial };
struct ChunksRule {
    Chunks state;
    std::size_t length = 0;
};

// The rule on a chunked body, written apart from the connection's, line by
// line: the verdict on `body`, the bytes after the head.
ChunksRule chunksOf(std::string_view body) {
    // The CRLF expected at `at`: past it, or the verdict.
    const auto crlf = [&](std::size_t at) -> std::optional<ChunksRule> {
        if (at >= body.size()) return ChunksRule{Chunks::Partial};
        if (body[at] != '\r') return ChunksRule{Chunks::Broken, at};
        if (at + 1 >= body.size()) return ChunksRule{Chunks::Partial};
        if (body[at + 1] != '\n') return ChunksRule{Chunks::Broken, at + 1};
        return std::nullopt;
    };
    for (std::size_t at = 0;;) {
        const std::size_t digits = std::min(body.find_first_not_of("0123456789abcdefABCDEF", at), body.size());
        if (digits == body.size()) return {Chunks::Partial};
        if (digits == at) return {Chunks::Broken, at};
        const std::string_view size = body.substr(at, digits - at);
        const bool last = size.find_first_not_of('0') == std::string_view::npos;
        // Blanks are taken before an extension alone.
        std::size_t end = std::min(body.find_first_not_of(" \t", digits), body.size());
        if (end == body.size()) return {Chunks::Partial};
        if (body[end] == ';') {
            while (++end < body.size() && !(controlByte(body[end]))) {}
            if (end == body.size()) return {Chunks::Partial};
        } else if (end != digits) {
            return {Chunks::Broken, end};
        }
        if (const auto verdict = crlf(end)) return *verdict;
        at = end + 2;
        if (last) {
            if (const auto verdict = crlf(at)) return *verdict;
            return {Chunks::Whole, at + 2};
        }
        // The data: all of it, then its CRLF (a size beyond what the stream
        // holds never comes whole).
        const std::string_view significant = size.substr(size.find_first_not_of('0'));
        const std::size_t left = body.size() - at;
        if (significant.size() > 8 || std::stoul(std::string(significant), nullptr, 16) >= left)
            return {Chunks::Partial};
        at += std::stoul(std::string(significant), nullptr, 16);
        if (const auto verdict = crlf(at)) return *verdict;
        at += 2;
    }
}

// A coded body's verdict: whole (its stream ended at its last byte), and
// what it decoded; `over` when that passed kMaxBody (the decoding stopped).
struct Decoded {
    bool whole = false;
    bool over = false;
    std::string bytes;
};

// The rule on a coded body, written apart from the transport's: all of its
// bytes decoded at once, by zlib (a gzip or a zlib stream, for "gzip" and
// "deflate" alike) or Brotli's decoder ("br").
Decoded wholly(ddhost::ContentCoding coding, const std::string& body) {
    Decoded out;
    char piece[4096];
    const auto keep = [&](std::size_t size) {
        out.over = out.bytes.size() + size > ddhost::kMaxBody;
        if (!out.over) out.bytes.append(piece, size);
        return !out.over;
    };
    if (coding == ddhost::ContentCoding::Brotli) {
        BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
        std::size_t left = body.size();
        const auto* next = reinterpret_cast<const std::uint8_t*>(body.data());
        for (;;) {
            std::size_t room = sizeof piece;
            auto* at = reinterpret_cast<std::uint8_t*>(piece);
            const BrotliDecoderResult result = BrotliDecoderDecompressStream(state, &left, &next, &room, &at, nullptr);
            if (!keep(sizeof piece - room)) break;
            if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
                out.whole = result == BROTLI_DECODER_RESULT_SUCCESS && left == 0;
                break;
            }
        }
        BrotliDecoderDestroyInstance(state);
        return out;
    }
    z_stream stream{};
    inflateInit2(&stream, 32 + MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(piece);
        stream.avail_out = sizeof piece;
        const int result = inflate(&stream, Z_FINISH);
        if (!keep(sizeof piece - stream.avail_out)) break;
        if (result == Z_STREAM_END) out.whole = stream.avail_in == 0;
        // On while the output filled its piece: else ended, broken or cut short.
        if ((result != Z_OK && result != Z_BUF_ERROR) || stream.avail_out != 0) break;
    }
    inflateEnd(&stream);
    return out;
}

// The stream with an oversized part put into the head of the chosen request.
std::string withOversized(std::string stream, unsigned flags) {
    if ((flags & 6) == 0) return stream;
    std::size_t at = 0;
    for (unsigned request = (flags >> 3) & 3; request > 0 && at != std::string::npos; --request) {
        at = stream.find("\r\n\r\n", at);
        if (at != std::string::npos) at += 4;
    }
    if (at == std::string::npos) at = stream.size();
    const std::size_t lineEnd = stream.find('\n', at);
    at = lineEnd == std::string::npos ? stream.size() : lineEnd + 1;
    std::string part;
    if (flags & 2) {
        part = "X-Large: " + std::string(20 * 1024, 'a') + "\r\n";
    } else {
        for (int i = 0; i < 2000; ++i) part += "X-" + std::to_string(i) + ": 1\r\n";
    }
    return stream.insert(at, part);
}

// The connection's clock: it stands still until the harness moves it on.
struct MovedClock final : ddhost::Clock {
    time_point at = time_point() + std::chrono::hours(1);
    time_point now() const override { return at; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const ddhost::StopSignal stop;
    std::uint32_t random = data[0] * 2654435761u + 1;
    const unsigned flags = data[1];
    const bool halfClose = flags & 1;
    const std::string stream = withOversized(std::string(reinterpret_cast<const char*>(data) + 2, size - 2), flags);

    MovedClock clock;
    ddhost::ServerLimits limits;
    limits.clock = &clock;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
    const int bigger = 1 << 20;
    ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &bigger, sizeof bigger);
    const int client = fds[1];
    Connection connection(fds[0], limits, stop);

    std::size_t sent = 0;
    bool shut = false;
    const auto sendAll = [&] {
        while (sent < stream.size()) {
            const ssize_t n = ::send(client, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        if (sent == stream.size() && halfClose && !shut) shut = ::shutdown(client, SHUT_WR) == 0;
    };
    std::size_t consumed = 0;  // the stream's bytes the worker has read
    for (int steps = 0; steps < 100000; ++steps) {
        if (sent < stream.size()) {
            random = random * 1103515245u + 12345u;
            const std::size_t piece = std::min<std::size_t>(1 + (random >> 16) % 600, stream.size() - sent);
            const ssize_t n = ::send(client, stream.data() + sent, piece, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) sent += static_cast<std::size_t>(n);
        } else if (halfClose && !shut) {
            shut = ::shutdown(client, SHUT_WR) == 0;
        }
        connection.takeIn();
        INVARIANT(connection.pending() <= kMaxHead);
        const std::string_view rest = std::string_view(stream).substr(consumed);
        const bool allSent = sent == stream.size() && shut == halfClose;
        Connection::Step step = connection.step();
        const HeadScan rule = expected(rest, halfClose);

        if (step == Connection::Step::Wait) {
            if (!allSent) continue;
            INVARIANT(rule.state == HeadState::Partial);
            // The time passes: a part of a head is refused, an idle
            // connection closes.
            clock.at += std::max(limits.requestTime, limits.idleTime);
            step = connection.step();
            if (rest.empty()) {
                INVARIANT(step == Connection::Step::Close);
            } else {
                INVARIANT(step == Connection::Step::Refuse && connection.refusal().status == 408);
            }
            break;
        }
        if (step == Connection::Step::Close) {
            INVARIANT(rest.empty() && shut);
            break;
        }
        if (step == Connection::Step::Refuse) {
            INVARIANT((rule.state == HeadState::TooLarge && connection.refusal().status == 431) ||
                      (rule.state == HeadState::Malformed && connection.refusal().status == 400) ||
                      (rule.state == HeadState::CutOff && connection.refusal().status == 400 && shut));
            // Lingering: what the client still sends is dropped; it closes
            // by the client's end or its time.
            connection.linger();
            sendAll();
            connection.takeIn();
            INVARIANT(connection.pending() == 0);
            step = connection.step();
            if (step != Connection::Step::Close) {
                INVARIANT(step == Connection::Step::Wait && !halfClose);
                clock.at += limits.lingerTime;
                INVARIANT(connection.step() == Connection::Step::Close);
            }
            break;
        }
        // Serve: the head, as the HTTP library reads it, then the body.
        INVARIANT(rule.state == HeadState::Whole);
        const std::size_t headLength = rule.length;
        connection.startRequest();
        std::string read;
        char byte;
        while (read.size() < headLength && connection.read(&byte, 1) == 1) read += byte;
        INVARIANT(read == rest.substr(0, headLength));
        // Its fields, judged as the transport judges the parsed head.
        const Head head = fieldsOf(read);
        httplib::Request req;
        req.method = head.method;
        for (const auto& [name, value] : head.fields) req.headers.emplace(name, value);
        const auto refused = ddhost::framingRefusal(req);
        const int status = refusalOf(head);
        INVARIANT((refused ? refused->status : 0) == status);
        if (status != 0) break;  // answered, and the connection closes
        if (ddhost::sentChunked(req)) {
            // The chunks, as far as they came (the rest is awaited).
            connection.bodyChunked();
            sendAll();
            const ChunksRule chunks =
                chunksOf(std::string_view(stream).substr(consumed + headLength, sent - consumed - headLength));
            const bool ends = sent == stream.size() && shut;  // the client sends no more
            if (chunks.state == Chunks::Partial && !ends)
                clock.at += limits.requestTime;  // the rest does not come in time
            std::string body;
            char chunk[1000];
            ssize_t n = 0;
            for (;;) {
                random = random * 1103515245u + 12345u;
                n = connection.read(chunk, 1 + (random >> 16) % sizeof chunk);
                if (n <= 0) break;
                body.append(chunk, static_cast<std::size_t>(n));
            }
            INVARIANT(body == rest.substr(headLength, body.size()));
            if (chunks.state == Chunks::Broken) {
                INVARIANT(n < 0 && body.size() == chunks.length && connection.failure() &&
                          connection.failure()->status == 400);
                break;
            }
            if (chunks.state == Chunks::Partial) {
                if (ends) {
                    INVARIANT(n == 0 && body.size() == rest.size() - headLength);  // cut off by the half-close
                } else {
                    INVARIANT(n < 0 && connection.failure() && connection.failure()->status == 408);
                }
                break;
            }
            INVARIANT(n == 0 && body.size() == chunks.length);
            consumed += headLength + chunks.length;
            connection.answered();
            continue;
        }
        const auto lengths = valuesOf(head, "content-length");
        const std::size_t length = lengths.empty() ? 0 : std::stoul(lengths[0]);
        // A coded body is decoded as it is read (the admitted coding's name).
        const auto codings = valuesOf(head, "content-encoding");
        const ddhost::ContentCoding coding =
            codings.empty() ? ddhost::ContentCoding::Identity : ddhost::codingNamed(codings[0]).value();
        ddhost::BodyDecoder decoder(coding);
        Decoded decoded;
        bool taken = true;
        const auto decode = [&](const char* data, std::size_t size) {
            taken = taken && decoder.take(std::string_view(data, size), [&](const char* bytes, std::size_t n) {
                decoded.over = decoded.bytes.size() + n > ddhost::kMaxBody;
                if (!decoded.over) decoded.bytes.append(bytes, n);
                return !decoded.over;
            });
        };
        if (length > 0) {
            sendAll();
            const bool comes = sent - consumed - headLength >= length || shut;
            if (!comes) clock.at += limits.requestTime;  // it does not come in time
            std::string body;
            char chunk[1000];
            ssize_t n = 0;
            while (body.size() < length) {
                random = random * 1103515245u + 12345u;
                const std::size_t want = std::min<std::size_t>(1 + (random >> 16) % sizeof chunk, length - body.size());
                n = connection.read(chunk, want);
                if (n <= 0) break;
                body.append(chunk, static_cast<std::size_t>(n));
                decode(chunk, static_cast<std::size_t>(n));
            }
            INVARIANT(body == rest.substr(headLength, body.size()));
            if (!comes) {
                INVARIANT(n < 0 && connection.failure() && connection.failure()->status == 408);
                break;
            }
            if (body.size() < length) {
                INVARIANT(n == 0 && shut);  // cut off by the half-close
                break;
            }
        }
        if (coding != ddhost::ContentCoding::Identity) {
            const Decoded rule = wholly(coding, std::string(rest.substr(headLength, length)));
            decoded.whole = taken && decoder.ended();
            if (rule.over || decoded.over) {
                INVARIANT(!decoded.whole);  // a body past the limit is never whole
            } else {
                INVARIANT(decoded.whole == rule.whole);
                if (rule.whole) INVARIANT(decoded.bytes == rule.bytes);
            }
        }
        consumed += headLength + length;
        connection.answered();
    }
    ::close(client);
    return 0;
}
