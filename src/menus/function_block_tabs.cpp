// The function-block tabs and their pages: the analog input's (editable
// online and offline, read-only, read-only offline) and the totalizer's
// (editable, read-only). The offline limits page lists the analog input's
// local limits in place of the block's. Fixed lists: no entry depends on a
// value.
#include "items/analog_input/texts.h"
#include "items/common/bind_rows.h"
#include "items/totalizer/texts.h"
#include "menus/tabs_and_frames.h"
#include "menus/tree_lines.h"
#include "menus/texts.h"

namespace ddm::menus {
namespace {

using namespace item;
using namespace items;
using namespace texts;
using analog_input::texts::kFailSafeModeLabel;
using analog_input::texts::kFunctionBlock1;
using analog_input::texts::kOutputLimitsLabel;
using analog_input::texts::kOutputScaleLabel;
using analog_input::texts::kProcessValueScaleLabel;
using totalizer::texts::kFunctionBlock2Label;

// The analog input tab's variables up to the unit transfer, which its forms
// choose each their own.
constexpr DDLong kAnalogInputParameters[] = {func1_AI_st_rev, func1_AI_out_value, func1_AI_channel,
                                             func1_AI_out_unit, func1_AI_pv_ftime};
// The sub-pages of both read-only analog input tabs, so a page added here appears in the online
// and the offline form. They are listed with plain entries, because the read-only mark sits on the
// variables inside each page.
constexpr DDLong kAnalogInputReadOnlyPages[] = {Tab_ro_func1_batch,  Tab_ro_func1_pv_range, Tab_ro_func1_outscale,
                                                Tab_ro_func1_limits, Tab_ro_func1_FSafe,    Tab_ro_func1_interface};
// Serves the editable batch page and its read-only twin. The list itself says nothing about
// access: entries or readOnlyEntries decides that where it is used, which keeps the twins alike in
// content and order.
constexpr DDLong kAnalogInputBatch[] = {func1_AI_batch_id, func1_AI_batch_unit, func1_AI_batch_operation,
                                        func1_AI_batch_phase};
// Both scale lists put the lower range value before the upper one.
constexpr DDLong kProcessValueScale[] = {func1_AI_pv_lower_range_value, func1_AI_pv_upper_range_value};
constexpr DDLong kOutputScale[] = {func1_AI_out_lower_range_value, func1_AI_out_upper_range_value};
// Runs from the lowest limit to the highest, with the hysteresis last. The offline limits page
// does not use this list: it repeats the order by hand with the four _local variables and shares
// only func1_AI_alarm_hys, so a change here has to be carried over there.
constexpr DDLong kAnalogInputLimits[] = {func1_AI_lo_lo_lim, func1_AI_lo_lim, func1_AI_hi_lim, func1_AI_hi_hi_lim,
                                         func1_AI_alarm_hys};
constexpr DDLong kFailSafe[] = {func1_AI_FSafeType, func1_AI_FSafeValue};

// All eight variables go into both totalizer tabs. There is no unit transfer to choose by form, so
// the list needs no split like the analog input's, and the read-only tab marks even the mode, the
// preset and func2_TOT_set_tot_local as read-only.
constexpr DDLong kTotalizerParameters[] = {func2_TOT_st_rev,   func2_TOT_channel_vh, func2_TOT_total_value,
                                           func2_TOT_unit_tot, func2_TOT_mode_tot,   func2_TOT_preset_tot,
                                           func2_TOT_fail_tot, func2_TOT_set_tot_local};
constexpr DDLong kTotalizerBatch[] = {func2_TOT_batch_id, func2_TOT_batch_unit, func2_TOT_batch_operation,
                                      func2_TOT_batch_phase};
// The same order as the analog input's limits, but without a local set for offline use: the
// offline identification root enters the same Tab_s_func2 as the online one.
constexpr DDLong kTotalizerLimits[] = {func2_TOT_lo_lo_lim, func2_TOT_lo_lim, func2_TOT_hi_lim, func2_TOT_hi_hi_lim,
                                       func2_TOT_alarm_hys};

// Each labelledMenu collects the lines up to the next one. Tab_s_func1 thus gets twelve entries:
// five from kAnalogInputParameters, the unit transfer and six pages. Its offline form also has
// twelve and differs in two, the transfer and the limits page; the other five pages are the same
// menus in both. Only the five leading variables come from a common list, so a page added to one
// form must be added to the other by hand. Read-only is set entry by entry, not by the menu: a
// variable put into a Tab_ro_ page with plain entry would lack the mark its neighbours carry.
constexpr Line kTabs[] = {
    labelledMenu(Tab_s_func1, kFunctionBlock1),
        entries(kAnalogInputParameters),
        entry(PB_SET_UNIT_TO_BUS),
        entry(Tab_s_func1_batch),
        entry(Tab_s_func1_pv_range),
        entry(Tab_s_func1_outscale),
        entry(Tab_s_func1_limits),
        entry(Tab_s_func1_FSafe),
        entry(Tab_s_func1_interface),
    labelledMenu(Tab_s_func1_offline, kFunctionBlock1),
        entries(kAnalogInputParameters),
        entry(SetUnitToBusOffline),
        entry(Tab_s_func1_batch),
        entry(Tab_s_func1_pv_range),
        entry(Tab_s_func1_outscale),
        entry(Tab_s_func1_limits_offline),
        entry(Tab_s_func1_FSafe),
        entry(Tab_s_func1_interface),
    labelledMenu(Tab_s_func1_batch, kBatchInformationLabel),
        entries(kAnalogInputBatch),
    labelledMenu(Tab_s_func1_pv_range, kProcessValueScaleLabel),
        entries(kProcessValueScale),
    labelledMenu(Tab_s_func1_outscale, kOutputScaleLabel),
        entries(kOutputScale),
    labelledMenu(Tab_s_func1_limits, kOutputLimitsLabel),
        entries(kAnalogInputLimits),
    labelledMenu(Tab_s_func1_limits_offline, kOutputLimitsLabel),
        entry(func1_AI_lo_lo_lim_local),
        entry(func1_AI_lo_lim_local),
        entry(func1_AI_hi_lim_local),
        entry(func1_AI_hi_hi_lim_local),
        entry(func1_AI_alarm_hys),
    labelledMenu(Tab_s_func1_FSafe, kFailSafeModeLabel),
        entries(kFailSafe),
    labelledMenu(Tab_s_func1_interface, kHumanInterfaceLabel),
        entry(func1_AI_out_decimal_point),
    labelledMenu(Tab_s_func2, kFunctionBlock2Label),
        entries(kTotalizerParameters),
        entry(Tab_s_func2_tot_batch_info),
        entry(Tab_s_func2_tot_limits),
    labelledMenu(Tab_s_func2_tot_batch_info, kBatchInformationLabel),
        entries(kTotalizerBatch),
    labelledMenu(Tab_s_func2_tot_limits, kOutputLimitsLabel),
        entries(kTotalizerLimits),

    // --- the read-only twins; the offline form of the analog input's is the online one (no read-only
    // offline limits page)
    labelledMenu(Tab_ro_func1, kFunctionBlock1),
        readOnlyEntries(kAnalogInputParameters),
        readOnly(PB_SET_UNIT_TO_BUS),
        entries(kAnalogInputReadOnlyPages),
    labelledMenu(Tab_ro_func1_offline, kFunctionBlock1),
        readOnlyEntries(kAnalogInputParameters),
        readOnly(PB_SET_UNIT_TO_BUS),
        entries(kAnalogInputReadOnlyPages),
    labelledMenu(Tab_ro_func1_batch, kBatchInformationLabel),
        readOnlyEntries(kAnalogInputBatch),
    labelledMenu(Tab_ro_func1_pv_range, kProcessValueScaleLabel),
        readOnlyEntries(kProcessValueScale),
    labelledMenu(Tab_ro_func1_outscale, kOutputScaleLabel),
        readOnlyEntries(kOutputScale),
    labelledMenu(Tab_ro_func1_limits, kOutputLimitsLabel),
        readOnlyEntries(kAnalogInputLimits),
    labelledMenu(Tab_ro_func1_FSafe, kFailSafeModeLabel),
        readOnlyEntries(kFailSafe),
    labelledMenu(Tab_ro_func1_interface, kHumanInterfaceLabel),
        readOnly(func1_AI_out_decimal_point),
    labelledMenu(Tab_ro_func2, kFunctionBlock2Label),
        readOnlyEntries(kTotalizerParameters),
        entry(Tab_ro_func2_tot_batch_info),
        entry(Tab_ro_func2_tot_limits),
    labelledMenu(Tab_ro_func2_tot_batch_info, kBatchInformationLabel),
        readOnlyEntries(kTotalizerBatch),
    labelledMenu(Tab_ro_func2_tot_limits, kOutputLimitsLabel),
        readOnlyEntries(kTotalizerLimits),
};

}  // namespace

// The identification tabs name their list kTabs too. Both lie in unnamed namespaces, so the names
// do not clash and each bindRows<kTabs> takes the list of its own source file; moving either into
// a shared header would end that separation.
void bindFunctionBlockTabs(AttributeTable& table) { bindRows<kTabs>(table); }

}  // namespace ddm::menus
