#include "tools/serve.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>

#include <httplib.h>

#include "tools/serve_assets.h"

namespace ddhost {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

void putJson(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void refuse(httplib::Response& res, int status, const std::string& message) {
    putJson(res, status, Json{{"error", message}});
}

// The headers every answer carries: nothing is cached, nothing sniffed, the
// page loads only what this server gives and no other site may frame it.
const httplib::Headers kHeaders = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
    {"Referrer-Policy", "no-referrer"},
};

}  // namespace

PanelServer::PanelServer(Panel& panel, int port) : panel_(panel), server_(std::make_unique<httplib::Server>()) {
    httplib::Server& server = *server_;
    // One worker: the module has no locks. Each connection carries one
    // request, so that an idle keep-alive connection never holds the worker.
    server.new_task_queue = [] { return new httplib::ThreadPool(1); };
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(5, 0);
    server.set_payload_max_length(kMaxBody);
    server.set_default_headers(kHeaders);

    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::string self = std::string(kLoopback) + ":" + std::to_string(port_);
        if (req.get_header_value("Host") != self) {
            refuse(res, 403, "this server answers only requests for " + self);
        } else if (req.has_header("Origin") && req.get_header_value("Origin") != "http://" + self) {
            refuse(res, 403, "this server answers no other origin");
        } else if (req.method != "GET" && req.method != "POST") {
            refuse(res, 405, "this server takes GET and POST only");
        } else if (req.method == "POST" && req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
            refuse(res, 415, "a POST carries JSON (Content-Type: application/json)");
        } else {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        return httplib::Server::HandlerResponse::Handled;
    });
    const auto api = [this](const httplib::Request& req, httplib::Response& res) {
        const ApiReply reply = panel_.answer(req.method, req.matches[1], req.body);
        putJson(res, reply.status, reply.body);
    };
    server.Get("/api/(.*)", api);
    server.Post("/api/(.*)", api);
    server.Get("/(.*)", [](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        if (const WebFile* file = webFile(path.empty() ? "index.html" : path)) {
            res.set_content(reinterpret_cast<const char*>(file->data), file->size, file->type);
        } else {
            refuse(res, 404, "no such page");
        }
    });
    server.Post("/(.*)", [](const httplib::Request&, httplib::Response& res) { refuse(res, 404, "no such page"); });
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const std::string message = res.status == 413
                                        ? "the request is larger than " + std::to_string(kMaxBody) + " bytes"
                                        : "the request cannot be answered (HTTP " + std::to_string(res.status) + ")";
        refuse(res, res.status, message);
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        refuse(res, 500, "the server failed to answer");
    });

    if (port == 0) {
        port_ = server.bind_to_any_port(kLoopback);
        if (port_ <= 0) throw std::runtime_error("cannot listen on any port of 127.0.0.1");
    } else {
        if (!server.bind_to_port(kLoopback, port))
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) +
                                     " (in use? --port 0 picks a free port)");
        port_ = port;
    }
}

PanelServer::~PanelServer() = default;

std::string PanelServer::address() const {
    return "http://" + std::string(kLoopback) + ":" + std::to_string(port_) + "/";
}

bool PanelServer::run() { return server_->listen_after_bind(); }

void PanelServer::stop() { server_->stop(); }

bool PanelServer::running() const { return server_->is_running(); }

Json serve(const refhost::LoadedModule& module, const ServeOptions& options) {
    // SIGINT and SIGTERM wait for a thread of their own, which stops the
    // server; every thread started from here on has them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &signals, &before);

    Panel panel(module);
    PanelServer server(panel, options.port);
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        // A signal that comes before the server runs stops it once it does.
        while (!done && !server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.stop();
    });
    std::cout << "ddhost: the device panel is at " << server.address() << " (Ctrl-C stops it)" << std::endl;
    const bool served = server.run();
    done = true;
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!served) throw std::runtime_error("the server stopped: it could not serve on " + server.address());
    return Json{{"address", server.address()}, {"stopped", true}};
}

}  // namespace ddhost
