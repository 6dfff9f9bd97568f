// What a host does most, against a host that keeps what it built
// (bench_host.h): the full pass (every built item filled once, on a fresh
// object of its kind, counters: heap allocations and bytes per pass), the
// pass beside its limit, and the menu pages (a menu filled with its entries: each entry's variable filled,
// each entry's validity asked), the five costliest of them.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "bench_host.h"
#include "engine/attribute_calculation.h"
#include "host/reference_host.h"
#include "module/assembly.h"

namespace {

struct Module {
    Module() {
        host.serve(&calc);
        calc.attachHost(&host);
        calc.registerItems();
    }
    bench::BenchHost host;
    ddm::AttributeCalculation calc{ddm::deviceAssembly()};
};

benchmark::Counter perIteration(double n) { return benchmark::Counter(n, benchmark::Counter::kAvgIterations); }

std::vector<DDLong> builtItems(const Module& m) {
    std::vector<DDLong> ids;
    for (DDLong id = ddm::kFirstItemId; id <= ddm::kLastItemId; ++id) {
        if (m.calc.attributeFunction(id)) ids.push_back(id);
    }
    return ids;
}

void fillAll(Module& m, const std::vector<DDLong>& ids) {
    for (DDLong id : ids) {
        std::unique_ptr<CDDObject> object(newObjectOfKind(m.calc.definition(id)));
        benchmark::DoNotOptimize(refhost::calculateByKind(m.calc, 0, object.get()));
    }
}

void FullPass(benchmark::State& state) {
    Module m;
    const auto ids = builtItems(m);
    const auto before = bench::allocationsSoFar();
    for (auto _ : state) fillAll(m, ids);
    const auto after = bench::allocationsSoFar();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * ids.size()));
    state.counters["allocations"] = perIteration(static_cast<double>(after.allocations - before.allocations));
    state.counters["bytes"] = perIteration(static_cast<double>(after.bytes - before.bytes));
}
BENCHMARK(FullPass)->Unit(benchmark::kMicrosecond);

// The full pass beside its limit: the same filled objects made by the fewest
// library calls, one copy each of objects filled beforehand (what a pass
// cannot go below: the objects' own allocations and copies of their parts).
// The two are timed alternately, a pass at a time, so that drift of the
// machine touches both alike; counters: microseconds of each, `ratio` pass
// over limit. The time is that of one of each.
void FullPassBesideLimit(benchmark::State& state) {
    Module m;
    const auto ids = builtItems(m);
    std::vector<std::unique_ptr<CDDObject>> filled;
    for (DDLong id : ids) {
        filled.emplace_back(newObjectOfKind(m.calc.definition(id)));
        refhost::calculateByKind(m.calc, 0, filled.back().get());
    }
    double pass = 0;
    double limit = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        fillAll(m, ids);
        auto end = std::chrono::steady_clock::now();
        pass += std::chrono::duration<double>(end - start).count();
        start = end;
        for (const auto& object : filled) {
            std::unique_ptr<CDDPersistent> copy(object->clone());
            benchmark::DoNotOptimize(copy.get());
        }
        limit += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["pass_us"] = perIteration(pass * 1e6);
    state.counters["limit_us"] = perIteration(limit * 1e6);
    state.counters["ratio"] = limit > 0 ? pass / limit : 0;
}
BENCHMARK(FullPassBesideLimit)->Unit(benchmark::kMicrosecond);

// One page: the menu filled, then each entry: a variable filled and asked
// for its validity, a menu or method asked for its validity.
void showPage(Module& m, DDLong menu) {
    CDDMenu page(m.calc.definition(menu));
    m.calc.calculateMenuAttributes(0, &page);
    const CDDMenuItemList* entries = page.getMenuItems();
    if (!entries) return;
    for (const CDDMenuItem& entry : entries->items()) {
        std::unique_ptr<CDDObject> object(newObjectOfKind(entry.getDefinition()));
        switch (entry.getDefinition().getKind()) {
            case DD_OBJECT_VARIABLE:
                m.calc.calculateVariableAttributes(0, object.get());
                benchmark::DoNotOptimize(m.calc.calculateVariableValidity(0, object.get()));
                break;
            case DD_OBJECT_MENU: benchmark::DoNotOptimize(m.calc.calculateMenuValidity(0, object.get())); break;
            case DD_OBJECT_METHOD: benchmark::DoNotOptimize(m.calc.calculateMethodValidity(0, object.get())); break;
            default: break;
        }
    }
}

double secondsPerPage(Module& m, DDLong menu, int repeats) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) showPage(m, menu);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

// The five costliest pages, found by a trial of every menu, then each timed
// alone; counters: microseconds per page, by menu name. The time is that of
// one round of the five.
void CostliestMenuPages(benchmark::State& state) {
    Module m;
    std::vector<std::pair<double, DDLong>> trial;
    for (DDLong id = ddm::kFirstItemId; id <= ddm::kLastItemId; ++id) {
        if (ddm::isOfKind(id, DD_OBJECT_MENU) && m.calc.attributeFunction(id)) {
            trial.emplace_back(secondsPerPage(m, id, 20), id);
        }
    }
    std::sort(trial.rbegin(), trial.rend());
    trial.resize(std::min<std::size_t>(trial.size(), 5));
    std::vector<double> seconds(trial.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < trial.size(); ++i) seconds[i] += secondsPerPage(m, trial[i].second, 1);
    }
    for (std::size_t i = 0; i < trial.size(); ++i) {
        state.counters[ddm::catalogueEntry(trial[i].second).name] = perIteration(seconds[i] * 1e6);
    }
}
BENCHMARK(CostliestMenuPages)->Unit(benchmark::kMicrosecond);

}  // namespace
