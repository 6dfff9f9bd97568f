// The panel's costlier answers through Panel::answer, written out as the
// server sends them (jsonText), without HTTP: the comparison, a
// search, the export and a page with the menu tree, in German.
//
// PanelAnswer/route:R/after:A
//   after:0  the same request again, nothing changed since (repeated);
//   after:1  the first after an edit of one value that no menu reads
//            (PROCPARALOWFLOWCUTHYST, 50 and 60 in turn);
//   after:2  the first after the data set's access was opened or closed
//            (HMIACCESSCODE, 2917 and 0 in turn): menus, units and the tree
//            change with it.
// The edit is not timed.
// PanelAnswerOnANewPanel/route:R: the first answer of a panel just made (its
// making is not timed): what nothing kept from before helps.
// Routes: 0 compare, 1 search, 2 export, 3 page with the tree.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "host/module_loader.h"
#include "tools/serve/panel.h"

namespace {

const refhost::LoadedModule& module() {
    static const refhost::LoadedModule loaded(DDM_MODULE_PATH);
    return loaded;
}

struct Asked {
    const char* path;
    const char* body;
};
const Asked kAsked[] = {
    {"compare", R"({"lang": "de"})"},
    {"search", R"({"text": "durchfluss", "lang": "de"})"},
    {"export", R"({"lang": "de"})"},
    {"page", R"({"menu": "Tab_s_func2", "mode": "offline", "lang": "de"})"},
};

void check(const ddhost::ApiReply& reply, benchmark::State& state) {
    if (reply.status != 200) state.SkipWithError(reply.body().dump().c_str());
}

void ask(ddhost::Panel& panel, const Asked& asked, benchmark::State& state) {
    const ddhost::ApiReply reply = panel.answer("POST", asked.path, asked.body);
    check(reply, state);
    benchmark::DoNotOptimize(ddhost::jsonText(reply.body()).size());
}

void PanelAnswer(benchmark::State& state) {
    static ddhost::Panel panel(module());
    const Asked& asked = kAsked[state.range(0)];
    const struct {
        const char* name;
        const char* values[2];
    } edits[] = {{"PROCPARALOWFLOWCUTHYST", {"60", "50"}}, {"HMIACCESSCODE", {"2917", "0"}}};
    const auto after = state.range(1);
    int turn = 0;
    ask(panel, asked, state);
    for (auto _ : state) {
        if (after != 0) {
            state.PauseTiming();
            const auto& edit = edits[after - 1];
            turn = 1 - turn;
            check(panel.answer(
                      "POST", "values",
                      std::string(R"({"name": ")") + edit.name + R"(", "value": ")" + edit.values[turn] + R"("})"),
                  state);
            state.ResumeTiming();
        }
        ask(panel, asked, state);
    }
}
BENCHMARK(PanelAnswer)
    ->ArgNames({"route", "after"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void PanelAnswerOnANewPanel(benchmark::State& state) {
    const Asked& asked = kAsked[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = std::make_unique<ddhost::Panel>(module());
        state.ResumeTiming();
        ask(*panel, asked, state);
        state.PauseTiming();
        panel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PanelAnswerOnANewPanel)->ArgName("route")->DenseRange(0, 3)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
