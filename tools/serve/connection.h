// One connection of the panel's server, as its transport watches it and as
// the HTTP library reads and writes it.
//
// While it waits for a request (watched by the transport's one thread), it
// holds at most kMaxHead bytes: the request's head, which the transport
// hands to a worker once it is whole (tools/serve/framing.h); it is never
// read further before the worker has judged the head. A worker then reads
// the head, and the body once the head was admitted, through this stream:
// every read and write within the request's time, at most kMaxRequest
// bytes a request, each wait ended when the server stops; a chunked body's
// bytes only as far as they keep to its framing (ChunkFraming), none past
// its end. After an answer
// that closes it, the connection stops writing and reads and drops what the
// client still sends (at most kMaxLinger bytes, within the linger time), so
// that the client reads the answer instead of a reset.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

#include "tools/serve/body_coding.h"
#include "tools/serve/clock.h"
#include "tools/serve/framing.h"
#include "tools/serve/limits.h"

namespace ddhost {

// A file descriptor that the server raises once to stop: every wait of a
// connection polls it (its read end stays readable once raised).
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void raise();
    bool raised() const { return raised_; }
    int fd() const { return fds_[0]; }

private:
    int fds_[2] = {-1, -1};
    std::atomic<bool> raised_{false};
};

class Connection final : public httplib::Stream {
public:
    // Takes the socket over: it is closed with the connection.
    Connection(int socket, const ServerLimits& limits, const StopSignal& stop);
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // --- while it waits (the transport's thread)

    // What the transport does with a waiting connection next.
    enum class Step {
        Wait,    // for more bytes, or its time
        Serve,   // its request's head came whole: a worker answers it
        Refuse,  // answer refusal(), then linger
        Close,   // closed by the client, idle past its time, done lingering
    };

    // Takes in what the client has sent, without waiting: at most kMaxHead
    // bytes held while a head is awaited; everything, dropped, while it
    // lingers. Notes the end of what the client sends.
    void takeIn();
    // What is next, at this time.
    Step step();
    // The refusal step() found (408, 431, 400).
    const HttpRefusal& refusal() const { return refusal_; }
    // Stops writing (the answer is out) and drops what comes until the
    // client ends, kMaxLinger bytes or the linger time.
    void linger();
    bool lingering() const { return lingerUntil_.has_value(); }
    // Writes a short answer whole at once, or not at all (without waiting).
    void writeNow(const std::string& bytes);

    // The bytes held that no request has read yet.
    std::size_t pending() const { return buffer_.size() - begin_; }
    // Whether the client has said it sends no more (it closed its side).
    bool ended() const { return ended_; }

    // --- while a worker answers it

    // The next request starts: its time and its bytes count from here.
    void startRequest();
    // The request's body comes chunked (its head parsed): its bytes are read
    // only as far as they keep to the framing, and a read of a byte that
    // breaks it fails (failure(): 400).
    void bodyChunked();
    // An answer is written: the connection waits for its next request.
    void answered();
    // Why the request could not be read, when it was the limits.
    std::optional<HttpRefusal> failure() const;
    // The names of the request's header fields sent with an empty value,
    // which the HTTP library leaves out of the request it parses (an empty
    // Origin is refused, two Content-Length fields are, also when one of
    // them is empty).
    const std::vector<std::string>& emptyFields() const { return emptyFields_; }

    // Requests answered on this connection.
    std::size_t served = 0;
    // The request has been read whole, its body too: the next one may follow
    // on this connection. Set by the handlers.
    bool complete = false;
    // The answer closes the connection.
    bool closing = false;
    // The request's head was parsed (set before it is routed).
    bool parsed = false;
    // Its head judged by its framing (framingRefusal) as the HTTP library
    // parsed it, and the content coding its body comes in, which the
    // transport takes out of the request's fields before the library reads
    // the body: the handler that reads the body decodes it (BodyDecoder), to
    // the end of its stream. Set before it is routed.
    std::optional<HttpRefusal> framing;
    ContentCoding coding = ContentCoding::Identity;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    // Writes all of it (the HTTP library writes an answer's head in one call
    // and takes no partial write there), or fails.
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

private:
    enum class Wait { Ready, TimedOut, Stopped };
    enum class Failure { None, TimedOut, CutOff, Unframed };

    Wait wait(short events, Clock::time_point until, bool stopFirst) const;
    void address(bool peer, std::string& ip, int& port) const;
    void compact();
    std::string timeText() const;

    const int socket_;
    const ServerLimits& limits_;
    const StopSignal& stop_;
    std::string buffer_;
    std::size_t begin_ = 0;
    Clock::time_point firstByte_;
    Clock::time_point idleSince_;
    bool ended_ = false;   // the client sends no more
    bool failed_ = false;  // the connection failed (reset)
    HttpRefusal refusal_{0, {}};
    // The scan of the head held, while the bytes held stay the same.
    std::optional<HeadScan> scan_;
    std::optional<Clock::time_point> lingerUntil_;
    std::size_t dropped_ = 0;
    std::size_t received_ = 0;            // bytes of the present request
    std::size_t headLeft_ = 0;            // bytes of its head not read yet
    std::optional<ChunkFraming> chunks_;  // its chunked body's framing
    Failure failure_ = Failure::None;
    Clock::time_point readBy_;
    std::optional<Clock::time_point> writeBy_;
    std::vector<std::string> emptyFields_;
};

}  // namespace ddhost
