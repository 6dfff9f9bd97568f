// What the rows cost: the fill of an item through its rows beside the same
// library calls written out by hand, the least work its attributes need. Each
// benchmark times the two alternately (blocks of fills, so that drift of the
// machine touches both alike), in the thread's CPU time (bench/cpu_time.h),
// and reports `ratio`, rows over hand: the interpretation's overhead, to be
// kept under 1.15. Both hand the library the same kind of text (the module's
// constants, CStrPP::Constant), and both are compiled alike: this file with
// the module's flags, its hardening too (bench/CMakeLists.txt); what the
// hardening costs the rows: docs/performance.md. The variable benchmarks also
// report `row_bytes`, the size of one variable row.
//
//   plain variable          phys_st_rev: texts, class, unsigned type, default, read only
//   selections and rules    func1_AI_out_value: a display format chosen by a
//                           condition between two selections, write under the
//                           manual mode, a post-read list
//   command                 read_phys_blk: block addressing and twelve data items
//   guarded menu            a menu of the upload list's shape: action lists,
//                           fixed entries, then entries guarded by display-line
//                           and low-flow conditions
#include <iterator>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "cpu_time.h"
#include "engine/attribute_calculation.h"
#include "engine/resets.h"
#include "items/analog_input/conditions.h"
#include "items/analog_input/tables.h"
#include "items/analog_input/texts.h"
#include "items/common/bind_rows.h"
#include "items/common/list_builder.h"
#include "items/common/variable_builder.h"
#include "items/display_access/conditions.h"
#include "items/process_service/conditions.h"
#include "items/profile/texts.h"
#include "module/assembly.h"
#include "relations/command_table.h"

namespace {

using namespace ddm;
using namespace ddm::item;

// A host that answers every query at once: what the module spends, not what a
// host keeps. Every variable reads 61457 (line 1 on the volume flow, the
// low-flow cut-off on a quantity).
class QuickHost final : public bench::SilentHost {
public:
    CDDCollection* getCollection(Context, const CDDDefinition* d) override { return new CDDCollection(*d); }
    CDDObject* getCollectionMember(Context, CDDCollection*, CStrPP) override { return nullptr; }
    CDDCommonVariant* getVariableValue(Context, const CDDDefinition*) override { return new CDDCommonVariant(61457); }
};

struct Module {
    Module() {
        calc.attachHost(&host);
        calc.registerItems();
    }
    QuickHost host;
    AttributeCalculation calc{deviceAssembly()};
};

using Fill = CDDObject* (*)(Call& call, CDDObject* object);

// Times the fill through the rows (the attribute function the module binds to
// the item, unless given) and by hand alternately, on fresh objects of the
// item's kind.
void compare(benchmark::State& state, DDLong id, Fill hand, Fill rows = nullptr) {
    Module m;
    if (!rows) rows = m.calc.attributeFunction(id);
    // Blocks long enough that reading the thread's CPU clock (a system
    // call: 2.5 us on a virtual machine) is about 2 % of the shortest.
    constexpr int kBlock = 2048;
    const auto run = [&](Fill fill) {
        const double start = bench::cpuSeconds();
        for (int i = 0; i < kBlock; ++i) {
            std::unique_ptr<CDDObject> object(newObjectOfKind(m.calc.definition(id)));
            Call call(m.calc.services(), 0, id);
            benchmark::DoNotOptimize(fill(call, object.get()));
        }
        return bench::cpuSeconds() - start;
    };
    double rowsTime = 0.0, handTime = 0.0;
    for (auto _ : state) {
        const double r = run(rows);
        const double h = run(hand);
        rowsTime += r;
        handTime += h;
        state.SetIterationTime(r + h);
    }
    state.counters["rows_ns"] = benchmark::Counter(rowsTime * 1e9 / (double(state.iterations()) * kBlock));
    state.counters["hand_ns"] = benchmark::Counter(handTime * 1e9 / (double(state.iterations()) * kBlock));
    state.counters["ratio"] = rowsTime / handTime;
}

void putText(CDDTexts& object, void (CDDTexts::*put)(const CStrPP&), const char* text) {
    (object.*put)(CStrPP());
    (object.*put)(CStrPP::Constant(text));
}

// The size of one variable row, as a counter of the variable benchmarks.
void countRowBytes(benchmark::State& state) {
    state.counters["row_bytes"] = benchmark::Counter(double(sizeof(items::VariableRow)));
}

// --- plain variable

CDDObject* plainByHand(Call& call, CDDObject* object) {
    CDDVariable& v = objectAs<CDDVariable>(call, object);
    putText(v, &CDDTexts::putLabel, items::profile::texts::kStaticRevisionLabel);
    putText(v, &CDDTexts::putHelp, items::profile::texts::kStaticRevisionHelp);
    resetVariableClasses(*v.getClass());
    v.getClass()->putClassInfo(14, true);
    v.setTypeInfo(new CDDType(DD_TYPE_UNSIGNED));
    v.getTypeInfo()->putSize(2);
    v.getTypeInfo()->putScalingFactor(1.0);
    v.getTypeInfo()->putDisplayFormat(CStrPP::Constant("%u"));
    v.getTypeInfo()->putEditFormat(CStrPP::Constant("%u"));
    v.getTypeInfo()->putMaxRangeNo(-1);
    v.getTypeInfo()->putDefaultValue(CDDCommonVariant(0));
    resetVariableHandling(v);
    v.putHandling(DD_HANDLING_READ, true);
    v.putAttributesAvailable(true);
    return object;
}

void PlainVariableRowsOverHand(benchmark::State& state) {
    compare(state, phys_st_rev, &plainByHand);
    countRowBytes(state);
}
BENCHMARK(PlainVariableRowsOverHand)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- a variable with selections and rules

const char* selected(Call& call, const items::TextSelection& selection) {
    const CDDCommonVariant& value = call.value(selection.selector.variable);
    for (const auto& choice : selection.choices) {
        if (value == CDDCommonVariant(choice.when)) return choice.then;
    }
    return selection.otherwise;
}

CDDObject* outputValueByHand(Call& call, CDDObject* object) {
    using namespace items::analog_input;
    CDDVariable& v = objectAs<CDDVariable>(call, object);
    putText(v, &CDDTexts::putLabel, items::profile::texts::kOutputValueLabel);
    putText(v, &CDDTexts::putHelp, texts::kOutputValueHelp);
    resetVariableClasses(*v.getClass());
    v.getClass()->putClassInfo(9, true);
    v.getClass()->putClassInfo(15, true);
    v.setTypeInfo(new CDDType(DD_TYPE_FLOAT));
    v.getTypeInfo()->putScalingFactor(1.0);
    v.getTypeInfo()->putDisplayFormat(CStrPP::Constant("%G"));
    v.getTypeInfo()->putEditFormat(CStrPP::Constant("%G"));
    v.getTypeInfo()->putMaxRangeNo(-1);
    v.getTypeInfo()->putDefaultValue(CDDCommonVariant(0.0));
    const bool large = call.value(func1_AI_out_value) > CDDCommonVariant(kLargeOutputValue) ||
                       call.value(func1_AI_out_value) < CDDCommonVariant(-kLargeOutputValue);
    v.getTypeInfo()->putDisplayFormat(
        CStrPP::Constant(selected(call, large ? kOutputValueLargeFormat : kOutputValueFormat)));
    resetVariableHandling(v);
    if (call.value(func1_AI_target_mode) == CDDCommonVariant(items::kModeMan)) v.putHandling(DD_HANDLING_WRITE, true);
    v.putHandling(DD_HANDLING_READ, true);
    auto list = std::make_unique<CDDDefinitionList>();
    list->Add(call.definition(func1_AI_out_value_RereadUnits), -1, -1);
    v.setPostReadActions(list.release());
    v.putAttributesAvailable(true);
    return object;
}

void SelectionsAndRulesRowsOverHand(benchmark::State& state) {
    compare(state, func1_AI_out_value, &outputValueByHand);
    countRowBytes(state);
}
BENCHMARK(SelectionsAndRulesRowsOverHand)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- a command

CDDObject* commandByHand(Call& call, CDDObject* object) {
    static constexpr DDLong kReply[] = {phys_blk_reserve,        phys_blk_object,       phys_blk_parent_class,
                                        phys_blk_class,          phys_blk_dd_reference, phys_blk_dd_rev,
                                        phys_blk_profile,        phys_blk_profile_rev,  phys_blk_execution_time,
                                        phys_blk_num_parameters, phys_blk_index_view_1, phys_blk_num_view_lists};
    CDDCommand& command = objectAs<CDDCommand>(call, object);
    command.setBlock(call.blockObjectToKeep(physical_block).release());
    command.setIndex(new CDDIndex(0));
    command.putOperation(DD_OPERATION_READ);
    command.setTransactionSet(new CDDTransactionSet());
    const auto transaction = std::make_unique<CDDTransaction>(0);
    transaction->setRequest(new CDDDataItemList());
    transaction->setReply(new CDDDataItemList());
    transaction->getReply()->reserve(std::size(kReply));
    for (DDLong variable : kReply) {
        const auto item = std::make_unique<CDDDataItem>();
        item->putKind(DD_DATA_ITEM_REFERENCE);
        item->getReference()->putDefinition(call.definition(variable));
        item->putMask(0);
        transaction->getReply()->Add(*item, -1, -1);
    }
    command.getTransactionSet()->Insert(*transaction);
    command.putAttributesAvailable(true);
    return object;
}

void CommandRowsOverHand(benchmark::State& state) { compare(state, read_phys_blk, &commandByHand); }
BENCHMARK(CommandRowsOverHand)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- a menu with guarded blocks, in the shape of the upload list

namespace lines {
using namespace ddm::items;
constexpr char kUploadLabel[] = "Upload variables";
// clang-format off
constexpr Line kGuardedMenu[] = {
    menu(upload_variables).access(1).label(kUploadLabel),
        preWriteAction(uploadVariablesPreWriteActions),
        preWriteAction(meth_write_limits),
        postWriteAction(uploadVariablesPostWriteActions),
        entry(trans1_nominal_size),
        entry(SYSUNITSTDVOLFLOW),
        entry(HMIASSIGNLINE),
        entry(HMIASSIGNLINE2),
        entry(PROCPARAASSIGNLOWFLOW),
        entry(phys_tag_desc),
        when(display_access::kEitherLineShowsFlowOrTotalizer),
            entry(HMIFORMAT),
        endWhen(),
        when(display_access::kLine1ShowsPercent),
            entry(HMIHUNDREDPERCENTVAL),
        endWhen(),
        when(process_service::kLowFlowCutOffAssigned),
            entry(PROCPARALOWFLOWCUTHYST),
            entry(trans1_low_flow_cutoff_vh),
        endWhen(),
        when(display_access::kLine2ShowsPercentOrBarGraph),
            entry(HMIHUNDREDPERCENTVALMULTMAIN),
        endWhen(),
};
// clang-format on
}  // namespace lines

CDDObject* menuThroughRows(Call& call, CDDObject* object) {
    return items::rowAttributes<lines::kGuardedMenu>(call, object);
}

bool equalsAny(Call& call, DDLong variable, std::initializer_list<int> constants) {
    for (int c : constants) {
        if (call.value(variable) == CDDCommonVariant(c)) return true;
    }
    return false;
}

void addEntry(CDDMenu& menu, const CDDDefinition& definition) {
    menu.getMenuItems()->Add(CDDMenuItem(definition), -1, -1);
}

CDDObject* menuByHand(Call& call, CDDObject* object) {
    CDDMenu& menu = objectAs<CDDMenu>(call, object);
    menu.putAccess(1);
    putText(menu, &CDDTexts::putLabel, lines::kUploadLabel);
    auto pre = std::make_unique<CDDDefinitionList>();
    pre->Add(call.definition(uploadVariablesPreWriteActions), -1, -1);
    pre->Add(call.definition(meth_write_limits), -1, -1);
    menu.setPreWriteActions(pre.release());
    auto post = std::make_unique<CDDDefinitionList>();
    post->Add(call.definition(uploadVariablesPostWriteActions), -1, -1);
    menu.setPostWriteActions(post.release());
    menu.setMenuItems(new CDDMenuItemList());
    menu.getMenuItems()->reserve(11);  // every entry line, as the rows reserve
    for (DDLong id : {trans1_nominal_size, SYSUNITSTDVOLFLOW, HMIASSIGNLINE, HMIASSIGNLINE2, PROCPARAASSIGNLOWFLOW,
                      phys_tag_desc}) {
        addEntry(menu, call.definition(id));
    }
    const std::initializer_list<int> flows = {61456, 61457, 61458, 61470, 61497};
    if (equalsAny(call, HMIASSIGNLINE, flows) || equalsAny(call, HMIASSIGNLINE2, flows)) {
        addEntry(menu, call.definition(HMIFORMAT));
    }
    if (equalsAny(call, HMIASSIGNLINE, {61959, 61958, 61984})) addEntry(menu, call.definition(HMIHUNDREDPERCENTVAL));
    if (call.value(PROCPARAASSIGNLOWFLOW) != CDDCommonVariant(61440)) {
        addEntry(menu, call.definition(PROCPARALOWFLOWCUTHYST));
        addEntry(menu, call.definition(trans1_low_flow_cutoff_vh));
    }
    if (equalsAny(call, HMIASSIGNLINE2, {61959, 61958, 61984, 61964, 61963, 61983})) {
        addEntry(menu, call.definition(HMIHUNDREDPERCENTVALMULTMAIN));
    }
    menu.putAttributesAvailable(true);
    return object;
}

void GuardedMenuRowsOverHand(benchmark::State& state) {
    compare(state, upload_variables, &menuByHand, &menuThroughRows);
}
BENCHMARK(GuardedMenuRowsOverHand)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
