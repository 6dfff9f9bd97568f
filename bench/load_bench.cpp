// Loading the module as a host does: from the proof of the module file
// (refhost::LoadedModule proves it before dlopen outside Windows, once a
// process: later loads find it remembered) to the end of the first
// registration of its items, with the page faults the process takes on the
// way (counter `page_faults`, minor and major). Each iteration loads the file
// afresh and unloads it afterwards, outside the time. LoadProvenModuleAgain
// times a LoadedModule alone once the file is proven: opening it, hashing
// it, finding it remembered, dlopen (counter `trials`: trial loads made,
// 0 when remembered).
// ProveModuleFile times the proof alone: its checks in this process
// (`trial:0`) and the whole proof with the trial load in a child process
// (`trial:1`), in wall-clock time (the parent mostly waits for the child),
// with the processor time the child took (counter `child_cpu_us`: its load,
// its calls, its session and what it asks, less bound to how busy the
// machine is). TrialUseOfTheModule times what the child asks once the module
// is loaded, in this process: a session (the registration), the defaults,
// every item described and its validity, each method started
// (refhost::loader::useAsTheHostsDo).
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "host/module/trial_load.h"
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

void LoadProvenModuleAgain(benchmark::State& state) {
    { const refhost::LoadedModule first(DDM_MODULE_PATH); }
    const unsigned trials = refhost::moduleTrialLoads();
    for (auto _ : state) {
        const refhost::LoadedModule module(DDM_MODULE_PATH);
        benchmark::DoNotOptimize(module.getInformation);
    }
    state.counters["trials"] = static_cast<double>(refhost::moduleTrialLoads() - trials);
}
BENCHMARK(LoadProvenModuleAgain)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The processor time the process's ended children took, in microseconds.
double childrenTime() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto micros = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + t.tv_usec; };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

void ProveModuleFile(benchmark::State& state) {
    const bool trial = state.range(0) != 0;
    const double childrenBefore = childrenTime();
    for (auto _ : state) {
        const auto refusal =
            trial ? refhost::moduleFileRefusal(DDM_MODULE_PATH) : refhost::moduleFormRefusal(DDM_MODULE_PATH);
        if (refusal) state.SkipWithError(refusal->c_str());
        benchmark::DoNotOptimize(refusal);
    }
    state.counters["child_cpu_us"] =
        benchmark::Counter(childrenTime() - childrenBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProveModuleFile)->ArgName("trial")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

void TrialUseOfTheModule(benchmark::State& state) {
    const refhost::LoadedModule module(DDM_MODULE_PATH);
    for (auto _ : state) refhost::loader::useAsTheHostsDo(module);
}
BENCHMARK(TrialUseOfTheModule)->Unit(benchmark::kMicrosecond);

}  // namespace
