#include "tools/serve/panel_server.h"

#include <strings.h>

#include <optional>
#include <utility>

#include <httplib.h>

#include "host/system.h"
#include "host/words.h"
#include "tools/serve/api_reply.h"
#include "tools/serve/module_thread.h"
#include "tools/serve/token.h"
#include "tools/serve/transport.h"
#include "tools/serve/web_files.h"

namespace ddhost {

namespace {

using httplib::Request;
using httplib::Response;

constexpr char kLoopback[] = "127.0.0.1";

void putJson(Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text, "application/json");
}

void refuse(Response& res, int status, const std::string& message) {
    putJson(res, status, jsonText(Json{{"error", message}, {"code", ddm::host::apiCodeFor(status)}}));
}

// The headers every answer carries: nothing is cached, nothing sniffed, the
// page loads only what this server gives and no other site may frame it.
const httplib::Headers kHeaders = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
    {"Referrer-Policy", "no-referrer"},
};

bool sameText(const std::string& text, const char* other) { return ::strcasecmp(text.c_str(), other) == 0; }

// Whether a Content-Type says JSON: application/json, with no parameter but
// a charset of UTF-8 (names and values without case, as HTTP compares them;
// the value may be quoted).
bool saysJson(const std::string& type) {
    const auto semicolon = type.find(';');
    using ddm::host::trimmed;
    if (!sameText(std::string(trimmed(type.substr(0, semicolon))), "application/json")) return false;
    if (semicolon == std::string::npos) return true;
    const std::string parameter(trimmed(std::string_view(type).substr(semicolon + 1)));
    const auto equals = parameter.find('=');
    if (equals == std::string::npos || !sameText(parameter.substr(0, equals), "charset")) return false;
    std::string value = parameter.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return sameText(value, "utf-8");
}

// Why a request is refused for where it comes from or what it is: Host and
// Origin (each once at most), the method, the type of a POST's body.
std::optional<HttpRefusal> refusal(const Request& req, const std::string& self) {
    if (req.get_header_value_count("Host") > 1) return HttpRefusal{400, "the request gives its Host more than once"};
    if (req.get_header_value("Host") != self) return HttpRefusal{403, "this server answers only requests for " + self};
    if (req.get_header_value_count("Origin") > 1 ||
        (req.has_header("Origin") && req.get_header_value("Origin") != "http://" + self))
        return HttpRefusal{403, "this server answers no other origin"};
    if (req.method != "GET" && req.method != "POST") return HttpRefusal{405, "this server takes GET and POST only"};
    if (req.method == "POST" && !saysJson(req.get_header_value("Content-Type")))
        return HttpRefusal{415, "a POST carries JSON (Content-Type: application/json)"};
    return std::nullopt;
}

// Why a request is refused for want of the token (see panel_server.h).
std::optional<HttpRefusal> unadmitted(const std::string& token_, const Request& req, Response& res) {
    if (req.path.rfind("/api/", 0) != 0) return std::nullopt;  // the page loads without it
    switch (admission(token_, req.get_header_value("Authorization"))) {
        case Admission::Allowed: return std::nullopt;
        case Admission::Missing: res.set_header("WWW-Authenticate", "Bearer"); return HttpRefusal{401, "unauthorized"};
        case Admission::Wrong: return HttpRefusal{403, "refused"};
    }
    return std::nullopt;
}

}  // namespace

PanelServer::PanelServer(Panel& panel, int port, std::string token, const ServerLimits& limits, GateOptions gate)
    : token_(std::move(token)), module_(std::make_unique<ModuleThread>(panel, std::move(gate))) {
    // A request is judged by its head, before its body is read.
    server_ = std::make_unique<Transport>(limits, kHeaders, refuse, [this](const Request& req, Response& res) {
        auto why = refusal(req, self());
        if (!why) why = unadmitted(token_, req, res);
        return why;
    });
    Transport& server = *server_;

    const auto api = [this](const Request& req, Response& res, const std::string& body) {
        if (const auto reply = module_->answer(req.method, req.matches[1], body)) {
            if (reply->file) {
                res.status = reply->status;
                res.set_content(*reply->file, reply->fileType);
            } else {
                putJson(res, reply->status, jsonText(reply->body()));
            }
            if (reply->status == 429)
                res.set_header("Retry-After", std::to_string(reply->body().value("retryAfter", 1)));
        } else {
            refuse(res, 503, "the server is stopping");
        }
    };
    server.Get("/api/(.*)", [api](const Request& req, Response& res) { api(req, res, {}); });
    server.Post("/api/(.*)", server.withBody(api));
    server.Get("/(.*)", [](const Request& req, Response& res) {
        const std::string path = req.matches[1];
        if (const WebFile* file = webFile(path.empty() ? "index.html" : path)) {
            res.set_content(reinterpret_cast<const char*>(file->data), file->size, file->type);
        } else {
            refuse(res, 404, "no such page");
        }
    });
    server.Post("/(.*)", server.withBody([](const Request&, Response& res, const std::string&) {
        refuse(res, 404, "no such page");
    }));
    port_ = server.bindLoopback(port);
}

PanelServer::~PanelServer() = default;

std::string PanelServer::self() const { return std::string(kLoopback) + ":" + std::to_string(port_); }

std::string PanelServer::address() const { return "http://" + self() + "/"; }

std::string PanelServer::addressToOpen() const { return address() + (token_.empty() ? "" : "#token=" + token_); }

bool PanelServer::run() { return server_->listen_after_bind(); }

void PanelServer::stop() {
    server_->halt();
    module_->stop();
    server_->stopListening();
}

std::size_t PanelServer::waitingConnections() const { return server_->waiting(); }

}  // namespace ddhost
