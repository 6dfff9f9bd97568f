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
// a "worker" as the HTTP library reads it (byte by byte up to its end), then
// its body by its one Content-Length, when it gives one; then the next
// request. A time is passed by moving the connection's clock.
//
// Invariants, checked at every step:
// - while it waits, the connection holds at most kMaxHead bytes;
// - its verdict does not depend on how the stream was cut: a head is whole,
//   too large (431), malformed (400) or cut off (400) exactly where the rule
//   of framing.h says for the whole stream (`expected` below: every line
//   ends in CRLF, and the head at the first line that is exactly CRLF after
//   the request line; no NUL, bare CR or bare LF, a header line a token, a
//   colon and a value, no control character but HTAB in the request line
//   or a value, no header line over kMaxHeaderLine, no head over kMaxHead;
//   the first byte that breaks a rule decides);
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

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tools/serve/connection.h"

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
// value hold no control character.
HeadScan expected(std::string_view rest, bool closed) {
    std::size_t lineStart = 0;
    bool requestLine = true;
    bool colonSeen = false;  // in this line
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const char byte = rest[at];
        const std::size_t column = at - lineStart;
        const bool afterCr = column > 0 && rest[at - 1] == '\r';
        const bool lineEnd = byte == '\r' || byte == '\n';
        if (byte == '\0' || (afterCr && byte != '\n') || (byte == '\n' && !afterCr)) return {HeadState::Malformed};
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

// The body's length a head gives: its one Content-Length (none: 0); none
// when it is chunked or the length is no plain number of at most 64 KiB (the
// server refuses it or reads it otherwise: the input ends there).
std::optional<std::size_t> bodyLength(std::string_view head) {
    std::optional<std::size_t> length;
    for (std::size_t at = head.find('\n') + 1; at < head.size();) {
        const std::size_t end = head.find('\n', at);
        std::string line(head.substr(at, end - at));
        at = end + 1;
        std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
        if (line.rfind("transfer-encoding:", 0) == 0) return std::nullopt;
        if (line.rfind("content-length:", 0) != 0) continue;
        if (length) return std::nullopt;
        std::string value = line.substr(15);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(0, 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        length = std::stoul(value);
        if (*length > ddhost::kMaxBody) return std::nullopt;
    }
    return length.value_or(0);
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
        const auto length = bodyLength(read);
        if (!length) break;
        if (*length > 0) {
            sendAll();
            const bool comes = sent - consumed - headLength >= *length || shut;
            if (!comes) clock.at += limits.requestTime;  // it does not come in time
            std::string body;
            char chunk[1000];
            ssize_t n = 0;
            while (body.size() < *length) {
                random = random * 1103515245u + 12345u;
                const std::size_t want =
                    std::min<std::size_t>(1 + (random >> 16) % sizeof chunk, *length - body.size());
                n = connection.read(chunk, want);
                if (n <= 0) break;
                body.append(chunk, static_cast<std::size_t>(n));
            }
            INVARIANT(body == rest.substr(headLength, body.size()));
            if (!comes) {
                INVARIANT(n < 0 && connection.failure() && connection.failure()->status == 408);
                break;
            }
            if (body.size() < *length) {
                INVARIANT(n == 0 && shut);  // cut off by the half-close
                break;
            }
        }
        consumed += headLength + *length;
        connection.answered();
    }
    ::close(client);
    return 0;
}
