/*
 * Maps each item id to the function that decides whether the item is valid at present. The map is
 * built at compile time in layers: a default that accepts, then the block-count rule for the
 * revision counters, then the rows of kRules. Looking a rule up reads nothing from the device; the
 * values are read when the caller runs the rule with its call, so the answer follows the present
 * state.
 */
#include "engine/validity.h"

#include <array>

#include "engine/access.h"
#include "engine/write_access.h"

namespace ddm {
namespace {

using namespace item;

// Display-line values (HMIASSIGNLINE, HMIASSIGNLINE2).
enum DisplayLine : int {
    kMassFlow = 61456,
    kVolumeFlow = 61457,
    kCorrectedVolumeFlow = 61458,
    kAnalogInputFlow = 61470,
    kTotalizer = 61497,
    kMassFlowPercent = 61958,
    kVolumeFlowPercent = 61959,
    kMassFlowBarGraph = 61963,
    kVolumeFlowBarGraph = 61964,
    kCorrectedVolumeFlowBarGraph = 61983,
    kCorrectedVolumeFlowPercent = 61984,
};

constexpr int kOff = 61440;          // PROCPARAASSIGNLOWFLOW, SUPERVISIONSIMMEASVAR
constexpr int kCancel = 61442;       // SUPERVISIONASSIGNSYSERROR
constexpr int kFailSafeDefault = 0;  // func1_AI_FSafeType: the default value becomes the output

bool defaultValidity(Call&) { return true; }

// The static revision of the n-th transducer or function block is valid while
// the device reports at least n blocks of that kind.
bool blockCountValidity(Call& f) {
    // One function serves both id ranges. The split works only while the transducer counters have
    // lower ids than the function block counters.
    const bool transducer = f.id() <= id_trans20_st_rev;
    // The block number is the id's distance from the base id of its kind, so the ids must stay
    // consecutive. An id three above its base gives 3: valid with three or more blocks reported,
    // not with two.
    const int threshold = static_cast<int>(f.id() - (transducer ? id_trans_st_rev_online : id_func_st_rev_online));
    return f.atLeast(threshold, transducer ? id_num_of_trans_blocks : id_num_of_func_blocks);
}

// Either display line is enough; the second is not tested once the first matches.
bool displayLineGroupA(Call& f) {
    return f.equalsAny(HMIASSIGNLINE, {kMassFlow, kVolumeFlow, kCorrectedVolumeFlow, kAnalogInputFlow, kTotalizer}) ||
           f.equalsAny(HMIASSIGNLINE2, {kMassFlow, kVolumeFlow, kCorrectedVolumeFlow, kAnalogInputFlow, kTotalizer});
}

// Looks at the first line only and leaves the bar graph values out: 61963 in HMIASSIGNLINE does
// not satisfy it.
bool displayLineGroupB(Call& f) {
    return f.equalsAny(HMIASSIGNLINE, {kVolumeFlowPercent, kMassFlowPercent, kCorrectedVolumeFlowPercent});
}

// The counterpart for the second line, which accepts bar graph values too: 61963 in HMIASSIGNLINE2
// satisfies it.
bool displayLineGroupC(Call& f) {
    return f.equalsAny(HMIASSIGNLINE2, {kVolumeFlowPercent, kMassFlowPercent, kCorrectedVolumeFlowPercent,
                                        kVolumeFlowBarGraph, kMassFlowBarGraph, kCorrectedVolumeFlowBarGraph});
}

// Shared by the low flow hysteresis and the first transducer's cutoff, so a change here moves
// both.
bool displayLineGroupD(Call& f) { return f.differs(PROCPARAASSIGNLOWFLOW, kOff); }

bool failSafeValueValidity(Call& f) { return f.equals(func1_AI_FSafeType, kFailSafeDefault); }
bool privateCodeValidity(Call& f) { return f.differs(HMISTATELOCKING, kAccessLocked); }
bool systemErrorCategoryValidity(Call& f) { return f.differs(SUPERVISIONASSIGNSYSERROR, kCancel); }
bool simulationValueValidity(Call& f) { return f.differs(SUPERVISIONSIMMEASVAR, kOff); }

struct RuleRow {
    Id id;
    ValidityRule rule;
};

// Every variable whose validity depends on another variable's value, but for
// the static-revision counters of the second to twentieth blocks.
constexpr RuleRow kRules[] = {
    {func1_AI_FSafeValue, failSafeValueValidity},
    {HMIFORMAT, displayLineGroupA},
    {HMIHUNDREDPERCENTVAL, displayLineGroupB},
    {HMIHUNDREDPERCENTVALMULTMAIN, displayLineGroupC},
    {HMIPRIVATECODE, privateCodeValidity},
    {PROCPARALOWFLOWCUTHYST, displayLineGroupD},
    {SENSVORTEXPARACALIBDIAMETER, serviceAccess},
    {SENSVORTEXPARAFILTERHIGHPASSVALFREQ, serviceAccess},
    {SENSVORTEXPARAFILTERLOWPASSVALFREQ, serviceAccess},
    {SERVICEVORTEXCURRENTDIFFSV, serviceAccess},
    {SERVICEVORTEXCURRENTSV1, serviceAccess},
    {SERVICEVORTEXCURRENTSV2, serviceAccess},
    {SERVICEVORTEXDSCRESONANCEFREQALARM, serviceAccess},
    {SERVICEVORTEXHIGHERFREQALARM, serviceAccess},
    {SERVICEVORTEXMAXDIFFSV, serviceAccess},
    {SERVICEVORTEXMAXFREQ, serviceAccess},
    {SERVICEVORTEXMAXSV1CHANGE, serviceAccess},
    {SERVICEVORTEXMAXSV2CHANGE, serviceAccess},
    {SERVICEVORTEXWARNLEVEL, serviceAccess},
    {SUPERVISIONCATEGORYSYSERROR, systemErrorCategoryValidity},
    {SUPERVISIONOPERATIONHOURS, serviceAccess},
    {SUPERVISIONOPERATIONHOURSSINCERESET, serviceAccess},
    {SUPERVISIONRSTFCTBLOCKFAILURE, customerOrServiceAccess},
    {SUPERVISIONSIMVAL, simulationValueValidity},
    {trans1_low_flow_cutoff_vh, displayLineGroupD},
    {VERSIONINFOAMPHWID, serviceAccess},
    {VERSIONINFOAMPPRODID, serviceAccess},
    {VERSIONINFOAMPSWID, serviceAccess},
    {VERSIONINFOINPOUTPHWID, serviceAccess},
    {VERSIONINFOINPOUTPPRODID, serviceAccess},
    {VERSIONINFOINPOUTPSWID, serviceAccess},
};

constexpr std::array<ValidityRule, kItemTableSize> makeRuleTable() {
    std::array<ValidityRule, kItemTableSize> table{};
    // Entry 0 is skipped and stays null; every real item gets a rule, whatever its kind.
    for (std::size_t id = 1; id < kItemTableSize; ++id) table[id] = defaultValidity;
    // The first block's counter is not in the range and keeps the default rule.
    for (DDLong id = id_trans02_st_rev; id <= id_trans20_st_rev; ++id) table[id] = blockCountValidity;
    for (DDLong id = id_func02_st_rev; id <= id_func20_st_rev; ++id) table[id] = blockCountValidity;
    // Must come last, so that a row replaces what the loops above wrote. If two rows name one id,
    // the later row wins without an error.
    for (const RuleRow& row : kRules) table[row.id] = row.rule;
    return table;
}

constexpr std::array<ValidityRule, kItemTableSize> kRuleTable = makeRuleTable();

}  // namespace

// Null for an id outside 1 to 1045, so a caller with an unchecked id must test the result before
// calling it.
ValidityRule validityRule(DDLong id) { return isItemId(id) ? kRuleTable[static_cast<std::size_t>(id)] : nullptr; }

}  // namespace ddm
