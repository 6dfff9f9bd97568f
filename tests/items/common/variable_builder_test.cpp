// The variable builder, step by step, on rows written for the test.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/common/access_rules.h"
#include "items/common/variable_builder.h"
#include "support/engine_fixture.h"
#include "support/variable_case.h"

namespace ddm::items {
namespace {

using ddm::test::values;

using namespace item;

// clang-format off
constexpr Enumerator kColours[] = {
    {1, "Red  |de|Rot"},
    {2, "Green", "a help"},
    {4, "Blue  |de|Blau"},
};
// clang-format on
constexpr DDLong kNotGreen[] = {2};

// Shared by the tests below: fill runs one row on a variable and hands the variable back, so a
// test can inspect it or fill it a second time. The host's record is cleared just before the fill,
// after the definition is fetched, so the calls and reads a test looks at are those of its latest
// fill.
class VariableBuilder : public ddm::test::EngineTest {
protected:
    // Fills a fresh variable (or the one given) by the row and returns it.
    std::unique_ptr<CDDVariable> fill(const VariableRow& row, std::unique_ptr<CDDVariable> v = nullptr) {
        // A variable passed in keeps whatever the test put on it, which is how the tests on class
        // codes, handling and refilling set up their starting state.
        if (!v) v = std::make_unique<CDDVariable>(calc.definition(row.id));
        host.clearCalls();
        Call call(calc.services(), kContext, row.id);
        EXPECT_EQ(fillVariable(call, v.get(), row), v.get());
        return v;
    }
};

// A null text puts nothing, while kOnlyEmpty and "" both put a text that is present and empty. The
// cases therefore check presence apart from content.
TEST_F(VariableBuilder, PutsTextsInTheirThreeForms) {
    struct Case {
        const char* label;
        const char* help;
        bool hasLabel, hasHelp;
        std::string expectedLabel, expectedHelp;
    };
    // clang-format off
    const Case cases[] = {
        {kOnlyEmpty, nullptr, true, false, "", ""},
        {"Label", "Help", true, true, "Label", "Help"},
        {nullptr, kOnlyEmpty, false, true, "", ""},
        {"", "", true, true, "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto v = fill(variable(HMIFORMAT).label(c.label).help(c.help).string(4));
        // Presence is asserted before the texts are dereferenced further down.
        ASSERT_EQ(bool(v->label()), c.hasLabel);
        ASSERT_EQ(bool(v->help()), c.hasHelp);
        if (c.hasLabel) {
            EXPECT_EQ(v->label()->str(), c.expectedLabel);
        }
        if (c.hasHelp) {
            EXPECT_EQ(v->help()->str(), c.expectedHelp);
        }
        EXPECT_TRUE(v->getAttributesAvailable());
    }
}

TEST_F(VariableBuilder, ClearsTheClassCodesBeforeSettingTheRows) {
    auto v = std::make_unique<CDDVariable>(calc.definition(HMIFORMAT));
    // Of these, 12 and 15 must disappear, 2 is cleared and set again by the row, and 3 survives
    // because the clearing does not touch it. With the row's 9 the mask is 512 + 4 + 8 = 524.
    for (int code : {2, 12, 15, 3}) v->getClass()->putClassInfo(code, true);
    v = fill(variable(HMIFORMAT).classes(9, 2).string(4), std::move(v));
    EXPECT_EQ(v->classes().mask(), (1u << 9) | (1u << 2) | (1u << 3));  // 3 is not one of the ten codes
}

TEST_F(VariableBuilder, TypePresetsPutTheirSettings) {
    struct Case {
        VariableRow row;
        int code;
        DDLong size;  // -1: none
        bool scaling;
        const char* display;
        const char* edit;
        // The value is the index of the last range: -1 for a numeric type that has no range yet, 0
        // once one range is put. The types without number formats put nothing, shown here as -2.
        DDLong maxRangeNo;  // -2: none
    };
    // clang-format off
    const Case cases[] = {
        {variable(HMIFORMAT).unsignedInt(2), 3, 2, true, "%u", "%u", -1},
        {variable(HMIFORMAT).integer(1), 2, 1, true, "%d", "%d", -1},
        {variable(HMIFORMAT).floating(), 0, -1, true, "%G", "%G", -1},
        {variable(HMIFORMAT).enumerated(2, 0), 4, 2, false, nullptr, nullptr, -2},
        {variable(HMIFORMAT).bitEnumerated(4, 0), 5, 4, false, nullptr, nullptr, -2},
        {variable(HMIFORMAT).string(32), 7, 32, false, nullptr, nullptr, -2},
        {variable(HMIFORMAT).timeStamp(), 18, -1, false, nullptr, nullptr, -2},
        {variable(HMIFORMAT).floating().range(doubleValue(0.0), intValue(300)), 0, -1, true, "%G", "%G", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto v = fill(c.row);
        const CDDType* t = v->getTypeInfo();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getType(), c.code);
        EXPECT_EQ(t->size().value_or(-1), c.size) << c.code;
        EXPECT_EQ(bool(t->scalingFactor()), c.scaling) << c.code;
        if (c.scaling) {
            EXPECT_EQ(*t->scalingFactor(), 1.0);
        }
        // A dash stands for an absent format on both sides, so a missing format and an empty one
        // do not compare equal.
        EXPECT_EQ(t->displayFormat() ? t->displayFormat()->str() : "-", c.display ? c.display : "-") << c.code;
        EXPECT_EQ(t->editFormat() ? t->editFormat()->str() : "-", c.edit ? c.edit : "-") << c.code;
        EXPECT_EQ(t->maxRangeNo().value_or(-2), c.maxRangeNo) << c.code;
        EXPECT_FALSE(t->defaultValue());
    }
}

// A value goes onto the type in the kind the row wrote it in, without conversion to the variable's
// own type: defaultInt(50) on a floating variable stays an Int.
TEST_F(VariableBuilder, ValuesKeepTheirKind) {
    struct Case {
        VariableRow row;
        CDDCommonVariant::Kind kind;
    };
    // clang-format off
    const Case cases[] = {
        {variable(HMIFORMAT).floating().defaultInt(50), CDDCommonVariant::Int},
        {variable(HMIFORMAT).floating().defaultDouble(1.0), CDDCommonVariant::Double},
        {variable(HMIFORMAT).string(16).defaultText("V1.00.00"), CDDCommonVariant::Text},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(fill(c.row)->getTypeInfo()->defaultValue()->kind(), c.kind);

    const auto v =
        fill(variable(HMIFORMAT).floating().range(doubleValue(0.0), intValue(300)).initialValue(intValue(7)));
    const CDDType& t = *v->getTypeInfo();
    // Each bound keeps its own kind as well, so a range may run from the Double 0.0 to the Int
    // 300.
    EXPECT_EQ(t.minValues().at(0).kind(), CDDCommonVariant::Double);
    EXPECT_EQ(t.maxValues().at(0).kind(), CDDCommonVariant::Int);
    EXPECT_EQ(t.maxValues().at(0).toInt(), 300);
    EXPECT_EQ(t.initialValue()->toInt(), 7);
    // kNoValue leaves its side out altogether: the list of minimum values stays empty instead of
    // gaining a zero.
    const auto oneBound = fill(variable(HMIFORMAT).floating().range(kNoValue, doubleValue(5.0)));
    EXPECT_TRUE(oneBound->getTypeInfo()->minValues().empty());
    EXPECT_EQ(oneBound->getTypeInfo()->maxValues().size(), 1u);
}

TEST_F(VariableBuilder, OffersEnumeratorsAndBitEnumeratorsFromTables) {
    const auto e = fill(variable(HMIFORMAT).enumerated(1, 4).defaultInt(2).enumerators(kColours));
    // The reference points into the variable held by e, so e has to stay alive as long as t is
    // used.
    const CDDType& t = *e->getTypeInfo();
    // The second argument of enumerated() is put as given and not derived from the table: 4 here,
    // with three rows.
    EXPECT_EQ(*t.maxEnumIndex(), 4);
    EXPECT_FALSE(t.maxBitEnumIndex());
    ASSERT_EQ(t.enumerators().size(), 3u);
    EXPECT_EQ(values(t), (std::vector<DDLong>{1, 2, 4}));
    // Enumerator values are put as Long, whereas the default further down stays the Int that the
    // row gave.
    EXPECT_EQ(t.enumerators().items()[0].getValue().kind(), CDDCommonVariant::Long);
    EXPECT_EQ(t.enumerators().items()[0].getDescription().str(), "Red  |de|Rot");
    EXPECT_EQ(t.enumerators().items()[1].getHelp().str(), "a help");
    EXPECT_EQ(t.enumerators().items()[2].getHelp().str(), "");
    EXPECT_EQ(t.defaultValue()->kind(), CDDCommonVariant::Int);

    // except() drops rows by value, not by index, so the value 2 goes and {1, 4} remain. For a
    // bit-enumerated type they land in the bit enumerators and the ordinary list stays empty.
    const auto b = fill(variable(HMIFORMAT).bitEnumerated(1, 0).enumerators(EnumTable(kColours).except(kNotGreen)));
    const CDDType& bt = *b->getTypeInfo();
    EXPECT_EQ(*bt.maxBitEnumIndex(), 0);
    EXPECT_EQ(bt.enumerators().size(), 0u);
    EXPECT_EQ(values(bt), (std::vector<DDLong>{1, 4}));
    for (const auto& bit : bt.bitEnumerators().items()) EXPECT_TRUE(bit.getMethod().isEmpty());

    // slice() takes a first index and a count: (1, 2) starts at row 1 and yields the values 2 and
    // 4.
    const auto s = fill(variable(HMIFORMAT).enumerated(1, 0).enumerators(EnumTable(kColours).slice(1, 2)));
    EXPECT_EQ(values(*s->getTypeInfo()), (std::vector<DDLong>{2, 4}));
    EXPECT_TRUE(host.calls().empty());
}

constexpr Choice<EnumTable> kColourChoices[] = {{1, EnumTable(kColours).slice(0, 1)},
                                                {2, EnumTable(kColours).slice(1, 2)}};
// The last member answers for channels that have no choice of their own: channel 9 gets the slice
// (2, 1), which is the value 4.
constexpr EnumSelection kColoursByChannel{func2_TOT_channel_vh, kColourChoices, EnumTable(kColours).slice(2, 1)};
constexpr Choice<Value> kDefaults[] = {{1, intValue(1)}, {2, intValue(4)}};
// There is no fallback here, so at channel 9 no default is put at all.
constexpr ValueSelection kDefaultByChannel{func2_TOT_channel_vh, kDefaults};
constexpr Choice<const char*> kUnits[] = {{1, "m³/h"}, {2, "l/s"}};
// A unit selection without a fallback behaves differently from a default: at channel 9 the unit is
// put, as an empty text.
constexpr TextSelection kUnitByChannel{func2_TOT_channel_vh, kUnits};
constexpr Choice<const char*> kFormats[] = {{0, ".0e"}, {1, ".1e"}};
constexpr TextSelection kFormatByDecimals{func1_AI_out_decimal_point, kFormats, ".4e"};
// Where the rule fails this source adds no rows and leaves the rest of the list alone. Among the
// states tested below, 61956 is the one that satisfies it.
constexpr auto kColoursForService = onlyWhen(kServiceAccess, kColours);

TEST_F(VariableBuilder, ChoosesByRuleAndBySelectorReadOnceEach) {
    // The two enumerator sources add to one list in the order written, and repeats are kept.
    // Channel 1 in state 61956 gives 1, 2, 4 from the rule and another 1 from the selection.
    const VariableRow row = variable(func2_TOT_unit_tot)
                                .enumerated(2, 0)
                                .defaultValue(kDefaultByChannel)
                                .enumerators(kColoursForService)
                                .enumerators(kColoursByChannel)
                                .unit(kUnitByChannel);
    struct Case {
        int channel;
        int state;
        std::vector<DDLong> values;
        int defaultValue;  // 0: none
        const char* unit;
    };
    // clang-format off
    const Case cases[] = {
        {1, 61956, {1, 2, 4, 1}, 1, "m³/h"},
        {2, 61955, {2, 4}, 4, "l/s"},
        {9, 61954, {4}, 0, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("func2_TOT_channel_vh", c.channel);
        set("HMISTATELOCKING", c.state);
        const auto v = fill(row);
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(values(t), c.values) << c.channel;
        EXPECT_EQ(t.defaultValue() ? t.defaultValue()->toInt() : 0, c.defaultValue) << c.channel;
        EXPECT_EQ(v->constantUnit()->str(), c.unit) << c.channel;
        // Each source reads its own selector afresh, so the channel appears three times: for the
        // default, for the second enumerator source and for the unit. The state is read between
        // the first two.
        EXPECT_EQ(host.reads(), (std::vector<std::string>{"func2_TOT_channel_vh", "HMISTATELOCKING",
                                                          "func2_TOT_channel_vh", "func2_TOT_channel_vh"}));
    }
}

constexpr int kGoodCodes[] = {32, 48};
// The codes are tried in order with one read per comparison, stopping at the first match: 32 costs
// one read, while 48 and any value that matches neither cost two.
constexpr Condition kLineGood = equalsAny(HMIASSIGNLINE, kGoodCodes);
constexpr auto kColoursByLine = chosen(kLineGood, EnumTable(kColours).slice(0, 1), kColours);

TEST_F(VariableBuilder, ChoosesBetweenTwoListsByARule) {
    const VariableRow row = variable(HMIFORMAT).enumerated(1, 3).enumerators(kColoursByLine);
    for (const auto& [line, count, reads] :
         std::vector<std::tuple<int, std::size_t, std::size_t>>{{32, 1, 1}, {48, 1, 2}, {0, 3, 2}}) {
        set("HMIASSIGNLINE", line);
        // The fill happens inside this expectation, so the reads counted next belong to it.
        EXPECT_EQ(fill(row)->getTypeInfo()->enumerators().size(), count) << line;
        EXPECT_EQ(host.reads().size(), reads) << line;
    }
}

// Two levels: the quantity picks a fixed text or the selection of its own unit variable.
constexpr Choice<const char*> kMassUnits[] = {{1318, "g/s"}, {1322, "kg/s"}};
constexpr TextSelection kMassUnit{func2_TOT_channel_vh, kMassUnits};
constexpr Choice<const char*> kVolumeUnits[] = {{1347, "m³/s"}};
constexpr TextSelection kVolumeUnit{HMIASSIGNLINE2, kVolumeUnits};
// A choice may hold a fixed text or a further selection. The selections are named constants
// because a source keeps their address.
constexpr Choice<TextSource> kQuantities[] = {{61440, " "}, {61456, kMassUnit}, {61457, kVolumeUnit}};
constexpr TextLevels kQuantityUnit{HMIASSIGNLINE, kQuantities};
// A selector read through a collection member.
constexpr Choice<const char*> kStates[] = {{0, "none"}, {1, "one"}};
// The selector is not named directly; it is found by asking the collection for its member, which
// then supplies the variable to read.
constexpr TextSelection kStateUnit{memberValue(func1_blank, "hi_alm_state"), kStates};
// One enumerator whose text the selector chooses; a default chosen by a condition.
constexpr Choice<const char*> kIdentTexts[] = {{0, "0x9740"}, {1, "0x153B"}, {129, "0x153B"}};
// Two keys may lead to the same text, as 1 and 129 do here. An identifier without a key, such as
// 3, yields no text.
constexpr TextSelection kIdentText{phys_ident_number, kIdentTexts};
constexpr Condition kServiceState = equals(HMISTATELOCKING, 61956);
// One branch is a plain value and the other a selection, so the channel matters only while the
// state is not 61956.
constexpr auto kDefaultByState = chosen(kServiceState, intValue(1), kDefaultByChannel);

// The first selector decides whether a second one is read and which. Quantity 61456 reads the mass
// unit's variable and finds no 1347 there, so the unit is empty; 61457 finds the same 1347 through
// the other variable.
TEST_F(VariableBuilder, AUnitInTwoLevelsReadsOnlyTheSelectorsItNeeds) {
    struct Case {
        int quantity, unit;
        const char* text;
        std::vector<std::string> reads;
    };
    // clang-format off
    const Case cases[] = {
        {61440, 1318, " ", {"HMIASSIGNLINE"}},
        {61456, 1322, "kg/s", {"HMIASSIGNLINE", "func2_TOT_channel_vh"}},
        {61456, 1347, "", {"HMIASSIGNLINE", "func2_TOT_channel_vh"}},
        {61457, 1347, "m³/s", {"HMIASSIGNLINE", "HMIASSIGNLINE2"}},
        {0, 1318, "", {"HMIASSIGNLINE"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("HMIASSIGNLINE", c.quantity);
        set("func2_TOT_channel_vh", c.unit);
        set("HMIASSIGNLINE2", c.unit);
        const auto v = fill(variable(HMIFORMAT).floating().unit(kQuantityUnit));
        EXPECT_EQ(v->constantUnit()->str(), c.text) << c.quantity << "/" << c.unit;
        // Both unit variables hold the same number, so it is this list that shows which of them
        // was consulted.
        EXPECT_EQ(host.reads(), c.reads) << c.quantity << "/" << c.unit;
    }
}

TEST_F(VariableBuilder, ASelectorMayBeACollectionMembersValue) {
    set("func1_AI_hi_alm_state", 1);
    const auto v = fill(variable(HMIFORMAT).floating().unit(kStateUnit));
    EXPECT_EQ(v->constantUnit()->str(), "one");
    std::vector<std::string> asked;
    for (const auto& c : host.calls()) {
        // Registry requests are left out, since the test is about the order collection, member,
        // value.
        if (c.operation != "getRegistry") asked.push_back(c.operation + " " + c.item);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"getCollection func1_blank", "getCollectionMember hi_alm_state",
                                               "getVariableValue func1_AI_hi_alm_state"}));
}

TEST_F(VariableBuilder, AnEnumeratorsTextAndADefaultChosenWhenFilled) {
    // The enumerator's value 0 is fixed and its text alone is looked up. The default goes through
    // the rule first: with identifier 129, state 61955 and channel 2 it falls to the channel's
    // choice, 4.
    const VariableRow row =
        variable(HMIFORMAT).enumerated(1, 0).defaultValue(kDefaultByState).enumerator(0, kIdentText);
    struct Case {
        int ident, state, channel;
        const char* text;  // null: no enumerator
        int defaultValue;  // 0: none
    };
    // clang-format off
    const Case cases[] = {
        {1, 61956, 2, "0x153B", 1},
        {129, 61955, 2, "0x153B", 4},
        {0, 61955, 9, "0x9740", 0},
        {3, 61956, 1, nullptr, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("phys_ident_number", c.ident);
        set("HMISTATELOCKING", c.state);
        set("func2_TOT_channel_vh", c.channel);
        const auto v = fill(row);
        const CDDType& t = *v->getTypeInfo();
        // Without a text the enumerator is left out entirely, unlike a unit, which is put empty.
        // The size is asserted before item 0 is read.
        ASSERT_EQ(t.enumerators().size(), c.text ? 1u : 0u) << c.ident;
        if (c.text) {
            EXPECT_EQ(t.enumerators().items()[0].getValue().toLong(), 0);
            EXPECT_EQ(t.enumerators().items()[0].getDescription().str(), c.text);
            EXPECT_EQ(t.enumerators().items()[0].getHelp().str(), "");
        }
        EXPECT_EQ(t.defaultValue() ? t.defaultValue()->toInt() : 0, c.defaultValue) << c.ident;
    }
}

TEST_F(VariableBuilder, PutsTheFormatAgainByASelection) {
    // 8 has no entry among the formats and so shows the fallback ".4e".
    for (const auto& [decimals, format] :
         std::vector<std::pair<int, std::string>>{{0, ".0e"}, {1, ".1e"}, {8, ".4e"}}) {
        set("func1_AI_out_decimal_point", decimals);
        const auto v = fill(variable(func1_AI_hi_lim).floating().defaultDouble(3.4e38).reformat(kFormatByDecimals));
        EXPECT_EQ(v->getTypeInfo()->displayFormat()->str(), format);
        // Without the second argument the new format goes to the display alone, and the edit
        // format keeps what floating() put.
        EXPECT_EQ(v->getTypeInfo()->editFormat()->str(), "%G");
    }
    const auto both = fill(variable(HMIFORMAT).floating().reformat("7.3f", true));
    EXPECT_EQ(both->getTypeInfo()->displayFormat()->str(), "7.3f");
    EXPECT_EQ(both->getTypeInfo()->editFormat()->str(), "7.3f");
    EXPECT_EQ(fill(variable(HMIFORMAT).floating().unit("s"))->constantUnit()->str(), "s");
    // A row that names no unit leaves the unit absent, which differs from the empty unit a
    // selection without a match puts.
    EXPECT_FALSE(fill(variable(HMIFORMAT).floating())->constantUnit());
}

TEST_F(VariableBuilder, GrantsHandlingByItsForm) {
    struct Case {
        Handling handling;
        int locking;
        bool read, write;
        std::size_t reads;
    };
    // clang-format off
    const Case cases[] = {
        {kNoHandling, 0, true, true, 0},  // left as the object came
        {kReadOnly, 0, true, false, 0},
        {kReadWrite, 0, true, true, 0},
        {writeUnder(kWriteLockingAccess), 2457, true, true, 1},
        {writeUnder(kWriteLockingAccess), 0, true, false, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("phys_write_locking", c.locking);
        // Both rights are granted beforehand, so a false afterwards shows that the row took the
        // right away, and kNoHandling can be seen to change nothing.
        auto v = std::make_unique<CDDVariable>(calc.definition(HMIFORMAT));
        v->putHandling(DD_HANDLING_READ, true);
        v->putHandling(DD_HANDLING_WRITE, true);
        v = fill(variable(HMIFORMAT).string(4).handling(c.handling), std::move(v));
        EXPECT_EQ(v->getHandling(DD_HANDLING_READ), c.read);
        EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), c.write);
        // Fixed forms of handling need no host value; the conditional form reads the locking
        // variable once, whether it grants writing (2457) or refuses it (0).
        EXPECT_EQ(host.reads().size(), c.reads);
    }
}

TEST_F(VariableBuilder, HandsOverActionListsOfOneMethod) {
    const auto v = fill(variable(CommErrorSetting)
                            .enumerated(1, 3)
                            .preEdit(pre_edit_CommErrorSetting)
                            .postEdit(post_edit_CommErrorSetting)
                            .postRead(GetNumericSoftwareRevision));
    ASSERT_TRUE(v->getPreEditActions() && v->getPostEditActions() && v->getPostReadActions());
    // The row names no post-write method, so no such list is handed over, not even an empty one.
    EXPECT_FALSE(v->getPostWriteActions());
    ASSERT_EQ(v->getPreEditActions()->size(), 1u);
    EXPECT_EQ(v->getPreEditActions()->items()[0].getID(), pre_edit_CommErrorSetting);
    EXPECT_EQ(v->getPostEditActions()->items()[0].getID(), post_edit_CommErrorSetting);
    EXPECT_EQ(v->getPostReadActions()->items()[0].name().str(), "GetNumericSoftwareRevision");
}

// What the hook saw when it ran.
struct Seen {
    // The defaults describe a hook that found nothing yet; each field turns true if the step
    // concerned had run before the hook.
    bool type = false, handling = false, help = false;
};
// The hook is a plain function without a place to keep state, so it reports through this variable.
// A test has to reset it before each fill, or it would see the previous run's answer.
Seen seen;
void record(Call&, CDDVariable& v) { seen = {v.getTypeInfo() != nullptr, v.handlingPut(), bool(v.help())}; }

// Here the hook stands after the handling but ahead of the help and the type, so it can be caught
// running early. Type has to come before Size, which is put on the type.
constexpr Step kHandlingThenHook[] = {Step::Label, Step::Handling, Step::Hook, Step::Help, Step::Type, Step::Size};

TEST_F(VariableBuilder, RunsTheStepsInTheRowsOrder) {
    seen = {};
    fill(variable(HMIFORMAT).help("h").string(4).readOnly().hook(record));
    EXPECT_TRUE(seen.type && seen.handling && seen.help);  // the hook is the last step of the common order

    seen = {};
    const auto v = fill(variable(HMIFORMAT).help("h").string(4).readOnly().hook(record).order(kHandlingThenHook));
    EXPECT_TRUE(seen.handling);
    // Neither had been put when the hook ran, yet both are on the finished variable, so the steps
    // behind the hook still take place.
    EXPECT_FALSE(seen.type || seen.help);
    EXPECT_EQ(*v->getTypeInfo()->size(), 4);
    EXPECT_EQ(v->help()->str(), "h");
}

TEST_F(VariableBuilder, AFillOnAFilledObjectStartsAfresh) {
    const VariableRow row = variable(HMIFORMAT).label("L").bitEnumerated(1, 0).enumerators(kColours).readOnly();
    auto v = fill(row);
    // The filled variable goes back in. Three bit enumerators afterwards, not six, show that the
    // second fill replaces the list instead of adding to it.
    v = fill(row, std::move(v));
    EXPECT_EQ(v->getTypeInfo()->bitEnumerators().size(), 3u);
    EXPECT_EQ(v->label()->str(), "L");
}

// clang-format off
constexpr Enumerator kUnitCodes[] = {
#define UNIT(code, symbol, help) {code, symbol, help},
#include "items/shared/unit_codes.def"
#undef UNIT
};
// clang-format on

TEST_F(VariableBuilder, OffersTheUnitCodeTableAsItStands) {
    const auto v = fill(variable(func1_AI_out_unit).enumerated(2, 0).defaultInt(1996).enumerators(kUnitCodes));
    const auto& items = v->getTypeInfo()->enumerators().items();
    // Asserted because rows up to index 615 are read below.
    ASSERT_EQ(items.size(), 616u);
    EXPECT_EQ(items.front().getValue().toLong(), 1000);
    EXPECT_EQ(items.front().getDescription().str(), "K");
    EXPECT_EQ(items[615].getValue().toLong(), 57358);
    // The codes have gaps, so a row's index cannot be worked out from its code: 1997 stands in row
    // 548, not 997. Its text is a single blank and has to stay one.
    EXPECT_EQ(items[548].getValue().toLong(), 1997);
    EXPECT_EQ(items[548].getDescription().str(), " ");
}

TEST_F(VariableBuilder, AHostFailureLeavesTheObjectUnfinishedAndNothingHeld) {
    const VariableRow row = variable(phys_tag_desc).label("L").string(32).writeUnder(kWriteLockingAccess);
    auto v = std::make_unique<CDDVariable>(calc.definition(phys_tag_desc));
    host.failAtCall(2);  // getRegistry passes, getVariableValue throws
    Call call(calc.services(), kContext, phys_tag_desc);
    EXPECT_THROW(fillVariable(call, v.get(), row), refhost::HostFailure);
    // The object stays marked unavailable although its label, put before the failing read for the
    // write rule, is already there. A caller must look at this flag and not at single attributes.
    EXPECT_FALSE(v->getAttributesAvailable());
    EXPECT_EQ(v->label()->str(), "L");

    // Now the host answers with null instead of throwing, and the builder turns that into an
    // exception of its own kind.
    host.answerNull(true);
    Call again(calc.services(), kContext, phys_tag_desc);
    EXPECT_THROW(fillVariable(again, v.get(), row), HostContractError);
    // Switched back so that the last check fails on the object's kind and not on the host's
    // answer.
    host.answerNull(false);

    // A menu is no variable: the fill has to refuse it with a RequestError even though its
    // definition is the row's own.
    CDDMenu wrongKind(calc.definition(phys_tag_desc));
    Call third(calc.services(), kContext, phys_tag_desc);
    EXPECT_THROW(fillVariable(third, &wrongKind, row), RequestError);
}

}  // namespace
}  // namespace ddm::items
