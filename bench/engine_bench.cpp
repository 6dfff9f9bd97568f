// Registration of the whole catalogue with its relations, a validity pass over
// every variable, menu and method, and item fills, against the reference host.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "engine/attribute_calculation.h"
#include "host/reference_host.h"
#include "module/assembly.h"

namespace {

// A host that only counts: what the module spends, not what a host keeps.
class CountingHost final : public CalculationHost, public ItemRegistry {
public:
    MethodBuiltins* getMethodBuiltins(Context) override { return nullptr; }
    ItemRegistry* getRegistry() override { return this; }
    ErrorNotice* reportError(const CStrPP&) override { return nullptr; }
    int addObject(CDDObject*) override { return ++calls; }
    int setRequestRelation(const CDDTransactionRef&, const CDDDefinitionSet&) override { return ++calls; }
    int setReplyRelation(const CDDTransactionRef&, const CDDDefinitionSet&) override { return ++calls; }
    int setVariableRelation(const CDDDefinition&, const CDDDefinitionSet&) override { return ++calls; }
    CDDBlock* getBlockObject(Context, const CDDDefinition* d) override { return new CDDBlock(*d); }
    CDDCollection* getCollection(Context, const CDDDefinition* d) override { return new CDDCollection(*d); }
    CDDObject* getCollectionMember(Context, CDDCollection*, CStrPP) override { return nullptr; }
    CDDCommonVariant* getVariableValue(Context, const CDDDefinition*) override { return new CDDCommonVariant(61956); }
    int calls = 0;
};

// Counter: the heap allocations of a registration (the module's alone: the
// host keeps nothing).
void RegisterCatalogueAndRelations(benchmark::State& state) {
    CountingHost host;
    std::size_t allocations = 0;
    for (auto _ : state) {
        ddm::AttributeCalculation calc{ddm::deviceAssembly()};
        calc.attachHost(&host);
        const auto before = bench::allocationsSoFar();
        calc.registerItems();
        allocations += bench::allocationsSoFar().allocations - before.allocations;
        benchmark::DoNotOptimize(host.calls);
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RegisterCatalogueAndRelations)->Unit(benchmark::kMicrosecond);

void ValidityOfEveryRuleId(benchmark::State& state) {
    CountingHost host;
    ddm::AttributeCalculation calc{ddm::deviceAssembly()};
    calc.attachHost(&host);
    calc.registerItems();
    std::vector<std::unique_ptr<CDDObject>> objects;
    for (DDLong id = ddm::kFirstItemId; id <= ddm::kLastItemId; ++id) {
        const auto kind = ddm::catalogueEntry(id).kind;
        if (kind == DD_OBJECT_VARIABLE || kind == DD_OBJECT_MENU || kind == DD_OBJECT_METHOD) {
            objects.emplace_back(newObjectOfKind(calc.definition(id)));
        }
    }
    for (auto _ : state) {
        int valid = 0;
        for (const auto& o : objects) {
            switch (o->getcDefinition()->getKind()) {
                case DD_OBJECT_MENU: valid += calc.calculateMenuValidity(0, o.get()); break;
                case DD_OBJECT_METHOD: valid += calc.calculateMethodValidity(0, o.get()); break;
                default: valid += calc.calculateVariableValidity(0, o.get()); break;
            }
        }
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * objects.size()));
}
BENCHMARK(ValidityOfEveryRuleId)->Unit(benchmark::kMicrosecond);

// One variable with a few enumerators: dispatch and fill.
void FillWriteLocking(benchmark::State& state) {
    CountingHost host;
    ddm::AttributeCalculation calc{ddm::deviceAssembly()};
    calc.attachHost(&host);
    calc.registerItems();
    CDDVariable v(calc.definition(ddm::item::phys_write_locking));
    for (auto _ : state) benchmark::DoNotOptimize(calc.calculateVariableAttributes(0, &v));
}
BENCHMARK(FillWriteLocking);

}  // namespace

namespace {

// One fill of every built item, each on a fresh object of its kind: the full
// pass. Counters: the heap allocations and their bytes per pass (host and
// module together, the objects included).
void FillEveryBuiltItem(benchmark::State& state) {
    refhost::ReferenceHost host;
    ddm::AttributeCalculation calc{ddm::deviceAssembly()};
    host.serve(&calc);
    calc.attachHost(&host);
    calc.registerItems();
    std::vector<DDLong> ids;
    for (DDLong id = ddm::kFirstItemId; id <= ddm::kLastItemId; ++id) {
        if (calc.attributeFunction(id)) ids.push_back(id);
    }
    const auto before = bench::allocationsSoFar();
    for (auto _ : state) {
        for (DDLong id : ids) {
            std::unique_ptr<CDDObject> object(newObjectOfKind(calc.definition(id)));
            refhost::calculateByKind(calc, 0, object.get());
            benchmark::DoNotOptimize(object.get());
        }
        host.clearCalls();
    }
    const auto after = bench::allocationsSoFar();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * ids.size()));
    const auto perPass = [&](std::size_t n) {
        return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
    };
    state.counters["allocations"] = perPass(after.allocations - before.allocations);
    state.counters["bytes"] = perPass(after.bytes - before.bytes);
}
BENCHMARK(FillEveryBuiltItem)->Unit(benchmark::kMicrosecond);

// The largest single item: the output unit with its 616 enumerators.
void FillOutputUnit(benchmark::State& state) {
    CountingHost host;
    ddm::AttributeCalculation calc{ddm::deviceAssembly()};
    calc.attachHost(&host);
    calc.registerItems();
    for (auto _ : state) {
        CDDVariable v(calc.definition(ddm::item::func1_AI_out_unit));
        calc.calculateVariableAttributes(0, &v);
        benchmark::DoNotOptimize(v.getTypeInfo());
    }
}
BENCHMARK(FillOutputUnit)->Unit(benchmark::kMicrosecond);

}  // namespace
