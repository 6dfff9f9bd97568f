// The panel's answers as a page gets them: over HTTP on the loopback
// address, from a server in this process (the limits `ddhost serve` has),
// on a kept connection, timed from the request sent to the answer read
// whole. In German: the comparison, a search, the export, the totalizer's
// page with the menu tree, and beside them `GET /api/info`, which nothing
// keeps.
//
// PanelAnswerOverHttp/route:R/after:A
//   after:0  the same request again, nothing changed since (asked again);
//   after:1  the first after an edit of one value that no menu reads
//            (PROCPARALOWFLOWCUTHYST, 50 and 60 in turn; the edit is not
//            timed).
// PanelAnswerOverHttpOnANewPanel/route:R: the first of that route that a
// panel just made answers (its making and a first `GET /api/changes` on the
// connection are not timed).
// Routes: 0 compare, 1 search, 2 export, 3 page with the tree, 4 info.
// Counters: each request's time (bench/request_times.h).
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "host/module_loader.h"
#include "request_times.h"
#include "tools/serve/panel_server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kToken[] = "fedcba9876543210fedcba9876543210";

const refhost::LoadedModule& module() {
    static const refhost::LoadedModule loaded(DDM_MODULE_PATH);
    return loaded;
}

// A panel and its server, serving until it goes.
class Served {
public:
    Served() : panel_(module()), server_(panel_, 0, kToken), thread_([this] { server_.run(); }) {}
    ~Served() {
        server_.stop();
        thread_.join();
    }
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;

    std::unique_ptr<httplib::Client> client() const {
        auto out = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
        out->set_keep_alive(true);
        out->set_tcp_nodelay(true);  // a POST's head and body go at once, as a browser sends them
        out->set_read_timeout(30, 0);
        out->set_bearer_token_auth(kToken);
        return out;
    }

private:
    ddhost::Panel panel_;
    ddhost::PanelServer server_;
    std::thread thread_;
};

struct Asked {
    const char* method;
    const char* path;
    const char* body;
};
const Asked kAsked[] = {
    {"POST", "/api/compare", R"({"lang": "de"})"},
    {"POST", "/api/search", R"({"text": "durchfluss", "lang": "de"})"},
    {"POST", "/api/export", R"({"lang": "de"})"},
    {"POST", "/api/page", R"({"menu": "Tab_s_func2", "mode": "offline", "lang": "de"})"},
    {"GET", "/api/info", ""},
};

// The request answered whole: its time in ms, or -1 when it failed.
double timed(httplib::Client& client, const Asked& asked) {
    const auto start = Clock::now();
    const auto result =
        asked.method[0] == 'G' ? client.Get(asked.path) : client.Post(asked.path, asked.body, "application/json");
    if (!result || result->status != 200 || result->body.empty()) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void PanelAnswerOverHttp(benchmark::State& state) {
    static Served served;
    const auto client = served.client();
    const Asked& asked = kAsked[state.range(0)];
    const bool afterAnEdit = state.range(1) != 0;
    const char* const values[] = {"60", "50"};
    int turn = 0;
    RequestTimes times;
    timed(*client, asked);
    for (auto _ : state) {
        if (afterAnEdit) {
            state.PauseTiming();
            turn = 1 - turn;
            const auto edited = client->Post(
                "/api/values", std::string(R"({"name": "PROCPARALOWFLOWCUTHYST", "value": ")") + values[turn] + "\"}",
                "application/json");
            if (!edited || edited->status != 200) state.SkipWithError("the edit was refused");
            state.ResumeTiming();
        }
        times.add(timed(*client, asked));
    }
    times.report(state);
}
BENCHMARK(PanelAnswerOverHttp)
    ->ArgNames({"route", "after"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Iterations(60)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void PanelAnswerOverHttpOnANewPanel(benchmark::State& state) {
    const Asked& asked = kAsked[state.range(0)];
    const Asked changes{"GET", "/api/changes", ""};
    RequestTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        auto served = std::make_unique<Served>();
        const auto client = served->client();
        timed(*client, changes);
        state.ResumeTiming();
        times.add(timed(*client, asked));
        state.PauseTiming();
        served.reset();
        state.ResumeTiming();
    }
    times.report(state);
}
BENCHMARK(PanelAnswerOverHttpOnANewPanel)
    ->ArgName("route")
    ->DenseRange(0, 4)
    ->Iterations(15)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
