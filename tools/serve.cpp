#include "tools/serve.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include <httplib.h>

#include "tools/ddhost/program.h"
#include "tools/serve_assets.h"

namespace ddhost {

// A file descriptor that the server raises once to stop: every wait of a
// connection polls it (its read end stays readable once raised). Outside
// the unnamed namespace: the server holds one.
class StopSignal {
public:
    StopSignal() {
        if (::pipe2(fds_, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for the server's stop");
    }
    ~StopSignal() {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void raise() {
        if (raised_.exchange(true)) return;
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(fds_[1], &byte, 1);
    }
    bool raised() const { return raised_; }
    int fd() const { return fds_[0]; }

private:
    int fds_[2] = {-1, -1};
    std::atomic<bool> raised_{false};
};

namespace {

using Clock = std::chrono::steady_clock;
using httplib::Request;
using httplib::Response;

constexpr char kLoopback[] = "127.0.0.1";
// The listening socket's queue: cpp-httplib asks for 5, which a page's burst
// of connections overflows (the system then drops them, and the clients try
// again a second later). The system caps it at its own limit.
constexpr int kBacklog = 1024;
// An idle connection waits in slices this long, to see whether others wait.
constexpr auto kIdleSlice = std::chrono::milliseconds(50);
// How long a connection waits for its next request before it gives way to
// one that waits for a thread: a client sends its request as soon as it has
// connected, so it has come by then.
constexpr auto kGiveWayAfter = std::chrono::milliseconds(250);

void putJson(Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void refuse(Response& res, int status, const std::string& message) { putJson(res, status, Json{{"error", message}}); }

std::string tooLarge() { return "the request is larger than " + std::to_string(kMaxBody) + " bytes"; }

// The headers every answer carries: nothing is cached, nothing sniffed, the
// page loads only what this server gives and no other site may frame it.
const httplib::Headers kHeaders = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"},
    {"Referrer-Policy", "no-referrer"},
};

bool sameText(const std::string& text, const char* other) { return ::strcasecmp(text.c_str(), other) == 0; }

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether a Content-Type says JSON: application/json, with no parameter but
// a charset of UTF-8 (names and values without case, as HTTP compares them;
// the value may be quoted).
bool saysJson(const std::string& type) {
    const auto semicolon = type.find(';');
    if (!sameText(trimmed(type.substr(0, semicolon)), "application/json")) return false;
    if (semicolon == std::string::npos) return true;
    const std::string parameter = trimmed(type.substr(semicolon + 1));
    const auto equals = parameter.find('=');
    if (equals == std::string::npos || !sameText(parameter.substr(0, equals), "charset")) return false;
    std::string value = parameter.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return sameText(value, "utf-8");
}

// The Content-Length given: none when absent or no number, the largest
// number when it is larger than any.
std::optional<unsigned long long> contentLength(const Request& req) {
    const std::string text = req.get_header_value("Content-Length");
    unsigned long long length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return ULLONG_MAX;
    return length;
}

// Whether a body may follow the request's head, as cpp-httplib reads it: a
// POST that gives no length sends its body until the connection closes.
bool bodyFollows(const Request& req) {
    if (req.has_header("Transfer-Encoding")) return true;
    if (req.has_header("Content-Length")) return contentLength(req) != 0ULL;
    return req.method == "POST";
}

// Why a request is refused before its body is read: Host and Origin, the
// method, the type of a POST's body and how its length is given.
std::optional<std::pair<int, std::string>> refusal(const Request& req, const std::string& self) {
    if (req.get_header_value("Host") != self) return {{403, "this server answers only requests for " + self}};
    if (req.has_header("Origin") && req.get_header_value("Origin") != "http://" + self)
        return {{403, "this server answers no other origin"}};
    if (req.method != "GET" && req.method != "POST") return {{405, "this server takes GET and POST only"}};
    if (req.method == "POST" && !saysJson(req.get_header_value("Content-Type")))
        return {{415, "a POST carries JSON (Content-Type: application/json)"}};
    const bool chunked = req.has_header("Transfer-Encoding");
    if (chunked && !sameText(req.get_header_value("Transfer-Encoding"), "chunked"))
        return {{501, "a body is sent whole or chunked, in no other transfer coding"}};
    if (req.has_header("Content-Length")) {
        const auto length = contentLength(req);
        if (!length || chunked) return {{400, "the request's Content-Length is no number, or comes with chunks"}};
        if (*length > kMaxBody) return {{413, tooLarge()}};
    } else if (req.method == "POST" && !chunked) {
        return {{411, "a POST gives its body's length (Content-Length) or sends it chunked"}};
    }
    return std::nullopt;
}

// One connection as cpp-httplib reads and writes it, within the limits: a
// request arrives within its time and sends at most kMaxRequest bytes, an
// answer is written within its time, and every wait ends when the server
// stops (a write goes on while the client takes it).
class Connection final : public httplib::Stream {
public:
    Connection(int socket, const ServerLimits& limits, const StopSignal& stop)
        : socket_(socket), limits_(limits), stop_(stop) {}

    // Waits for the next request's first bytes: false when the connection
    // stayed idle past its time (or gave way to a connection that waits for
    // a thread) or the server stops.
    bool awaitRequest(const std::atomic<std::size_t>& waiting) {
        if (begin_ < end_) return true;  // sent along with the last request
        const Clock::time_point since = Clock::now();
        const Clock::time_point until = since + limits_.idleTime;
        for (;;) {
            switch (wait(POLLIN, std::min(until, Clock::now() + kIdleSlice), true)) {
                case Wait::Ready: return true;
                case Wait::Stopped: return false;
                case Wait::TimedOut: {
                    const Clock::time_point now = Clock::now();
                    if (now >= until || (waiting > 0 && now - since >= kGiveWayAfter)) return false;
                }
            }
        }
    }

    // The next request starts: its time and its bytes count from here.
    void startRequest() {
        readBy_ = Clock::now() + limits_.requestTime;
        writeBy_.reset();
        received_ = end_ - begin_;
        failure_ = Failure::None;
        complete = false;
        closing = false;
    }

    // Why the request could not be read, when it was the limits: as an
    // answer's status and message.
    std::optional<std::pair<int, std::string>> failure() const {
        if (failure_ == Failure::CutOff) return {{413, tooLarge()}};
        if (failure_ != Failure::TimedOut) return std::nullopt;
        const auto time = limits_.requestTime.count();
        return {{408, "the request did not arrive within " +
                          (time % 1000 == 0 ? std::to_string(time / 1000) + " s" : std::to_string(time) + " ms")}};
    }

    // The request has been read whole, its body too: the next one may follow
    // on this connection. Set by the handlers.
    bool complete = false;
    // The answer closes the connection.
    bool closing = false;

    bool is_readable() const override { return begin_ < end_ || wait(POLLIN, readBy_, true) == Wait::Ready; }

    bool is_writable() const override {
        pollfd fd{socket_, POLLOUT, 0};
        return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLOUT) != 0;
    }

    ssize_t read(char* ptr, size_t size) override {
        while (begin_ == end_) {
            if (received_ >= kMaxRequest) {
                failure_ = Failure::CutOff;
                return -1;
            }
            if (const Wait waited = wait(POLLIN, readBy_, true); waited != Wait::Ready) {
                if (waited == Wait::TimedOut) failure_ = Failure::TimedOut;
                return -1;
            }
            const ssize_t n =
                ::recv(socket_, buffer_.data(), std::min(buffer_.size(), kMaxRequest - received_), MSG_DONTWAIT);
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
                return -1;
            }
            begin_ = 0;
            end_ = static_cast<std::size_t>(n);
            received_ += end_;
        }
        const std::size_t n = std::min(size, end_ - begin_);
        std::memcpy(ptr, buffer_.data() + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    // Writes all of it (cpp-httplib writes an answer's head in one call and
    // takes no partial write there), or fails.
    ssize_t write(const char* ptr, size_t size) override {
        if (!writeBy_) writeBy_ = Clock::now() + limits_.requestTime;
        std::size_t sent = 0;
        while (sent < size) {
            if (wait(POLLOUT, *writeBy_, false) != Wait::Ready) return -1;
            const ssize_t n = ::send(socket_, ptr + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
                return -1;
            }
            sent += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(false, ip, port); }
    socket_t socket() const override { return socket_; }

private:
    enum class Wait { Ready, TimedOut, Stopped };
    enum class Failure { None, TimedOut, CutOff };

    // Waits until the socket is ready for the events, the time has come or
    // the server stops (stopFirst: a stop ends the wait even when the socket
    // is ready too).
    Wait wait(short events, Clock::time_point until, bool stopFirst) const {
        for (;;) {
            if (stopFirst && stop_.raised()) return Wait::Stopped;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return Wait::TimedOut;
            pollfd fds[] = {{socket_, events, 0}, {stop_.fd(), POLLIN, 0}};
            if (::poll(fds, 2, static_cast<int>(std::min<long long>(left, INT_MAX))) < 0) {
                if (errno == EINTR) continue;
                return Wait::Stopped;
            }
            if (fds[1].revents != 0 && (stopFirst || fds[0].revents == 0)) return Wait::Stopped;
            if (fds[0].revents != 0) return Wait::Ready;
        }
    }

    void address(bool peer, std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        auto* name = reinterpret_cast<sockaddr*>(&address);
        if ((peer ? ::getpeername(socket_, name, &length) : ::getsockname(socket_, name, &length)) != 0) return;
        char host[NI_MAXHOST];
        char service[NI_MAXSERV];
        if (::getnameinfo(name, length, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) ==
            0) {
            ip = host;
            port = std::atoi(service);
        }
    }

    const int socket_;
    const ServerLimits& limits_;
    const StopSignal& stop_;
    std::array<char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t received_ = 0;  // bytes of the present request
    Failure failure_ = Failure::None;
    Clock::time_point readBy_;
    std::optional<Clock::time_point> writeBy_;
};

// The connection this thread serves, for the handlers (cpp-httplib calls
// them on the connection's thread and hands them no more than the request).
thread_local Connection* tConnection = nullptr;

// The threads that serve connections; counts the connections that wait for
// one, so that an idle connection gives way to them.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    ConnectionThreads(std::size_t threads, std::atomic<std::size_t>& waiting) : pool_(threads), waiting_(waiting) {}

    void enqueue(std::function<void()> fn) override {
        ++waiting_;
        pool_.enqueue([this, fn = std::move(fn)] {
            --waiting_;
            fn();
        });
    }
    void shutdown() override { pool_.shutdown(); }

private:
    httplib::ThreadPool pool_;
    std::atomic<std::size_t>& waiting_;
};

}  // namespace

// The one thread that calls the Panel (it has no locks): the connections'
// threads hand their requests over, and wait for the answers, made one after
// the other in the order they came.
class PanelServer::ModuleThread {
public:
    explicit ModuleThread(Panel& panel) : panel_(panel), thread_([this] { work(); }) {}
    ~ModuleThread() {
        stop();
        thread_.join();
    }
    ModuleThread(const ModuleThread&) = delete;
    ModuleThread& operator=(const ModuleThread&) = delete;

    // The panel's answer; none once stop() has been called before the
    // module came to it.
    std::optional<ApiReply> answer(const std::string& method, const std::string& path, const std::string& body) {
        Job job{method, path, body, std::nullopt, false};
        std::unique_lock<std::mutex> lock(mutex_);
        if (stopping_) return std::nullopt;
        jobs_.push_back(&job);
        changed_.notify_all();
        changed_.wait(lock, [&] { return job.done; });
        return std::move(job.reply);
    }

    // Refuses the requests still waiting; the one being answered is finished.
    void stop() {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        for (Job* job : jobs_) job->done = true;
        jobs_.clear();
        changed_.notify_all();
    }

private:
    struct Job {
        const std::string& method;
        const std::string& path;
        const std::string& body;
        std::optional<ApiReply> reply;
        bool done = false;
    };

    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            Job* job = jobs_.front();
            jobs_.pop_front();
            lock.unlock();
            ApiReply reply;
            try {
                reply = panel_.answer(job->method, job->path, job->body);
            } catch (...) {  // the Panel throws nothing; this thread must not end on it if it does
                reply = ApiReply{500, Json{{"error", "the server failed to answer"}}};
            }
            lock.lock();
            job->reply = std::move(reply);
            job->done = true;
            changed_.notify_all();
        }
    }

    Panel& panel_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job*> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

// cpp-httplib's server with connections of this server's own: cpp-httplib
// itself reads a chunked body without limit, waits for a request with no
// time limit but a pause between two reads, waits for idle connections when
// it stops, and listens with a queue of 5. It parses requests, routes them
// and writes the answers; this class keeps each connection within the limits.
class PanelServer::Transport final : public httplib::Server {
public:
    explicit Transport(const ServerLimits& limits) : limits_(limits) {
        new_task_queue = [this] { return new ConnectionThreads(limits_.connections, waiting_); };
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
    }

    // Widens the bound socket's queue (a socket that listens already may be
    // told a new length).
    void widenBacklog() {
        if (::listen(svr_sock_, kBacklog) != 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    }

    // Ends every connection's wait; Server::stop() then closes the listening
    // socket.
    void halt() { stop_.raise(); }
    bool halted() const { return stop_.raised(); }

private:
    bool process_and_close_socket(socket_t socket) override {
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        bool served = true;
        {
            Connection connection(socket, limits_, stop_);
            tConnection = &connection;
            for (std::size_t count = 1; count <= limits_.requestsPerConnection; ++count) {
                if (!connection.awaitRequest(waiting_)) break;
                connection.startRequest();
                const bool last = count == limits_.requestsPerConnection;
                bool closed = false;
                // Answers are never compressed: on the loopback compression
                // costs more time than it saves (cpp-httplib compresses
                // whatever text a client accepts compressed, with Brotli's
                // slowest setting).
                served = process_request(connection, last, closed,
                                         [](Request& req) { req.headers.erase("Accept-Encoding"); });
                if (!served || closed || last || connection.closing) break;
            }
            tConnection = nullptr;
        }
        ::close(socket);
        return served;
    }

    const ServerLimits limits_;
    StopSignal stop_;
    std::atomic<std::size_t> waiting_{0};
};

namespace {

// Whether the request was read whole: a refused request's body, if it has
// one, was not.
void noteRead(bool whole) {
    if (tConnection) tConnection->complete = whole;
}

// A POST's handler, given the body once it has been read whole; a body over
// kMaxBody bytes (however it is sent: with its length, chunked, compressed)
// is refused as soon as it passes the limit.
using BodyHandler = std::function<void(const Request&, Response&, const std::string& body)>;

httplib::Server::HandlerWithContentReader withBody(BodyHandler handler) {
    return [handler = std::move(handler)](const Request& req, Response& res, const httplib::ContentReader& reader) {
        std::string body;
        bool over = false;
        const bool read = reader([&](const char* data, std::size_t size) {
            over = size > kMaxBody - body.size();
            if (!over) body.append(data, size);
            return !over;
        });
        const auto failure = tConnection ? tConnection->failure() : std::nullopt;
        if (over) return refuse(res, 413, tooLarge());
        if (failure) return refuse(res, failure->first, failure->second);
        if (!read) return refuse(res, 400, "the request's body could not be read");
        noteRead(true);
        handler(req, res, body);
    };
}

}  // namespace

PanelServer::PanelServer(Panel& panel, int port, const ServerLimits& limits)
    : module_(std::make_unique<ModuleThread>(panel)), server_(std::make_unique<Transport>(limits)) {
    Transport& server = *server_;
    server.set_default_headers(kHeaders);

    // A refusal answers before the body is read (so a body that follows is
    // never taken in: the connection closes after the answer).
    const auto refused = [this](const Request& req, Response& res) {
        const auto why = refusal(req, self());
        if (why) {
            refuse(res, why->first, why->second);
            noteRead(!bodyFollows(req));
        }
        return why.has_value();
    };
    server.set_pre_routing_handler([refused](const Request& req, Response& res) {
        return refused(req, res) ? httplib::Server::HandlerResponse::Handled
                                 : httplib::Server::HandlerResponse::Unhandled;
    });
    // A client that waits for "100 Continue" before it sends the body hears
    // the refusal instead.
    server.set_expect_100_continue_handler(
        [refused](const Request& req, Response& res) { return refused(req, res) ? res.status : 100; });
    // Every answer gives its length (cpp-httplib leaves it out of the answers
    // it writes before routing: a refusal instead of 100 Continue, a request
    // it cannot parse). A connection whose request was not read whole (the
    // rest would be read as the next request) closes after the answer, as
    // every connection does once the server stops.
    server.set_post_routing_handler([this](const Request&, Response& res) {
        if (!res.has_header("Content-Length")) res.set_header("Content-Length", std::to_string(res.body.size()));
        if (tConnection && tConnection->complete && !server_->halted()) return;
        res.headers.erase("Keep-Alive");
        if (res.get_header_value("Connection") != "close") res.set_header("Connection", "close");
        if (tConnection) tConnection->closing = true;
    });

    const auto api = [this](const Request& req, Response& res, const std::string& body) {
        if (const auto reply = module_->answer(req.method, req.matches[1], body)) {
            if (reply->file) {
                res.status = reply->status;
                res.set_content(*reply->file, reply->fileType);
            } else {
                putJson(res, reply->status, reply->body);
            }
        } else {
            refuse(res, 503, "the server is stopping");
        }
    };
    server.Get("/api/(.*)", [api](const Request& req, Response& res) {
        noteRead(!bodyFollows(req));
        api(req, res, {});
    });
    server.Post("/api/(.*)", withBody(api));
    server.Get("/(.*)", [](const Request& req, Response& res) {
        noteRead(!bodyFollows(req));
        const std::string path = req.matches[1];
        if (const WebFile* file = webFile(path.empty() ? "index.html" : path)) {
            res.set_content(reinterpret_cast<const char*>(file->data), file->size, file->type);
        } else {
            refuse(res, 404, "no such page");
        }
    });
    server.Post("/(.*)",
                withBody([](const Request&, Response& res, const std::string&) { refuse(res, 404, "no such page"); }));
    // cpp-httplib's own refusals (a request it cannot parse: 400 also when
    // the limits cut it short).
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const Request&, Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const auto failure = tConnection ? tConnection->failure() : std::nullopt;
        if (failure && res.status == 400) {
            refuse(res, failure->first, failure->second);
        } else {
            refuse(res, res.status,
                   res.status == 413 ? tooLarge()
                                     : "the request cannot be answered (HTTP " + std::to_string(res.status) + ")");
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler(
        [](const Request&, Response& res, std::exception_ptr) { refuse(res, 500, "the server failed to answer"); });

    if (port == 0) {
        port_ = server.bind_to_any_port(kLoopback);
        if (port_ <= 0) throw std::runtime_error("cannot listen on any port of 127.0.0.1");
    } else {
        if (!server.bind_to_port(kLoopback, port))
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) +
                                     " (in use? --port 0 picks a free port)");
        port_ = port;
    }
    server.widenBacklog();
}

PanelServer::~PanelServer() = default;

std::string PanelServer::self() const { return std::string(kLoopback) + ":" + std::to_string(port_); }

std::string PanelServer::address() const { return "http://" + self() + "/"; }

bool PanelServer::run() { return server_->listen_after_bind(); }

void PanelServer::stop() {
    server_->halt();
    module_->stop();
    server_->stop();
}

bool PanelServer::running() const { return server_->is_running(); }

namespace {

// While the server serves: SIGINT and SIGTERM are blocked in every thread
// started meanwhile (one of them waits for them), and SIGPIPE is ignored (a
// client or a stdout that went away is no reason to end: the write fails).
class ServingSignals {
public:
    ServingSignals() {
        sigemptyset(&stops_);
        sigaddset(&stops_, SIGINT);
        sigaddset(&stops_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stops_, &mask_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &pipe_);
    }
    ~ServingSignals() {
        sigaction(SIGPIPE, &pipe_, nullptr);
        pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }
    ServingSignals(const ServingSignals&) = delete;
    ServingSignals& operator=(const ServingSignals&) = delete;

    // Waits for SIGINT or SIGTERM.
    void await() const {
        int signal = 0;
        sigwait(&stops_, &signal);
    }

private:
    sigset_t stops_;
    sigset_t mask_;
    struct sigaction pipe_ {};
};

}  // namespace

Json serve(const refhost::LoadedModule& module, const ServeOptions& options) {
    const ServingSignals signals;
    Panel panel(module);
    PanelServer server(panel, options.port);
    // The address is the one way to the panel: a server that cannot tell it
    // does not serve.
    std::cout << "ddhost: the device panel is at " << server.address() << " (Ctrl-C stops it)" << std::endl;
    const std::optional<std::string> lost =
        standardOutputClosed() ? "cannot write the output: standard output is closed" : outputFailure();
    if (lost) throw std::runtime_error(*lost + "; the device panel was not served");

    std::atomic<bool> done{false};
    std::thread waiter([&] {
        signals.await();
        // A signal that comes before the server runs stops it once it does.
        while (!done && !server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.stop();
    });
    const bool served = server.run();
    done = true;
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    if (!served) throw std::runtime_error("the server stopped: it could not serve on " + server.address());
    return Json{{"address", server.address()}, {"stopped", true}};
}

}  // namespace ddhost
