#include "tools/serve.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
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
// How often the watching thread looks at the connections' times (ms).
constexpr int kWatchSlice = 50;
// How often the module thread, while no request comes, looks whether the
// journal is to be written.
constexpr auto kJournalSlice = std::chrono::seconds(1);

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

bool sameName(std::string_view name, const char* other) {
    return name.size() == std::strlen(other) && ::strncasecmp(name.data(), other, name.size()) == 0;
}

// Whether a chunked body is whole: its chunks, the last chunk and the
// trailers' end (also when it cannot be parsed: the worker refuses it).
bool chunksWhole(std::string_view body) {
    std::size_t at = 0;
    for (;;) {
        const auto lineEnd = body.find("\r\n", at);
        if (lineEnd == std::string_view::npos) return false;
        unsigned long long size = 0;
        const auto [end, error] = std::from_chars(body.data() + at, body.data() + lineEnd, size, 16);
        if (end == body.data() + at || error != std::errc() || size > kMaxRequest) return true;
        at = lineEnd + 2;
        if (size == 0) {
            for (;;) {
                const auto trailerEnd = body.find("\r\n", at);
                if (trailerEnd == std::string_view::npos) return false;
                if (trailerEnd == at) return true;
                at = trailerEnd + 2;
            }
        }
        if (body.size() < at + size + 2) return false;
        at += size + 2;
    }
}

// Whether the bytes hold a request's whole head and, by its length or its
// chunks, its whole body; also when the worker answers it before its body (a
// length past the limit or none that can be read, "Expect: 100-continue").
bool requestWhole(std::string_view bytes) {
    const auto headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) return false;
    const std::string_view head = bytes.substr(0, headEnd + 2);
    std::optional<unsigned long long> length;
    bool chunked = false;
    for (std::size_t at = head.find("\r\n") + 2; at < head.size();) {
        const auto end = head.find("\r\n", at);
        const std::string_view line = head.substr(at, end - at);
        at = end + 2;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        if (sameName(name, "Expect")) return true;
        if (sameName(name, "Transfer-Encoding")) {
            if (!sameName(value, "chunked") || chunked) return true;  // refused before any body
            chunked = true;
        }
        if (sameName(name, "Content-Length")) {
            unsigned long long given = 0;
            const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), given);
            if (value.empty() || stop != value.data() + value.size() || error != std::errc() || length) return true;
            length = given;
        }
    }
    const std::string_view body = bytes.substr(headEnd + 4);
    if (chunked) return length || chunksWhole(body);
    return !length || *length > kMaxBody || body.size() >= *length;
}

// Why a request is refused for want of the token (see tools/serve.h).
std::optional<std::pair<int, std::string>> unadmitted(const std::string& token_, const Request& req, Response& res) {
    if (req.path.rfind("/api/", 0) != 0) return std::nullopt;  // the page loads without it
    switch (admission(token_, req.get_header_value("Authorization"))) {
        case Admission::Allowed: return std::nullopt;
        case Admission::Missing: res.set_header("WWW-Authenticate", "Bearer"); return {{401, "unauthorized"}};
        case Admission::Wrong: return {{403, "refused"}};
    }
    return std::nullopt;
}

}  // namespace

// One connection as cpp-httplib reads and writes it, within the limits: a
// request arrives within its time and sends at most kMaxRequest bytes, an
// answer is written within its time, and every wait ends when the server
// stops (a write goes on while the client takes it).
// (Outside the unnamed namespace: the server holds them.)
class Connection final : public httplib::Stream {
public:
    Connection(int socket, const ServerLimits& limits, const StopSignal& stop)
        : socket_(socket), limits_(limits), stop_(stop) {}

    // Takes in what the client has sent (without waiting): false when it
    // closed the connection or it failed. At most kMaxRequest bytes are held.
    bool takeIn() {
        char chunk[16384];
        while (pending() < kMaxRequest) {
            const ssize_t n = ::recv(socket_, chunk, std::min(sizeof chunk, kMaxRequest - pending()), MSG_DONTWAIT);
            if (n == 0) return false;
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            if (pending() == 0) firstByte_ = Clock::now();
            compact();
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }

    // The bytes held that no request has read yet.
    std::size_t pending() const { return buffer_.size() - begin_; }

    // Whether a worker may take the request held: it came whole (its head,
    // and its body by its length or its chunks), or the worker answers it at
    // once (a body larger than allowed, a client that waits for "100
    // Continue", more than a request may send), or its time has passed.
    bool requestReady() const {
        if (pending() == 0) return false;
        if (pending() >= kMaxRequest || Clock::now() >= firstByte_ + limits_.requestTime) return true;
        return requestWhole(std::string_view(buffer_).substr(begin_));
    }

    // Since when the connection has waited with nothing of a request held.
    Clock::time_point idleSince() const { return idleSince_; }
    Clock::time_point firstByte() const { return firstByte_; }

    // An answer is written: the connection waits for its next request.
    void answered() {
        idleSince_ = Clock::now();
        if (pending() > 0) firstByte_ = idleSince_;
    }

    // Requests answered on this connection.
    std::size_t served = 0;

    // The next request starts: its time and its bytes count from here.
    void startRequest() {
        readBy_ = firstByte_ + limits_.requestTime;
        writeBy_.reset();
        received_ = pending();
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

    bool is_readable() const override { return pending() > 0 || wait(POLLIN, readBy_, true) == Wait::Ready; }

    bool is_writable() const override {
        pollfd fd{socket_, POLLOUT, 0};
        return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLOUT) != 0;
    }

    ssize_t read(char* ptr, size_t size) override {
        while (pending() == 0) {
            if (received_ >= kMaxRequest) {
                failure_ = Failure::CutOff;
                return -1;
            }
            if (const Wait waited = wait(POLLIN, readBy_, true); waited != Wait::Ready) {
                if (waited == Wait::TimedOut) failure_ = Failure::TimedOut;
                return -1;
            }
            char chunk[4096];
            const ssize_t n = ::recv(socket_, chunk, std::min(sizeof chunk, kMaxRequest - received_), MSG_DONTWAIT);
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
                return -1;
            }
            buffer_.assign(chunk, static_cast<std::size_t>(n));
            begin_ = 0;
            received_ += buffer_.size();
        }
        const std::size_t n = std::min(size, pending());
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
    // Drops the bytes read already.
    void compact() {
        buffer_.erase(0, begin_);
        begin_ = 0;
    }

    std::string buffer_;
    std::size_t begin_ = 0;
    Clock::time_point firstByte_ = Clock::now();
    Clock::time_point idleSince_ = Clock::now();
    std::size_t received_ = 0;  // bytes of the present request
    Failure failure_ = Failure::None;
    Clock::time_point readBy_;
    std::optional<Clock::time_point> writeBy_;
};

namespace {

// The connection this thread serves, for the handlers (cpp-httplib calls
// them on the connection's thread and hands them no more than the request).
thread_local Connection* tConnection = nullptr;

}  // namespace

// The one thread that calls the Panel (it has no locks), through its gate:
// the workers hand their requests over, and wait for the answers, made one
// after the other in the order they came. Between requests it keeps the
// journal (a run changes values on its own).
class PanelServer::ModuleThread {
public:
    ModuleThread(Panel& panel, GateOptions gate) : gate_(panel, std::move(gate)), thread_([this] { work(); }) {}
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
            if (!changed_.wait_for(lock, kJournalSlice, [&] { return stopping_ || !jobs_.empty(); })) {
                lock.unlock();
                gate_.keepJournal();
                lock.lock();
                continue;
            }
            if (stopping_) return;
            Job* job = jobs_.front();
            jobs_.pop_front();
            lock.unlock();
            ApiReply reply;
            try {
                reply = gate_.answer(job->method, job->path, job->body);
            } catch (...) {  // the Panel throws nothing; this thread must not end on it if it does
                reply = ApiReply{500, Json{{"error", "the server failed to answer"}}};
            }
            lock.lock();
            job->reply = std::move(reply);
            job->done = true;
            changed_.notify_all();
        }
    }

    PanelGate gate_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job*> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

// cpp-httplib's server with connections of this server's own: cpp-httplib
// itself reads a chunked body without limit, waits for a request with no
// time limit but a pause between two reads, keeps a thread for each
// connection while it waits for its next request, waits for idle connections
// when it stops, and listens with a queue of 5. Here cpp-httplib accepts the
// connections, parses requests, routes them and writes the answers; one
// thread watches every connection that waits (epoll) and takes in what its
// client sends, and a worker takes a connection only once its request has
// come whole (or its time has passed), answers it and hands the connection
// back. So an idle or slow client holds no worker: the workers are only
// ever busy answering.
class PanelServer::Transport final : public httplib::Server {
public:
    explicit Transport(const ServerLimits& limits)
        : limits_(limits), epoll_(::epoll_create1(EPOLL_CLOEXEC)), workers_(limits.connections) {
        if (epoll_ < 0) throw std::runtime_error("cannot watch the server's connections");
        epoll_event stop{};
        stop.events = EPOLLIN;
        stop.data.fd = stop_.fd();
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, stop_.fd(), &stop);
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
        watcher_ = std::thread([this] { watch(); });
    }

    ~Transport() override {
        halt();
        watcher_.join();
        workers_.shutdown();
        for (auto& [socket, link] : links_) ::close(socket);
        ::close(epoll_);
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
    using Link = std::shared_ptr<Connection>;

    // A connection cpp-httplib accepted: watched until its request comes.
    bool process_and_close_socket(socket_t socket) override {
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        await(std::make_shared<Connection>(socket, limits_, stop_));
        return true;
    }

    // The connection waits for its request (a worker takes it at once when
    // it has come already).
    void await(const Link& link) {
        const int socket = link->socket();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!halted()) {
                if (link->requestReady()) return serve(link);
                links_[socket] = link;
                epoll_event event{};
                event.events = EPOLLIN | EPOLLRDHUP;
                event.data.fd = socket;
                if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event) == 0) return;
                links_.erase(socket);
            }
        }
        ::close(socket);
    }

    // Stops watching the connection (the lock held); closes it unless a
    // worker takes it.
    void release(int socket, bool close) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
        links_.erase(socket);
        if (close) ::close(socket);
    }

    // The watching thread: takes in what clients send, hands whole requests
    // to the workers, closes connections idle past their time.
    void watch() {
        std::array<epoll_event, 64> events{};
        for (;;) {
            const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), kWatchSlice);
            const std::lock_guard<std::mutex> lock(mutex_);
            if (halted()) {
                for (auto& [socket, link] : links_) ::close(socket);
                links_.clear();
                return;
            }
            for (int i = 0; i < n; ++i) {
                const auto found = links_.find(events[i].data.fd);
                if (found == links_.end()) continue;
                const Link link = found->second;
                if (!link->takeIn()) {
                    release(link->socket(), true);
                } else if (link->requestReady()) {
                    release(link->socket(), false);
                    serve(link);
                }
            }
            const Clock::time_point now = Clock::now();
            std::vector<Link> due;
            for (const auto& [socket, link] : links_) {
                if (link->pending() == 0 ? now - link->idleSince() >= limits_.idleTime : link->requestReady())
                    due.push_back(link);
            }
            for (const Link& link : due) {
                release(link->socket(), link->pending() == 0);
                if (link->pending() > 0) serve(link);  // its time has passed: answered with 408
            }
        }
    }

    // A worker answers the connection's request, then hands it back.
    void serve(const Link& link) {
        workers_.enqueue([this, link] {
            tConnection = link.get();
            link->startRequest();
            const bool last = ++link->served >= limits_.requestsPerConnection;
            bool closed = false;
            // Answers are never compressed: on the loopback compression
            // costs more time than it saves (cpp-httplib compresses whatever
            // text a client accepts compressed, with Brotli's slowest
            // setting).
            const bool served =
                process_request(*link, last, closed, [](Request& req) { req.headers.erase("Accept-Encoding"); });
            tConnection = nullptr;
            if (!served || closed || last || link->closing) {
                ::close(link->socket());
                return;
            }
            link->answered();
            await(link);
        });
    }

    const ServerLimits limits_;
    StopSignal stop_;
    const int epoll_;
    std::mutex mutex_;
    std::map<int, Link> links_;  // the connections watched, by socket; guarded by mutex_
    httplib::ThreadPool workers_;
    std::thread watcher_;  // last: it starts once the rest is made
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

PanelServer::PanelServer(Panel& panel, int port, std::string token, const ServerLimits& limits, GateOptions gate)
    : token_(std::move(token)),
      module_(std::make_unique<ModuleThread>(panel, std::move(gate))),
      server_(std::make_unique<Transport>(limits)) {
    Transport& server = *server_;
    server.set_default_headers(kHeaders);

    // A refusal answers before the body is read (so a body that follows is
    // never taken in: the connection closes after the answer).
    const auto refused = [this](const Request& req, Response& res) {
        auto why = refusal(req, self());
        if (!why) why = unadmitted(token_, req, res);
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
            if (reply->status == 429) res.set_header("Retry-After", std::to_string(reply->body.value("retryAfter", 1)));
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

std::string PanelServer::addressToOpen() const { return address() + (token_.empty() ? "" : "#token=" + token_); }

bool PanelServer::run() { return server_->listen_after_bind(); }

void PanelServer::stop() {
    server_->halt();
    module_->stop();
    server_->stop();
}

bool PanelServer::running() const { return server_->is_running(); }

namespace {

// While the server serves: SIGINT and SIGTERM are blocked in every thread
// started meanwhile (one of them waits for them). SIGPIPE is ignored from
// then on, to the program's end (a client or a stdout that went away is no
// reason to end: the write fails, and the last answer's too).
class ServingSignals {
public:
    ServingSignals() {
        sigemptyset(&stops_);
        sigaddset(&stops_, SIGINT);
        sigaddset(&stops_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stops_, &mask_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, nullptr);
    }
    ~ServingSignals() { pthread_sigmask(SIG_SETMASK, &mask_, nullptr); }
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
};

}  // namespace

Json serve(const refhost::LoadedModule& module, const ServeOptions& options) {
    const ServingSignals signals;
    Panel panel(module);
    GateOptions gate;
    gate.now = codeWaitClock(std::getenv("DDHOST_TEST_CLOCK"));
    if (!options.moduleFile.empty()) {
        gate.journal = journalFor(options.moduleFile);
        if (gate.journal.empty())
            std::cerr << "ddhost: warning: no journal of the data set is kept (neither XDG_STATE_HOME nor HOME is set)"
                      << std::endl;
    }
    const std::string token = options.noToken ? std::string() : newToken();
    if (options.noToken)
        std::cerr << "ddhost: warning: --no-token: every program on this computer may read and change the device "
                     "through the panel"
                  << std::endl;
    PanelServer server(panel, options.port, token, ServerLimits{}, gate);
    // The token file lasts as long as the server serves: a start refused
    // after it was written leaves no token behind.
    struct TokenFile {
        std::string path;
        ~TokenFile() {
            if (!path.empty()) ::unlink(path.c_str());
        }
    } tokenFile;
    if (!options.tokenFile.empty()) {
        writeTokenFile(options.tokenFile, token);
        tokenFile.path = options.tokenFile;
    }
    // The address is the one way to the panel: a server that cannot tell it
    // does not serve.
    std::cout << "ddhost: the device panel is at " << server.addressToOpen() << " (Ctrl-C stops it)" << std::endl;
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
