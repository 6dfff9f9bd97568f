// The device's methods run through executeMethod against the reference host's
// recording builtins: the run frame, the bodies and the host's recording.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/attribute_calculation.h"
#include "host/reference_host.h"
#include "methods/method_table.h"
#include "module/assembly.h"

namespace {

// A host holding the device state of a normal upload: local limits in order,
// service access saved.
class MethodBench {
public:
    MethodBench() {
        host_.serve(&calc_);
        calc_.attachHost(&host_);
        calc_.registerItems();
        const std::pair<const char*, double> values[] = {
            {"func1_AI_lo_lo_lim_local", 0}, {"func1_AI_lo_lim_local", 1},     {"func1_AI_hi_lim_local", 2},
            {"func1_AI_hi_hi_lim_local", 3}, {"func1_AI_hi_hi_lim", 100},      {"func1_AI_alarm_hys", 1},
            {"HMISTATELOCKING", 61956},      {"HMISTATELOCKING_BACKUP", 61956}};
        for (const auto& [name, value] : values) host_.setValue(name, CDDCommonVariant(value));
        for (const ddm::methods::MethodEntry* e = ddm::methods::methodTableBegin(); e != ddm::methods::methodTableEnd();
             ++e) {
            methods_.emplace_back(newObjectOfKind(calc_.definition(e->method)));
        }
    }

    int run(CDDObject& method) {
        host_.clearCalls();
        return calc_.executeMethod(0, &method, 0, false);
    }

    const std::vector<std::unique_ptr<CDDObject>>& methods() const { return methods_; }

private:
    refhost::ReferenceHost host_;
    ddm::AttributeCalculation calc_{ddm::deviceAssembly()};
    std::vector<std::unique_ptr<CDDObject>> methods_;
};

void RunEveryMethodOnce(benchmark::State& state) {
    MethodBench bench;
    for (auto _ : state) {
        int results = 0;
        for (const auto& method : bench.methods()) results += bench.run(*method);
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * bench.methods().size()));
}
BENCHMARK(RunEveryMethodOnce)->Unit(benchmark::kMicrosecond);

// One method per benchmark, by its place in the method table.
void RunOneMethod(benchmark::State& state) {
    MethodBench bench;
    CDDObject& method = *bench.methods()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(method.getcDefinition()->name().str());
    for (auto _ : state) benchmark::DoNotOptimize(bench.run(method));
}
BENCHMARK(RunOneMethod)->DenseRange(0, static_cast<int>(ddm::methods::kMethodCount) - 1);

}  // namespace
