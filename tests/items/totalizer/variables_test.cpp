// The totalizer's variables: what each one carries, the unit chosen by the
// channel over the access states, the total's status over mode and quality,
// the write rules, and what every item of the block does when the host fails.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "items/totalizer/totalizer_fixture.h"
#include "support/variable_case.h"

namespace ddm {
namespace {

using namespace item;
using test::defaultOf;
using test::english;
using test::firstLastCount;
using test::values;
using test::VariableCase;
using Reads = std::vector<std::string>;

// Gives the tests below the fixture of the totalizer block. Each test puts the host values that
// matter to it, has an item described, and then compares the built object and often the list of
// reads. That list starts anew with each fill: where the total value and the quality are described
// one after the other, the second shows its own three reads only. So host.reads() has to be
// checked before the next describe call.
class TotalizerVariables : public test::Totalizer {};

// The names serve twice, as the key a value is put under and as the entry expected in
// host.reads(), so a spelling that differs from the one the items ask for shows up as a wrong read
// list.
const std::string kChannel = "func2_TOT_channel_vh";
// Three states are put in the tests. 61955 passes the write rule on the first read, 61956 on the
// second, and 61954 fails both, so the number of reads tells which way the rule went.
const std::string kAccess = "HMISTATELOCKING";
// Asked for after the access state has passed, and not at all with 61954. 2457 grants the write
// handling, 0 refuses it.
const std::string kLocking = "phys_write_locking";
// 16 is the MAN mode that the total, its quality and its limit need for writing; 8 and 128 are the
// other modes the block offers.
const std::string kTarget = "func2_TOT_target_mode";
// Decides the code list of the status limit. The quality item itself does not read it.
const std::string kQuality = "func2_TOT_total_status_quality";

// Walks the whole id range, so items of different kinds pass through the same check. The map holds
// the exceptions: an item whose built type departs from its registered type needs an entry here.
TEST_F(TotalizerVariables, EveryItemIsFilledThroughItsKindsEntryPoint) {
    // Registered as unsigned, built as the type of their own.
    const std::map<DDLong, int> builtOtherwise = {
        {func2_TOT_blk_profile, DD_TYPE_ENUMERATED},
        {func2_TOT_blk_profile_rev, DD_TYPE_ENUMERATED},
        {func2_TOT_tag_desc, DD_TYPE_STRING},
        {func2_TOT_hi_hi_alm_state, DD_TYPE_ENUMERATED},
        {func2_TOT_hi_alm_state, DD_TYPE_ENUMERATED},
        {func2_TOT_lo_alm_state, DD_TYPE_ENUMERATED},
        {func2_TOT_lo_lo_alm_state, DD_TYPE_ENUMERATED},
        {func2_TOT_hi_hi_alm_time_stamp, DD_TYPE_TIME_STAMP},
        {func2_TOT_hi_alm_time_stamp, DD_TYPE_TIME_STAMP},
        {func2_TOT_lo_alm_time_stamp, DD_TYPE_TIME_STAMP},
        {func2_TOT_lo_lo_alm_time_stamp, DD_TYPE_TIME_STAMP},
        {func2_TOT_hi_hi_alm_value, DD_TYPE_FLOAT},
        {func2_TOT_hi_alm_value, DD_TYPE_FLOAT},
        {func2_TOT_lo_alm_value, DD_TYPE_FLOAT},
        {func2_TOT_lo_lo_alm_value, DD_TYPE_FLOAT},
    };
    // Both ends belong to the block: 389 to 530 makes 142 ids.
    for (DDLong id = kFirst; id <= kLast; ++id) {
        expectFilledAsCatalogued(id, builtOtherwise);
        const auto object = describe(id);
        // The cast gives null for an item that is no variable, which then skips the unit check.
        if (const auto* v = dynamic_cast<const CDDVariable*>(object.get())) {
            EXPECT_FALSE(v->constantUnit()) << id;
        }
    }
}

// Quality and limit carry the same help text, so both rows take it from here.
const char kStatusEnglish[] = "Contains the following states of quality: Good, Uncertain, Bad.";

// In customer access with write locking off, the target mode MAN and the
// volume flow channel: every rule holds.
// clang-format off
const VariableCase kVariableCases[] = {
    {func2_TOT_blk_reserve, "Reserved Profile Parameter", "de fr it es",
     "Parameter is reserved and contains no relevant data.", 3, 1, "%u", "", -2, {}, false},
    {func2_TOT_blk_object, "Block Object", "de fr it es", "Type of related block.", 4, 1, nullptr, "", 2, {2}, false},
    {func2_TOT_blk_parent_class, "Parent Class", "de fr it es",
     "Parent Class: Defines the function block parent class (Input, Output,   Control etc.).", 4, 1, nullptr, "", 5,
     {5}, false},
    {func2_TOT_blk_class, "Class", "de fr it es",
     "Class: Defines the function block class (Analog Input, Discrete Input etc.).", 4, 1, nullptr, "", 8, {8},
     false},
    {func2_TOT_blk_dd_reference, "DD Reference", "de fr it es",
     "The DD Reference consists of the Manufacturer Code, the Device Type,   the Device Revision and the Revision of "
     "the Device Description.",
     3, 4, "%u", "", -2, {}, false},
    {func2_TOT_blk_dd_rev, "DD Revision", "de fr it es",
     "Revision of the Device Description (e.g. modified menu structure,   this is not the Device Revision). There is "
     "only one DD Revision per   Device Type and per Device Revision in a Host.",
     3, 2, "%u", "", -2, {}, false},
    {func2_TOT_blk_profile, "Profile", "de fr it es", "Class and term of the profile associated with the block.", 4, 2,
     nullptr, "", 16514, {16385, 16386, 16513, 16514}, false},
    {func2_TOT_blk_profile_rev, "Profile Revision", "de fr it es",
     "Revision number of the profile relating to the block.", 4, 2, nullptr, "i:768", 0, firstLastCount(602, 768, 11),
     false},
    {func2_TOT_blk_execution_time, "Execution Time", "de fr it es",
     "Parameter is reserved for future use and contains no relevant data.", 3, 1, "%u", "", -2, {}, false},
    {func2_TOT_blk_num_parameters, "No. of Parameters", "de fr it es",
     "Number of used indices (parameters) of a block including the non-implemented   optional parameters.", 3, 2,
     "%u", "", -2, {}, false},
    {func2_TOT_blk_index_view_1, "Index of View_1", "de fr it es", "The index of the View 1.", 3, 2, "%u", "", -2, {},
     false},
    {func2_TOT_blk_num_view_lists, "Number of View Lists", "de fr it es", "Number of view lists defined in a block.",
     3, 1, "%u", "", -2, {}, false},
    {func2_TOT_st_rev, "Static Revision No.", "de fr it es",
     "The revision level of the static data associated with the block.   The Static Revision No. is changed by the "
     "device each time data are   written to the static parameter.",
     3, 2, "%u", "i:0", -2, {}, false},
    {func2_TOT_tag_desc, "TAG", "fr it es",
     "Text; can be used in any way. A recommended use is as a unique label   for a field device in the plant.", 7, 32,
     nullptr, "", -2, {}, true},
    {func2_TOT_strategy, "Strategy", "de fr it es",
     "The strategy field can be used to help group blocks. These data are   not checked or processed by the block.", 3,
     2, "%u", "i:0", -2, {}, true},
    {func2_TOT_alert_key, "Alert Key", "de fr it es",
     "The alert parameter (0 - 255) has a user-assigned value which may   be used in sorting alarms or events "
     "generated by a block.",
     3, 1, "%u", "i:0", -2, {}, true},
    {func2_TOT_target_mode, "Target Mode", "de fr it es", "Defines the target mode of the block.", 4, 1, nullptr, "i:8",
     0, {8, 16, 128}, true},
    {func2_TOT_actual_mode, "Actual Mode", "de fr it es",
     "The actual mode attribute reflects the mode of operation it is able   to achieve. Comparison of the actual with "
     "the target indicates whether   the target was achieved. The actual mode is set by the block.",
     4, 1, nullptr, "i:8", 0, {8, 16, 128}, false},
    {func2_TOT_permitted_mode, "Permitted Mode", "de fr it es",
     "The permitted mode attribute is the part of the mode parameter that   indicates what mode of operation is "
     "allowed for the block.",
     5, 1, nullptr, "i:8", 0, {8, 16, 128}, false},
    {func2_TOT_normal_mode, "Normal Mode", "de fr it es",
     "To help an operator select the normal mode of operation from those   available, a normal mode attribute is "
     "provided in the mode parameter.   This attribute may be used by a human interface application to help   guide "
     "the operator in setting the operation mode of a block. The   normal mode is the desired operating mode of the "
     "block.",
     4, 1, nullptr, "i:8", 0, {8, 16, 128}, false},
    {func2_TOT_current_state_alarm_sum, "Current State Alarm Sum", "de fr it es",
     "The alarm sum of the current alarm state.", 5, 2, nullptr, "", 32768, {512, 1024, 2048, 4096, 32768}, false},
    {func2_TOT_unacknowledged_state_alarm_sum, "Unacknowledged State Alarm Sum", "de fr it es",
     "The alarm sum of the unacknowledged alarm state.", 5, 2, nullptr, "", 32768, {512, 1024, 2048, 4096, 32768},
     false},
    {func2_TOT_unreported_state_alarm_sum, "Unreported State Alarm Sum", "de fr it es",
     "The alarm sum of the unreported alarm state.", 5, 2, nullptr, "", 32768, {512, 1024, 2048, 4096, 32768}, false},
    {func2_TOT_disabled_state_alarm_sum, "Disabled State Alarm Sum", "de fr it es",
     "The alarm sum of the disabled alarm state.", 5, 2, nullptr, "", 32768, {512, 1024, 2048, 4096, 32768}, false},
    {func2_TOT_batch_id, "Batch ID", "fr it es",
     "Identifies a certain batch to allow assignment of equipment-related   information (e.g. faults, alarms ...) to "
     "the batch.",
     3, 4, "%u", "i:0", -2, {}, true},
    {func2_TOT_batch_unit, "Batch Unit", "fr it es",
     "Identifies the active Control Recipe Unit Procedure or the related   Unit (e.g. reactor, centrifuge, drier).", 3,
     2, "%u", "i:0", -2, {}, true},
    {func2_TOT_batch_operation, "Batch Operation", "fr it es", "Identifies the active Control Recipe Operation.", 3, 2,
     "%u", "i:0", -2, {}, true},
    {func2_TOT_batch_phase, "Batch Phase", "fr it es", "Identifies the active Control Recipe Phase.", 3, 2, "%u", "i:0",
     -2, {}, true},
    {func2_TOT_total_value, "Totalizer Value", "de fr it es",
     "The function block parameter totalizer value contains the value of   the actual totalized value in a "
     "vendor-specific or configuration-adjusted   engineering unit.",
     0, -1, "%G", "d:0.000000", -2, {}, true},
    {func2_TOT_total_status_quality, "Quality", "de fr it es", kStatusEnglish, 4, 1, nullptr, "i:19", 0,
     firstLastCount(32, 7, 23), true},
    {func2_TOT_total_status_limit, "Status", "de fr it es", kStatusEnglish, 4, 1, nullptr, "i:3", 0, {0, 1, 2, 3},
     true},
    {func2_TOT_unit_tot, "Unit (Totalizer)", "de fr it es", "Unit (Totalizer)", 4, 2, nullptr, "i:1034", 0,
     firstLastCount(1034, 57352, 22), true},
    {func2_TOT_channel, "Channel", "de fr it es",
     "The number of the channel that is connected to this function   block. It defines the associated transducer "
     "block.",
     4, 2, nullptr, "", 398, {273, 277, 398}, true},
    {func2_TOT_set_tot, "Totalizer Value", "de fr it es", "Start, reset or preset the totalizer", 4, 1, nullptr, "i:0",
     0, {0, 1, 2}, true},
    {func2_TOT_mode_tot, "Mode", "de fr it es", "Operating mode switch for the totalizer.", 4, 1, nullptr, "", 3,
     {0, 1, 2, 3}, true},
    {func2_TOT_fail_tot, "Fail Safe Mode", "de fr it es",
     "This parameter governs the behavior of the totalizer function during   the occurrence of a bad status. RUN: "
     "Totalizer not affected by bad   status of incoming values. HOLD: Totalizer frozen during occurrence   of bad "
     "status of incoming values. MEMORY: Totalizer works based on   the last incoming value with good status during "
     "occurrence of bad status.",
     4, 1, nullptr, "i:0", 0, {0, 1, 2}, true},
    {func2_TOT_preset_tot, "Preset Value", "de fr it es", "Preset of the Totalizer Value.", 0, -1, "%G", "d:0.000000",
     -2, {}, true},
    // one alarm record, field by field (the others differ in their texts only)
    {func2_TOT_hi_hi_alm_unacknowledged, "Unacknowledged Alarms", "de fr it es", " ", 3, 1, "%u", "", -2, {}, false},
    {func2_TOT_hi_hi_alm_state, "Status Upper Limit Alarm", "de fr it es", "Status: The status for the upper alarm.",
     4, 1, nullptr, "i:0", 0, {0, 1}, false},
    {func2_TOT_hi_hi_alm_time_stamp, "Time Stamp", "de fr it es",
     "The time of day when a change in limit state was detected that was   unreported.", 18, -1, nullptr, "", -2, {},
     false},
    {func2_TOT_hi_hi_alm_subcode, "Cause", "de fr it es", "Cause: The cause of the upper alarm.", 3, 2, "%u", "", -2,
     {}, false},
    {func2_TOT_hi_hi_alm_value, "Alarm Output Value", "de fr it es",
     "Alarm Output Value: The output value at the time of the upper alarm", 0, -1, "%G", "", -2, {}, false},
    {func2_TOT_lo_alm_unacknowledged, "Unacknowledged Warnings", "de fr it es", " ", 3, 1, "%u", "", -2, {}, false},
    {func2_TOT_lo_alm_state, "Status Lower Limit Warning", "de fr it es", "Status: The status for lower warning.", 4,
     1, nullptr, "i:0", 0, {0, 1}, false},
    {func2_TOT_lo_alm_subcode, "Cause", "de fr it es", "Cause: The cause of the lower warning.", 3, 2, "%u", "", -2, {},
     false},
    {func2_TOT_lo_alm_value, "Warning Output Value", "de fr it es",
     "Warning Output Value: The output value at the time of the lower warning", 0, -1, "%G", "", -2, {}, false},
};
// clang-format on

TEST_F(TotalizerVariables, VariablesCarryTheirAttributes) {
    set(kLocking, 2457);
    set(kAccess, 61955);
    set(kTarget, 16);
    set(kChannel, 273);
    // The rows with a rule hold only for the four values put above. With target mode 8 instead of
    // 16, for example, the quality would offer 25 codes instead of 23 and lose its write handling;
    // with channel 277 the unit would run from 1088 to 34048 with 6 codes.
    for (const VariableCase& c : kVariableCases) {
        const auto v = describeAs<CDDVariable>(c.id);
        test::expectVariable(*v, c);
        const CDDType& t = *v->getTypeInfo();
        // No row has a value range, so a variable that gains one has to leave this common check
        // and get a case of its own.
        EXPECT_TRUE(t.minValues().empty() && t.maxValues().empty()) << c.id;
        // Does nothing for a row whose code list is empty.
        for (const auto& e : t.enumerators().items()) EXPECT_STREQ(e.getHelp().ptr(), "") << c.id;
        // Only the two lists that no row has are checked here. Post-read and post-edit actions do
        // occur, at the set switch and the quality for example, and have tests of their own.
        EXPECT_FALSE(v->getPreEditActions() || v->getPostWriteActions()) << c.id;
    }
}

// Two independent choices meet in one item: the channel picks the code list and the default, the
// access state and the locking decide on writing. The cases mix them, so channel 398 appears once
// refused by the access state and once by the locking, with the same four units offered both
// times.
TEST_F(TotalizerVariables, TheUnitFollowsTheMakersChannelAndIsWrittenUnderCustomerAccess) {
    struct Case {
        CDDCommonVariant channel;
        int access;
        int locking;
        // First code, last code and number of codes, in the order offered: {1088, 34048, 6} stands
        // for six units that begin with 1088 and end with 34048. The codes between them are not
        // compared.
        std::vector<DDLong> firstLastCount;  // empty: no unit offered
        std::string defaultValue;
        bool write;
        // The order counts. The channel comes first, twice, then the access state, once or twice,
        // and the locking only if the access state has passed. With 61954 the list therefore ends
        // after four reads.
        Reads reads;
    };
    const Reads twice = {kChannel, kChannel};
    // clang-format off
    const Case cases[] = {
        {273, 61955, 2457, {1034, 57352, 22}, "i:1034", true, {kChannel, kChannel, kAccess, kLocking}},
        {277, 61956, 2457, {1088, 34048, 6}, "i:1088", true, {kChannel, kChannel, kAccess, kAccess, kLocking}},
        {398, 61954, 2457, {1053, 1531, 4}, "i:1521", false, {kChannel, kChannel, kAccess, kAccess}},
        {398, 61955, 0, {1053, 1531, 4}, "i:1521", false, {kChannel, kChannel, kAccess, kLocking}},
        {CDDCommonVariant(277.0), 61955, 2457, {1088, 34048, 6}, "i:1088", true, {kChannel, kChannel, kAccess, kLocking}},
        // another channel, or one given as a text: no unit and no default, the rule as ever
        {0, 61955, 2457, {}, "", true, {kChannel, kChannel, kAccess, kLocking}},
        {616, 61954, 0, {}, "", false, {kChannel, kChannel, kAccess, kAccess}},
        {"273", 61956, 2457, {}, "", true, {kChannel, kChannel, kAccess, kAccess, kLocking}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Put as a variant so that its kind survives: the number 277.0 picks the same list as 277,
        // while the text "273" picks none.
        host.setValue(kChannel, c.channel);
        set(kAccess, c.access);
        set(kLocking, c.locking);
        const auto v = describeAs<CDDVariable>(func2_TOT_unit_tot);
        // to_string writes a double with six decimals, so the second case reads "277.000000 at
        // 61956/2457" in a failure message.
        const std::string at =
            std::to_string(c.channel.toDouble()) + " at " + std::to_string(c.access) + "/" + std::to_string(c.locking);
        const std::vector<DDLong> offered = values(*v->getTypeInfo());
        // front() and back() need at least one code, so an empty list is passed on as it is and
        // compares equal to the empty triple of the case.
        const std::vector<DDLong> summary =
            offered.empty() ? offered : std::vector<DDLong>{offered.front(), offered.back(), DDLong(offered.size())};
        EXPECT_EQ(summary, c.firstLastCount) << at;
        // The default need not be the first code: channel 398 offers 1053 to 1531 and defaults to
        // 1521.
        EXPECT_EQ(defaultOf(*v->getTypeInfo()), c.defaultValue) << at;
        // Expected for the empty list too, and as a value that is set: an optional without a value
        // would not compare equal to 0.
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), std::optional<DDLong>(0)) << at;
        // Reading stays allowed where writing is refused, as with access state 61954 or locking 0.
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ)) << at;
        EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), c.write) << at;
        EXPECT_EQ(host.reads(), c.reads) << at;
    }
    // The totalizer's own texts, also where the unit catalogue has the code.
    set(kChannel, 273);
    // The object is kept in a variable because units refers into its type and is used in the lines
    // that follow.
    const auto volume = describeAs<CDDVariable>(func2_TOT_unit_tot);
    const auto& units = volume->getTypeInfo()->enumerators().items();
    // The stored text is compared together with its language mark, not as an English extract.
    EXPECT_EQ(units[0].getDescription().str(), "|en|m³");
    EXPECT_EQ(units[8].getDescription().str(), "|en|gal");  // 1049
    // Index 21 is the last of the 22 codes of channel 273, which the first case gives as 57352.
    // Its text carries no language mark.
    EXPECT_EQ(units[21].getDescription().str(), "CUSTOMER UNIT");
}

// The four items of the inner loop are described under the same access states as the fail safe
// mode, so the states that refuse the one are shown to leave the others alone.
TEST_F(TotalizerVariables, TheChannelAndTheSwitchesAreWritableInEveryAccessStateTheFailSafeModeUnderCustomerAccess) {
    struct Case {
        int access;
        int locking;
        bool failSafeWrite;
        // With no channel or mode ahead of it, this is the bare read pattern of the write rule:
        // two access reads for 61954, access and locking for 61955, two access reads and locking
        // for 61956.
        Reads failSafeReads;
    };
    // clang-format off
    const Case cases[] = {
        {61954, 2457, false, {kAccess, kAccess}},
        {61955, 2457, true, {kAccess, kLocking}},
        {61956, 2457, true, {kAccess, kAccess, kLocking}},
        {61955, 0, false, {kAccess, kLocking}},
    };
    // clang-format on
    for (const Case& c : cases) {
        set(kAccess, c.access);
        set(kLocking, c.locking);
        const std::string at = std::to_string(c.access) + "/" + std::to_string(c.locking);
        const auto failSafe = describeAs<CDDVariable>(func2_TOT_fail_tot);
        EXPECT_EQ(failSafe->getHandling(DD_HANDLING_WRITE), c.failSafeWrite) << at;
        EXPECT_TRUE(failSafe->getHandling(DD_HANDLING_READ)) << at;
        // Has to come before the inner loop, whose fills replace the read list.
        EXPECT_EQ(host.reads(), c.failSafeReads) << at;
        // The profile parameters the device guards itself: read and written
        // without a rule, reading nothing.
        for (DDLong id : {func2_TOT_channel, func2_TOT_set_tot, func2_TOT_mode_tot, func2_TOT_set_tot_local}) {
            const auto v = describeAs<CDDVariable>(id);
            EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE) && v->getHandling(DD_HANDLING_READ)) << id << " " << at;
            // The empty list shows that no rule was asked. In two of the four cases, 61954 and
            // locking 0, the customer access rule would have refused the writing.
            EXPECT_TRUE(host.reads().empty()) << id;
        }
    }
}

// Writing hangs on the target mode alone here. The test puts neither access state nor locking, and
// neither shows up in the reads.
TEST_F(TotalizerVariables, TheTotalAndItsStatusAreWrittenInManOnly) {
    struct Case {
        CDDCommonVariant mode;
        bool manual;
    };
    // The mode is compared as a number: 16.0 counts as MAN just like 16, the text "16" does not.
    const Case cases[] = {{16, true}, {CDDCommonVariant(16.0), true}, {8, false}, {128, false}, {"16", false}};
    for (const Case& c : cases) {
        host.setValue(kTarget, c.mode);
        set(kQuality, 19);
        const std::string at = std::to_string(c.mode.toDouble());
        const auto total = describeAs<CDDVariable>(func2_TOT_total_value);
        EXPECT_EQ(total->getHandling(DD_HANDLING_WRITE), c.manual) << at;
        // The total asks for the mode once and for nothing else.
        EXPECT_EQ(host.reads(), Reads{kTarget}) << at;
        // The total has neither list in the modes tried, unlike the quality below, whose post-edit
        // list exists even when it is empty.
        EXPECT_FALSE(total->getPostReadActions() || total->getPostEditActions()) << at;

        // The quality offers what may be set by hand (without 2 and 5) in MAN;
        // its post-edit list is handed over in any case, naming the method in MAN.
        const auto quality = describeAs<CDDVariable>(func2_TOT_total_status_quality);
        const std::vector<DDLong> codes = values(*quality->getTypeInfo());
        // Asserted, because the next lines take the first code and step back up to eight places
        // from the end. 25 less the two codes 2 and 5 gives 23.
        ASSERT_EQ(codes.size(), c.manual ? 23u : 25u) << at;
        EXPECT_EQ(codes.front(), 32) << at;
        // The codes below 8 close the list. There are six of them in MAN and eight otherwise,
        // which leaves 17 codes ahead of them either way; of those only the first, 32, is
        // compared.
        const std::vector<DDLong> bad =
            c.manual ? std::vector<DDLong>{0, 1, 3, 4, 6, 7} : std::vector<DDLong>{0, 1, 2, 3, 4, 5, 6, 7};
        // Counts back from the end by the length of the expected tail, so one expression serves
        // both lengths.
        EXPECT_EQ(std::vector<DDLong>(codes.end() - DDLong(bad.size()), codes.end()), bad) << at;
        // An empty list and a missing one are different things: outside MAN the pointer is still
        // set and the list behind it holds no action.
        ASSERT_NE(quality->getPostEditActions(), nullptr) << at;
        const std::vector<DDLong> action =
            c.manual ? std::vector<DDLong>{method_set_status_limit_func2_TOT} : std::vector<DDLong>{};
        EXPECT_EQ(actions(quality->getPostEditActions()), action) << at;
        EXPECT_EQ(quality->getHandling(DD_HANDLING_WRITE), c.manual) << at;
        // Three results hang on the mode, namely the code list, the action and the write handling,
        // and the mode is asked for three times.
        EXPECT_EQ(host.reads(), (Reads{kTarget, kTarget, kTarget})) << at;

        // Shares the expected action with the quality, so both name the same method after an edit
        // in MAN. Its code list and its reads depend on the quality as well and are checked in the
        // next test.
        const auto limit = describeAs<CDDVariable>(func2_TOT_total_status_limit);
        ASSERT_NE(limit->getPostEditActions(), nullptr) << at;
        EXPECT_EQ(actions(limit->getPostEditActions()), action) << at;
        EXPECT_EQ(limit->getHandling(DD_HANDLING_WRITE), c.manual) << at;
    }
}

// The quality picks between two code lists, while the mode is held at MAN so that nothing else
// varies.
TEST_F(TotalizerVariables, TheStatusLimitOffersOkAndValueConstantOnlyForAGoodQuality) {
    struct Case {
        CDDCommonVariant quality;
        std::vector<DDLong> limits;
        // A quality of 32 is settled by one read. 48 needs the second, and a quality that is
        // neither takes two as well, so 48 and 19 differ in their codes but not in their reads.
        // The two mode reads that follow go with the action and the write handling.
        Reads reads;
    };
    // clang-format off
    const Case cases[] = {
        {32, {0, 3}, {kQuality, kTarget, kTarget}},
        {48, {0, 3}, {kQuality, kQuality, kTarget, kTarget}},  // a quality no list of the block offers
        {CDDCommonVariant(32.0), {0, 3}, {kQuality, kTarget, kTarget}},
        {19, {0, 1, 2, 3}, {kQuality, kQuality, kTarget, kTarget}},  // the quality's default
        {33, {0, 1, 2, 3}, {kQuality, kQuality, kTarget, kTarget}},
        {0, {0, 1, 2, 3}, {kQuality, kQuality, kTarget, kTarget}},
        {"32", {0, 1, 2, 3}, {kQuality, kQuality, kTarget, kTarget}},
    };
    // clang-format on
    set(kTarget, 16);
    for (const Case& c : cases) {
        // Put as a variant to keep its kind: 32.0 is taken as good, the text "32" gets the full
        // list of four.
        host.setValue(kQuality, c.quality);
        const auto v = describeAs<CDDVariable>(func2_TOT_total_status_limit);
        const std::string at = std::to_string(c.quality.toDouble());
        // Codes 1 and 2 are the ones a good quality takes away.
        EXPECT_EQ(values(*v->getTypeInfo()), c.limits) << at;
        EXPECT_EQ(host.reads(), c.reads) << at;
        EXPECT_EQ(defaultOf(*v->getTypeInfo()), "i:3") << at;  // in every list
    }
}

// The five variables are built alike and differ in label, display format and default. They ask the
// host for nothing, so the test puts no values first.
TEST_F(TotalizerVariables, TheLimitsAndTheHysteresisPutASecondDisplayFormatAndKeepEditingInG) {
    struct Case {
        DDLong id;
        const char* english;
        // Written without a percent sign, unlike the edit format %G. The comparison is literal.
        const char* display;
        // The hysteresis has an integer 0 as its default although its type is float, while the
        // four limits hold doubles. That is why the kind is compared apart from the value.
        CDDCommonVariant::Kind defaultKind;
        // The bit pattern of the default as a double. The upper and the lower pair differ in the
        // leading digit only, 4 against C, which is the sign bit: the lower default is the exact
        // negative of the upper one, about 3.4e38 in size.
        std::uint64_t defaultBits;
    };
    // clang-format off
    const Case cases[] = {
        {func2_TOT_alarm_hys, "Limit Hysteresis", ".2f", CDDCommonVariant::Int, 0},
        {func2_TOT_hi_hi_lim, "Upper Limit Alarm", "e", CDDCommonVariant::Double, 0x47EFFFFDBD19D02Cu},
        {func2_TOT_hi_lim, "Upper Limit Warning", "e", CDDCommonVariant::Double, 0x47EFFFFDBD19D02Cu},
        {func2_TOT_lo_lim, "Lower Limit Warning", "e", CDDCommonVariant::Double, 0xC7EFFFFDBD19D02Cu},
        {func2_TOT_lo_lo_lim, "Lower Limit Alarm", "e", CDDCommonVariant::Double, 0xC7EFFFFDBD19D02Cu},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto v = describeAs<CDDVariable>(c.id);
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(english(v->label()), c.english) << c.id;
        EXPECT_EQ(t.getType(), DD_TYPE_FLOAT) << c.id;
        // The size stays unset, which is not the same as a size of 0.
        EXPECT_FALSE(t.size()) << c.id;
        EXPECT_EQ(t.displayFormat()->str(), c.display) << c.id;
        EXPECT_EQ(t.editFormat()->str(), "%G") << c.id;
        EXPECT_EQ(t.maxRangeNo(), std::optional<DDLong>(-1)) << c.id;
        // Ends the test if there is no default, since the lines below read through it.
        ASSERT_TRUE(t.defaultValue()) << c.id;
        EXPECT_EQ(t.defaultValue()->kind(), c.defaultKind) << c.id;
        // The integer default of the hysteresis is converted too, so 0 becomes 0.0 with the bit
        // pattern 0.
        const double value = t.defaultValue()->toDouble();
        std::uint64_t bits = 0;
        // Copying the bytes is a defined way in C++ to look at a double as an integer. Comparing
        // bits allows no rounding and also tells 0.0 from -0.0, which are equal as numbers.
        std::memcpy(&bits, &value, sizeof bits);
        EXPECT_EQ(bits, c.defaultBits) << c.id;
        // Both hold without an access state being put, and the empty read list below shows that no
        // rule was asked.
        EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE) && v->getHandling(DD_HANDLING_READ)) << c.id;
        EXPECT_FALSE(v->getPostEditActions()) << c.id;
        EXPECT_TRUE(host.reads().empty()) << c.id;
    }
}

// Both switches share the help, the codes 0 to 2, the default and the post-read action; the local
// one adds a post-edit action.
TEST_F(TotalizerVariables, TheSetSwitchAndItsLocalTwinCarryTheActionsThatResetOrPresetTheTotal) {
    // This variable hides the fixture's set() helper for the rest of the test, so a host value
    // needed later would have to go through host.setValue.
    const auto set = describeAs<CDDVariable>(func2_TOT_set_tot);
    EXPECT_EQ(actions(set->getPostReadActions()), std::vector<DDLong>{func2_TOT_set_tot_post_read});
    EXPECT_FALSE(set->getPostEditActions());

    const auto local = describeAs<CDDVariable>(func2_TOT_set_tot_local);
    EXPECT_EQ(local->label()->str(), "Totalizer Mode|de|Zählwerkmodus");
    // Compared with the other item's text instead of a literal, so the two may change together but
    // not apart.
    EXPECT_EQ(local->help()->str(), set->help()->str());
    // The whole mask is compared: 1u << 12 is 4096, and a second class bit would fail.
    EXPECT_EQ(local->classes().mask(), 1u << 12);
    EXPECT_EQ(values(*local->getTypeInfo()), (std::vector<DDLong>{0, 1, 2}));
    EXPECT_EQ(defaultOf(*local->getTypeInfo()), "i:0");
    EXPECT_EQ(actions(local->getPostReadActions()), std::vector<DDLong>{func2_TOT_set_tot_post_read});
    EXPECT_EQ(actions(local->getPostEditActions()), std::vector<DDLong>{func2_TOT_set_tot_post_edit});
    // Reset and Preset read as the labels of the methods that send them.
    const auto& codes = local->getTypeInfo()->enumerators().items();
    // Index and code agree, as the list is {0, 1, 2}. The describe calls in these lines build
    // other objects, and codes stays valid because local is still held.
    EXPECT_EQ(codes[1].getDescription().str(), describeAs<CDDMethod>(func2_reset_totalizer)->label()->str());
    EXPECT_EQ(codes[2].getDescription().str(), describeAs<CDDMethod>(func2_preset_totalizer)->label()->str());
}

TEST_F(TotalizerVariables, TheChannelPlaceholderPutsItsTypeAndLeavesTheRest) {
    // Starts from an object that already carries values, since only then can a field left alone be
    // told from one that is put.
    const auto v = describe<CDDVariable>(func2_TOT_channel_new, used(func2_TOT_channel_new));
    EXPECT_EQ(v->label()->str(), "");
    EXPECT_EQ(v->help()->str(), "old help");                                             // no help put
    EXPECT_TRUE(v->getHandling(DD_HANDLING_READ) && v->getHandling(DD_HANDLING_WRITE));  // as it came
    EXPECT_EQ(v->classes().mask(), 1u << 14);
    const CDDType& t = *v->getTypeInfo();
    EXPECT_EQ(t.getType(), DD_TYPE_UNSIGNED);
    EXPECT_EQ(t.size(), std::optional<DDLong>(2));
    EXPECT_EQ(t.displayFormat()->str(), "%u");
    EXPECT_FALSE(t.defaultValue());
    EXPECT_TRUE(host.reads().empty());
}

// The second fill has to replace and not add: the alarm sum offers 5 codes, and a fill that
// appended would end with 10. The three items taken are enumerated ones, where such a leftover
// shows in the list.
TEST_F(TotalizerVariables, AVariableFilledTwiceEndsAsOneFilledOnce) {
    set(kLocking, 2457);
    set(kAccess, 61954);
    for (DDLong id : {func2_TOT_unit_tot, func2_TOT_current_state_alarm_sum, func2_TOT_total_status_quality}) {
        // Not const, because the next line moves it into the second fill. It must not be used
        // after that.
        auto first = describe<CDDVariable>(id, used(id));
        const auto twice = describe<CDDVariable>(id, std::move(first));
        const auto once = describeAs<CDDVariable>(id);
        EXPECT_EQ(twice->label()->str(), once->label()->str()) << id;
        EXPECT_EQ(twice->help()->str(), once->help()->str()) << id;
        // Compared with the catalogue, so a class bit left over from the used object would fail.
        EXPECT_EQ(twice->classes().mask(), catalogueEntry(id).classes) << id;
        EXPECT_EQ(values(*twice->getTypeInfo()), values(*once->getTypeInfo())) << id;
        // Refused for a different reason each time: the unit by access state 61954, the alarm sum
        // because it is read only, the quality because the mode has not been put to MAN.
        EXPECT_FALSE(twice->getHandling(DD_HANDLING_WRITE)) << id;
        EXPECT_TRUE(twice->getHandling(DD_HANDLING_READ)) << id;
    }
}

// The values choose the long ways through the rules. 61956 takes two access reads and a locking
// read, so with channel 398 the unit makes five reads, each a place to fail. With 61955 the second
// access read would not be reached.
TEST_F(TotalizerVariables, AFailureAtAnyHostCallLeavesNothingBehind) {
    set(kLocking, 2457);
    set(kAccess, 61956);
    set(kChannel, 398);
    set(kTarget, 16);
    expectHostFailuresLeaveNothing(kFirst, kLast);
}

}  // namespace
}  // namespace ddm
