// Loading the module as a host does: from the check of the module file
// (refhost::LoadedModule checks the digest of its loaded bytes before dlopen
// outside Windows) to the end of the first registration of its items, with
// the page faults the process takes on the way (counter `page_faults`, minor
// and major). Each iteration loads the file afresh and unloads it afterwards,
// outside the time. LoadModuleAgain times a LoadedModule alone: opening the
// file, its checks, dlopen. CheckModuleFile times the checks alone: its form
// (`digest:0`, an unchecked load's) and its form and digest (`digest:1`).
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "host/module_loader.h"

namespace {

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void LoadModuleToFirstRegistration(benchmark::State& state) {
    bench::BenchHost host;
    long faults = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long faultsBefore = pageFaults();
        auto module = std::make_unique<refhost::LoadedModule>(DDM_MODULE_PATH);
        std::unique_ptr<AttributeCalculationInterface> calc(module->getAttributeCalculation());
        host.serve(calc.get());
        calc->attachHost(&host);
        calc->registerItems();
        faults += pageFaults() - faultsBefore;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        calc.reset();
        module.reset();
    }
    state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(LoadModuleToFirstRegistration)->UseManualTime()->Unit(benchmark::kMicrosecond);

void LoadModuleAgain(benchmark::State& state) {
    { const refhost::LoadedModule first(DDM_MODULE_PATH); }
    for (auto _ : state) {
        const refhost::LoadedModule module(DDM_MODULE_PATH);
        benchmark::DoNotOptimize(module.getInformation);
    }
}
BENCHMARK(LoadModuleAgain)->UseRealTime()->Unit(benchmark::kMicrosecond);

void CheckModuleFile(benchmark::State& state) {
    const auto check = state.range(0) != 0 ? refhost::ModuleCheck::digest : refhost::ModuleCheck::unchecked;
    for (auto _ : state) {
        const auto refusal = refhost::moduleFileRefusal(DDM_MODULE_PATH, check);
        if (refusal) state.SkipWithError(refusal->c_str());
        benchmark::DoNotOptimize(refusal);
    }
}
BENCHMARK(CheckModuleFile)->ArgName("digest")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
