/*
 * Carries one socket back and forth between a transport that looks at it without blocking and a
 * worker that reads and answers a request. While the connection waits, takeIn() fills the buffer
 * and step() decides from what is held; after Serve, startRequest() sets the deadlines and
 * counters that read() and write() rely on, and answered() returns it to waiting. Both sides share
 * buffer_ and begin_, so bytes of a following request stay held for it. linger() is one-way:
 * nothing clears lingerUntil_, and from then on input is dropped until step() says Close.
 */
#include "tools/serve/connection.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace ddhost {

StopSignal::StopSignal() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for the server's stop");
}

StopSignal::~StopSignal() {
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void StopSignal::raise() {
    // The flag is set before the byte is written, so a waiter woken by the pipe already finds
    // raised() true; later calls write nothing, so the pipe cannot fill up.
    if (raised_.exchange(true)) return;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(fds_[1], &byte, 1);
}

Connection::Connection(int socket, const ServerLimits& limits, const StopSignal& stop)
    : socket_(socket), limits_(limits), stop_(stop), firstByte_(limits.now()), idleSince_(firstByte_) {}

Connection::~Connection() { ::close(socket_); }

void Connection::takeIn() {
    char chunk[16384];
    for (;;) {
        std::size_t room = sizeof chunk;
        if (!lingering()) {
            // Bytes past the limit stay in the kernel. Returning here also keeps room above 0: a
            // recv of 0 bytes would give 0 and pass for the client's end.
            if (pending() >= kMaxHead) return;
            room = std::min(room, kMaxHead - pending());
        } else if (dropped_ >= kMaxLinger) {
            return;
        }
        const ssize_t n = ::recv(socket_, chunk, room, MSG_DONTWAIT);
        if (n == 0) {
            ended_ = true;
            // The end changes the verdict on the same bytes: a head that was Partial is now
            // CutOff.
            scan_.reset();
            return;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            // EAGAIN is the normal way out, once the socket is drained; other errors make step()
            // close the connection.
            if (errno != EAGAIN && errno != EWOULDBLOCK) failed_ = true;
            return;
        }
        if (lingering()) {
            dropped_ += static_cast<std::size_t>(n);
            continue;
        }
        // Tested before the append: the request's time runs from its first byte, and bytes that
        // trickle in later do not extend it.
        if (pending() == 0) firstByte_ = limits_.now();
        compact();
        buffer_.append(chunk, static_cast<std::size_t>(n));
        scan_.reset();
    }
}

Connection::Step Connection::step() {
    const Clock::time_point now = limits_.now();
    // Bytes that came since the last look make the connection busy, not
    // idle: a request sent as the idle time ran out is read, not dropped.
    if (!lingering() && pending() == 0 && !ended_ && now - idleSince_ >= limits_.idleTime) takeIn();
    if (failed_) return Step::Close;
    if (lingering()) return ended_ || dropped_ >= kMaxLinger || now >= *lingerUntil_ ? Step::Close : Step::Wait;
    if (pending() == 0) return ended_ || now - idleSince_ >= limits_.idleTime ? Step::Close : Step::Wait;
    // takeIn() clears the scan on new bytes or the end, so repeated looks at an unchanged head
    // cost no new scan.
    if (!scan_) scan_ = scanHead(std::string_view(buffer_).substr(begin_), ended_);
    switch (scan_->state) {
        case HeadState::Whole: return Step::Serve;
        case HeadState::TooLarge:
            refusal_ = {431, "the request's head is larger than " + std::to_string(kMaxHead) +
                                 " bytes, or a line of it larger than " + std::to_string(kMaxHeaderLine)};
            return Step::Refuse;
        case HeadState::CutOff: refusal_ = {400, "the request was cut off"}; return Step::Refuse;
        case HeadState::Malformed:
            refusal_ = {400,
                        "the request's head holds a NUL or another control character, a line that does not end in "
                        "CRLF, a request line that is not a method, a target and a version between single blanks, a "
                        "folded line, or a header line that is not a field's name (no blank in it), a colon and a "
                        "value"};
            return Step::Refuse;
        case HeadState::Partial: break;
    }
    // A head still Partial gets here.
    if (now < firstByte_ + limits_.requestTime) return Step::Wait;
    refusal_ = {408, "the request did not arrive within " + timeText()};
    return Step::Refuse;
}

void Connection::linger() {
    ::shutdown(socket_, SHUT_WR);
    buffer_.clear();
    begin_ = 0;
    lingerUntil_ = limits_.now() + limits_.lingerTime;
}

void Connection::writeNow(const std::string& bytes) {
    // Without MSG_NOSIGNAL, a client that has gone would raise SIGPIPE, which by default ends the
    // process.
    [[maybe_unused]] const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void Connection::startRequest() {
    // Time spent waiting for the head counts against the body too: with 10 s allowed and a head
    // that took 4 s, 6 s are left.
    readBy_ = firstByte_ + limits_.requestTime;
    // The answer's time is set by the first write(), so slow handling does not use it up.
    writeBy_.reset();
    // Bytes already held count towards kMaxRequest.
    received_ = pending();
    failure_ = Failure::None;
    complete = false;
    closing = false;
    parsed = false;
    framing.reset();
    coding = ContentCoding::Identity;
    emptyFields_.clear();
    chunks_.reset();
    const std::string_view held = std::string_view(buffer_).substr(begin_);
    const HeadScan scan = scanHead(held, ended_);
    headLeft_ = scan.length;
    if (scan.state != HeadState::Whole) return;
    // Starts after the request line. The head is Whole here, so each find of an LF succeeds.
    for (std::size_t at = held.find('\n') + 1; at < scan.length;) {
        const std::size_t end = held.find('\n', at);
        const std::string_view line = held.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = line.find(':');
        if (line.empty() || line.back() != '\r' || colon == std::string_view::npos) continue;
        // Leaves out the colon and the CR: "Origin:\r" has size 8 and its colon at 6, so the
        // value's length is 8 - 6 - 2 = 0 and "Origin" is noted.
        const std::string_view value = line.substr(colon + 1, line.size() - colon - 2);
        if (value.find_first_not_of(" \t") == std::string_view::npos) emptyFields_.emplace_back(line.substr(0, colon));
    }
}

void Connection::bodyChunked() {
    if (!chunks_) chunks_.emplace();
}

void Connection::answered() {
    scan_.reset();
    idleSince_ = limits_.now();
    // A request already held starts its time now, not while the previous one was being answered.
    if (pending() > 0) firstByte_ = idleSince_;
}

std::string Connection::timeText() const {
    const auto time = limits_.requestTime.count();
    return time % 1000 == 0 ? std::to_string(time / 1000) + " s" : std::to_string(time) + " ms";
}

std::optional<HttpRefusal> Connection::failure() const {
    if (failure_ == Failure::CutOff) return HttpRefusal{413, tooLarge()};
    if (failure_ == Failure::Unframed) {
        return HttpRefusal{400,
                           "the request's chunked body breaks its framing: each chunk is its size in hexadecimal "
                           "digits, perhaps extensions after \";\", CRLF, its data and CRLF; the last chunk's line "
                           "is followed by CRLF alone"};
    }
    // A stop or a reset leaves failure_ at None, so neither yields a refusal.
    if (failure_ != Failure::TimedOut) return std::nullopt;
    return HttpRefusal{408, "the request did not arrive within " + timeText()};
}

bool Connection::is_readable() const { return pending() > 0 || wait(POLLIN, readBy_, true) == Wait::Ready; }

bool Connection::is_writable() const {
    pollfd fd{socket_, POLLOUT, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLOUT) != 0;
}

ssize_t Connection::read(char* ptr, size_t size) {
    // Reading on would wait for bytes the client need not send, or take those of the next request.
    if (headLeft_ == 0 && chunks_ && chunks_->ended()) return 0;  // the request's body came whole
    while (pending() == 0) {
        if (received_ >= kMaxRequest) {
            failure_ = Failure::CutOff;
            return -1;
        }
        if (ended_) return 0;
        if (const Wait waited = wait(POLLIN, readBy_, true); waited != Wait::Ready) {
            if (waited == Wait::TimedOut) failure_ = Failure::TimedOut;
            return -1;
        }
        char chunk[4096];
        const ssize_t n = ::recv(socket_, chunk, std::min(sizeof chunk, kMaxRequest - received_), MSG_DONTWAIT);
        if (n == 0) {
            ended_ = true;
            return 0;
        }
        if (n < 0) {
            // Readiness can prove empty; the loop waits again, against the same deadline.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            failed_ = true;
            return -1;
        }
        buffer_.assign(chunk, static_cast<std::size_t>(n));
        begin_ = 0;
        received_ += buffer_.size();
    }
    std::size_t n = std::min(size, pending());
    if (headLeft_ > 0) {
        n = std::min(n, headLeft_);  // a read gives the head's bytes or the body's, never both
        headLeft_ -= n;
    } else if (chunks_) {
        // The body's bytes as far as they keep to its framing.
        n = chunks_->take(std::string_view(buffer_).substr(begin_, n));
        // Good bytes before a break are handed out first: of "5\r\nhelloX", one read gives 8
        // bytes, and the next finds X, takes 0 and fails.
        if (n == 0 && chunks_->broken()) {
            failure_ = Failure::Unframed;
            return -1;
        }
    }
    std::memcpy(ptr, buffer_.data() + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t Connection::write(const char* ptr, size_t size) {
    // One deadline spans all writes of an answer; partial progress does not extend it.
    if (!writeBy_) writeBy_ = limits_.now() + limits_.requestTime;
    std::size_t sent = 0;
    while (sent < size) {
        // With stopFirst false, an answer under way goes on after a stop while the socket takes
        // bytes.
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

void Connection::get_remote_ip_and_port(std::string& ip, int& port) const { address(true, ip, port); }

void Connection::get_local_ip_and_port(std::string& ip, int& port) const { address(false, ip, port); }

// Waits until the socket is ready for the events, the time has come or the
// server stops (stopFirst: a stop ends the wait even when the socket is
// ready too).
Connection::Wait Connection::wait(short events, Clock::time_point until, bool stopFirst) const {
    for (;;) {
        if (stopFirst && stop_.raised()) return Wait::Stopped;
        const long long left = limits_.clock->sleepBefore(until).count();
        if (left <= 0) return Wait::TimedOut;
        pollfd fds[] = {{socket_, events, 0}, {stop_.fd(), POLLIN, 0}};
        // poll takes an int, so a longer wait is cut to INT_MAX and the loop measures again.
        const int n = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, INT_MAX)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Wait::Stopped;
        }
        if (fds[1].revents != 0 && (stopFirst || fds[0].revents == 0)) return Wait::Stopped;
        // Hang-ups and errors count as ready too; the recv or send that follows reports them.
        if (fds[0].revents != 0) return Wait::Ready;
    }
}

void Connection::address(bool peer, std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* name = reinterpret_cast<sockaddr*>(&address);
    // On failure ip and port keep the caller's values.
    if ((peer ? ::getpeername(socket_, name, &length) : ::getsockname(socket_, name, &length)) != 0) return;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (::getnameinfo(name, length, host, sizeof host, service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

// Drops the bytes already read; pending() stays the same, as size and begin_ shrink alike.
void Connection::compact() {
    buffer_.erase(0, begin_);
    begin_ = 0;
}

}  // namespace ddhost
