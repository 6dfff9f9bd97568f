// What the panel's HTTP transport lets a client send and hold, and the clock
// it keeps its times by (tools/serve/clock.h).
#pragma once

#include <chrono>
#include <cstddef>

#include "tools/serve/clock.h"

namespace ddhost {

// A request's body at most, however it is sent.
inline constexpr std::size_t kMaxBody = 64 * 1024;
// What one request may send at most: its line, headers, body and the framing
// of a chunked body.
inline constexpr std::size_t kMaxRequest = 256 * 1024;
// A request's line and headers at most, line ends included: all that is held
// of a connection whose request has not been judged yet (its Host, Origin and
// token). A longer head is answered 431.
inline constexpr std::size_t kMaxHead = 16 * 1024;
// One header line at most, its line end included: the HTTP library reads
// none longer. A longer one is answered 431.
inline constexpr std::size_t kMaxHeaderLine = 8192;
// What a closing connection's client may still send (read and dropped, so
// that it reads its answer instead of a reset) before the connection closes.
inline constexpr std::size_t kMaxLinger = 1024 * 1024;

// What a connection may take. The defaults serve the page; tests shorten the
// times or give a clock of their own.
struct ServerLimits {
    // A request's line, headers and body arrive within this time of its
    // first byte, and its answer is written within this time too.
    std::chrono::milliseconds requestTime = std::chrono::seconds(10);
    // A connection that waits this long for its next request is closed.
    std::chrono::milliseconds idleTime = std::chrono::seconds(3);
    // Requests one connection carries before it is closed.
    std::size_t requestsPerConnection = 100;
    // Requests answered at a time (each by a worker thread); connections
    // waiting for their requests take none.
    std::size_t connections = 16;
    // Connections waiting at most: for their next request, for the rest of a
    // request's head, or closing. One more closes the one that has waited
    // longest. (At most half the process's soft descriptor limit.)
    std::size_t waitingConnections = 256;
    // How long a closing connection's client may still send before it is
    // closed.
    std::chrono::milliseconds lingerTime = std::chrono::seconds(2);
    // The clock the times go by; it outlives the server.
    const Clock* clock = &Clock::steady();

    Clock::time_point now() const { return clock->now(); }
};

}  // namespace ddhost
