// The device panel's transport: 16 clients that come at once, each with one
// request that costs the module little (GET /api/info), on new connections
// (as a page's burst opens them, keep_alive 0) and on connections kept from
// one round to the next (keep_alive 1). The server runs in this process on a
// free port with the limits `ddhost serve` has. Counters: each request's time
// from the moment all the clients start, over every round: `p50_ms`,
// `p99_ms` and `worst_ms` (targets: p99 under 100 ms, no stall over 1 s).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "host/module_loader.h"
#include "tools/serve.h"

namespace {

using Clock = std::chrono::steady_clock;

// One server for every benchmark, serving until the program ends.
class Served {
public:
    Served() : module_(DDM_MODULE_PATH), panel_(module_), server_(panel_, 0), thread_([this] { server_.run(); }) {
        while (!server_.running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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

void PanelSixteenClientsAtOnce(benchmark::State& state) {
    static Served served;
    constexpr int kClients = 16;
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", served.port()));
        clients.back()->set_keep_alive(state.range(0) != 0);
        clients.back()->set_read_timeout(30, 0);
    }
    std::vector<double> latencies;
    for (auto _ : state) {
        std::vector<double> round(kClients, -1);
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i) {
            threads.emplace_back([&, i] {
                ++ready;
                while (!go) std::this_thread::yield();
                const auto start = Clock::now();
                const auto result = clients[i]->Get("/api/info");
                if (result && result->status == 200)
                    round[i] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            });
        }
        while (ready < kClients) std::this_thread::yield();
        go = true;
        for (std::thread& thread : threads) thread.join();
        if (std::count(round.begin(), round.end(), -1.0) > 0) {
            state.SkipWithError("a request was not answered");
            return;
        }
        latencies.insert(latencies.end(), round.begin(), round.end());
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double share) {
        return latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(share * latencies.size()))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = latencies.back();
}
BENCHMARK(PanelSixteenClientsAtOnce)
    ->ArgName("keep_alive")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
