// Loading the module as a host does: from dlopen of the module file to the end
// of the first registration of its items, with the page faults the process
// takes on the way (counter `page_faults`, minor and major). Each iteration
// loads the file afresh and unloads it afterwards, outside the time.
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "host/module_loader.h"
#include "platform/host/host_interfaces.h"

namespace {

// Takes the registration and answers nothing else.
class RegisteringHost final : public CalculationHost, public ItemRegistry {
public:
    MethodBuiltins* getMethodBuiltins(Context) override { return nullptr; }
    ItemRegistry* getRegistry() override { return this; }
    ErrorNotice* reportError(const CStrPP&) override { return nullptr; }
    int addObject(CDDObject*) override { return 0; }
    int setRequestRelation(const CDDTransactionRef&, const CDDDefinitionSet&) override { return 0; }
    int setReplyRelation(const CDDTransactionRef&, const CDDDefinitionSet&) override { return 0; }
    int setVariableRelation(const CDDDefinition&, const CDDDefinitionSet&) override { return 0; }
    CDDBlock* getBlockObject(Context, const CDDDefinition* d) override { return new CDDBlock(*d); }
    CDDCollection* getCollection(Context, const CDDDefinition* d) override { return new CDDCollection(*d); }
    CDDObject* getCollectionMember(Context, CDDCollection*, CStrPP) override { return nullptr; }
    CDDCommonVariant* getVariableValue(Context, const CDDDefinition*) override { return new CDDCommonVariant(0); }
};

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void LoadModuleToFirstRegistration(benchmark::State& state) {
    RegisteringHost host;
    long faults = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long faultsBefore = pageFaults();
        auto module = std::make_unique<refhost::LoadedModule>(DDM_MODULE_PATH);
        std::unique_ptr<AttributeCalculationInterface> calc(module->getAttributeCalculation());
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

}  // namespace
