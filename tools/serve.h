// The device panel over HTTP: the page and the JSON API of tools/serve_api.h
// on the loopback address only.
//
// What keeps it local: it listens on 127.0.0.1 alone; a request whose Host
// header is not 127.0.0.1:PORT (a page of another site that a DNS name led
// here) or whose Origin, when sent, is not this server's is refused; no CORS
// headers are sent, and a POST must say its body is JSON, so a page of
// another origin can neither read an answer nor send a form here; request
// bodies are limited to kMaxBody bytes, however they are sent; the access
// codes are masked in every answer (the API never shows them). Only the
// holder of the server's token is answered by the API (tools/serve_guard.h):
// the address printed carries it in its fragment ("#token=...", which never
// reaches a server), the page and a script send "Authorization: Bearer
// TOKEN"; no cookie carries it. Without the token 401, with another 403.
// The page itself loads without it (and then asks for the address).
//
// How it serves: one thread watches the connections that wait for a request
// and takes in what they send; a few workers each answer a request that has
// come whole and hand its connection back (keep-alive, each request within
// its time), so an idle or slow client holds no worker; the Panel has no
// locks, so one module thread makes every answer of the API (through the
// PanelGate), one after the other, while the workers wait for theirs.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "tools/serve_guard.h"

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
    // A connection that waits this long for its next request is closed.
    std::chrono::milliseconds idleTime = std::chrono::seconds(3);
    // Requests one connection carries before it is closed.
    std::size_t requestsPerConnection = 100;
    // Requests answered at a time (each by a worker thread); connections
    // waiting for their requests take none.
    std::size_t connections = 16;
};

class PanelServer {
public:
    // Binds 127.0.0.1:port (0: a free port the system picks); throws
    // std::runtime_error when it cannot (also when another server has the
    // port). The API answers only the holder of the token (empty: anyone).
    PanelServer(Panel& panel, int port, std::string token, const ServerLimits& limits = {}, GateOptions gate = {});
    ~PanelServer();
    PanelServer(const PanelServer&) = delete;
    PanelServer& operator=(const PanelServer&) = delete;

    int port() const { return port_; }
    // The address: http://127.0.0.1:PORT/
    std::string address() const;
    // The address to open: with "#token=TOKEN" (none without a token).
    std::string addressToOpen() const;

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

    const std::string token_;
    std::unique_ptr<ModuleThread> module_;
    std::unique_ptr<Transport> server_;  // after module_: its connections end first
    int port_ = 0;
};

struct ServeOptions {
    int port = kDefaultPort;
    std::string tokenFile;             // where the token is written too (empty: nowhere)
    bool noToken = false;              // anyone may use the API (said on stderr)
    std::filesystem::path moduleFile;  // names the journal (empty: none kept)
};

// `ddhost serve`: prints the address to open (throws when it cannot: nothing
// is served), serves until SIGINT or SIGTERM, then answers {"address",
// "stopped"}. The data set is kept in a journal while it serves (removed at
// the end), which the next start offers to restore when it was left.
Json serve(const refhost::LoadedModule& module, const ServeOptions& options);

}  // namespace ddhost
