// The device panel's answers through Panel::answer, without HTTP, as the
// page asks them. A page's refresh is one request (POST /api/page: the menu
// shown, its entries described with their value form and validity, and the
// tree, made at each page): `PanelPageRefresh/changed:0` again in the same
// state, `changed:1` after a value changed (the change itself is not
// timed). Target: a refresh after a change
// under 2 ms of CPU. Beside it an edit that runs no action (POST /api/values,
// its run on a thread of its own), and the change counter the pages poll.
#include <string>

#include <benchmark/benchmark.h>

#include "host/module_loader.h"
#include "tools/serve/panel.h"

namespace {

ddhost::Panel& panel() {
    static refhost::LoadedModule module(DDM_MODULE_PATH);
    static ddhost::Panel panel(module);
    return panel;
}

// The totalizer's tab of the data set (ten entries, units by channel) and
// the write locking of the device (the codes among them).
const char* const kPages[] = {
    R"({"menu": "Tab_s_func2", "mode": "offline", "lang": "de"})",
    R"({"menu": "DTM_write_locking", "mode": "online", "lang": "de"})",
};

void check(const ddhost::ApiReply& reply, benchmark::State& state) {
    if (reply.status != 200) state.SkipWithError(reply.body().dump().c_str());
}

void PanelPageRefresh(benchmark::State& state) {
    ddhost::Panel& p = panel();
    const std::string page = kPages[state.range(1)];
    const bool changed = state.range(0) != 0;
    int value = 50;
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            value = value == 50 ? 60 : 50;
            check(p.answer("POST", "values",
                           R"({"name": "PROCPARALOWFLOWCUTHYST", "value": ")" + std::to_string(value) + R"("})"),
                  state);
            state.ResumeTiming();
        }
        const ddhost::ApiReply reply = p.answer("POST", "page", page);
        check(reply, state);
        benchmark::DoNotOptimize(reply.body().size());
    }
}
BENCHMARK(PanelPageRefresh)
    ->ArgNames({"changed", "page"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void PanelEdit(benchmark::State& state) {
    ddhost::Panel& p = panel();
    int value = 50;
    for (auto _ : state) {
        value = value == 50 ? 60 : 50;
        check(p.answer("POST", "values",
                       R"({"name": "PROCPARALOWFLOWCUTHYST", "value": ")" + std::to_string(value) + R"("})"),
              state);
    }
}
BENCHMARK(PanelEdit)->Unit(benchmark::kMicrosecond);

void PanelChangeCounter(benchmark::State& state) {
    ddhost::Panel& p = panel();
    for (auto _ : state) check(p.answer("GET", "changes", {}), state);
}
BENCHMARK(PanelChangeCounter)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
void PanelValues(benchmark::State& state) {
    ddhost::Panel& p = panel();
    for (auto _ : state) check(p.answer("GET", "values", {}), state);
}
BENCHMARK(PanelValues)->Unit(benchmark::kMicrosecond);
}  // namespace

// A whole transfer through the panel, as the page starts it (POST
// /api/transfer, its question confirmed, then the run's state until it has
// ended): the server's CPU for it, all its threads counted, in `cpu_ms` (the
// waiting caller costs next to nothing). Target: a download under 40 ms. The
// upload writes what has a value (the defaults' never-set entries are left
// out), once its question before its first write is confirmed.
#include <chrono>
#include <ctime>
#include <thread>

namespace {
double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void PanelTransfer(benchmark::State& state) {
    ddhost::Panel& p = panel();
    const std::string body =
        state.range(0) == 0 ? R"({"direction": "download", "lang": "de"})" : R"({"direction": "upload", "lang": "de"})";
    double cpu = 0;
    for (auto _ : state) {
        const double started = processCpuSeconds();
        const ddhost::ApiReply begun = p.answer("POST", "transfer", body);
        check(begun, state);
        const ddhost::Json asked = begun.body().value("question", ddhost::Json());
        if (asked.is_object() && asked.value("op", "") == "upload")
            check(p.answer("POST", "run/answer", ddhost::Json{{"question", asked["id"]}, {"confirm", true}}.dump()),
                  state);
        for (;;) {
            const ddhost::ApiReply reply = p.answer("GET", "changes", {});
            if (reply.body()["run"]["state"] == "done") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const double took = processCpuSeconds() - started;
        cpu += took;
        state.SetIterationTime(took);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
}
BENCHMARK(PanelTransfer)->ArgName("upload")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
