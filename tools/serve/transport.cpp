#include "tools/serve/transport.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/serve/body_coding.h"

namespace ddhost {

namespace {

using httplib::Request;
using httplib::Response;

constexpr char kLoopback[] = "127.0.0.1";
// The listening socket's queue: cpp-httplib asks for 5, which a page's burst
// of connections overflows (the system then drops them, and the clients try
// again a second later). The system caps it at its own limit.
constexpr int kBacklog = 1024;
// How often the watching thread looks at the connections' times (ms).
constexpr int kWatchSlice = 50;

// The reason phrases of the answers the watching thread writes itself.
struct StatusText {
    int status;
    const char* text;
};
constexpr StatusText kStatusTexts[] = {
    {400, "Bad Request"},
    {408, "Request Timeout"},
    {431, "Request Header Fields Too Large"},
};

// The connection this thread serves, for the handlers (cpp-httplib calls
// them on the connection's thread and hands them no more than the request).
thread_local Connection* tConnection = nullptr;

}  // namespace

std::size_t raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<std::size_t>(limit.rlim_cur);
}

namespace {

std::size_t descriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    return limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<std::size_t>(limit.rlim_cur);
}

}  // namespace

Transport::Transport(const ServerLimits& limits, const httplib::Headers& headers, RefusalWriter refuse, HeadCheck check)
    : limits_(limits),
      headers_(headers),
      refuse_(std::move(refuse)),
      check_(std::move(check)),
      cap_(std::max<std::size_t>(1, std::min(limits.waitingConnections, descriptorLimit() / 2))),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      workers_(limits.connections) {
    if (epoll_ < 0) throw std::runtime_error("cannot watch the server's connections");
    epoll_event stop{};
    stop.events = EPOLLIN;
    stop.data.fd = stop_.fd();
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, stop_.fd(), &stop);
    set_default_headers(headers_);
    // cpp-httplib's own threads only hand the connections they accept over.
    new_task_queue = [] { return new httplib::ThreadPool(1); };
    // What the answers' Keep-Alive header says; the connections keep to it.
    set_keep_alive_max_count(limits.requestsPerConnection);
    set_keep_alive_timeout(std::max<time_t>(1, std::chrono::ceil<std::chrono::seconds>(limits.idleTime).count()));
    set_payload_max_length(kMaxBody);
    // cpp-httplib's own options add SO_REUSEPORT, with which a second
    // server binds a port in use and takes some of its connections.
    set_socket_options([](socket_t socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });

    // A parsed head is judged before its body is read: a refusal answers it
    // (so a body that follows is never taken in: the connection closes after
    // the answer).
    const auto refused = [this](const Request& req, Response& res) {
        if (tConnection) {
            tConnection->parsed = true;
            if (sentChunked(req)) tConnection->bodyChunked();
        }
        auto why = tConnection ? tConnection->framing : framingRefusal(req);
        if (!why && check_) why = check_(req, res);
        if (why) refuse_(res, why->status, why->message);
        return why.has_value();
    };
    set_pre_routing_handler([refused](const Request& req, Response& res) {
        return refused(req, res) ? HandlerResponse::Handled : HandlerResponse::Unhandled;
    });
    // A client that waits for "100 Continue" before it sends the body hears
    // the refusal instead.
    set_expect_100_continue_handler(
        [refused](const Request& req, Response& res) { return refused(req, res) ? res.status : 100; });
    // Every answer gives its length (cpp-httplib leaves it out of the answers
    // it writes before routing: a refusal instead of 100 Continue, a request
    // it cannot parse). A connection whose request was not read whole (the
    // rest would be read as the next request) closes after the answer, as
    // does one whose client sends no more, and every connection once the
    // server stops.
    set_post_routing_handler([this](const Request& req, Response& res) {
        if (!res.has_header("Content-Length")) res.set_header("Content-Length", std::to_string(res.body.size()));
        Connection* connection = tConnection;
        const bool whole = connection && (connection->complete || (connection->parsed && !bodyFollows(req)));
        const bool more = connection && !(connection->ended() && connection->pending() == 0);
        if (whole && more && !halted()) return;
        res.headers.erase("Keep-Alive");
        if (res.get_header_value("Connection") != "close") res.set_header("Connection", "close");
        if (connection) connection->closing = true;
    });
    // cpp-httplib's own refusals (a request it cannot parse: 400 also when
    // the limits cut it short).
    set_error_handler(HandlerWithResponse([this](const Request&, Response& res) {
        if (!res.body.empty()) return HandlerResponse::Unhandled;
        const auto failure = tConnection ? tConnection->failure() : std::nullopt;
        if (failure && res.status == 400) {
            refuse_(res, failure->status, failure->message);
        } else {
            refuse_(res, res.status,
                    res.status == 413 ? tooLarge()
                                      : "the request cannot be answered (HTTP " + std::to_string(res.status) + ")");
        }
        return HandlerResponse::Handled;
    }));
    set_exception_handler([this](const Request&, Response& res, std::exception_ptr) {
        refuse_(res, 500, "the server failed to answer");
    });

    watcher_ = std::thread([this] { run(); });
}

Transport::~Transport() {
    halt();
    watcher_.join();
    workers_.shutdown();
    links_.clear();
    ::close(epoll_);
}

int Transport::bindLoopback(int port) {
    if (port == 0) {
        port = bind_to_any_port(kLoopback);
        if (port <= 0) throw std::runtime_error("cannot listen on any port of 127.0.0.1");
    } else if (!bind_to_port(kLoopback, port)) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) +
                                 " (in use? --port 0 picks a free port)");
    }
    // Widens the bound socket's queue (a socket that listens already may be
    // told a new length).
    if (::listen(svr_sock_, kBacklog) != 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    return port;
}

void Transport::stopListening() {
    const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
    if (listening == INVALID_SOCKET) return;
    ::shutdown(listening, SHUT_RDWR);
    ::close(listening);
}

Transport::HandlerWithContentReader Transport::withBody(BodyHandler handler) const {
    return
        [this, handler = std::move(handler)](const Request& req, Response& res, const httplib::ContentReader& reader) {
            std::string body;
            bool over = false;
            const BodyDecoder::Sink keep = [&](const char* data, std::size_t size) {
                over = size > kMaxBody - body.size();
                if (!over) body.append(data, size);
                return !over;
            };
            BodyDecoder decoder(tConnection ? tConnection->coding : ContentCoding::Identity);
            const bool read = reader(
                [&](const char* data, std::size_t size) { return decoder.take(std::string_view(data, size), keep); });
            const auto failure = tConnection ? tConnection->failure() : std::nullopt;
            if (over) return refuse_(res, 413, tooLarge());
            if (failure) return refuse_(res, failure->status, failure->message);
            // Cut short, in its length, its chunks or its coding's stream: no body.
            if (!read || !decoder.ended()) return refuse_(res, 400, "the request's body could not be read");
            if (tConnection) tConnection->complete = true;
            handler(req, res, body);
        };
}

std::size_t Transport::waiting() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return links_.size();
}

// A connection cpp-httplib accepted: watched until its request comes.
bool Transport::process_and_close_socket(socket_t socket) {
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    await(std::make_shared<Connection>(socket, limits_, stop_));
    return true;
}

// A new connection, or one a worker has answered (the lock not held): served
// at once when its next request's head has come already, else watched.
void Transport::await(const Link& link) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (halted()) return;
    Connection::Step step = link->step();
    if (step == Connection::Step::Refuse) {
        link->writeNow(answerBytes(link->refusal()));
        link->linger();
        step = link->step();
    }
    if (step == Connection::Step::Serve) serve(link);
    if (step == Connection::Step::Wait) watch(link);
}

// Does what a watched connection's next step asks (the lock held).
void Transport::act(const Link& link) {
    switch (link->step()) {
        case Connection::Step::Wait: return;
        case Connection::Step::Serve:
            release(link->socket());
            serve(link);
            return;
        case Connection::Step::Refuse:
            link->writeNow(answerBytes(link->refusal()));
            link->linger();
            return;
        case Connection::Step::Close: release(link->socket()); return;
    }
}

// Watches the connection (the lock held), closing the one that has waited
// longest when as many wait as may.
void Transport::watch(const Link& link) {
    while (links_.size() >= cap_ && !order_.empty()) release(order_.front());
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = link->socket();
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, link->socket(), &event) != 0) return;
    links_[link->socket()] = Watched{link, order_.insert(order_.end(), link->socket())};
}

// Stops watching the socket (the lock held): the connection closes unless
// a worker holds it.
void Transport::release(int socket) {
    const auto found = links_.find(socket);
    if (found == links_.end()) return;
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
    order_.erase(found->second.order);
    links_.erase(found);
}

// The watching thread: takes in what clients send, hands whole heads to the
// workers, answers what never becomes a request, closes connections idle or
// lingering past their time.
void Transport::run() {
    std::array<epoll_event, 64> events{};
    Clock::time_point looked = limits_.now();
    for (;;) {
        const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), kWatchSlice);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (halted()) {
            for (const auto& [socket, watched] : links_) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
            links_.clear();
            order_.clear();
            return;
        }
        for (int i = 0; i < n; ++i) {
            const auto found = links_.find(events[i].data.fd);
            if (found == links_.end()) continue;
            const Link link = found->second.link;
            link->takeIn();
            act(link);
        }
        const Clock::time_point now = limits_.now();
        if (n > 0 && now - looked < std::chrono::milliseconds(kWatchSlice)) continue;
        looked = now;
        std::vector<Link> due;
        for (const auto& [socket, watched] : links_) {
            if (watched.link->step() != Connection::Step::Wait) due.push_back(watched.link);
        }
        for (const Link& link : due) act(link);
    }
}

// A worker answers the connection's request, then hands it back.
void Transport::serve(const Link& link) {
    workers_.enqueue([this, link] {
        tConnection = link.get();
        link->startRequest();
        const bool last = ++link->served >= limits_.requestsPerConnection;
        bool closed = false;
        // Answers are never compressed: on the loopback compression costs
        // more time than it saves (cpp-httplib compresses whatever text a
        // client accepts compressed, with Brotli's slowest setting).
        const bool served = process_request(*link, last, closed, [&link](Request& req) {
            for (const std::string& name : link->emptyFields()) req.headers.emplace(name, "");
            req.headers.erase("Accept-Encoding");
            // Judged as parsed; a coding admitted is the handler's to decode
            // (the library would take a stream cut short for a whole body).
            link->framing = framingRefusal(req);
            if (!link->framing && req.has_header("Content-Encoding")) {
                link->coding = codingNamed(req.get_header_value("Content-Encoding")).value_or(ContentCoding::Identity);
                req.headers.erase("Content-Encoding");
            }
        });
        tConnection = nullptr;
        if (!served) return;
        if (closed || last || link->closing) {
            if (link->ended()) return;
            link->linger();
        } else {
            link->answered();
        }
        await(link);
    });
}

// An answer of the transport's own, whole: the refusal's status and body,
// the headers of every answer, and the connection's close.
std::string Transport::answerBytes(const HttpRefusal& refusal) const {
    Response res;
    refuse_(res, refusal.status, refusal.message);
    const auto text = std::find_if(std::begin(kStatusTexts), std::end(kStatusTexts),
                                   [&](const StatusText& row) { return row.status == res.status; });
    std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " +
                      (text == std::end(kStatusTexts) ? "Error" : text->text) + "\r\n";
    for (const auto& [name, value] : headers_) out += name + ": " + value + "\r\n";
    for (const auto& [name, value] : res.headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + std::to_string(res.body.size()) + "\r\nConnection: close\r\n\r\n" + res.body;
    return out;
}

}  // namespace ddhost
