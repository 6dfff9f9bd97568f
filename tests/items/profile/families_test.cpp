// The profile's families on their own, written as the totalizer and the
// transducer write them: each row fills its item with the profile's labels and
// the block's texts and tables, and a block replaces a row where it departs.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/profile/device_texts.h"
#include "items/profile/families.h"
#include "items/totalizer/tables.h"
#include "support/engine_fixture.h"
#include "support/variable_case.h"

namespace ddm::items {
namespace {

using namespace item;

// The totalizer's header identity and revisions, with its own helps where the
// device gives them.
constexpr auto kTotalizerIdentity = profile::headerIdentity(
    func2_TOT_blk_reserve, {{kFunctionBlockObject, 2},
                            {totalizer::kCalculationParentClasses, totalizer::kCalculationParentClass},
                            {totalizer::kTotalizerClasses, totalizer::kTotalizerClass},
                            profile::texts::kFunctionBlockParentClassHelp,
                            profile::texts::kFunctionBlockClassHelp,
                            profile::device_texts::kReservedParameterHelp});
// Only the reference help departs from the profile here. The lambda runs at once, sets that one
// member on a default HeaderRevisions and returns it, so the other members keep their defaults and
// the whole value stays a constant expression.
constexpr auto kTotalizerRevisions = profile::headerRevisions(func2_TOT_blk_dd_reference, [] {
    profile::HeaderRevisions r;
    r.ddReferenceHelp = profile::device_texts::kDdReferenceHelp;
    return r;
}());
// clang-format off
constexpr profile::AlarmRecordTexts kTotalizerRecords[] = {
    {profile::device_texts::kUpperAlarmStateHelp, profile::device_texts::kUpperAlarmCauseHelp},
    {profile::device_texts::kUpperWarningStateHelp, profile::device_texts::kUpperWarningCauseHelp},
    {profile::device_texts::kLowerWarningStateHelp, profile::device_texts::kLowerWarningCauseHelp},
    {profile::device_texts::kLowerAlarmStateHelp, profile::device_texts::kLowerAlarmCauseHelp},
};
// clang-format on
constexpr auto kTotalizerAlarmRecords = profile::alarmRecords(func2_TOT_hi_hi_alm_unacknowledged, kTotalizerRecords);

// The transducer's modes: the target mode stands apart from the mode record;
// each mode offers its own codes; its normal mode has no default.
constexpr DDLong kNotAutoOrMan[] = {2, 32, 128};
// Also drops 16, which the target mode keeps. The normal mode is thus left with 8 alone, while the
// target mode offers 8 and 16.
constexpr DDLong kNotAuto[] = {2, 16, 32, 128};
// Entry order matters: target, actual, the record's middle mode, normal. Each entry gives the
// codes on offer, the maximum index and, where there is one, the default. The last entry stops
// after its index, 8, and so has no default.
constexpr profile::Modes kTransducerModes{
    {EnumTable(kModeCodeTable).except(kNotAutoOrMan), 0, intValue(kModeAuto)},
    {kModeCodeTable, 0, intValue(kModeAuto)},
    {kModeCodeTable, 0, intValue(kModeAuto)},
    {EnumTable(kModeCodeTable).except(kNotAuto), kModeAuto},
};
// Takes its own id because the target mode is not one of the record's rows, though both are built
// from the same modes.
constexpr VariableRow kTransducerTarget = profile::targetMode(trans1_target_mode, kTransducerModes);
constexpr auto kTransducerRecord = profile::modeRecord(trans1_actual_mode, kTransducerModes);

class ProfileFamilies : public test::EngineTest {
protected:
    // Builds a new variable from the engine's definition for the row's id, then runs the row
    // through fillVariable under a call for that same id. The caller owns the result, and no two
    // calls share an item.
    std::unique_ptr<CDDVariable> fill(const VariableRow& row) {
        auto v = std::make_unique<CDDVariable>(calc.definition(row.id));
        Call call(calc.services(), kContext, row.id);
        fillVariable(call, v.get(), row);
        return v;
    }
};

TEST_F(ProfileFamilies, RowsFollowTheFirstIdInRecordOrder) {
    // The ids are written as numbers, so a shift in the numbering shows up here. Identity row 3
    // must be 425, right before the first revision row at 426.
    for (std::size_t i = 0; i < kTotalizerIdentity.size(); ++i) EXPECT_EQ(kTotalizerIdentity[i].id, 422 + i);
    for (std::size_t i = 0; i < kTotalizerRevisions.size(); ++i) EXPECT_EQ(kTotalizerRevisions[i].id, 426 + i);
    // Records follow one another without gaps, five rows each: row 6, the second record's state,
    // is 470, and row 19 is 483.
    for (std::size_t i = 0; i < kTotalizerAlarmRecords.size(); ++i) EXPECT_EQ(kTotalizerAlarmRecords[i].id, 464 + i);
    EXPECT_EQ(kTransducerRecord[0].id, trans1_actual_mode);
    EXPECT_EQ(kTransducerRecord[2].id, trans1_normal_mode);
}

TEST_F(ProfileFamilies, TheBlocksTablesAndHelpsWithTheProfilesLabels) {
    struct Case {
        const VariableRow& row;
        const char* label;
        const char* help;
        // Not the largest value on offer: the target mode expects 0 here with values 8 and 16, and
        // the normal mode expects 8 with 8 alone.
        DDLong maxIndex;  // -2: none
        std::vector<DDLong> values;
    };
    // clang-format off
    const Case cases[] = {
        {kTotalizerIdentity[0], profile::texts::kReservedParameterLabel, profile::device_texts::kReservedParameterHelp, -2,
         {}},
        {kTotalizerIdentity[2], profile::texts::kParentClassLabel, profile::texts::kFunctionBlockParentClassHelp, 5,
         {5}},
        {kTotalizerIdentity[3], profile::texts::kClassLabel, profile::texts::kFunctionBlockClassHelp, 8, {8}},
        {kTotalizerRevisions[0], profile::texts::kDdReferenceLabel, profile::device_texts::kDdReferenceHelp, -2, {}},
        {kTotalizerRevisions[1], profile::texts::kDdRevisionLabel, profile::texts::kDdRevisionHelp, -2, {}},
        {kTotalizerAlarmRecords[6], profile::texts::kUpperWarningStateLabel, profile::device_texts::kUpperWarningStateHelp,
         0, {0, 1}},
        {kTotalizerAlarmRecords[19], profile::texts::kAlarmOutputValueLabel, profile::texts::kLowerAlarmValueHelp, -2,
         {}},
        {kTransducerTarget, profile::texts::kTargetModeLabel, profile::texts::kTargetModeHelp, 0, {8, 16}},
        {kTransducerRecord[2], profile::texts::kNormalModeLabel, profile::texts::kNormalModeHelp, 8, {8}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto v = fill(c.row);
        const std::string name = catalogueEntry(c.row.id).name;
        EXPECT_STREQ(v->label()->ptr(), c.label) << name;
        EXPECT_STREQ(v->help()->ptr(), c.help) << name;
        const CDDType& t = *v->getTypeInfo();
        // An absent index becomes -2, which keeps it distinct from a real index of 0.
        EXPECT_EQ(t.maxEnumIndex().value_or(-2), c.maxIndex) << name;
        EXPECT_EQ(test::values(t), c.values) << name;
        // Every row but the target mode must refuse writing; the target mode is exempt.
        EXPECT_FALSE(v->getHandling(DD_HANDLING_WRITE) && c.row.id != trans1_target_mode) << name;
    }
    // The transducer's normal mode has no default; its target mode defaults to AUTO.
    EXPECT_FALSE(fill(kTransducerRecord[2])->getTypeInfo()->defaultValue());
    // The temporary item lives until the end of this statement, long enough for the chain to read
    // its default.
    EXPECT_EQ(fill(kTransducerTarget)->getTypeInfo()->defaultValue()->toInt(), kModeAuto);
}

TEST_F(ProfileFamilies, AnAlarmRecordsFieldsCarryTheirTypesInFieldOrder) {
    // One type for each field of a record, repeated through i % 5: row 13 is field 3 of the third
    // record, hence unsigned.
    const std::vector<int> types = {DD_TYPE_UNSIGNED, DD_TYPE_ENUMERATED, DD_TYPE_TIME_STAMP, DD_TYPE_UNSIGNED,
                                    DD_TYPE_FLOAT};
    for (std::size_t i = 0; i < kTotalizerAlarmRecords.size(); ++i) {
        const auto v = fill(kTotalizerAlarmRecords[i]);
        EXPECT_EQ(v->getTypeInfo()->getType(), types[i % 5]) << i;
        // All fields share one exact mask, bits 9 and 14, so an extra class fails as surely as a
        // missing one.
        EXPECT_EQ(v->classes().mask(), (1u << 9) | (1u << 14)) << i;
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ));
        EXPECT_FALSE(v->getHandling(DD_HANDLING_WRITE));
    }
    // The lower warning record's state: no event, then the lower warning limit's bit.
    const auto state = fill(kTotalizerAlarmRecords[2 * profile::kAlarmRecordFields + profile::kStateField]);
    // The state is the second field, so the third record's state is row 2 * 5 + 1 = 11.
    EXPECT_STREQ(state->getTypeInfo()->enumerators().items()[0].getDescription().ptr(), profile::texts::kNoWarning);
    // The expected text comes from the alarm summary table, which ties the state's wording to that
    // of the summary bit.
    EXPECT_STREQ(state->getTypeInfo()->enumerators().items()[1].getDescription().ptr(),
                 kAlarmSummaryBits[kLowBit].description);
}

}  // namespace
}  // namespace ddm::items
