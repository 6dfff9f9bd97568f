// The fills bindRows makes for a table of variable rows, one per row with the
// row a constant, against the fill of the same row at run time
// (fillVariable): the same object and the same reads, for rows that take
// every step and every way a source chooses, in states on both sides of
// their rules.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/json/item_json.h"
#include "host/json/json.h"
#include "items/common/variable_builder.h"
#include "support/engine_fixture.h"

namespace ddm::items {
namespace {
// A namespace of its own: the folder's tests are compiled in one batch.
namespace bound {

using namespace item;

constexpr Enumerator kColours[] = {{1, "Red  |de|Rot"}, {2, "Green", "a help"}, {4, "Blue"}};
constexpr DDLong kNotGreen[] = {2};
constexpr Choice<const char*> kUnitTexts[] = {{1, "m"}, {61457, "s"}};
constexpr TextSelection kUnitByLine{HMIASSIGNLINE, kUnitTexts, "?"};
constexpr Choice<TextSource> kUnitSources[] = {{1, "fixed"}, {2, kUnitByLine}};
constexpr TextLevels kUnitInTwoLevels{PROCPARAASSIGNLOWFLOW, kUnitSources};
constexpr Choice<Value> kDefaults[] = {{1, intValue(7)}, {2, textValue("two")}};
constexpr ValueSelection kDefaultByLine{HMIASSIGNLINE, kDefaults, doubleValue(0.5)};
constexpr Choice<EnumTable> kTables[] = {{1, kColours}};
constexpr EnumSelection kTableByLine{HMIASSIGNLINE, kTables};
constexpr Condition kManual = equals(func1_AI_target_mode, 16);
constexpr auto kFormatByMode = chosen(kManual, kUnitByLine, "%f");
constexpr auto kTextInManual = chosen(kManual, "manual", nullptr);
constexpr auto kInitialByMode = chosen(kManual, intValue(1), doubleValue(2.0));
constexpr auto kColoursInManual = onlyWhen(kManual, kColours);

void putHookUnit(Call&, CDDVariable& v) { v.putConstantUnit(CStrPP("by hook")); }

// clang-format off
constexpr VariableRow kRows[] = {
    variable(phys_st_rev).label("Revision").help("A help").classes(14).unsignedInt(2).defaultInt(0).readOnly(),
    variable(func1_AI_target_mode).label(kOnlyEmpty).classes(9, 15, 2).floating().defaultValue(kDefaultByLine)
        .range(doubleValue(0.1), intValue(9)).reformat(kFormatByMode, true)
        .unit(kUnitInTwoLevels).writeUnder(kManual).postRead(func1_AI_out_value_RereadUnits)
        .postEdit(method_set_status_limit_1, func1_AI_out_value_RereadUnits),
    variable(HMIASSIGNLINE).classes(14).bitEnumerated(2, 3).enumerators(EnumTable(kColours).except(kNotGreen))
        .enumerator(8, kTextInManual).enumerators(kTableByLine).defaultText("t")
        .initialValue(kInitialByMode).hook(&putHookUnit).order(kParameterSteps),
    variable(HMIFORMAT).integer(1).enumerated(1, 2).enumerators(kColoursInManual).readWrite()
        .preEdit(method_set_status_limit_1).postEdit(method_set_status_limit_1, kManual)
        .postWrite(func1_AI_out_value_RereadUnits).order(kActionsBeforeHandlingSteps),
};
// clang-format on
constexpr AttributeFunction kBound[] = {&boundRowAttributes<kRows, 0>, &boundRowAttributes<kRows, 1>,
                                        &boundRowAttributes<kRows, 2>, &boundRowAttributes<kRows, 3>};
static_assert(std::size(kBound) == std::size(kRows), "a fill per row");

class BoundVariableRows : public ddm::test::EngineTest {
protected:
    struct Filled {
        std::string object;
        std::vector<std::string> reads;
    };
    template <class Fill>
    Filled fill(DDLong id, Fill f) {
        auto v = std::make_unique<CDDVariable>(calc.definition(id));
        host.clearCalls();
        Call call(calc.services(), kContext, id);
        EXPECT_EQ(f(call, v.get()), v.get());
        return {ddm::host::itemJson(*v, ddm::host::Language::AsGiven).dump(), host.reads()};
    }
};

TEST_F(BoundVariableRows, FillAsTheRowsDoWhenFilledAtRunTime) {
    struct State {
        int mode, line, lowFlow;
    };
    const State states[] = {{16, 1, 1}, {16, 61457, 2}, {8, 2, 2}, {8, 9, 3}, {128, 1, 2}};
    for (const State& s : states) {
        set("func1_AI_target_mode", s.mode);
        set("HMIASSIGNLINE", s.line);
        set("PROCPARAASSIGNLOWFLOW", s.lowFlow);
        for (std::size_t at = 0; at < std::size(kRows); ++at) {
            const Filled bound = fill(kRows[at].id, kBound[at]);
            const Filled byRow = fill(
                kRows[at].id, [&](Call& call, CDDObject* object) { return fillVariable(call, object, kRows[at]); });
            EXPECT_EQ(bound.object, byRow.object) << "row " << at << ", mode " << s.mode << ", line " << s.line;
            EXPECT_EQ(bound.reads, byRow.reads) << "row " << at << ", mode " << s.mode << ", line " << s.line;
        }
    }
}

// bindRows binds each row's id to the row's own fill.
TEST_F(BoundVariableRows, BindsEachIdToItsRowsFill) {
    AttributeTable table;
    bindRows<kRows>(table);
    for (std::size_t at = 0; at < std::size(kRows); ++at) {
        EXPECT_EQ(table[std::size_t(kRows[at].id)], kBound[at]) << at;
    }
}

}  // namespace bound
}  // namespace
}  // namespace ddm::items
