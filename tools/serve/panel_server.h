// The device panel over HTTP: the page and the JSON API of tools/serve/panel.h
// on the loopback address only, over the transport of
// tools/serve/transport.h.
//
// What keeps it local: it listens on 127.0.0.1 alone; a request whose Host
// header is not 127.0.0.1:PORT (a page of another site that a DNS name led
// here), that gives Host more than once, or whose Origin, when sent, is not
// this server's (also an empty one, or two) is refused; no CORS headers are
// sent, and a POST must say its body is JSON, so a page of another origin can
// neither read an answer nor send a form here; request bodies are limited to
// kMaxBody bytes, however they are sent; the access codes are masked in
// every answer (the API never shows them). Only the holder of the server's
// token is answered by the API (tools/serve/token.h): the address printed
// carries it in its fragment ("#token=...", which never reaches a server),
// the page and a script send "Authorization: Bearer TOKEN"; no cookie
// carries it. Without the token 401, with another 403. The page itself loads
// without it (and then asks for the address).
//
// The Panel has no locks, so one module thread makes every answer of the API
// (through the PanelGate, tools/serve/module_thread.h), one after the other,
// while the transport's workers wait for theirs.
#pragma once

#include <memory>
#include <string>

#include "tools/serve/limits.h"
#include "tools/serve/panel_gate.h"

namespace ddhost {

inline constexpr int kDefaultPort = 8787;

class ModuleThread;
class Transport;

class PanelServer {
public:
    // Binds 127.0.0.1:port (0: a free port the system picks) and listens:
    // a client may connect from then on, and is answered once run() serves.
    // Throws std::runtime_error when it cannot (also when another server
    // has the port). The API answers only the holder of the token (empty:
    // anyone).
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
    // (503); an answer the module is making is finished and sent. Before
    // run(), run() then serves nothing and returns at once.
    void stop();
    // The connections that wait now (for a request, or closing).
    std::size_t waitingConnections() const;

private:
    std::string self() const;

    const std::string token_;
    std::unique_ptr<ModuleThread> module_;
    std::unique_ptr<Transport> server_;  // after module_: its connections end first
    int port_ = 0;
};

}  // namespace ddhost
