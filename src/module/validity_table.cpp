/*
 * Builds, at compile time, a table with one slot per item id that points to the condition deciding
 * the item's validity. The revision counters are filled by a loop over their id ranges, the other
 * variables from a list of rows. A slot that neither fills stays null, which stands for an item
 * without a condition.
 */
#include "module/validity_table.h"

#include "items/analog_input/conditions.h"
#include "items/common/access_rules.h"
#include "items/display_access/conditions.h"
#include "items/identification/conditions.h"
#include "items/process_service/conditions.h"

namespace ddm {
namespace {

using namespace item;
using namespace items;

struct ValidityRow {
    Id id;
    // The table keeps the address of this condition, so it must be an object with static storage;
    // a temporary could not appear in the constant list.
    const Condition& validWhile;
};

// Every variable whose validity depends on another variable's value, but for
// the static-revision counters of the second to twentieth blocks.
// clang-format off
constexpr ValidityRow kValidity[] = {
    {func1_AI_FSafeValue, analog_input::kFailSafeValueInUse},
    {HMIFORMAT, display_access::kEitherLineShowsFlowOrTotalizer},
    {HMIHUNDREDPERCENTVAL, display_access::kLine1ShowsPercent},
    {HMIHUNDREDPERCENTVALMULTMAIN, display_access::kLine2ShowsPercentOrBarGraph},
    {HMIPRIVATECODE, display_access::kDisplayNotLocked},
    {PROCPARALOWFLOWCUTHYST, process_service::kLowFlowCutOffAssigned},
    {SENSVORTEXPARACALIBDIAMETER, kServiceAccess},
    {SENSVORTEXPARAFILTERHIGHPASSVALFREQ, kServiceAccess},
    {SENSVORTEXPARAFILTERLOWPASSVALFREQ, kServiceAccess},
    {SERVICEVORTEXCURRENTDIFFSV, kServiceAccess},
    {SERVICEVORTEXCURRENTSV1, kServiceAccess},
    {SERVICEVORTEXCURRENTSV2, kServiceAccess},
    {SERVICEVORTEXDSCRESONANCEFREQALARM, kServiceAccess},
    {SERVICEVORTEXHIGHERFREQALARM, kServiceAccess},
    {SERVICEVORTEXMAXDIFFSV, kServiceAccess},
    {SERVICEVORTEXMAXFREQ, kServiceAccess},
    {SERVICEVORTEXMAXSV1CHANGE, kServiceAccess},
    {SERVICEVORTEXMAXSV2CHANGE, kServiceAccess},
    {SERVICEVORTEXWARNLEVEL, kServiceAccess},
    {SUPERVISIONCATEGORYSYSERROR, process_service::kSystemErrorSelected},
    {SUPERVISIONOPERATIONHOURS, kServiceAccess},
    {SUPERVISIONOPERATIONHOURSSINCERESET, kServiceAccess},
    {SUPERVISIONRSTFCTBLOCKFAILURE, kCustomerOrServiceAccess},
    {SUPERVISIONSIMVAL, process_service::kQuantitySimulated},
    {trans1_low_flow_cutoff_vh, process_service::kLowFlowCutOffAssigned},
    {VERSIONINFOAMPHWID, kServiceAccess},
    {VERSIONINFOAMPPRODID, kServiceAccess},
    {VERSIONINFOAMPSWID, kServiceAccess},
    {VERSIONINFOINPOUTPHWID, kServiceAccess},
    {VERSIONINFOINPOUTPPRODID, kServiceAccess},
    {VERSIONINFOINPOUTPSWID, kServiceAccess},
};
// clang-format on

constexpr ValidityTable makeValidityTable() {
    ValidityTable table{};
    // Entry n belongs to block n + 2, so n = 0 fills the slots of id_trans02_st_rev and
    // id_func02_st_rev. This relies on the ids of each range following one another without gaps.
    for (std::size_t n = 0; n < identification::kCountedBlocks; ++n) {
        table[id_trans02_st_rev + n] = &identification::kTransducerBlockCounted[n];
        table[id_func02_st_rev + n] = &identification::kFunctionBlockCounted[n];
    }
    for (const ValidityRow& row : kValidity) {
        // The function is evaluated by the compiler, where reaching a throw is an error, so a row
        // for a menu or a method stops the build and nothing is thrown at run time.
        if (catalogueEntry(row.id).kind != DD_OBJECT_VARIABLE) throw "only variables depend on other values";
        // Rows are written after the counters and in list order, so a second row for the same id
        // would silently replace the first.
        table[row.id] = &row.validWhile;
    }
    return table;
}

// As a constant the table needs no initialisation at load time, so it can be used while other
// global objects are still being made.
constexpr ValidityTable kValidityTable = makeValidityTable();
// Ties the loop's length to both id ranges: if the catalogue gained or lost an id between the two
// ends, the build would fail before the loop could write to a neighbouring item's slot.
static_assert(id_trans20_st_rev - id_trans02_st_rev + 1 == identification::kCountedBlocks &&
              id_func20_st_rev - id_func02_st_rev + 1 == identification::kCountedBlocks);

}  // namespace

const ValidityTable& validityTable() { return kValidityTable; }

}  // namespace ddm
