// The panel's HTTP transport on 127.0.0.1: connections, framing and limits,
// apart from what is served (tools/serve/panel_server.h sets the routes).
//
// The HTTP library (cpp-httplib) accepts the connections, parses requests,
// routes them and writes the answers; the connections are this transport's
// own (tools/serve/connection.h), because the library by itself reads a
// chunked body without limit, waits for a request with no time limit but a
// pause between two reads, keeps a thread for each connection while it waits
// for its next request, waits for idle connections when it stops, and
// listens with a queue of 5.
//
// One thread watches every connection that waits (epoll): for its next
// request, for the rest of a request's head, or closing. It holds at most
// kMaxHead bytes of each, and at most ServerLimits::waitingConnections of
// them: one more closes the one that has waited longest. A connection whose
// head has come whole goes to one of the workers, which parses it, judges it
// (framing, then the server's own check: Host, Origin, token) and reads its
// body only once it passed; the answer written, the connection goes back to
// the watching thread. So nothing a client sends before it has shown the
// token holds a worker or more than a head's bytes, and an idle or slow
// client holds no worker. The watching thread answers itself what never
// becomes a request: a head past its time (408), past its size (431), cut
// off by the client's close (400), or malformed (400: a NUL, a line end
// other than CRLF, a request line that is no METHOD SP TARGET SP VERSION, a
// folded line, a header line that is no NAME: VALUE, a control character in
// the request line or a value; said as soon as the byte comes). A chunked
// body is read only as far as it keeps to its framing (400 at the byte that
// breaks it). A body goes to its route only once it came whole: its length,
// its chunks, and its content coding, which the transport decodes itself,
// to the end of its stream (400 for one cut short). A connection that closes after its answer lingers: the
// server stops writing and drops what the client still sends, so that the
// client reads the answer instead of a reset.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <httplib.h>

#include "tools/serve/connection.h"
#include "tools/serve/framing.h"
#include "tools/serve/limits.h"

namespace ddhost {

// Raises the process's soft limit of open descriptors to its hard limit (a
// server that waits for many connections needs more than the usual 1,024);
// the soft limit then.
std::size_t raiseDescriptorLimit();

class Transport final : public httplib::Server {
public:
    // How a refusal's answer is made: its status and body.
    using RefusalWriter = std::function<void(httplib::Response&, int status, const std::string& message)>;
    // The server's check of a parsed head before its body is read; a
    // refusal answers the request (the handler may add headers to the answer).
    using HeadCheck = std::function<std::optional<HttpRefusal>(const httplib::Request&, httplib::Response&)>;
    // A POST's handler, given its body once it has been read whole.
    using BodyHandler = std::function<void(const httplib::Request&, httplib::Response&, const std::string& body)>;

    // `headers` go with every answer; `refuse` makes every refusal's answer,
    // the transport's own too.
    Transport(const ServerLimits& limits, const httplib::Headers& headers, RefusalWriter refuse, HeadCheck check);
    ~Transport() override;

    // Binds 127.0.0.1:port (0: a free port the system picks) and listens;
    // throws std::runtime_error when it cannot (also when another server has
    // the port). The port bound.
    int bindLoopback(int port);

    // Ends every connection's wait; stopListening() then closes the
    // listening socket.
    void halt() { stop_.raise(); }
    bool halted() const { return stop_.raised(); }
    // Closes the listening socket: the serving (listen_after_bind) ends, or,
    // when it has not begun yet, ends as soon as it begins (the library's
    // stop() does nothing to a server that does not run yet).
    void stopListening();

    // A POST's handler that reads the body (at most kMaxBody bytes however it
    // is sent: with its length, chunked, compressed; refused with 413 as soon
    // as it passes the limit). The handler is given the body only once it
    // came whole: its length, its chunks up to the last, its content coding's
    // stream to its end (tools/serve/body_coding.h); a body cut short in any
    // of them is refused 400 ("the request's body could not be read").
    HandlerWithContentReader withBody(BodyHandler handler) const;

    // The connections watched now.
    std::size_t waiting() const;

private:
    using Link = std::shared_ptr<Connection>;
    struct Watched {
        Link link;
        std::list<int>::iterator order;
    };

    bool process_and_close_socket(socket_t socket) override;
    void await(const Link& link);
    void act(const Link& link);
    void watch(const Link& link);
    void release(int socket);
    void run();
    void serve(const Link& link);
    std::string answerBytes(const HttpRefusal& refusal) const;

    const ServerLimits limits_;
    const httplib::Headers headers_;
    const RefusalWriter refuse_;
    const HeadCheck check_;
    const std::size_t cap_;
    StopSignal stop_;
    const int epoll_;
    mutable std::mutex mutex_;
    std::map<int, Watched> links_;  // the connections watched, by socket; guarded by mutex_
    std::list<int> order_;          // their sockets, the longest waiting first; guarded by mutex_
    httplib::ThreadPool workers_;
    std::thread watcher_;  // last: it starts once the rest is made
};

}  // namespace ddhost
