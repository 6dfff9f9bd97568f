// The device panel's transport, on the loopback address. The server runs in
// this process on a free port with the limits `ddhost serve` has.
//
// PanelClientsAtOnce: 16 or 64 clients that come at once, each with one
// request that costs the module little (GET /api/info), on new connections
// (as a page's burst opens them, keep_alive 0) and on connections kept from
// one round to the next (keep_alive 1). Counters: each request's time from
// the moment all the clients start, over every round: `p50_ms`, `p99_ms` and
// `worst_ms`, and `failed` (targets: p99 under 300 ms with 64 clients, none
// failed).
//
// PanelBesideIdleAndSlowClients: one request (GET /api/info) at a time while
// 50 connections sit idle after their answer (kept alive) and 50 clients send
// a header line every 0.5 s and never end their request. Counters as above
// (target: every request answered within 1 s).
//
// PanelBesideAThousandUnfinishedRequests: one request (GET /api/info, a new
// connection each) at a time while 1,000 connections have each sent the
// start of a request and nothing more: one byte, or 16,000 bytes of header
// lines (`sent`; the server holds at most 256 of them and closes the longest
// waiting). Counters as above (target: p99 under 50 ms),
// and the process's memory: `rss_mb` with them open, `added_mb` what they
// added (target: the server's memory under 64 MB). Each benchmark runs a
// fixed number of rounds and stops by itself.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "host/module_loader.h"
#include "request_times.h"
#include "tools/serve/panel_server.h"
#include "tools/serve/transport.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kToken[] = "0123456789abcdef0123456789abcdef";

// One server for every benchmark, serving until the program ends.
class Served {
public:
    Served()
        : module_(DDM_MODULE_PATH), panel_(module_), server_(panel_, 0, kToken), thread_([this] { server_.run(); }) {}
    ~Served() {
        server_.stop();
        thread_.join();
    }
    int port() const { return server_.port(); }

private:
    refhost::LoadedModule module_;
    ddhost::Panel panel_;
    ddhost::PanelServer server_;
    std::thread thread_;
};

Served& served() {
    static Served one;
    return one;
}

std::unique_ptr<httplib::Client> client(bool keepAlive) {
    auto out = std::make_unique<httplib::Client>("127.0.0.1", served().port());
    out->set_keep_alive(keepAlive);
    out->set_read_timeout(30, 0);
    out->set_bearer_token_auth(kToken);
    return out;
}

void PanelClientsAtOnce(benchmark::State& state) {
    const int clientCount = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < clientCount; ++i) clients.push_back(client(state.range(1) != 0));
    RequestTimes times;
    for (auto _ : state) {
        std::vector<double> round(clientCount, -1);
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < clientCount; ++i) {
            threads.emplace_back([&, i] {
                ++ready;
                while (!go) std::this_thread::yield();
                const auto start = Clock::now();
                const auto result = clients[i]->Get("/api/info");
                if (result && result->status == 200)
                    round[i] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            });
        }
        while (ready < clientCount) std::this_thread::yield();
        go = true;
        for (std::thread& thread : threads) thread.join();
        for (const double ms : round) {
            times.add(ms);
        }
    }
    times.report(state);
}
BENCHMARK(PanelClientsAtOnce)
    ->ArgNames({"clients", "keep_alive"})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Args({64, 0})
    ->Args({64, 1})
    ->Iterations(30)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A connection of its own that sends what it is told.
class Socket {
public:
    Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(served().port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Socket() { ::close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int fd() const { return fd_; }
    bool send(const std::string& bytes) {
        return connected_ &&
               ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Reads what comes until the time has passed or an answer's head has.
    bool answered() {
        timeval wait{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        return n > 0;
    }

private:
    int fd_;
    bool connected_ = false;
};

void PanelBesideIdleAndSlowClients(benchmark::State& state) {
    const std::string host = "Host: 127.0.0.1:" + std::to_string(served().port()) + "\r\n";
    std::vector<std::unique_ptr<Socket>> idle, slow;
    for (int i = 0; i < 50; ++i) {
        idle.push_back(std::make_unique<Socket>());
        // A request answered; the connection then waits, kept alive (the
        // answer is small: one read takes it).
        idle.back()->send("GET /api/changes HTTP/1.1\r\n" + host + "Authorization: Bearer " + kToken + "\r\n\r\n");
        idle.back()->answered();
        slow.push_back(std::make_unique<Socket>());
        slow.back()->send("GET /api/info HTTP/1.1\r\n" + host);
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (int line = 0; !done; ++line) {
            for (const auto& socket : slow) socket->send("X-Line-" + std::to_string(line) + ": 1\r\n");
            for (int i = 0; i < 10 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    RequestTimes times;
    for (auto _ : state) {
        const auto asking = client(false);
        const auto start = Clock::now();
        const auto result = asking->Get("/api/info");
        if (result && result->status == 200)
            times.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        else
            ++times.failed;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the slow ones go on meanwhile
    }
    done = true;
    trickle.join();
    times.report(state);
}
BENCHMARK(PanelBesideIdleAndSlowClients)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// The process's resident memory (MB).
double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024.0;
    }
    return -1;
}

// One request on a new connection, read to its end; its time (ms), or -1.
// (poll, not the HTTP library's client: with a thousand connections open its
// descriptors pass what select() can watch.)
double timedRequest(const std::string& bytes) {
    const auto start = Clock::now();
    Socket socket;
    if (!socket.send(bytes)) return -1;
    std::string answer;
    char chunk[4096];
    for (;;) {
        pollfd fd{socket.fd(), POLLIN, 0};
        if (::poll(&fd, 1, 10000) <= 0) return -1;
        const ssize_t n = ::recv(socket.fd(), chunk, sizeof chunk, 0);
        if (n <= 0) break;
        answer.append(chunk, static_cast<std::size_t>(n));
    }
    if (answer.rfind("HTTP/1.1 200", 0) != 0) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PanelBesideAThousandUnfinishedRequests(benchmark::State& state) {
    ddhost::raiseDescriptorLimit();
    const std::string request = "GET /api/info HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(served().port()) +
                                "\r\nAuthorization: Bearer " + kToken + "\r\nConnection: close\r\n\r\n";
    timedRequest(request);  // the server's threads have started
    const double before = residentMb();
    std::string start = "G";
    if (state.range(0) > 1) {
        start = "GET /api/info HTTP/1.1\r\n";
        while (start.size() + 10 < static_cast<std::size_t>(state.range(0))) start += "X-Line: 1\r\n";
    }
    std::vector<std::unique_ptr<Socket>> unfinished;
    for (int i = 0; i < 1000; ++i) {
        unfinished.push_back(std::make_unique<Socket>());
        unfinished.back()->send(start);
    }
    RequestTimes times;
    for (auto _ : state) {
        times.add(timedRequest(request));
    }
    state.counters["rss_mb"] = residentMb();
    state.counters["added_mb"] = residentMb() - before;
    times.report(state);
}
BENCHMARK(PanelBesideAThousandUnfinishedRequests)
    ->ArgName("sent")
    ->Arg(1)
    ->Arg(16000)
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
