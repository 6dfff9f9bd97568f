// The device panel over HTTP: the page and the JSON API of tools/serve_api.h
// on the loopback address only, one request at a time.
//
// What keeps it local: it listens on 127.0.0.1 alone; a request whose Host
// header is not 127.0.0.1:PORT (a page of another site that a DNS name led
// here) or whose Origin, when sent, is not this server's is refused; no CORS
// headers are sent, and a POST must say its body is JSON, so a page of
// another origin can neither read an answer nor send a form here; request
// bodies are limited to kMaxBody bytes; the access codes are masked in every
// answer (the API never shows them).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "tools/serve_api.h"

namespace httplib {
class Server;
}

namespace ddhost {

inline constexpr std::size_t kMaxBody = 64 * 1024;
inline constexpr int kDefaultPort = 8787;

class PanelServer {
public:
    // Binds 127.0.0.1:port (0: a free port the system picks); throws
    // std::runtime_error when it cannot.
    PanelServer(Panel& panel, int port);
    ~PanelServer();
    PanelServer(const PanelServer&) = delete;
    PanelServer& operator=(const PanelServer&) = delete;

    int port() const { return port_; }
    // The address to open: http://127.0.0.1:PORT/
    std::string address() const;

    // Serves, one request at a time, until stop() (which another thread
    // calls); false when it could not serve at all.
    bool run();
    void stop();
    bool running() const;

private:
    Panel& panel_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
};

struct ServeOptions {
    int port = kDefaultPort;
};

// `ddhost serve`: prints the address, serves until SIGINT or SIGTERM, then
// answers {"address", "stopped"}.
Json serve(const refhost::LoadedModule& module, const ServeOptions& options);

}  // namespace ddhost
