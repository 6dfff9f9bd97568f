// The device panel's server as clients meet it over HTTP: how much a request
// may send and how long it may take, connections kept alive and closed, slow
// and silent clients beside others, many clients at once, what a POST must
// say it carries, no compression, the icon, idle and slow clients that hold
// no worker; and `ddhost serve` as a process: its memory under a large
// upload, its stop whatever its connections do or its output became, an
// address it cannot print, its token for scripts, its journal through a kill. Servers run in this process on free ports (limits
// shortened where a test waits for them), `ddhost serve` as a user starts it.
// Every wait has a bound far above what it takes.
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <zlib.h>

#include <brotli/encode.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "host/module_loader.h"
#include "support/built_files.h"
#include "support/program_run.h"
#include "support/standing_clock.h"
#include "support/waits.h"
#include "tools/serve/body_coding.h"
#include "tools/serve/connection.h"
#include "tools/serve/framing.h"
#include "tools/serve/panel_server.h"
#include "tools/serve/web_files.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// --- a client that sends what it is told, byte for byte

// An answer as it came: the status, the head and the body.
struct Answer {
    int status = 0;
    std::string head;
    std::string body;

    // A header's value, its name without case ("" when absent).
    std::string header(const std::string& name) const {
        std::istringstream lines(head);
        std::string line;
        std::getline(lines, line);  // the status line
        while (std::getline(lines, line)) {
            const auto colon = line.find(':');
            if (colon == std::string::npos || colon != name.size()) continue;
            if (strncasecmp(line.c_str(), name.c_str(), colon) != 0) continue;
            const auto first = line.find_first_not_of(' ', colon + 1);
            return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of("\r ") - first + 1);
        }
        return "";
    }
};

// A connection of the test's own: it sends what a browser sends, or what a
// slow or broken client sends.
class RawClient {
public:
    explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) closed_ = true;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Sends the bytes; false when the server takes no more of them.
    bool send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            if (!ready(POLLOUT, Clock::now() + 10s)) return false;
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
            if (n > 0) sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // The next answer on the connection; none when the connection closed
    // first or the time passed.
    std::optional<Answer> answer(std::chrono::milliseconds within = 10s) {
        const auto until = Clock::now() + within;
        for (;;) {
            const auto headEnd = buffer_.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                Answer answer;
                answer.head = buffer_.substr(0, headEnd + 2);
                answer.status = std::atoi(answer.head.c_str() + std::string("HTTP/1.1 ").size());
                const std::string length = answer.header("Content-Length");
                const std::size_t size = length.empty() ? 0 : std::stoul(length);
                if (buffer_.size() >= headEnd + 4 + size) {
                    answer.body = buffer_.substr(headEnd + 4, size);
                    buffer_.erase(0, headEnd + 4 + size);
                    return answer;
                }
            }
            if (!receive(until)) return std::nullopt;
        }
    }

    // Whether the server closed the connection within the time (what it
    // still sends is dropped).
    bool closedWithin(std::chrono::milliseconds within) {
        const auto until = Clock::now() + within;
        while (receive(until)) buffer_.clear();
        return closed_;
    }

    // Says it sends no more (as `nc -N` does after its input).
    void halfClose() { ::shutdown(fd_, SHUT_WR); }

    // Whether the server, at this moment, has neither answered nor closed
    // the connection.
    bool pending() {
        if (!buffer_.empty() || closed_) return false;
        pollfd fd{fd_, POLLIN, 0};
        return ::poll(&fd, 1, 0) == 0;
    }

private:
    bool ready(short events, Clock::time_point until) const {
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd fd{fd_, events, 0};
            const int n = ::poll(&fd, 1, static_cast<int>(left));
            if (n > 0) return true;
            if (n < 0 && errno != EINTR) return false;
        }
    }

    // Reads what came: false when nothing did (closed, or the time passed).
    bool receive(Clock::time_point until) {
        if (closed_ || !ready(POLLIN, until)) return false;
        char chunk[16384];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed_ = true;  // closed, or reset
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    const int fd_;
    bool closed_ = false;
    std::string buffer_;
};

// The token of the servers in this process.
const std::string kToken = "feedfacefeedfacefeedfacefeedface";

// A request as the client writes it: `headers` are lines besides Host and
// the token's, each ending in CRLF.
std::string request(const std::string& method, const std::string& path, int port, const std::string& headers = "",
                    const std::string& body = "", const std::string& token = kToken) {
    return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nAuthorization: Bearer " +
           token + "\r\n" + headers + "\r\n" + body;
}

// A client of the servers in this process, with their token.
std::unique_ptr<httplib::Client> client(int port, const std::string& token = kToken) {
    auto out = std::make_unique<httplib::Client>("127.0.0.1", port);
    out->set_bearer_token_auth(token.c_str());
    out->set_read_timeout(30, 0);
    return out;
}

// The bytes in chunks of the size.
std::string chunks(const std::string& bytes, std::size_t size) {
    std::string out;
    char length[32];
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        const std::string piece = bytes.substr(at, size);
        std::snprintf(length, sizeof length, "%zx\r\n", piece.size());
        out += length + piece + "\r\n";
    }
    return out;
}

// A whole chunked body: the chunks, then the last chunk.
std::string chunked(const std::string& body, std::size_t size) { return chunks(body, size) + "0\r\n\r\n"; }

// The body in a content coding, as a client codes it: "gzip" and "deflate"
// (zlib's format) by zlib, "br" by Brotli's encoder.
std::string encoded(ddhost::ContentCoding coding, const std::string& body) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(body.data());
    if (coding == ddhost::ContentCoding::Identity) return body;
    if (coding == ddhost::ContentCoding::Brotli) {
        std::string out(BrotliEncoderMaxCompressedSize(body.size()), '\0');
        std::size_t size = out.size();
        if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, body.size(), in,
                                   &size, reinterpret_cast<std::uint8_t*>(out.data())))
            throw std::runtime_error("cannot code the body in br");
        out.resize(size);
        return out;
    }
    z_stream stream{};
    const int bits = coding == ddhost::ContentCoding::Gzip ? 16 + MAX_WBITS : MAX_WBITS;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("cannot code the body");
    std::string out(deflateBound(&stream, body.size()), '\0');
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("cannot code the body");
    return out;
}

// A content coding's stream as the cuts below take it: its name, the bytes
// of its header and of its checksum (Brotli's stream has none: its last
// byte ends it), and a cut in its header.
struct CodingForm {
    ddhost::ContentCoding coding;
    const char* name;
    std::size_t header;
    std::size_t checksum;
    std::size_t inHeader;
};
// clang-format off
const CodingForm kCodingForms[] = {
    {ddhost::ContentCoding::Gzip,    "gzip",    10, 8, 6},
    {ddhost::ContentCoding::Deflate, "deflate",  2, 4, 1},
    {ddhost::ContentCoding::Brotli,  "br",       2, 1, 1},
};
// clang-format on

// Where a stream is cut: the bytes of it that are sent.
struct StreamCut {
    const char* what;
    std::size_t (*length)(const CodingForm& form, std::size_t size);
};
// clang-format off
const StreamCut kStreamCuts[] = {
    {"nothing of it",           [](const CodingForm&, std::size_t) -> std::size_t { return 0; }},
    {"cut in its header",       [](const CodingForm& f, std::size_t) { return f.inHeader; }},
    {"its header alone",        [](const CodingForm& f, std::size_t) { return f.header; }},
    {"cut in its data",         [](const CodingForm& f, std::size_t size) { return (f.header + size - f.checksum) / 2; }},
    {"cut before its checksum", [](const CodingForm& f, std::size_t size) { return size - f.checksum; }},
    {"cut in its checksum",     [](const CodingForm&, std::size_t size) { return size - 1; }},
};
// clang-format on

const std::string kJsonType = "Content-Type: application/json\r\n";
const std::string kValidity = R"({"items": ["HMIFORMAT"]})";
// A validity request padded past the body limit: valid JSON all the same.
const std::string kPaddedValidity = R"({"items": ["HMIFORMAT"])" + std::string(80 * 1024, ' ') + "}";

// --- servers in this process

// A server on a free port with a panel of its own, serving on a thread.
class InProcessServer {
public:
    InProcessServer(const refhost::LoadedModule& module, const ddhost::ServerLimits& limits,
                    ddhost::GateOptions gate = {})
        : panel_(module), server_(panel_, 0, kToken, limits, std::move(gate)), thread_([this] { server_.run(); }) {}
    ~InProcessServer() {
        server_.stop();
        thread_.join();
    }
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

    int port() const { return server_.port(); }
    std::size_t waiting() const { return server_.waitingConnections(); }

private:
    ddhost::Panel panel_;
    ddhost::PanelServer server_;
    std::thread thread_;
};

ddhost::ServerLimits limits(std::chrono::milliseconds requestTime, std::chrono::milliseconds idleTime,
                            std::size_t requestsPerConnection, std::size_t connections, const ddhost::Clock& clock) {
    ddhost::ServerLimits limits;
    limits.requestTime = requestTime;
    limits.idleTime = idleTime;
    limits.requestsPerConnection = requestsPerConnection;
    limits.connections = connections;
    limits.clock = &clock;
    return limits;
}

class PanelHttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        module_ = std::make_unique<refhost::LoadedModule>(DDM_MODULE_PATH);
        standard_ = std::make_unique<InProcessServer>(*module_, ddhost::ServerLimits{});
        // Short times, three requests a connection: for tests that wait for
        // the limits.
        brisk_ = std::make_unique<InProcessServer>(*module_, limits(500ms, 1s, 3, 16, clock_));
        // Long times, four workers: for tests of what others
        // meet while some clients hold connections.
        patient_ = std::make_unique<InProcessServer>(*module_, limits(30s, 30s, 100, 4, clock_));
        // The default times, eight waiting connections at most: for tests
        // of what never becomes a request.
        ddhost::ServerLimits timed;
        timed.clock = &clock_;
        timed.waitingConnections = 8;
        timed_ = std::make_unique<InProcessServer>(*module_, timed);
    }
    static void TearDownTestSuite() {
        timed_.reset();
        patient_.reset();
        brisk_.reset();
        standard_.reset();
        module_.reset();
    }

    static std::unique_ptr<refhost::LoadedModule> module_;
    static std::unique_ptr<InProcessServer> standard_;
    static std::unique_ptr<InProcessServer> brisk_;
    static std::unique_ptr<InProcessServer> patient_;
    static std::unique_ptr<InProcessServer> timed_;
    // Whether the server closes the connection as the servers' clock moves
    // on, a second at a time (the bound only stops a test gone wrong).
    static bool closesAsTheClockMoves(RawClient& client) {
        for (int i = 0; i < 100; ++i) {
            clock_.moveOn(1s);
            if (client.closedWithin(100ms)) return true;
        }
        return false;
    }

    // The clock of the brisk, patient and timed servers: it stands still
    // (their connections' times pass only when a test moves it on).
    static const ddm::test::StandingClock clock_;
};

std::unique_ptr<refhost::LoadedModule> PanelHttpTest::module_;
std::unique_ptr<InProcessServer> PanelHttpTest::standard_;
std::unique_ptr<InProcessServer> PanelHttpTest::brisk_;
std::unique_ptr<InProcessServer> PanelHttpTest::patient_;
std::unique_ptr<InProcessServer> PanelHttpTest::timed_;
const ddm::test::StandingClock PanelHttpTest::clock_;

TEST_F(PanelHttpTest, RefusesABodyPastTheLimitHoweverItIsSent) {
    struct Case {
        const char* what;
        std::string headers;  // besides Host
        std::string body;     // what the client sends after the head
        int status;
        bool closes;  // the connection closes after the answer: the rest of the body is never read
    };
    const std::string chunks = kJsonType + "Transfer-Encoding: chunked\r\n";
    // clang-format off
    const Case cases[] = {
        {"a chunked body within the limit",      chunks, chunked(kValidity, 8),              200, false},
        {"a chunked body past the limit",        chunks, chunked(kPaddedValidity, 8192),     413, true},
        {"one chunk that says it has 10 MB",     chunks, "A00000\r\n" + kPaddedValidity,    413, true},
        {"a Content-Length past the limit, the body not yet sent",
                                                 kJsonType + "Content-Length: 10485760\r\n", "", 413, true},
        {"the same, waiting for 100 Continue",   kJsonType + "Content-Length: 10485760\r\nExpect: 100-continue\r\n",
                                                                                         "", 413, true},
        {"a Content-Length beyond any number",   kJsonType + "Content-Length: 99999999999999999999999\r\n",
                                                                                         "", 413, true},
        {"no length: the body would end with the connection",
                                                 kJsonType,                              "", 411, true},
        {"another transfer coding",              kJsonType + "Transfer-Encoding: gzip, chunked\r\n", "", 501, true},
        {"a length that is no number",           kJsonType + "Content-Length: 12abc\r\n",  "", 400, true},
        {"a length beside chunks",               chunks + "Content-Length: 10\r\n",        "", 400, true},
    };
    // clang-format on
    const int port = standard_->port();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(port);
        client.send(request("POST", "/api/validity", port, c.headers, c.body));  // may be cut off
        const auto answer = client.answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << answer->body;
        if (c.status == 413) {
            EXPECT_EQ(json::parse(answer->body)["error"], "the request is larger than 65536 bytes");
        }
        if (c.closes) {
            EXPECT_EQ(answer->header("Connection"), "close");
            EXPECT_TRUE(client.closedWithin(5s));
        } else {
            ASSERT_TRUE(client.send(request("GET", "/api/info", port)));
            const auto next = client.answer();
            ASSERT_TRUE(next);
            EXPECT_EQ(next->status, 200);
        }
    }
}

// What never becomes a request, or comes with its framing doubled, as
// HTTP/1.1 has a server meet it: each case on a connection of its own, its
// answers in order, then the connection closed (or, after a refusal read
// whole, the next request answered). A case that
// waits for the request's time moves the server's clock on past it.
TEST_F(PanelHttpTest, MeetsHostileFramingAsHttpSays) {
    struct Case {
        const char* what;
        std::string sent;
        bool halfClose;             // the client then says it sends no more
        bool late;                  // the request's time then passes
        std::vector<int> statuses;  // the answers
        const char* error;          // the last answer's message ("": not looked at)
        bool closes = true;         // else the connection takes the next request
    };
    const int port = timed_->port();
    const std::string self = "127.0.0.1:" + std::to_string(port);
    const std::string get = request("GET", "/api/info", port);
    const std::string post =
        "POST /api/validity HTTP/1.1\r\nHost: " + self + "\r\nAuthorization: Bearer " + kToken + "\r\n" + kJsonType;
    std::string shortLines;
    for (int i = 0; i < 2000; ++i) shortLines += "X-" + std::to_string(i) + ": 1\r\n";
    const char* tooLarge = "the request's head is larger than 16384 bytes, or a line of it larger than 8192";
    const char* malformed =
        "the request's head holds a NUL or another control character, a line that does not end in CRLF, a request "
        "line that is not a method, a target and a version between single blanks, a folded line, or a header line "
        "that is not a field's name (no blank in it), a colon and a value";
    const std::string nul(1, '\0');
    const std::map<int, std::string> kCodes{
        {400, "bad-value"}, {403, "refused"}, {408, "too-slow"}, {431, "head-too-large"}};
    // clang-format off
    const Case cases[] = {
        {"a cut-off request line",              "GET /api/in",                              false, true,  {408},
         "the request did not arrive within 10 s"},
        {"a head cut off after a header",       "GET /api/info HTTP/1.1\r\nHost: " + self + "\r\n",
                                                                                            false, true,  {408}, ""},
        {"a request, then a half-close",        get,                                        true,  false, {200}, ""},
        {"two requests, then a half-close",     get + get,                                  true,  false, {200, 200}, ""},
        {"a half-close in the head",            "GET /api/info HTTP/1.1\r\nHost: " + self,  true,  false, {400},
         "the request was cut off"},
        {"a half-close in the body",            post + "Content-Length: 100\r\n\r\n{\"items\"", true, false, {400}, ""},
        {"Content-Length twice",                post + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}",
                                                                                            false, false, {400},
         "the request gives its body's length or coding more than once"},
        {"Content-Length twice, once empty",    post + "Content-Length:\r\nContent-Length: 2\r\n\r\n{}",
                                                                                            false, false, {400}, ""},
        {"Transfer-Encoding twice",             post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                "0\r\n\r\n",                                false, false, {400}, ""},
        {"Host twice",                          request("GET", "/api/info", port, "Host: " + self + "\r\n"),
                                                                                            false, false, {400},
         "the request gives its Host more than once", false},
        {"Origin twice",                        request("GET", "/api/info", port, "Origin: http://" + self +
                                                "\r\nOrigin: http://" + self + "\r\n"),     false, false, {403},
         "this server answers no other origin", false},
        {"an empty Origin",                     request("GET", "/api/info", port, "Origin:\r\n"),
                                                                                            false, false, {403}, "", false},
        {"an Origin of blanks",                 request("GET", "/api/info", port, "Origin:  \r\n"),
                                                                                            false, false, {403}, "", false},
        {"a header of 300 KB",                  request("GET", "/api/info", port, "X-Large: " +
                                                std::string(300 * 1024, 'a') + "\r\n"),     false, false, {431}, tooLarge},
        {"a head of 2,000 short lines",         request("GET", "/api/info", port, shortLines),
                                                                                            false, false, {431}, tooLarge},
        {"a request line of 20 KiB",            "GET /" + std::string(20 * 1024, 'a') + " HTTP/1.1\r\n\r\n",
                                                                                            false, false, {431}, tooLarge},
        {"a NUL in a header's name",            request("GET", "/api/info", port, "X-A" + nul + ": 1\r\n"),
                                                                                            false, false, {400}, malformed},
        {"a NUL in a header's value",           request("GET", "/api/info", port, "X-A: 1" + nul + "2\r\n"),
                                                                                            false, false, {400}, malformed},
        {"a head ended by bare LFs",            "GET /api/info HTTP/1.1\nHost: " + self + "\nAuthorization: Bearer " +
                                                kToken + "\n\n",                            false, false, {400}, malformed},
        {"a bare CR in a header's value",       request("GET", "/api/info", port, "X-A: 1\r2\r\n"),
                                                                                            false, false, {400}, malformed},
        {"Authorization twice",                 request("GET", "/api/info", port, "Authorization: Bearer " + kToken +
                                                "\r\n"),                                    false, false, {400},
         "the request gives its Authorization more than once", false},
        {"Authorization twice, once empty",     request("GET", "/api/info", port, "Authorization:\r\n"),
                                                                                            false, false, {400}, "", false},
        {"a second Host, a blank before its colon", request("GET", "/api/info", port, "Host : evil.example\r\n"),
                                                                                            false, false, {400}, malformed},
        {"a line folded onto the token's",      request("GET", "/api/info", port, " folded\r\n"),
                                                                                            false, false, {400}, malformed},
        {"a control character in the target",   "GET /api/info\x01 HTTP/1.1\r\nHost: " + self + "\r\n\r\n",
                                                                                            false, false, {400}, malformed},
        {"a header line with no colon",         request("GET", "/api/info", port, "X-A 1\r\n"),
                                                                                            false, false, {400}, malformed},
        {"a blank inside a field's name",       request("GET", "/api/info", port, "X A: 1\r\n"),
                                                                                            false, false, {400}, malformed},
        {"a control character in a value",      request("GET", "/api/info", port, "X-A: 1\x01" "2\r\n"),
                                                                                            false, false, {400}, malformed},
        {"a DEL in a value",                    request("GET", "/api/info", port, "X-A: 1\x7f\r\n"),
                                                                                            false, false, {400}, malformed},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(port);
        ASSERT_TRUE(client.send(c.sent));
        if (c.halfClose) client.halfClose();
        std::optional<Answer> late;
        if (c.late) {
            EXPECT_TRUE(client.pending());
            // The time passes (again, until the server has taken the bytes
            // in: their time starts when it reads them).
            for (int i = 0; i < 100 && !late; ++i) {
                clock_.moveOn(11s);
                late = client.answer(100ms);
            }
        }
        for (std::size_t i = 0; i < c.statuses.size(); ++i) {
            const auto answer = i == 0 && late ? late : client.answer();
            ASSERT_TRUE(answer) << i;
            EXPECT_EQ(answer->status, c.statuses[i]) << i << answer->body;
            const bool last = i + 1 == c.statuses.size();
            if (last && *c.error) {
                EXPECT_EQ(json::parse(answer->body)["error"], c.error);
            }
            // Every refusal carries its code, the transport's own too.
            if (answer->status >= 400) {
                EXPECT_EQ(json::parse(answer->body)["code"], kCodes.at(answer->status)) << i << answer->body;
            }
            if (last && !c.halfClose) {
                EXPECT_EQ(answer->header("Connection"), c.closes ? "close" : "");
            }
        }
        if (c.closes) {
            EXPECT_TRUE(client.closedWithin(10s));
        } else {
            ASSERT_TRUE(client.send(get));
            const auto next = client.answer();
            ASSERT_TRUE(next);
            EXPECT_EQ(next->status, 200);
        }
    }
}

// A request the HTTP library would read otherwise than it says is refused,
// whatever route it asks for: a request line with blanks it would trim (a
// method, a target and a version between single SPs alone), a body in a
// content coding it would read as if none, a second Content-Type beside the
// one that counts, chunks framed by bare LFs or sizes it would take
// loosely. Each on a connection of its own, which closes after the answer.
TEST_F(PanelHttpTest, RefusesWhatItWouldReadOtherwiseThanItSays) {
    struct Case {
        const char* what;
        std::string sent;
        int status;
    };
    const int port = standard_->port();
    const std::string self = "127.0.0.1:" + std::to_string(port);
    // The rest of a request after its line: Host, the token, the fields, the body.
    const auto after = [&](const std::string& headers, const std::string& body = "") {
        return "Host: " + self + "\r\nAuthorization: Bearer " + kToken + "\r\n" + headers + "\r\n" + body;
    };
    const auto post = [&](const std::string& headers, const std::string& body) {
        return "POST /api/validity HTTP/1.1\r\n" + after(headers, body);
    };
    const std::string length = "Content-Length: " + std::to_string(kValidity.size()) + "\r\n";
    const std::string chunks = kJsonType + "Transfer-Encoding: chunked\r\n";
    char size[16];
    std::snprintf(size, sizeof size, "%zx", kValidity.size());
    const std::string chunk = std::string(size) + "\r\n" + kValidity + "\r\n";
    // clang-format off
    const Case cases[] = {
        {"a blank before the method",         " GET /api/info HTTP/1.1\r\n" + after(""),                 400},
        {"two blanks before the target",      "GET  /api/info HTTP/1.1\r\n" + after(""),                 400},
        {"two blanks before the version",     "GET /api/info  HTTP/1.1\r\n" + after(""),                 400},
        {"a blank after the version",         "GET /api/info HTTP/1.1 \r\n" + after(""),                 400},
        {"a tab beside a blank",              "GET /api/info \tHTTP/1.1\r\n" + after(""),               400},
        {"Content-Encoding: compress",        post(kJsonType + length + "Content-Encoding: compress\r\n", kValidity), 415},
        {"Content-Encoding: x-gzip",          post(kJsonType + length + "Content-Encoding: x-gzip\r\n", kValidity),   415},
        {"Content-Encoding: GZIP",            post(kJsonType + length + "Content-Encoding: GZIP\r\n", kValidity),     415},
        {"Content-Encoding: gzip, gzip",      post(kJsonType + length + "Content-Encoding: gzip, gzip\r\n", kValidity), 415},
        {"Content-Encoding: identity",        post(kJsonType + length + "Content-Encoding: identity\r\n", kValidity), 415},
        {"a second Content-Type, the same",   post(kJsonType + kJsonType + length, kValidity),              400},
        {"a second Content-Type, another",    post(kJsonType + "Content-Type: text/plain\r\n" + length, kValidity), 400},
        {"a chunk's size line ended by a bare LF",
                                              post(chunks, std::string(size) + "\n" + kValidity + "\r\n0\r\n\r\n"), 400},
        {"the last chunk's line ended by a bare LF", post(chunks, chunk + "0\n\r\n"),                  400},
        {"a chunk's data ended by a bare LF", post(chunks, std::string(size) + "\r\n" + kValidity + "\n0\r\n\r\n"), 400},
        {"a blank before a chunk's size",     post(chunks, " " + chunk + "0\r\n\r\n"),                  400},
        {"a sign before a chunk's size",      post(chunks, "+" + chunk + "0\r\n\r\n"),                  400},
        {"a chunk's size with 0x",            post(chunks, "0x" + chunk + "0\r\n\r\n"),                 400},
        {"a chunk's data past its size",      post(chunks, std::string(size) + "\r\n" + kValidity + "XX\r\n0\r\n\r\n"), 400},
    };
    // clang-format on
    const std::map<int, std::string> kCodes{{400, "bad-value"}, {415, "not-json"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(port);
        ASSERT_TRUE(client.send(c.sent));
        const auto answer = client.answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << answer->body;
        const json body = json::parse(answer->body, nullptr, false);
        EXPECT_EQ(body.is_object() ? body.value("code", "") : "", kCodes.at(c.status)) << answer->body;
        EXPECT_EQ(answer->header("Connection"), "close");
        EXPECT_TRUE(client.closedWithin(5s));
    }
}

// Connections that never send a whole request are held up to the limit (the
// timed server's eight): one more closes the one that has waited longest,
// and a client's request is answered beside them all.
TEST_F(PanelHttpTest, HoldsAFewUnfinishedRequestsAndAnswersBesideThem) {
    const int port = timed_->port();
    std::vector<std::unique_ptr<RawClient>> unfinished;
    for (int i = 0; i < 40; ++i) {
        unfinished.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(unfinished.back()->send(i % 2 ? "G" : "GET /api/info HTTP/1.1\r\nHost: 127.0.0"));
    }
    RawClient client(port);
    ASSERT_TRUE(client.send(request("GET", "/api/info", port, "Connection: close\r\n")));
    const auto answer = client.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_LE(timed_->waiting(), 8u);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(unfinished[i]->closedWithin(10s)) << i;
    EXPECT_TRUE(unfinished.back()->pending());
}

// A compressed body counts as it inflates: a few bytes of gzip may stand for
// many megabytes.
TEST_F(PanelHttpTest, CountsACompressedBodyAsItInflates) {
    const auto compressing = client(standard_->port());
    compressing->set_compress(true);
    const auto small = compressing->Post("/api/validity", kValidity, "application/json");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 200) << small->body;
    const std::string inflated = R"({"items": ["HMIFORMAT"])" + std::string(8 * 1024 * 1024, ' ') + "}";
    const auto large = compressing->Post("/api/validity", inflated, "application/json");
    ASSERT_TRUE(large);
    EXPECT_EQ(large->status, 413) << large->body;
}

// A body is the route's only once it came whole: its length, its chunks up
// to the last, its content coding's stream to its end. Cut short in any of
// them, in every coding the server takes, sent with its length or chunked,
// it is refused 400, and the journal waiting stays, neither restored nor
// discarded (a deflate header alone once made an empty body, a request that
// named no journal, and the one waiting was discarded). Whole, each coding
// restores and discards.
TEST_F(PanelHttpTest, HandsARouteNoBodyCutShort) {
    const ddm::test::TemporaryFolder state;
    ddhost::GateOptions gate;
    gate.journal = state.path() / "ddhost" / "panel.json";
    const InProcessServer server(*module_, {}, gate);
    const int port = server.port();
    const auto api = client(port);
    const std::filesystem::path waiting = state.path() / "ddhost" / "panel.unsaved.json";
    const std::string file = api->Get("/api/dataset")->body;
    const auto offered = [&] {
        std::vector<std::string> ids;
        const json answer = json::parse(api->Get("/api/journal")->body);
        for (const json& journal : answer["journals"]) ids.push_back(journal["id"]);
        return ids;
    };
    const std::string body = R"({"id": "unsaved", "dropChanges": true})";
    struct Case {
        std::string what;
        std::string headers;  // besides Host and the token's
        std::string bytes;    // the body's, as sent
        bool halfClose;       // then the client sends no more
    };
    std::vector<Case> cases = {
        {"its length given, half of it sent", "Content-Length: " + std::to_string(body.size()) + "\r\n",
         body.substr(0, body.size() / 2), true},
        {"chunked, cut in a chunk's data", "Transfer-Encoding: chunked\r\n", chunks(body, 8).substr(0, 7), true},
        {"chunked, cut before the last chunk", "Transfer-Encoding: chunked\r\n", chunks(body, 8), true},
        {"chunked, cut after the last chunk's line", "Transfer-Encoding: chunked\r\n", chunks(body, 8) + "0\r\n", true},
    };
    for (const CodingForm& form : kCodingForms) {
        const std::string stream = encoded(form.coding, body);
        const std::string coding = "Content-Encoding: " + std::string(form.name) + "\r\n";
        for (const StreamCut& cut : kStreamCuts) {
            const std::string sent = stream.substr(0, cut.length(form, stream.size()));
            const std::string what = std::string(form.name) + ", " + cut.what;
            cases.push_back({what + ", its length given",
                             coding + "Content-Length: " + std::to_string(sent.size()) + "\r\n", sent, false});
            cases.push_back({what + ", chunked", coding + "Transfer-Encoding: chunked\r\n", chunked(sent, 5), false});
        }
    }
    for (const char* route : {"discard", "restore"}) {
        std::ofstream(waiting) << file;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(route) + ": " + c.what);
            RawClient raw(port);
            ASSERT_TRUE(
                raw.send(request("POST", std::string("/api/journal/") + route, port, kJsonType + c.headers, c.bytes)));
            if (c.halfClose) raw.halfClose();
            const auto answer = raw.answer();
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 400) << answer->body;
            EXPECT_EQ(json::parse(answer->body),
                      json({{"error", "the request's body could not be read"}, {"code", "bad-value"}}));
            EXPECT_TRUE(std::filesystem::exists(waiting)) << "the journal's file stays";
            EXPECT_EQ(offered(), std::vector<std::string>{"unsaved"}) << "and stays on offer";
        }
        // Whole, in each coding, sent chunked: the route does as it is told.
        for (const CodingForm& form : kCodingForms) {
            SCOPED_TRACE(std::string(route) + ": " + form.name + ", whole");
            std::ofstream(waiting) << file;
            RawClient raw(port);
            ASSERT_TRUE(
                raw.send(request("POST", std::string("/api/journal/") + route, port,
                                 kJsonType + "Content-Encoding: " + form.name + "\r\nTransfer-Encoding: chunked\r\n",
                                 chunked(encoded(form.coding, body), 5))));
            const auto answer = raw.answer();
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 200) << answer->body;
            EXPECT_FALSE(std::filesystem::exists(waiting));
            EXPECT_EQ(offered(), std::vector<std::string>{});
        }
    }
}

TEST_F(PanelHttpTest, ARequestArrivesWithinItsTime) {
    struct Case {
        const char* what;
        std::string start;    // sent at once
        const char* trickle;  // then a byte of this every 50 ms
    };
    const int port = brisk_->port();
    // clang-format off
    const Case cases[] = {
        {"a head that never ends", "GET /api/info HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                   "\r\nX-Slow: ", "x"},
        {"a body that never ends", request("POST", "/api/validity", port, kJsonType + "Content-Length: 10000\r\n"),
                                   " "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(port);
        ASSERT_TRUE(client.send(c.start));
        // A byte, then the clock 100 ms on, until the server answers: the
        // bytes keep coming, and it gives up after its 500 ms all the same.
        std::optional<Answer> answer;
        for (int i = 0; i < 200 && !answer && client.send(c.trickle); ++i) {
            clock_.moveOn(100ms);
            answer = client.answer(50ms);
        }
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 408);
        EXPECT_EQ(json::parse(answer->body)["error"], "the request did not arrive within 500 ms");
        EXPECT_TRUE(client.closedWithin(5s));
    }
}

TEST_F(PanelHttpTest, ClosesAConnectionLeftIdle) {
    const int port = brisk_->port();
    RawClient kept(port);
    ASSERT_TRUE(kept.send(request("GET", "/api/info", port)));
    const auto answer = kept.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->header("Keep-Alive"), "timeout=1, max=3");
    EXPECT_EQ(answer->header("Connection"), "");
    EXPECT_TRUE(closesAsTheClockMoves(kept));  // the server's idle time is 1 s

    RawClient silent(port);
    EXPECT_TRUE(closesAsTheClockMoves(silent));
}

// The transport looks at a connection when its bytes come and when its time
// may have run out; the two can meet. A connection whose bytes wait unread
// as its idle time runs out is busy: their time starts when they are read.
TEST(PanelConnection, TakesBytesThatCameForARequestNotForIdleness) {
    struct Case {
        const char* what;
        std::string sent;
        ddhost::Connection::Step first;  // a step past the idle time
        std::optional<int> refused;      // a step past the request time too
    };
    const Case cases[] = {
        {"nothing sent", "", ddhost::Connection::Step::Close, std::nullopt},
        {"a head cut off", "GET /api/info HTTP/1.1\r\nHost: x\r\n", ddhost::Connection::Step::Wait, 408},
        {"a whole head", "GET /api/info HTTP/1.1\r\nHost: x\r\n\r\n", ddhost::Connection::Step::Serve, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        const ddm::test::StandingClock clock;
        ddhost::ServerLimits limits;
        limits.clock = &clock;
        const ddhost::StopSignal stop;
        ddhost::Connection link(fds[0], limits, stop);
        EXPECT_EQ(link.step(), ddhost::Connection::Step::Wait);
        ASSERT_EQ(::send(fds[1], c.sent.data(), c.sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.sent.size()));
        clock.moveOn(4s);  // past the idle time (3 s)
        EXPECT_EQ(link.step(), c.first);
        if (c.refused) {
            clock.moveOn(11s);  // past the request time (10 s) since they were read
            EXPECT_EQ(link.step(), ddhost::Connection::Step::Refuse);
            EXPECT_EQ(link.refusal().status, *c.refused);
        }
        ::close(fds[1]);
    }
}

// A head is judged as its bytes come: each case's verdict is reached with
// its `at` first bytes, never before, and stays the same whatever follows.
// A NUL, a bare CR or a bare LF anywhere in the head is refused at that byte
// (a head ended by bare LFs is never waited on for its CRLF), a header line
// that starts with a blank at that blank, a byte of a field's name that is
// no token's (a blank before its colon too) at that byte, a line without a
// colon at its end, a control character in a value at that character; a
// request line's blank that starts it, follows another or is its third at
// that blank, an HTAB in it at the HTAB, its end after a blank or before the
// second at its CR; the bytes after a whole head are its body's.
TEST(PanelFraming, JudgesAHeadAsItsBytesCome) {
    using ddhost::HeadState;
    struct Case {
        const char* what;
        std::string head;
        HeadState state;
        std::size_t at;  // the bytes that decide it (npos: all of them)
    };
    const std::string line = "GET /api/info HTTP/1.1\r\n";
    const std::size_t npos = std::string::npos;
    const std::string nul(1, '\0');
    const std::string longValue(9000, 'a');
    // A head of that many bytes: the line, header lines of 1,000 bytes at most, the empty line.
    const auto headOf = [&](std::size_t size) {
        std::string head = line;
        while (size - 2 - head.size() >= 1005) head += "X: " + std::string(995, 'a') + "\r\n";
        return head + "X: " + std::string(size - 2 - head.size() - 5, 'a') + "\r\n\r\n";
    };
    // clang-format off
    const Case cases[] = {
        {"a whole head",                     line + "Host: x\r\n\r\n",                     HeadState::Whole,     npos},
        {"a whole head, then a body's NUL",  line + "Content-Length: 1\r\n\r\n" + nul,     HeadState::Whole,     line.size() + 21},
        {"a NUL in the request line",        "GET /api/in" + nul + "fo HTTP/1.1\r\n\r\n",  HeadState::Malformed, 12},
        {"a control character in the request line", "GET /api/in\x01" "fo HTTP/1.1\r\n\r\n", HeadState::Malformed, 12},
        {"a DEL in the request line",        "GET /api/info\x7f HTTP/1.1\r\n\r\n",        HeadState::Malformed, 14},
        {"a blank before the method",        " " + line + "\r\n",                            HeadState::Malformed, 1},
        {"two blanks before the target",     "GET  /api/info HTTP/1.1\r\n\r\n",           HeadState::Malformed, 5},
        {"a third blank",                    "GET /api/info HTTP/1.1 x\r\n\r\n",          HeadState::Malformed, 23},
        {"a blank after the version",        "GET /api/info HTTP/1.1 \r\n\r\n",           HeadState::Malformed, 23},
        {"a blank at its end",               "GET /api/info \r\n\r\n",                    HeadState::Malformed, 15},
        {"a tab for a blank",                "GET\t/api/info HTTP/1.1\r\n\r\n",           HeadState::Malformed, 4},
        {"one blank alone",                  "GET /api/info\r\n\r\n",                     HeadState::Malformed, 14},
        {"an empty line before the request", "\r\n" + line + "\r\n",                      HeadState::Malformed, 1},
        {"a NUL in a header's name",         line + "Ho" + nul + "st: x\r\n\r\n",          HeadState::Malformed, line.size() + 3},
        {"a NUL in a header's value",        line + "Host: x" + nul + "\r\n\r\n",          HeadState::Malformed, line.size() + 8},
        {"a NUL as the empty line",          line + "Host: x\r\n" + nul + "\r\n",          HeadState::Malformed, line.size() + 10},
        {"a head ended by bare LFs",         "GET /api/info HTTP/1.1\nHost: x\n\n",        HeadState::Malformed, line.size() - 1},
        {"a header line ended by a bare LF", line + "Host: x\nX: y\r\n\r\n",               HeadState::Malformed, line.size() + 8},
        {"the empty line a bare LF",         line + "Host: x\r\n\n",                       HeadState::Malformed, line.size() + 10},
        {"a bare CR in a value",             line + "X: a\rb\r\n\r\n",                     HeadState::Malformed, line.size() + 6},
        {"a bare CR ending a line",          line + "X: a\r\r\n\r\n",                      HeadState::Malformed, line.size() + 6},
        {"a blank before a field's colon",   line + "Host : x\r\n\r\n",                    HeadState::Malformed, line.size() + 5},
        {"a tab before a field's colon",     line + "Host\t: x\r\n\r\n",                   HeadState::Malformed, line.size() + 5},
        {"a blank before a later colon",     line + "X: a : b\r\n\r\n",                    HeadState::Whole,     npos},
        {"a blank inside a field's name",    line + "Ho st: x\r\n\r\n",                    HeadState::Malformed, line.size() + 3},
        {"a line with no colon",             line + "Host x\r\n\r\n",                      HeadState::Malformed, line.size() + 5},
        {"a line of one word",               line + "Hostx\r\n\r\n",                       HeadState::Malformed, line.size() + 7},
        {"an empty field name",              line + ": x\r\n\r\n",                         HeadState::Malformed, line.size() + 1},
        {"a non-token byte in a name",       line + "X(y): x\r\n\r\n",                     HeadState::Malformed, line.size() + 2},
        {"a control character in a value",   line + "X: a\x01" "b\r\n\r\n",                 HeadState::Malformed, line.size() + 5},
        {"an ESC in a value",                line + "X: \x1b[2Jb\r\n\r\n",                 HeadState::Malformed, line.size() + 4},
        {"a DEL in a value",                 line + "X: a\x7f\r\n\r\n",                    HeadState::Malformed, line.size() + 5},
        {"a tab and Latin-1 in a value",     line + "X: a\tb\xe9 !~\r\n\r\n",              HeadState::Whole,     npos},
        {"a name of every token byte",       line + "!#$%&'*+-.^_`|~09az: x\r\n\r\n",      HeadState::Whole,     npos},
        {"an empty value",                   line + "X:\r\n\r\n",                           HeadState::Whole,     npos},
        {"a folded line",                    line + "X: a\r\n b\r\n\r\n",                  HeadState::Malformed, line.size() + 7},
        {"a line folded by a tab",           line + "X: a\r\n\tb: c\r\n\r\n",              HeadState::Malformed, line.size() + 7},
        {"a blank line before the fields",   line + " \r\nHost: x\r\n\r\n",                HeadState::Malformed, line.size() + 1},
        {"a NUL before a line grows too long", line + "X: " + nul + longValue + "\r\n\r\n", HeadState::Malformed, line.size() + 4},
        {"a NUL after a line grew too long", line + "X: " + longValue + nul + "\r\n\r\n",  HeadState::TooLarge,  line.size() + 8193},
        {"a head that ends at its limit",    headOf(16384),                                HeadState::Whole,     npos},
        {"a head one byte past its limit",   headOf(16385),                                HeadState::TooLarge,  16384},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t at = std::min(c.at, c.head.size());
        const ddhost::HeadScan before = ddhost::scanHead(std::string_view(c.head).substr(0, at - 1), false);
        EXPECT_EQ(before.state, HeadState::Partial);
        for (const std::size_t held : {at, c.head.size()}) {
            const ddhost::HeadScan scan = ddhost::scanHead(std::string_view(c.head).substr(0, held), false);
            EXPECT_EQ(scan.state, c.state) << held;
            if (c.state == HeadState::Whole) {
                EXPECT_EQ(scan.length, at) << held;
            }
        }
    }
}

// A field that a request gives once is refused when given twice, by any
// spelling of its name, also when one of them is empty: which of two tokens
// counted would be a guess.
TEST(PanelFraming, RefusesAFieldGivenTwiceThatCountsOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> headers;
        int status;  // 0: not refused
    };
    // clang-format off
    const Case cases[] = {
        {"Authorization once",             {{"Authorization", "Bearer a"}},                                  0},
        {"Authorization twice",            {{"Authorization", "Bearer a"}, {"Authorization", "Bearer a"}},   400},
        {"Authorization in two spellings", {{"Authorization", "Bearer a"}, {"authorization", "Bearer b"}},   400},
        {"Authorization twice, once empty", {{"Authorization", ""}, {"Authorization", "Bearer a"}},          400},
        {"Content-Length twice",           {{"Content-Length", "0"}, {"Content-Length", "0"}},               400},
        {"Content-Type twice",             {{"Content-Type", "application/json"},
                                            {"content-type", "application/json"}},                           400},
        {"Content-Type twice, once empty", {{"Content-Type", ""}, {"Content-Type", "application/json"}},     400},
        {"Accept twice",                   {{"Accept", "a"}, {"Accept", "b"}},                               0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        httplib::Request req;
        req.method = "GET";
        for (const auto& [name, value] : c.headers) req.headers.emplace(name, value);
        const auto refusal = ddhost::framingRefusal(req);
        EXPECT_EQ(refusal ? refusal->status : 0, c.status);
    }
}

// A body comes as it is or in one content coding that the server decodes,
// written so and given once: any other would be read as if it came as it
// is, or decoded as another (415).
TEST(PanelFraming, TakesOnlyTheContentCodingsItDecodes) {
    struct Case {
        std::vector<std::string> codings;  // the Content-Encoding fields
        int status;                        // 0: not refused
    };
    // clang-format off
    const Case cases[] = {
        {{},                   0},
        {{"gzip"},             0},
        {{"deflate"},          0},
        {{"br"},               0},
        {{"compress"},         415},
        {{"x-gzip"},           415},
        {{"GZIP"},             415},
        {{"identity"},         415},
        {{"gzip, br"},         415},
        {{"gzip, gzip"},       415},
        {{"brotli"},           415},
        {{""},                 415},
        {{"gzip", "gzip"},     415},
    };
    // clang-format on
    for (const Case& c : cases) {
        httplib::Request req;
        req.method = "POST";
        req.headers.emplace("Content-Length", "2");
        std::string what;
        for (const std::string& coding : c.codings) {
            req.headers.emplace("Content-Encoding", coding);
            what += "[" + coding + "]";
        }
        const auto refusal = ddhost::framingRefusal(req);
        EXPECT_EQ(refusal ? refusal->status : 0, c.status) << what;
    }
}

// A body in a content coding is whole only where its stream ends, exactly
// at the body's end: at every cut before it, it has not ended; a byte after
// it, a wrong checksum or a wrong header breaks it. The verdict and what it
// decodes are the same whether its bytes come at once or one by one; a body
// that decodes to many pieces comes whole.
TEST(PanelBodyCoding, TakesABodyWholeOnlyWhereItsStreamEnds) {
    // The decoder's verdict on the bytes, taken in pieces of the size: taken
    // (no byte broke the coding), ended, and what it decoded.
    struct Verdict {
        bool taken = true;
        bool ended = false;
        std::string decoded;
    };
    const auto decode = [](ddhost::ContentCoding coding, const std::string& bytes, std::size_t piece) {
        ddhost::BodyDecoder decoder(coding);
        Verdict verdict;
        for (std::size_t at = 0; at < bytes.size() && verdict.taken; at += piece) {
            verdict.taken =
                decoder.take(std::string_view(bytes).substr(at, piece), [&](const char* data, std::size_t n) {
                    EXPECT_LE(n, ddhost::BodyDecoder::kPiece);
                    verdict.decoded.append(data, n);
                    return true;
                });
        }
        verdict.ended = decoder.ended();
        return verdict;
    };
    const std::string small = R"({"id": "unsaved"})";
    std::string large = R"({"items": ["HMIFORMAT"])";
    for (int i = 0; large.size() < 5 * ddhost::BodyDecoder::kPiece; ++i)
        large += " " + std::to_string(i * 7919 % 65537);
    large += "}";
    for (const CodingForm& form : kCodingForms) {
        for (const std::string& body : {small, large}) {
            SCOPED_TRACE(std::string(form.name) + ", " + std::to_string(body.size()) + " bytes");
            const std::string stream = encoded(form.coding, body);
            for (const std::size_t piece : {stream.size(), std::size_t{1}}) {
                const Verdict whole = decode(form.coding, stream, piece);
                EXPECT_TRUE(whole.taken && whole.ended) << piece;
                EXPECT_EQ(whole.decoded, body) << piece;
                const Verdict trailing = decode(form.coding, stream + " ", piece);
                EXPECT_FALSE(trailing.taken) << "a byte after its end, in pieces of " << piece;
            }
            // Every cut of the small one, its bytes at once and one by one;
            // of the large one, at once, every cut in its first and last
            // bytes and one in every 1,024 between.
            const bool small = body.size() < ddhost::BodyDecoder::kPiece;
            for (std::size_t cut = 0; cut < stream.size(); ++cut) {
                if (cut >= 64 && cut + 64 < stream.size() && cut % 1024 != 0) continue;
                EXPECT_FALSE(decode(form.coding, stream.substr(0, cut), stream.size()).ended)
                    << "cut at " << cut << " of " << stream.size();
                if (small) {
                    EXPECT_FALSE(decode(form.coding, stream.substr(0, cut), 1).ended) << cut;
                }
            }
            // A byte of its header or of its checksum changed (Brotli's
            // stream has no checksum: a change may decode to other bytes).
            for (const std::size_t at : {std::size_t{0}, stream.size() - 1}) {
                if (form.coding == ddhost::ContentCoding::Brotli) break;
                std::string damaged = stream;
                damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
                const Verdict verdict = decode(form.coding, damaged, 1);
                EXPECT_FALSE(verdict.taken && verdict.ended) << "byte " << at << " changed";
            }
        }
    }
    const Verdict identity = decode(ddhost::ContentCoding::Identity, small, 3);
    EXPECT_TRUE(identity.taken && identity.ended);
    EXPECT_EQ(identity.decoded, small);
}

// A chunked body is taken as far as it keeps to its framing, and not past
// its end: each case's verdict is the same whether its bytes come at once
// or one by one.
TEST(PanelFraming, TakesAChunkedBodyAsItsFramingSays) {
    enum class Verdict { Partial, Ended, Broken };
    struct Case {
        const char* what;
        std::string bytes;
        Verdict verdict;
        std::size_t taken;  // the bytes taken (npos: all)
    };
    const std::size_t npos = std::string::npos;
    // clang-format off
    const Case cases[] = {
        {"two chunks and the last",              "2\r\n{}\r\n1\r\n \r\n0\r\n\r\n",       Verdict::Ended,   npos},
        {"then the next request's bytes",        "2\r\n{}\r\n0\r\n\r\nGET",              Verdict::Ended,   12},
        {"a size in capitals, zeros first",      "00A\r\n0123456789\r\n000\r\n\r\n",     Verdict::Ended,   npos},
        {"extensions",                           "2;a=b ; c=\"d\"\r\n{}\r\n0;e\r\n\r\n",  Verdict::Ended,   npos},
        {"blanks before an extension",           "2 \t;a\r\n{}\r\n0\r\n\r\n",            Verdict::Ended,   npos},
        {"a chunk's data, partly",               "a\r\n01234",                          Verdict::Partial, npos},
        {"a size line ended by a bare LF",       "2\n{}\r\n0\r\n\r\n",                   Verdict::Broken,  1},
        {"data ended by a bare LF",              "2\r\n{}\n0\r\n\r\n",                   Verdict::Broken,  5},
        {"the last chunk's line a bare LF",      "2\r\n{}\r\n0\n\r\n",                   Verdict::Broken,  8},
        {"the empty line a bare LF",             "2\r\n{}\r\n0\r\n\n",                   Verdict::Broken,  10},
        {"a CR alone after the size",            "2\r{}\r\n0\r\n\r\n",                   Verdict::Broken,  2},
        {"a blank before the size",              " 2\r\n{}\r\n0\r\n\r\n",                Verdict::Broken,  0},
        {"a sign before the size",               "+2\r\n{}\r\n0\r\n\r\n",                Verdict::Broken,  0},
        {"a size with 0x",                       "0x2\r\n{}\r\n0\r\n\r\n",               Verdict::Broken,  1},
        {"no size",                              "\r\n{}\r\n0\r\n\r\n",                  Verdict::Broken,  0},
        {"a blank after the size, no extension", "2 \r\n{}\r\n0\r\n\r\n",                Verdict::Broken,  2},
        {"a control character in an extension", "2;a\x01\r\n{}\r\n0\r\n\r\n",          Verdict::Broken,  3},
        {"data longer than its size",            "2\r\n{}XX\r\n0\r\n\r\n",               Verdict::Broken,  5},
        {"a trailer field",                      "2\r\n{}\r\n0\r\nX: y\r\n\r\n",           Verdict::Broken,  10},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t taken = std::min(c.taken, c.bytes.size());
        ddhost::ChunkFraming whole;
        ddhost::ChunkFraming byByte;
        std::size_t byBytes = 0;
        for (const char byte : c.bytes) byBytes += byByte.take(std::string_view(&byte, 1));
        for (const ddhost::ChunkFraming* framing : {&whole, &byByte}) {
            const std::size_t took = framing == &whole ? whole.take(c.bytes) : byBytes;
            EXPECT_EQ(took, taken);
            EXPECT_EQ(framing->broken(), c.verdict == Verdict::Broken);
            EXPECT_EQ(framing->ended(), c.verdict == Verdict::Ended);
        }
    }
}

TEST_F(PanelHttpTest, KeepsAConnectionForItsRequestsWhileTheyAreReadWhole) {
    struct Case {
        const char* what;
        std::string sent;           // requests, sent at once
        std::vector<int> statuses;  // the answers, the last of them closing the connection
    };
    const int port = brisk_->port();
    const std::string get = request("GET", "/api/info", port);
    // clang-format off
    const Case cases[] = {
        {"three requests a connection",           get + get + get + get, {200, 200, 200}},
        {"a refused POST: its body is not read as the next request",
         request("POST", "/api/validity", port, "Content-Type: text/plain\r\nContent-Length: " +
                 std::to_string(get.size()) + "\r\n", get) + get,                                {415}},
        {"a GET that sends a body",               request("GET", "/api/info", port, "Content-Length: " +
                 std::to_string(get.size()) + "\r\n", get) + get,                                {200}},
        {"a request it cannot parse",             "NONSENSE\r\n\r\n" + get,                      {400}},
        {"a client that says close",              request("GET", "/api/info", port, "Connection: close\r\n") + get,
                                                                                                 {200}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client(port);
        ASSERT_TRUE(client.send(c.sent));
        for (std::size_t i = 0; i < c.statuses.size(); ++i) {
            const auto answer = client.answer();
            ASSERT_TRUE(answer) << i;
            EXPECT_EQ(answer->status, c.statuses[i]) << i;
            const bool last = i + 1 == c.statuses.size();
            EXPECT_EQ(answer->header("Connection"), last ? "close" : "") << i;
        }
        EXPECT_TRUE(client.closedWithin(5s));
    }
}

TEST_F(PanelHttpTest, AnswersOthersWhileSlowAndSilentClientsHoldConnections) {
    const int port = patient_->port();  // four connections at a time, 30 s for a request or an idle wait
    std::vector<std::unique_ptr<RawClient>> slow;
    std::vector<std::unique_ptr<RawClient>> silent;
    for (int i = 0; i < 2; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(slow.back()->send("GET /api/info HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n"));
    }
    for (int i = 0; i < 6; ++i) silent.push_back(std::make_unique<RawClient>(port));

    RawClient client(port);
    ASSERT_TRUE(client.send(request("GET", "/api/values", port, "Connection: close\r\n")));
    const auto answer = client.answer(10s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    // The slow ones still hold their connections: the answer did not wait
    // for them to end.
    for (const auto& c : slow) EXPECT_TRUE(c->pending());
}

// Fifty connections idle after an answer (kept alive) and fifty clients that
// send a header line every half second hold no worker: a request of another
// client is answered at once, on a server with four workers.
TEST_F(PanelHttpTest, IdleAndSlowClientsHoldNoWorker) {
    const int port = patient_->port();  // four workers, 30 s for a request or an idle wait
    std::vector<std::unique_ptr<RawClient>> idle;
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 50; ++i) {
        idle.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(idle.back()->send(request("GET", "/api/changes", port)));
        ASSERT_TRUE(idle.back()->answer());
        slow.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(slow.back()->send("GET /api/info HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n"));
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (int line = 0; !done; ++line) {
            for (const auto& c : slow) c->send("X-Line-" + std::to_string(line) + ": 1\r\n");
            for (int i = 0; i < 10 && !done; ++i) std::this_thread::sleep_for(50ms);
        }
    });
    for (int round = 0; round < 3; ++round) {
        RawClient client(port);
        ASSERT_TRUE(client.send(request("GET", "/api/info", port, "Connection: close\r\n")));
        const auto answer = client.answer(10s);  // far above what it takes: the answer comes, not when
        ASSERT_TRUE(answer) << round;
        EXPECT_EQ(answer->status, 200);
    }
    done = true;
    trickle.join();
    for (const auto& c : slow) EXPECT_TRUE(c->pending());
    for (const auto& c : idle) EXPECT_TRUE(c->pending());
}

TEST_F(PanelHttpTest, TakesAPostOnlyAsJson) {
    struct Case {
        const char* type;  // null: none sent
        int status;
    };
    // clang-format off
    const Case cases[] = {
        {"application/json",                      200},
        {"application/json; charset=utf-8",       200},
        {"Application/JSON; Charset=UTF-8",       200},
        {"application/json;charset=\"utf-8\"",    200},
        {"application/json ; charset=utf-8",      200},
        {"application/jsonfoo",                   415},
        {"application/json-patch+json",           415},
        {"application/json; charset=latin1",      415},
        {"application/json; version=2",           415},
        {"application/json; charset=utf-8; x=y",  415},
        {"application/json;",                     415},
        {"text/plain",                            415},
        {"application/x-www-form-urlencoded",     415},
        {"multipart/form-data; boundary=x",       415},
        {nullptr,                                 415},
    };
    // clang-format on
    const int port = standard_->port();
    for (const Case& c : cases) {
        const std::string type = c.type ? std::string("Content-Type: ") + c.type + "\r\n" : "";
        RawClient client(port);
        ASSERT_TRUE(
            client.send(request("POST", "/api/validity", port,
                                type + "Content-Length: " + std::to_string(kValidity.size()) + "\r\n", kValidity)));
        const auto answer = client.answer();
        ASSERT_TRUE(answer) << (c.type ? c.type : "none");
        EXPECT_EQ(answer->status, c.status) << (c.type ? c.type : "none");
    }
}

TEST_F(PanelHttpTest, CompressesNoAnswer) {
    const char* paths[] = {"", "js/main.js", "panel.css", "favicon.svg", "api/info", "api/values"};
    const int port = standard_->port();
    for (const char* path : paths) {
        RawClient client(port);
        ASSERT_TRUE(
            client.send(request("GET", std::string("/") + path, port, "Accept-Encoding: br, gzip, deflate\r\n")));
        const auto answer = client.answer();
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_EQ(answer->header("Content-Encoding"), "") << path;
        if (const ddhost::WebFile* file = ddhost::webFile(*path ? path : "index.html")) {
            EXPECT_EQ(answer->body, std::string(reinterpret_cast<const char*>(file->data), file->size)) << path;
        } else {
            EXPECT_NO_THROW(json::parse(answer->body)) << path;
        }
    }
}

TEST_F(PanelHttpTest, ServesTheIconThePageLinks) {
    httplib::Client client("127.0.0.1", standard_->port());
    const auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find(R"(<link rel="icon" href="favicon.svg" type="image/svg+xml">)"), std::string::npos);
    const auto icon = client.Get("/favicon.svg");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/svg+xml");
    EXPECT_EQ(icon->body.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
}

// The queue of the socket listening on the port: the connections the system
// keeps for the server before it takes them.
int listenQueue(int port) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        int listening = 0;
        socklen_t size = sizeof listening;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET ||
            ntohs(address.sin_port) != port)
            continue;
        tcp_info info{};
        socklen_t infoSize = sizeof info;
        // For a listening socket the system reports its queue's length here.
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoSize) == 0) return static_cast<int>(info.tcpi_sacked);
    }
    return -1;
}

TEST_F(PanelHttpTest, AnswersSixteenClientsThatComeAtOnce) {
    constexpr int kClients = 16;
    const int port = standard_->port();
    EXPECT_GE(listenQueue(port), kClients);

    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<int> statuses(kClients, 0);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            ++ready;
            while (!go) std::this_thread::yield();
            const auto asking = client(port);
            // Half of them ask the module something that takes a while.
            const auto result =
                i % 2 ? asking->Get("/api/info")
                      : asking->Post("/api/describe", R"({"items": ["HMIFORMAT", "HMIDAMPING"]})", "application/json");
            statuses[i] = result ? result->status : -1;
        });
    }
    while (ready < kClients) std::this_thread::yield();
    go = true;
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(statuses, std::vector<int>(kClients, 200));
}

// On a clock that stands still its connections' times never run out: a
// stop that waited for them would not end.
TEST_F(PanelHttpTest, StopsAtOnceWhateverItsConnectionsDo) {
    ddhost::Panel panel(*module_);
    const ddm::test::StandingClock standing;
    ddhost::PanelServer server(panel, 0, kToken, limits(30s, 30s, 100, 4, standing));
    std::thread serving([&] { server.run(); });
    const int port = server.port();
    std::vector<std::unique_ptr<RawClient>> clients;
    const auto client = [&] { return clients.emplace_back(std::make_unique<RawClient>(port)).get(); };
    RawClient* idle = client();
    ASSERT_TRUE(idle->send(request("GET", "/api/info", port)));
    ASSERT_TRUE(idle->answer());
    ASSERT_TRUE(client()->send("GET /api/info HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n"));
    ASSERT_TRUE(client()->send(
        request("POST", "/api/validity", port, kJsonType + "Content-Length: 1000\r\n", R"({"items": )")));
    for (int i = 0; i < 3; ++i) client();  // silent

    server.stop();
    serving.join();
    for (const auto& c : clients) EXPECT_TRUE(c->closedWithin(5s));
}

// A stop that comes before the server runs (a signal as soon as the address
// is printed) ends the run as soon as it begins: nothing waits for the
// server to be running first. Were the stop lost, the watchdog's second
// stop (once it runs) ends the test with a failure.
TEST_F(PanelHttpTest, AStopBeforeItRunsEndsTheRunAtOnce) {
    ddhost::Panel panel(*module_);
    ddhost::PanelServer server(panel, 0, kToken);
    server.stop();
    std::promise<bool> ran;
    std::future<bool> served = ran.get_future();
    std::thread serving([&] { ran.set_value(server.run()); });
    const bool ended = served.wait_for(30s) == std::future_status::ready;
    if (!ended) server.stop();
    serving.join();
    EXPECT_TRUE(ended) << "the stop before the run was lost";
    EXPECT_TRUE(served.get());
    RawClient late(server.port());
    EXPECT_TRUE(late.closedWithin(5s)) << "it still takes connections";
}

TEST_F(PanelHttpTest, ASecondServerCannotTakeItsPort) {
    ddhost::Panel panel(*module_);
    EXPECT_THROW({ ddhost::PanelServer second(panel, standard_->port(), kToken); }, std::runtime_error);
}

// --- `ddhost serve` as a process

// Where a started ddhost's stdout goes.
enum class Output {
    Pipe,
    Full,
    Closed,
    BrokenPipe,
    PastFileSizeLimit,  // a file past the file size limit it runs under
};

// `ddhost serve --port 0` in a process of its own, with a state folder of
// its own unless given one (its journal's; tests run in parallel); a process
// still running at the end is killed.
class ServeProcess {
public:
    explicit ServeProcess(Output output = Output::Pipe, const std::string& errors = "",
                          const std::filesystem::path& state = {}, std::vector<std::string> more = {}) {
        if (state.empty()) ownState_ = std::make_unique<ddm::test::TemporaryFolder>();
        state_ = state.empty() ? ownState_->path() : state;
        int pipe[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (output == Output::Pipe || output == Output::BrokenPipe) {
            if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
            posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
            if (output == Output::BrokenPipe) ::close(pipe[0]);  // nobody reads it
        } else if (output == Output::Full) {
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        } else if (output == Output::PastFileSizeLimit) {
            ownOutput_ = std::make_unique<ddm::test::TemporaryFolder>();
            const std::string file = (ownOutput_->path() / "past-the-limit").string();
            ddm::test::pastFileSizeLimit(file);
            posix_spawn_file_actions_addopen(&actions, 1, file.c_str(), O_WRONLY | O_APPEND, 0);
        } else {
            posix_spawn_file_actions_addclose(&actions, 1);
        }
        if (!errors.empty()) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT, 0600);
        std::vector<std::string> args = {ddm::test::builtDdhost(), "serve", "--port", "0"};
        args.insert(args.end(), more.begin(), more.end());
        if (output == Output::PastFileSizeLimit) args = ddm::test::underFileSizeLimit(args);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable) {
            if (std::string(*variable).rfind("XDG_STATE_HOME=", 0) != 0) variables.emplace_back(*variable);
        }
        variables.push_back("XDG_STATE_HOME=" + state_.string());
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (pipe[1] >= 0) ::close(pipe[1]);
        if (output == Output::Pipe) out_ = pipe[0];
        if (failed != 0) throw std::runtime_error("cannot start ddhost");
        if (output == Output::Pipe) {
            const std::string line = readLine();
            const auto at = line.find("http://127.0.0.1:");
            if (at != std::string::npos) port_ = std::atoi(line.c_str() + at + std::string("http://127.0.0.1:").size());
            const auto token = line.find("#token=");
            if (token != std::string::npos) token_ = line.substr(token + 7, line.find(' ', token) - token - 7);
        }
    }
    ~ServeProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The port of the address it printed (0: none).
    int port() const { return port_; }
    // The token of the address it printed (empty: none).
    const std::string& token() const { return token_; }
    // Its state folder.
    const std::filesystem::path& state() const { return state_; }
    // A client with its token.
    std::unique_ptr<httplib::Client> client() const { return ::client(port_, token_); }
    // An edit of the data set, answered once its run has ended: polled as
    // the page polls, since the server answers an edit when its run has
    // asked or ended, or 1.5 s have passed (the bound only stops a test
    // gone wrong). The edit's status.
    int edit(const std::string& name, const std::string& value) const {
        const auto asking = client();
        const auto edited =
            asking->Post("/api/values", json({{"name", name}, {"value", value}}).dump(), "application/json");
        if (!edited) return 0;
        const json reply = json::parse(edited->body, nullptr, false);
        if (reply.contains("run") && reply["run"].value("state", "") == "running")
            ddm::test::pollRun([&asking] { return json::parse(asking->Get("/api/run")->body); },
                               ddm::test::RunComesTo::Settled);
        return edited->status;
    }
    // Its output's reader goes away.
    void closeOutput() {
        ::close(out_);
        out_ = -1;
    }

    // Waits for the end: the exit status (128 + the signal when one ended
    // it); none when it still runs after the time.
    std::optional<int> ended(std::chrono::milliseconds within) {
        const auto until = Clock::now() + within;
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() >= until) return std::nullopt;
            std::this_thread::sleep_for(10ms);
        }
    }

    // What it printed after the address, once it has ended.
    std::string rest() {
        std::string out;
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(out_, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<std::size_t>(n));
        return out;
    }

    // The most memory it has held (its peak resident set), in KiB.
    long peakMemory() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
        }
        return -1;
    }

private:
    std::string readLine() {
        std::string line;
        char c;
        pollfd fd{out_, POLLIN, 0};
        while (::poll(&fd, 1, 30000) > 0 && ::read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    std::unique_ptr<ddm::test::TemporaryFolder> ownState_;
    std::unique_ptr<ddm::test::TemporaryFolder> ownOutput_;  // where a stdout past the file size limit is
    std::filesystem::path state_;
    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
    std::string token_;
};

// 200 MB of one chunked value's JSON: the server reads no more than its
// limit, holds no more, and sets nothing.
TEST(PanelServeProcess, TakesNoLargeChunkedUploadIntoItsMemory) {
    ServeProcess serve;
    ASSERT_GT(serve.port(), 0);
    const auto check = serve.client();
    const auto valueOf = [&](const char* name) {
        const auto values = check->Get("/api/values");
        return values ? json::parse(values->body)["values"][name] : json();
    };
    // Once it serves (its threads started): the value, and its memory.
    ASSERT_EQ(valueOf("HMIFORMAT"), json({{"int", 61968}}));
    const long before = serve.peakMemory();
    ASSERT_GT(before, 0);

    RawClient client(serve.port());
    const std::string start = R"({"name": "HMIFORMAT", "value": 61965)";
    ASSERT_TRUE(client.send(request("POST", "/api/values", serve.port(), kJsonType + "Transfer-Encoding: chunked\r\n",
                                    chunks(start, start.size()), serve.token())));
    constexpr std::size_t kUpload = 200u << 20;
    constexpr std::size_t kPiece = 64 * 1024;
    const std::string blanks = chunks(std::string(kPiece, ' '), kPiece);
    std::size_t sent = 0;
    while (sent < kUpload && client.send(blanks)) sent += kPiece;
    client.send(chunked("}", 1));
    const auto answer = client.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
    EXPECT_LT(sent, kUpload) << "the server took the whole upload";
    EXPECT_LT(serve.peakMemory() - before, 32 * 1024) << "KiB more at the peak";
    EXPECT_EQ(valueOf("HMIFORMAT"), json({{"int", 61968}}));
}

TEST(PanelServeProcess, StopsAtOnceOnASignalWhateverItsConnectionsDo) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        ServeProcess serve;
        const int port = serve.port();
        ASSERT_GT(port, 0);
        RawClient silent(port);
        RawClient midHead(port);
        ASSERT_TRUE(midHead.send("GET /api/info HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n"));
        RawClient midBody(port);
        ASSERT_TRUE(midBody.send(
            request("POST", "/api/validity", port, kJsonType + "Content-Length: 1000\r\n", R"({"items": )")));
        RawClient idle(port);
        ASSERT_TRUE(idle.send(request("GET", "/api/info", port, "", "", serve.token())));
        const auto answered = idle.answer();
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->status, 200);

        ASSERT_EQ(::kill(serve.pid(), signal), 0);
        // The signal reaches the server's stop, which waits for no
        // connection (shown on a clock that stands still by
        // PanelHttpTest.StopsAtOnceWhateverItsConnectionsDo); the bound only
        // stops a test gone wrong.
        const auto status = serve.ended(30s);
        ASSERT_TRUE(status) << "still serving";
        EXPECT_EQ(*status, 0);
        EXPECT_EQ(json::parse(serve.rest())["stopped"], true);
    }
}

TEST(PanelServeProcess, ServesNothingWhenItCannotPrintItsAddress) {
    struct Case {
        const char* what;
        Output output;
        const char* says;
    };
    // clang-format off
    const Case cases[] = {
        {"stdout full",        Output::Full,       "cannot write the output: No space left on device"},
        {"stdout closed",      Output::Closed,     "cannot write the output: standard output is closed"},
        {"stdout a pipe nobody reads", Output::BrokenPipe, "cannot write the output: Broken pipe"},
        {"stdout past the file size limit", Output::PastFileSizeLimit, "cannot write the output: File too large"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ddm::test::TemporaryFolder folder;
        const std::string errors = (folder.path() / "stderr").string();
        ServeProcess serve(c.output, errors);
        const auto status = serve.ended(30s);
        ASSERT_TRUE(status) << "it serves";
        EXPECT_EQ(*status, 1);
        std::ifstream in(errors);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, std::string("ddhost: ") + c.says + "; the device panel was not served");
        EXPECT_FALSE(std::getline(in, line)) << line;
    }
}

// Started with the usual soft limit of 1,024 descriptors, `ddhost serve`
// raises it to the hard limit; 1,100 connections that each send one byte of
// a request take no more than its limit of waiting connections (256), and a
// client's request is answered beside them.
TEST(PanelServeProcess, AnswersBesideOverAThousandUnfinishedRequests) {
    rlimit given{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &given), 0);
    if (given.rlim_max < 2400) GTEST_SKIP() << "the hard descriptor limit is " << given.rlim_max;
    rlimit usual = given;
    usual.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &usual), 0);
    std::unique_ptr<ServeProcess> serve;
    try {
        serve = std::make_unique<ServeProcess>();
    } catch (...) {}
    rlimit raised = given;
    raised.rlim_cur = given.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &raised), 0);  // the test's own 1,100 connections
    ASSERT_TRUE(serve);
    const int port = serve->port();
    ASSERT_GT(port, 0);
    const auto limits = [&] {
        std::ifstream in("/proc/" + std::to_string(serve->pid()) + "/limits");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("Max open files", 0) == 0) return line;
        }
        return std::string();
    }();
    std::istringstream words(limits.substr(std::string("Max open files").size()));
    unsigned long long soft = 0;
    unsigned long long hard = 0;
    words >> soft >> hard;
    EXPECT_EQ(soft, hard) << limits;
    EXPECT_GT(soft, 1024u) << limits;

    std::vector<std::unique_ptr<RawClient>> unfinished;
    for (int i = 0; i < 1100; ++i) {
        unfinished.push_back(std::make_unique<RawClient>(port));
        ASSERT_TRUE(unfinished.back()->send("G")) << i;
    }
    // After them (the server takes connections in the order they came).
    RawClient client(port);
    ASSERT_TRUE(client.send(request("GET", "/api/info", port, "", "", serve->token())));
    const auto answer = client.answer(30s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    std::size_t descriptors = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(serve->pid()) + "/fd"))
        ++descriptors;
    EXPECT_LT(descriptors, 256u + 64u);
}

// What the state folder of `ddhost serve` holds: the journals on offer by
// their identities ("unsaved", "unsaved-2", "left", ...), "journal" for the
// live one and "lock" for its lock, in order of name.
std::vector<std::string> journalFiles(const std::filesystem::path& state) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(state / "ddhost", error)) {
        const std::string name = entry.path().filename().string();
        const auto dot = name.find('.');
        const std::string rest = dot == std::string::npos ? "" : name.substr(dot + 1);
        names.push_back(rest == "json"        ? "journal"
                        : rest == "json.lock" ? "lock"
                                              : rest.substr(0, rest.rfind(".json")));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The text of a file (a process's stderr).
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The page's Save: the data set fetched as a file, then that file said saved.
void saveAsThePageDoes(const ServeProcess& serve) {
    const auto client = serve.client();
    const auto file = client->Get("/api/dataset");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->status, 200);
    const auto saved = client->Post("/api/dataset/saved", R"({"file": )" + file->body + "}", "application/json");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->status, 200) << saved->body;
}

json journalsOffered(const ServeProcess& serve) {
    const auto answer = serve.client()->Get("/api/journal");
    return answer ? json::parse(answer->body) : json();
}

// The identities of the journals an answer lists, in its order.
std::vector<std::string> idsOf(const json& offered) {
    std::vector<std::string> ids;
    for (const json& journal : offered.value("journals", json::array())) ids.push_back(journal.value("id", ""));
    return ids;
}

// Killed after a change, `ddhost serve` leaves its journal: started again it
// offers it, and restores it when told; a clean end leaves no journal.
TEST(PanelServeProcess, KeepsTheDataSetThroughAKill) {
    const ddm::test::TemporaryFolder state;
    const auto journals = [&] {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(state.path() / "ddhost", error))
            names.push_back(entry.path().filename().string());
        return names;
    };
    {
        ServeProcess serve(Output::Pipe, "", state.path());
        ASSERT_GT(serve.port(), 0);
        ASSERT_EQ(serve.edit("PROCPARALOWFLOWCUTHYST", "65"), 200);
        ASSERT_EQ(journals().size(), 2u) << "written with the change, beside its lock";
        ::kill(serve.pid(), SIGKILL);
        ASSERT_TRUE(serve.ended(30s));
    }
    ServeProcess again(Output::Pipe, "", state.path());
    ASSERT_GT(again.port(), 0);
    const auto client = again.client();
    const auto offered = client->Get("/api/journal");
    ASSERT_TRUE(offered);
    EXPECT_EQ(json::parse(offered->body)["pending"], true);
    const auto value = [&] {
        return json::parse(client->Get("/api/values")->body)["values"]["PROCPARALOWFLOWCUTHYST"];
    };
    EXPECT_NE(value(), json({{"float", 65.0}}));
    const auto restored = client->Post("/api/journal/restore", R"({"id": "left"})", "application/json");
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->status, 200) << restored->body;
    EXPECT_EQ(value(), json({{"float", 65.0}}));
    // Saved to a file (the page's Save): nothing is left unsaved.
    saveAsThePageDoes(again);
    ::kill(again.pid(), SIGTERM);
    EXPECT_EQ(again.ended(30s), std::optional<int>(0));
    ASSERT_EQ(journals().size(), 1u) << "a clean end removes it";
    EXPECT_NE(journals()[0].find(".lock"), std::string::npos) << journals()[0] << ": the lock file alone stays";
}

// Stopped by a signal after the reader of its output went away, it ends
// with status 0 (no SIGPIPE).
TEST(PanelServeProcess, EndsCleanlyWhenItsOutputHasGone) {
    for (const int signal : {SIGTERM, SIGINT}) {
        ServeProcess serve;
        ASSERT_GT(serve.port(), 0);
        serve.closeOutput();
        ::kill(serve.pid(), signal);
        EXPECT_EQ(serve.ended(30s), std::optional<int>(0)) << signal;
    }
}

// --token-file writes the token for scripts (0600) and refuses anything at
// the path but a file of the user's; --no-token serves without one, with a
// warning.
TEST(PanelServeProcess, WritesItsTokenForScriptsAndWarnsWithoutOne) {
    const ddm::test::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "token";
    {
        std::ofstream old(file);  // the token file of an earlier run
        old << "0123456789abcdef0123456789abcdef0123456789abcdef\n";
    }
    {
        ServeProcess serve(Output::Pipe, "", {}, {"--token-file", file.string()});
        ASSERT_GT(serve.port(), 0);
        std::ifstream in(file);
        std::string written;
        std::getline(in, written);
        EXPECT_EQ(written, serve.token());
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        const auto answered = serve.client()->Get("/api/info");
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->status, 200);
    }
    const std::filesystem::path fifo = folder.path() / "fifo";
    const std::filesystem::path link = folder.path() / "link";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.path() / "elsewhere", link);
    for (const auto& refused : {fifo, link, folder.path()}) {
        const std::string errors = (folder.path() / "stderr").string();
        ServeProcess serve(Output::Closed, errors, {}, {"--token-file", refused.string()});
        EXPECT_EQ(serve.ended(30s), std::optional<int>(1)) << refused;
        std::ifstream in(errors);
        std::string line;
        std::getline(in, line);
        EXPECT_NE(line.find("will not write the token to"), std::string::npos) << line;
        std::filesystem::remove(errors);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere"));
    // A file of another kind is never replaced by a token: refused, naming
    // what it holds, the file as it was.
    const std::filesystem::path program = folder.path() / "ddhost";
    std::filesystem::copy_file(ddm::test::builtDdhost(), program);
    std::ofstream(folder.path() / "data-set.json") << R"({"format": "vortex-flowmeter-data-set", "version": 1})";
    std::ofstream(folder.path() / "notes") << "notes to keep\n";
    const std::pair<std::filesystem::path, const char*> others[] = {
        {program, "it holds a program or library, not a file of this kind"},
        {folder.path() / "data-set.json", "it holds JSON of another kind"},
        {folder.path() / "notes", "it holds text"},
    };
    for (const auto& [other, says] : others) {
        const std::string before = ddm::test::contents(other);
        const std::string errors = (folder.path() / "stderr").string();
        ServeProcess serve(Output::Closed, errors, {}, {"--token-file", other.string()});
        EXPECT_EQ(serve.ended(30s), std::optional<int>(1)) << other;
        const std::string line = ddm::test::contents(errors);
        EXPECT_NE(line.find("will not write the token to " + other.string() + ": " + says), std::string::npos) << line;
        EXPECT_TRUE(ddm::test::contents(other) == before) << other;
        std::filesystem::remove(errors);
    }

    const std::string errors = (folder.path() / "stderr").string();
    ServeProcess open(Output::Pipe, errors, {}, {"--no-token"});
    ASSERT_GT(open.port(), 0);
    EXPECT_EQ(open.token(), "");
    const auto answered = client(open.port(), "")->Get("/api/info");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    std::ifstream in(errors);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("ddhost: warning: --no-token:", 0), 0u) << line;
}

// The files the server holds as its own are written by no other of its
// saves: a token file that names its error output or its journal's lock is
// refused at the start; one that names its journal is written, and the
// journal is then not kept over it (said on stderr), the token left whole.
TEST(PanelServeProcess, WritesNoneOfItsOwnFilesOverAnother) {
    const ddm::test::TemporaryFolder state;
    std::filesystem::path lock;
    {
        ServeProcess first(Output::Pipe, "", state.path());
        ASSERT_GT(first.port(), 0);
        for (const auto& entry : std::filesystem::directory_iterator(state.path() / "ddhost"))
            if (entry.path().extension() == ".lock") lock = entry.path();
    }
    ASSERT_FALSE(lock.empty());
    const std::filesystem::path errors = state.path() / "stderr";
    for (const std::filesystem::path& own : {errors, lock}) {
        ServeProcess serve(Output::Closed, errors.string(), state.path(), {"--token-file", own.string()});
        EXPECT_EQ(serve.ended(30s), std::optional<int>(1)) << own;
        // The line shortens a long path.
        const std::string said = ddm::test::contents(errors);
        EXPECT_EQ(said.rfind("ddhost: will not write the token to ", 0), 0u) << said;
        EXPECT_NE(said.find("this program holds that file open"), std::string::npos) << said;
        std::filesystem::remove(errors);
    }
    const std::filesystem::path journal = lock.parent_path() / lock.stem();
    ServeProcess serve(Output::Pipe, errors.string(), state.path(), {"--token-file", journal.string()});
    ASSERT_GT(serve.port(), 0);
    EXPECT_EQ(serve.edit("PROCPARALOWFLOWCUTHYST", "65"), 200);
    EXPECT_EQ(ddm::test::contents(journal), serve.token() + "\n");
    const std::string said = ddm::test::contents(errors);
    EXPECT_NE(said.find("the panel's journal is not kept: will not write "), std::string::npos) << said;
    EXPECT_NE(said.find("this program holds that file open"), std::string::npos) << said;
}

// With a thousand journals of a crash on offer, a start after another
// crash serves, as a second panel does: it keeps no journal and offers none,
// says so on stderr (the journal's path whole) and in its answer, and leaves
// every journal where it was.
TEST(PanelServeProcess, ServesWithoutAJournalWhenAThousandWait) {
    const ddm::test::TemporaryFolder state;
    {
        ServeProcess crashed(Output::Pipe, "", state.path());
        ASSERT_GT(crashed.port(), 0);
        EXPECT_EQ(crashed.edit("phys_tag_desc", "TAG-K"), 200);
        ::kill(crashed.pid(), SIGKILL);
        crashed.ended(30s);
    }
    std::filesystem::path journal;
    for (const auto& entry : std::filesystem::directory_iterator(state.path() / "ddhost")) {
        if (entry.path().extension() == ".json") journal = entry.path();
    }
    ASSERT_FALSE(journal.empty());
    const std::string kept = fileText(journal);
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path left = journal;
        left.replace_extension(n == 1 ? ".left.json" : ".left-" + std::to_string(n) + ".json");
        std::ofstream(left) << kept;
    }
    const std::filesystem::path errors = state.path() / "stderr";
    ServeProcess serve(Output::Pipe, errors.string(), state.path());
    ASSERT_GT(serve.port(), 0) << fileText(errors);
    const json offered = journalsOffered(serve);
    EXPECT_EQ(offered["kept"], false);
    EXPECT_EQ(offered["full"], 1000);
    EXPECT_EQ(offered["journals"], json::array());
    EXPECT_NE(fileText(errors).find("ddhost: warning: 1000 journals of earlier runs wait on offer beside " +
                                    journal.string() + " already: this panel keeps none"),
              std::string::npos)
        << fileText(errors);
    ::kill(serve.pid(), SIGTERM);
    EXPECT_EQ(serve.ended(30s), std::optional<int>(0));
    EXPECT_EQ(fileText(journal), kept) << "the crash's journal where it was";
    EXPECT_EQ(journalFiles(state.path()).size(), 1002u);
}

// A journal on offer is never written over: clean stops with changes not
// saved and a kill each leave one, and each waits until it is restored or
// discarded by its own identity (the first of each kind under the names
// journals always had).
TEST(PanelServeProcess, KeepsEveryJournalOnOfferAndRestoresEachByItsIdentity) {
    const ddm::test::TemporaryFolder state;
    const std::filesystem::path errors = state.path() / "stderr";
    // The data set's tag (none: no answer, a failure).
    const auto tagOf = [](const ServeProcess& serve) {
        const auto answer = serve.client()->Get("/api/values");
        if (!answer) {
            ADD_FAILURE() << "no answer to GET /api/values on port " << serve.port();
            return json();
        }
        return json::parse(answer->body)["values"]["phys_tag_desc"];
    };
    const auto tagged = [](const char* tag) { return json({{"text", tag}}); };
    // Started, the tag edited, stopped: what it said on stderr (a server
    // that did not start is a failure, and what it said).
    const auto editAndStop = [&](const char* tag, int signal) {
        ServeProcess serve(Output::Pipe, errors.string(), state.path());
        if (serve.port() <= 0) {
            const std::string said = fileText(errors);
            ADD_FAILURE() << "ddhost serve did not start: " << said;
            std::filesystem::remove(errors);
            return said;
        }
        EXPECT_EQ(serve.edit("phys_tag_desc", tag), 200);
        EXPECT_EQ(tagOf(serve), tagged(tag));
        ::kill(serve.pid(), signal);
        EXPECT_EQ(serve.ended(30s), std::optional<int>(signal == SIGKILL ? 128 + SIGKILL : 0));
        const std::string said = fileText(errors);
        std::filesystem::remove(errors);
        return said;
    };
    const std::string first = editAndStop("TAG-S1", SIGTERM);
    EXPECT_NE(first.find("they are kept in " + (state.path() / "ddhost").string()), std::string::npos) << first;
    EXPECT_NE(first.find(".unsaved.json and offered at the next start"), std::string::npos) << first;
    EXPECT_EQ(journalFiles(state.path()), (std::vector<std::string>{"lock", "unsaved"}));
    // Started again, the journal on offer neither restored nor discarded.
    const std::string second = editAndStop("TAG-S4", SIGINT);
    EXPECT_NE(second.find(".unsaved-2.json and offered at the next start"), std::string::npos) << second;
    editAndStop("TAG-S5", SIGKILL);
    EXPECT_EQ(journalFiles(state.path()), (std::vector<std::string>{"journal", "lock", "unsaved", "unsaved-2"}));

    ServeProcess again(Output::Pipe, "", state.path());
    ASSERT_GT(again.port(), 0);
    const json offered = journalsOffered(again);
    EXPECT_EQ(offered["pending"], true);
    EXPECT_EQ(idsOf(offered), (std::vector<std::string>{"unsaved", "unsaved-2", "left"})) << "the first written first";
    ASSERT_EQ(offered["journals"].size(), 3u);
    EXPECT_EQ(offered["journals"][0]["reason"], "unsaved");
    EXPECT_EQ(offered["journals"][2]["reason"], "crash");
    EXPECT_EQ(offered["reason"], "unsaved") << "the first's, as a single journal's was";
    std::vector<json> tags;
    for (const json& journal : offered["journals"]) tags.push_back(journal["tag"]);
    EXPECT_EQ(tags, (std::vector<json>{"TAG-S1", "TAG-S4", "TAG-S5"})) << "each names its tag";
    const auto client = again.client();
    const auto ask = [&](const char* route, const json& request) {
        const auto answer = client->Post(route, request.dump(), "application/json");
        return answer ? std::make_pair(answer->status, json::parse(answer->body)) : std::make_pair(0, json());
    };
    // Which one, when several wait, is the request's to say: none is guessed.
    struct Refused {
        const char* route;
        json request;
        int status;
    };
    // clang-format off
    const Refused refused[] = {
        {"/api/journal/restore", json::object(),                 400},
        {"/api/journal/discard", json::object(),                 400},
        {"/api/journal/discard", {{"id", ""}},                   400},
        {"/api/journal/restore", {{"id", "unsaved-3"}},          404},
        {"/api/journal/discard", {{"id", "../unsaved"}},         404},
        {"/api/journal/discard", {{"id", "unsaved-02"}},         404},
        {"/api/journal/restore", {{"id", 2}},                    400},
    };
    // clang-format on
    for (const Refused& r : refused) {
        const auto [status, answer] = ask(r.route, r.request);
        EXPECT_EQ(status, r.status) << r.route << " " << r.request << ": " << answer;
        EXPECT_TRUE(answer.contains("code")) << answer;
    }
    EXPECT_EQ(idsOf(journalsOffered(again)), (std::vector<std::string>{"unsaved", "unsaved-2", "left"}));
    EXPECT_EQ(tagOf(again), json()) << "the defaults' (no tag)";
    // Each restored by its identity: the others stay on offer.
    struct Restore {
        const char* id;
        const char* tag;
        std::vector<std::string> left;
    };
    const Restore restores[] = {
        {"unsaved-2", "TAG-S4", {"unsaved", "left"}},
        {"unsaved", "TAG-S1", {"left"}},
    };
    for (const Restore& r : restores) {
        // The second replaces the first's, restored but not saved: only when dropped.
        const auto [status, answer] = ask("/api/journal/restore", {{"id", r.id}, {"dropChanges", true}});
        EXPECT_EQ(status, 200) << answer;
        EXPECT_EQ(idsOf(answer), r.left) << r.id;
        EXPECT_EQ(tagOf(again), tagged(r.tag)) << r.id;
    }
    const auto [status, answer] = ask("/api/journal/discard", {{"id", "left"}});
    EXPECT_EQ(status, 200) << answer;
    EXPECT_EQ(answer["pending"], false);
    EXPECT_EQ(tagOf(again), tagged("TAG-S1")) << "a discard changes nothing";
    EXPECT_EQ(journalFiles(state.path()), (std::vector<std::string>{"journal", "lock"}));
}

// "Saved" has one home: what the header says and what a clean stop keeps
// agree, whatever was done. Only the page's Save (the file fetched, then
// said saved) or a load from a file saves; a file fetched alone, or a
// journal restored, leaves the data set unsaved.
TEST(PanelServeProcess, TheHeaderAndACleanStopAgreeOnWhatIsSaved) {
    const auto edit = [](const ServeProcess& serve) { EXPECT_EQ(serve.edit("PROCPARALOWFLOWCUTHYST", "70"), 200); };
    const auto post = [](const ServeProcess& serve, const char* route, const std::string& body) {
        const auto answer = serve.client()->Post(route, body, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << route << ": " << answer->body;
    };
    struct Case {
        const char* what;
        bool journalFirst;  // an earlier run left one on offer
        std::function<void(const ServeProcess&)> act;
        bool unsaved;
    };
    // clang-format off
    const Case cases[] = {
        {"an edit, its file fetched but not said saved", false,
         [&](const ServeProcess& s) { edit(s); EXPECT_EQ(s.client()->Get("/api/dataset")->status, 200); }, true},
        {"an edit saved as the page saves",               false,
         [&](const ServeProcess& s) { edit(s); saveAsThePageDoes(s); },                                      false},
        {"an edit, then a file loaded",                   false,
         [&](const ServeProcess& s) {
             edit(s);
             post(s, "/api/dataset", R"({"dropChanges": true, "file": )" + s.client()->Get("/api/dataset")->body + "}");
         },                                                                                                   false},
        {"an edit, then the defaults again",              false,
         [&](const ServeProcess& s) { edit(s); post(s, "/api/reset", R"({"dropChanges": true})"); },      false},
        {"a journal restored",                            true,
         [&](const ServeProcess& s) { post(s, "/api/journal/restore", R"({"id": "unsaved"})"); },           true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ddm::test::TemporaryFolder state;
        if (c.journalFirst) {
            ServeProcess earlier(Output::Pipe, "", state.path());
            edit(earlier);
            ::kill(earlier.pid(), SIGTERM);
            ASSERT_EQ(earlier.ended(30s), std::optional<int>(0));
            ASSERT_EQ(journalFiles(state.path()), (std::vector<std::string>{"lock", "unsaved"}));
        }
        const std::filesystem::path errors = state.path() / "stderr";
        ServeProcess serve(Output::Pipe, errors.string(), state.path());
        ASSERT_GT(serve.port(), 0);
        c.act(serve);
        // The header, as the page shows it on every page.
        const auto client = serve.client();
        const json info = json::parse(client->Get("/api/info")->body);
        const auto page =
            client->Post("/api/page", json({{"menu", info["roots"][0]["menu"]}}).dump(), "application/json");
        ASSERT_TRUE(page);
        EXPECT_EQ(json::parse(page->body)["sides"]["dataSet"]["unsaved"], c.unsaved);
        ::kill(serve.pid(), SIGTERM);
        EXPECT_EQ(serve.ended(30s), std::optional<int>(0));
        const std::string said = fileText(errors);
        EXPECT_EQ(said.find("not saved to a file: they are kept in") != std::string::npos, c.unsaved) << said;
        const std::vector<std::string> kept =
            c.unsaved ? std::vector<std::string>{"lock", "unsaved"} : std::vector<std::string>{"lock"};
        EXPECT_EQ(journalFiles(state.path()), kept);
    }
}

// The values of the journal the state folder holds under that name (as
// journalFiles names them: "journal", "unsaved", ...); null where none is.
json journalValues(const std::filesystem::path& state, const std::string& name) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(state / "ddhost", error)) {
        const std::string file = entry.path().filename().string();
        const std::string rest = file.substr(file.find('.') + 1);
        if ((name == "journal" && rest == "json") || rest == name + ".json")
            return json::parse(fileText(entry.path())).value("values", json());
    }
    return nullptr;
}

// The names whose values differ between two objects of values.
std::vector<std::string> differing(const json& a, const json& b) {
    std::vector<std::string> names;
    for (const json* side : {&a, &b}) {
        for (const auto& [name, value] : side->items()) {
            if (a.value(name, json()) != b.value(name, json()) &&
                std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    return names;
}

// A run that has not ended is not the data set's: while its question waits,
// the data set's file (GET dataset, and so its journal) and the header's
// "unsaved" are as they were before the run, and so is what a clean stop or
// a kill leaves. Started again, a journal it left is not restored while the
// same run's question waits, and restored after it, the data set is as it
// was before the run. Each run that sets the data set on its way to the
// device (the address reset, Totalizer Mode's edit, the local twins of TEST
// DISPLAY and SYSTEM RESET) x (a clean stop, a kill) x (the data set saved,
// or an edit not saved before the run).
TEST(PanelServeProcess, ARunCutShortLeavesTheDataSetAsBeforeIt) {
    // clang-format off
    const struct Run {
        const char* what;
        const char* route;
        json body;
    } runs[] = {
        {"the address reset",          "/api/run",    {{"method", "method_phys_factory_reset_address"}}},
        {"Totalizer Mode: Preset",     "/api/values", {{"name", "func2_TOT_set_tot_local"}, {"value", 2}}},
        {"TEST DISPLAY's twin: ON",    "/api/values", {{"name", "HMITST_LOCAL"}, {"value", 61441}}},
        {"SYSTEM RESET's twin: RESTART SYSTEM", "/api/values",
         {{"name", "SUPERVISIONRST_LOCAL"}, {"value", 62336}}},
    };
    // clang-format on
    for (const Run& run : runs) {
        for (const bool kill : {false, true}) {
            for (const bool unsavedBefore : {false, true}) {
                SCOPED_TRACE(std::string(run.what) + (kill ? ", killed" : ", stopped") +
                             (unsavedBefore ? ", an edit not saved before" : ", saved before"));
                const ddm::test::TemporaryFolder state;
                ServeProcess serve(Output::Pipe, (state.path() / "stderr").string(), state.path());
                ASSERT_GT(serve.port(), 0);
                if (unsavedBefore) {
                    ASSERT_EQ(serve.edit("PROCPARALOWFLOWCUTHYST", "70"), 200);
                }
                const auto client = serve.client();
                const auto unsaved = [&] {
                    const json info = json::parse(client->Get("/api/info")->body);
                    const auto page = client->Post("/api/page", json({{"menu", info["roots"][0]["menu"]}}).dump(),
                                                   "application/json");
                    return page ? json::parse(page->body)["sides"]["dataSet"]["unsaved"] : json();
                };
                const json before = json::parse(client->Get("/api/dataset")->body)["values"];
                ASSERT_EQ(unsaved(), unsavedBefore);
                // The run, its question left waiting.
                const auto startRun = [&run](httplib::Client& on) {
                    const auto started = on.Post(run.route, run.body.dump(), "application/json");
                    ASSERT_TRUE(started);
                    ASSERT_EQ(started->status, 200) << started->body;
                    const json asking = ddm::test::pollRun([&] { return json::parse(on.Get("/api/run")->body); },
                                                           ddm::test::RunComesTo::Settled);
                    ASSERT_EQ(asking["state"], "asking") << asking.dump();
                };
                startRun(*client);
                if (::testing::Test::HasFatalFailure()) return;
                // While the question waits: the data set as before the run.
                EXPECT_EQ(differing(json::parse(client->Get("/api/dataset")->body)["values"], before),
                          std::vector<std::string>{});
                EXPECT_EQ(unsaved(), unsavedBefore);
                if (kill) {
                    ::kill(serve.pid(), SIGKILL);
                    ASSERT_TRUE(serve.ended(30s));
                    // The journal, where one was written, holds the values from before the run.
                    const json left = journalValues(state.path(), "journal");
                    if (!left.is_null()) {
                        EXPECT_EQ(differing(left, before), std::vector<std::string>{});
                    }
                    if (unsavedBefore) {
                        EXPECT_FALSE(left.is_null()) << "an edit not saved is in the journal";
                    }
                } else {
                    ::kill(serve.pid(), SIGINT);
                    ASSERT_EQ(serve.ended(30s), std::optional<int>(0));
                    const std::vector<std::string> kept =
                        unsavedBefore ? std::vector<std::string>{"lock", "unsaved"} : std::vector<std::string>{"lock"};
                    EXPECT_EQ(journalFiles(state.path()), kept);
                    if (unsavedBefore) {
                        EXPECT_EQ(differing(journalValues(state.path(), "unsaved"), before),
                                  std::vector<std::string>{});
                    }
                }
                ServeProcess again(Output::Pipe, (state.path() / "stderr-again").string(), state.path());
                ASSERT_GT(again.port(), 0);
                const auto next = again.client();
                const json offered = json::parse(next->Get("/api/journal")->body)["journals"];
                if (unsavedBefore) {
                    EXPECT_FALSE(offered.empty()) << "the edit not saved is on offer";
                }
                for (const json& journal : offered) {
                    SCOPED_TRACE("journal " + journal["id"].get<std::string>());
                    const std::string restore = json({{"id", journal["id"]}, {"dropChanges", true}}).dump();
                    startRun(*next);
                    if (::testing::Test::HasFatalFailure()) return;
                    const auto refused = next->Post("/api/journal/restore", restore, "application/json");
                    ASSERT_TRUE(refused);
                    EXPECT_EQ(refused->status, 409) << refused->body;
                    ASSERT_EQ(next->Post("/api/run/abort", "{}", "application/json")->status, 200);
                    ddm::test::pollRun([&] { return json::parse(next->Get("/api/run")->body); },
                                       ddm::test::RunComesTo::End);
                    const auto restored = next->Post("/api/journal/restore", restore, "application/json");
                    ASSERT_TRUE(restored);
                    EXPECT_EQ(restored->status, 200) << restored->body;
                    EXPECT_EQ(differing(json::parse(next->Get("/api/dataset")->body)["values"], before),
                              std::vector<std::string>{});
                }
            }
        }
    }
}

// Two `ddhost serve` on one module file: the second finds the first's
// journal held, neither offers nor removes it, keeps none and says so; at its
// clean end its changes not saved go on offer beside the first's, and it
// says where. The first's own clean end with unsaved changes keeps them
// beside those for the next start.
TEST(PanelServeProcess, KeepsOneJournalPerPanelAndLosesNothingUnsavedOnACleanStop) {
    const ddm::test::TemporaryFolder state;
    const auto files = [&] { return journalFiles(state.path()); };
    const auto edit = [](const ServeProcess& serve, const char* value) {
        return serve.edit("PROCPARALOWFLOWCUTHYST", value);
    };
    const auto value = [](const ServeProcess& serve) {
        return json::parse(serve.client()->Get("/api/values")->body)["values"]["PROCPARALOWFLOWCUTHYST"];
    };
    {
        ServeProcess first(Output::Pipe, "", state.path());
        ASSERT_GT(first.port(), 0);
        ASSERT_EQ(edit(first, "65"), 200);
        EXPECT_EQ(files(), (std::vector<std::string>{"journal", "lock"}));
        {
            const std::filesystem::path errors = state.path() / "second.stderr";
            ServeProcess second(Output::Pipe, errors.string(), state.path());
            ASSERT_GT(second.port(), 0);
            const json offered = journalsOffered(second);
            EXPECT_EQ(offered["pending"], false) << "the first's live journal is no leftover";
            EXPECT_EQ(offered["kept"], false);
            ASSERT_EQ(edit(second, "66"), 200);
            EXPECT_EQ(files(), (std::vector<std::string>{"journal", "lock"})) << "the second keeps no journal";
            ::kill(second.pid(), SIGTERM);
            EXPECT_EQ(second.ended(30s), std::optional<int>(0));
            std::istringstream said(fileText(errors));
            std::string line;
            std::getline(said, line);
            EXPECT_EQ(line.rfind("ddhost: warning: another panel on this module file keeps its journal", 0), 0u)
                << line;
            std::getline(said, line);
            EXPECT_EQ(line.rfind("ddhost: the data set holds changes not saved to a file: another panel", 0), 0u)
                << line;
            EXPECT_NE(line.find(".unsaved.json and offered at the next start"), std::string::npos) << line;
        }
        EXPECT_EQ(files(), (std::vector<std::string>{"journal", "lock", "unsaved"}))
            << "the second left the first's journal, and its own beside it";
        const json offered = journalsOffered(first);
        EXPECT_EQ(offered["kept"], true);
        EXPECT_EQ(idsOf(offered), (std::vector<std::string>{"unsaved"})) << "offered by the first at once";
        // A clean stop with the edit unsaved: kept beside it, and offered at the next start.
        ::kill(first.pid(), SIGINT);
        EXPECT_EQ(first.ended(30s), std::optional<int>(0));
        EXPECT_EQ(files(), (std::vector<std::string>{"lock", "unsaved", "unsaved-2"}));
    }
    {
        ServeProcess again(Output::Pipe, "", state.path());
        ASSERT_GT(again.port(), 0);
        const json offered = journalsOffered(again);
        EXPECT_EQ(offered["pending"], true);
        EXPECT_EQ(offered["reason"], "unsaved");
        EXPECT_EQ(idsOf(offered), (std::vector<std::string>{"unsaved-2", "unsaved"}))
            << "the first's journal was written first";
        for (const auto& [id, restored] : {std::pair("unsaved", 66.0), std::pair("unsaved-2", 65.0)}) {
            const auto answer = again.client()->Post(
                "/api/journal/restore", json({{"id", id}, {"dropChanges", true}}).dump(), "application/json");
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 200) << answer->body;
            EXPECT_EQ(value(again), json({{"float", restored}}));
        }
        // Restored but not saved: a clean stop keeps it again.
        ::kill(again.pid(), SIGTERM);
        EXPECT_EQ(again.ended(30s), std::optional<int>(0));
        EXPECT_EQ(files(), (std::vector<std::string>{"lock", "unsaved"}));
    }
    {
        // Saved to a file: a clean stop keeps nothing.
        ServeProcess again(Output::Pipe, "", state.path());
        ASSERT_GT(again.port(), 0);
        ASSERT_EQ(again.client()->Post("/api/journal/discard", R"({"id": "unsaved"})", "application/json")->status,
                  200);
        ASSERT_EQ(edit(again, "67"), 200);
        saveAsThePageDoes(again);
        ::kill(again.pid(), SIGTERM);
        EXPECT_EQ(again.ended(30s), std::optional<int>(0));
        EXPECT_EQ(files(), (std::vector<std::string>{"lock"}));
    }
}

// A clean stop removes the token file only while it holds this server's
// token: a file put there meanwhile (another server's token, the person's
// notes) stays as it is.
TEST(PanelServeProcess, RemovesItsTokenFileAtStopOnlyWhileItHoldsItsToken) {
    const ddm::test::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "token";
    const char* const meanwhile[] = {nullptr, "fedcba9876543210fedcba9876543210fedcba9876543210\n", "notes\n"};
    for (const char* text : meanwhile) {
        SCOPED_TRACE(text ? text : "left as written");
        ServeProcess serve(Output::Pipe, "", {}, {"--token-file", file.string()});
        ASSERT_GT(serve.port(), 0);
        ASSERT_EQ(ddm::test::contents(file), serve.token() + "\n");
        if (text) {
            std::ofstream(folder.path() / "new") << text;
            std::filesystem::rename(folder.path() / "new", file);
        }
        ::kill(serve.pid(), SIGTERM);
        EXPECT_EQ(serve.ended(30s), std::optional<int>(0));
        EXPECT_EQ(std::filesystem::exists(file), text != nullptr);
        if (text) {
            EXPECT_EQ(ddm::test::contents(file), text);
        }
        std::filesystem::remove(file);
    }
}

// The module a running server has mapped, reached by a hard link, is never
// written over by a data-set save: refused (status 2), naming what it
// holds, and the server serves on.
TEST(PanelServeProcess, ASaveNeverWritesOverTheModuleARunningServerMaps) {
    const ddm::test::TemporaryFolder folder;
    const std::filesystem::path module = folder.path() / "module.so";
    std::filesystem::copy_file(ddm::test::builtModule(), module);
    std::filesystem::create_hard_link(module, folder.path() / "second-name");
    const std::string before = ddm::test::contents(module);
    ServeProcess serve(Output::Pipe, "", {}, {"--module", module.string()});
    ASSERT_GT(serve.port(), 0);
    const auto saved =
        ddm::test::run(ddm::test::builtDdhost(), {"dataset", "save", (folder.path() / "second-name").string()});
    EXPECT_EQ(saved.status, 2) << saved.err;
    EXPECT_NE(saved.err.find("it holds a program or library, not a file of this kind"), std::string::npos) << saved.err;
    EXPECT_TRUE(ddm::test::contents(module) == before);
    const auto answered = serve.client()->Get("/api/info");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    ::kill(serve.pid(), SIGTERM);
    EXPECT_EQ(serve.ended(30s), std::optional<int>(0));
}

// A running panel's journal lock is never replaced by a data-set save,
// though it is an empty file, which a save replaces: refused (status 2),
// saying why, the lock file the same, and a second panel on the module
// still finds the journal held.
TEST(PanelServeProcess, ASaveNeverReplacesARunningPanelsJournalLock) {
    const ddm::test::TemporaryFolder state;
    ServeProcess serve(Output::Pipe, "", state.path());
    ASSERT_GT(serve.port(), 0);
    std::filesystem::path lock;
    for (const auto& entry : std::filesystem::directory_iterator(state.path() / "ddhost")) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 10 && name.compare(name.size() - 10, 10, ".json.lock") == 0) lock = entry.path();
    }
    ASSERT_FALSE(lock.empty());
    struct stat before {};
    ASSERT_EQ(::stat(lock.c_str(), &before), 0);
    ASSERT_EQ(before.st_size, 0) << "an empty file, of every save's kind";
    const auto saved = ddm::test::run(ddm::test::builtDdhost(), {"dataset", "save", lock.string()});
    EXPECT_EQ(saved.status, 2) << saved.err;
    EXPECT_NE(saved.err.find("the data set cannot be written there: a running program holds that file locked (its "
                             "lock file, such as a panel's journal lock), so it is not written"),
              std::string::npos)
        << saved.err;
    struct stat after {};
    ASSERT_EQ(::stat(lock.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, 0);
    ServeProcess second(Output::Pipe, "", state.path());
    ASSERT_GT(second.port(), 0);
    EXPECT_EQ(journalsOffered(second)["kept"], false) << "the first panel's journal, held";
    EXPECT_EQ(journalsOffered(serve)["kept"], true);
}

// A refused start leaves no token behind: the token file is removed when
// the address cannot be printed; the address carries the token only in its
// fragment.
TEST(PanelServeProcess, LeavesNoTokenFileWhenItRefusesToStart) {
    const ddm::test::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "token";
    for (const Output output : {Output::Closed, Output::Full, Output::BrokenPipe}) {
        ServeProcess serve(output, (folder.path() / "stderr").string(), {}, {"--token-file", file.string()});
        EXPECT_EQ(serve.ended(30s), std::optional<int>(1));
        EXPECT_FALSE(std::filesystem::exists(file)) << "a token of a server that does not serve";
    }
    ServeProcess serve(Output::Pipe, "", {}, {"--token-file", file.string()});
    ASSERT_GT(serve.port(), 0);
    EXPECT_EQ(serve.token().size(), 48u) << "printed as #token=";
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
