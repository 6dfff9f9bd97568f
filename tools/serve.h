// The device panel over HTTP: the page and the JSON API of tools/serve_api.h
// on the loopback address only.
//
// What keeps it local: it listens on 127.0.0.1 alone; a request whose Host
// header is not 127.0.0.1:PORT (a page of another site that a DNS name led
// here) or whose Origin, when sent, is not this server's is refused; no CORS
// headers are sent, and a POST must say its body is JSON, so a page of
// another origin can neither read an answer nor send a form here; request
// bodies are limited to kMaxBody bytes, however they are sent; the access
// codes are masked in every answer (the API never shows them).
//
// How it serves: a few connection threads read requests and write answers
// (keep-alive, each request within its time); the Panel has no locks, so one
// module thread makes every answer of the API, one after the other, while
// the connection threads wait for theirs.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "tools/serve_api.h"

namespace ddhost {

inline constexpr std::size_t kMaxBody = 64 * 1024;
// What one request may send at most: its line, headers, body and the framing
// of a chunked body.
inline constexpr std::size_t kMaxRequest = 256 * 1024;
inline constexpr int kDefaultPort = 8787;

// What a connection may take. The defaults serve the page; tests shorten
// the times.
struct ServerLimits {
    // A request's line, headers and body arrive within this time of its
    // first byte, and its answer is written within this time too.
    std::chrono::milliseconds requestTime = std::chrono::seconds(10);
    // A connection that waits this long for its next request is closed; one
    // that has waited a moment is closed at once when another connection
    // waits for a thread.
    std::chrono::milliseconds idleTime = std::chrono::seconds(3);
    // Requests one connection carries before it is closed.
    std::size_t requestsPerConnection = 100;
    // Connections served at a time (each on a thread of its own); the
    // listening socket queues many more.
    std::size_t connections = 16;
};

class PanelServer {
public:
    // Binds 127.0.0.1:port (0: a free port the system picks); throws
    // std::runtime_error when it cannot (also when another server has the
    // port).
    PanelServer(Panel& panel, int port, const ServerLimits& limits = {});
    ~PanelServer();
    PanelServer(const PanelServer&) = delete;
    PanelServer& operator=(const PanelServer&) = delete;

    int port() const { return port_; }
    // The address to open: http://127.0.0.1:PORT/
    std::string address() const;

    // Serves until stop() (which another thread calls); false when it could
    // not serve at all.
    bool run();
    // Ends the serving at once: connections waiting for a request or in the
    // middle of one are closed, requests waiting for the module are refused
    // (503); an answer the module is making is finished and sent.
    void stop();
    bool running() const;

private:
    class ModuleThread;
    class Transport;

    std::string self() const;

    std::unique_ptr<ModuleThread> module_;
    std::unique_ptr<Transport> server_;  // after module_: its connections end first
    int port_ = 0;
};

struct ServeOptions {
    int port = kDefaultPort;
};

// `ddhost serve`: prints the address (throws when it cannot: nothing is
// served), serves until SIGINT or SIGTERM, then answers {"address",
// "stopped"}.
Json serve(const refhost::LoadedModule& module, const ServeOptions& options);

}  // namespace ddhost
