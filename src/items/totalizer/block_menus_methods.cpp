// The totalizer's collections, menus, unit relation, block item and method
// items, in id order.
#include "items/analog_input/texts.h"
#include "items/common/bind_rows.h"
#include "items/common/block_builder.h"
#include "items/common/list_builder.h"
#include "items/common/method_item_builder.h"
#include "items/profile/texts.h"
#include "items/totalizer/texts.h"
#include "items/totalizer/totalizer.h"

namespace ddm::items::totalizer {
namespace {

using namespace item;
using namespace texts;
using namespace profile::texts;
// The menu labels the totalizer shares with the analog input.
using analog_input::texts::kInputLabel;
using analog_input::texts::kOutputLabel;
using analog_input::texts::kOutputValueLabel;
using analog_input::texts::kOverviewLabel;
using analog_input::texts::kSimulationOutputLabel;

// Every menu of the block is a labelledMenu (access 1 first, no help), the
// dialogs and the alarm windows too.

// The qualification the device puts on the set switch's entry of the reset page.
constexpr int kSetSwitchQualification = 3;

// The pages each alarm window lists; the output each simulation group sets.
constexpr DDLong kAlarmPages[] = {
    Page_alarm_overview_func2, Page_alarm_sum_func2,    Page_alarm_hi_hi_alm_func2,
    Page_alarm_hi_alm_func2,   Page_alarm_lo_alm_func2, Page_alarm_lo_lo_alm_func2,
};
// Both simulation groups, Group_simulate_output_func2 and Group_simulate_output_func2_TOT, expand
// this one array through entries(), so a change here reaches both and the two sets cannot drift
// apart. The value comes first, then the quality and limit parts of its status. The status parts
// go in as plain entries here, while the reset pages and the display groups wrap the same two
// variables in readOnly().
constexpr DDLong kSimulatedOutput[] = {func2_TOT_total_value, func2_TOT_total_status_quality,
                                       func2_TOT_total_status_limit};

// The array is flat: a collection, labelledMenu or unitRelation line opens an item, and the lines
// after it belong to that item until the next opening line. The indentation is for the reader
// only, so a line moved past an opening line changes its owner. For example, Page_diagnosis_func2
// takes the nine entries down to OnlineWindow_S_alarm_func2. A memberEntry names its target by
// collection and text: memberEntry(func2_blank, "hi_alm_state") relies on the member of that
// spelling under collection(func2_blank), so a renamed member must be renamed in the menus too.
constexpr Line kLists[] = {
    // --- collections: the block's parameters under their short names
    collection(func2),
        member("actual_mode", func2_TOT_actual_mode, kFunctionBlock2Label, ""),
        member("out", func2_TOT_total_value, kFunctionBlock2Label, ""),
    collection(func2_short),
        member("alarm_sum", func2_TOT_current_state_alarm_sum, kAlarmSummaryLabel, ""),
    collection(func2_blank),
        member("actual_mode", func2_TOT_actual_mode, kBlankDescription, ""),
        member("out", func2_TOT_total_value, kBlankDescription, ""),
        member("lo_lo_alm_state", func2_TOT_lo_lo_alm_state, kBlankDescription, ""),
        member("lo_alm_state", func2_TOT_lo_alm_state, kBlankDescription, ""),
        member("hi_alm_state", func2_TOT_hi_alm_state, kBlankDescription, ""),
        member("hi_hi_alm_state", func2_TOT_hi_hi_alm_state, kBlankDescription, ""),
        member("lo_lo_alm_value", func2_TOT_lo_lo_alm_value, kBlankDescription, ""),
        member("lo_alm_value", func2_TOT_lo_alm_value, kBlankDescription, ""),
        member("hi_alm_value", func2_TOT_hi_alm_value, kBlankDescription, ""),
        member("hi_hi_alm_value", func2_TOT_hi_hi_alm_value, kBlankDescription, ""),

    // --- output display, diagnosis and the alarm windows and pages
    labelledMenu(Val_func2_out_display, kFunctionBlock2Label),
        entry(func2_TOT_total_value),
    labelledMenu(Page_diagnosis_func2, kFunctionBlock2Label),
        entry(func2_TOT_blk_object),
        entry(func2_TOT_blk_parent_class),
        entry(func2_TOT_blk_class),
        entry(func2_TOT_blk_dd_reference),
        entry(func2_TOT_blk_dd_rev),
        entry(func2_TOT_blk_profile),
        entry(func2_TOT_blk_profile_rev),
        entry(func2_TOT_st_rev),
        entry(func2_TOT_actual_mode),
    labelledMenu(OnlineWindow_S_alarm_func2, kFunctionBlock2Label),
        entries(kAlarmPages),
    labelledMenu(OnlineWindow_M_alarm_func2, kFunctionBlock2Label),
        entries(kAlarmPages),
    labelledMenu(Page_alarm_overview_func2, kOverviewLabel),
        readOnly(func2_TOT_hi_hi_lim),
        readOnly(func2_TOT_hi_lim),
        readOnly(func2_TOT_lo_lim),
        readOnly(func2_TOT_lo_lo_lim),
        memberEntry(func2_blank, "hi_hi_alm_state"),
        memberEntry(func2_blank, "hi_alm_state"),
        memberEntry(func2_blank, "lo_alm_state"),
        memberEntry(func2_blank, "lo_lo_alm_state"),
        memberEntry(func2_blank, "hi_hi_alm_value"),
        memberEntry(func2_blank, "hi_alm_value"),
        memberEntry(func2_blank, "lo_alm_value"),
        memberEntry(func2_blank, "lo_lo_alm_value"),
    labelledMenu(Page_alarm_hi_hi_alm_func2, kUpperAlarmLimitLabel),
        entry(func2_TOT_hi_hi_alm_unacknowledged),
        entry(func2_TOT_hi_hi_alm_state),
        entry(func2_TOT_hi_hi_alm_subcode),
        readOnly(func2_TOT_hi_hi_lim),
        entry(func2_TOT_hi_hi_alm_value),
    labelledMenu(Page_alarm_hi_alm_func2, kUpperWarningLimitLabel),
        entry(func2_TOT_hi_alm_unacknowledged),
        entry(func2_TOT_hi_alm_state),
        entry(func2_TOT_hi_alm_subcode),
        readOnly(func2_TOT_hi_lim),
        entry(func2_TOT_hi_alm_value),
    labelledMenu(Page_alarm_lo_alm_func2, kLowerWarningLimitLabel),
        entry(func2_TOT_lo_alm_unacknowledged),
        entry(func2_TOT_lo_alm_state),
        entry(func2_TOT_lo_alm_subcode),
        readOnly(func2_TOT_lo_lim),
        entry(func2_TOT_lo_alm_value),
    labelledMenu(Page_alarm_lo_lo_alm_func2, kLowerAlarmLimitLabel),
        entry(func2_TOT_lo_lo_alm_unacknowledged),
        entry(func2_TOT_lo_lo_alm_state),
        entry(func2_TOT_lo_lo_alm_subcode),
        readOnly(func2_TOT_lo_lo_lim),
        entry(func2_TOT_lo_lo_alm_value),
    labelledMenu(Page_alarm_sum_func2, kAlarmSummaryLabel),
        entry(func2_TOT_current_state_alarm_sum),
        entry(func2_TOT_unacknowledged_state_alarm_sum),
        entry(func2_TOT_unreported_state_alarm_sum),
        entry(func2_TOT_disabled_state_alarm_sum),

    // --- the reset dialog and its pages (the offline page without the switch)
    labelledMenu(OnlineDialog_reset_func2, kTotalizerResetLabel),
        entry(Page_reset_func2),
    labelledMenu(Page_reset_func2, kFunctionBlock2Label),
        readOnly(func2_TOT_total_value),
        entry(func2_TOT_preset_tot),
        readOnly(func2_TOT_total_status_quality),
        readOnly(func2_TOT_total_status_limit),
        readOnly(func2_TOT_mode_tot),
        readOnly(func2_TOT_channel),
        qualified(func2_TOT_set_tot, kSetSwitchQualification),
    labelledMenu(Page_reset_func2_offline, kFunctionBlock2Label),
        readOnly(func2_TOT_total_value),
        entry(func2_TOT_preset_tot),
        readOnly(func2_TOT_total_status_quality),
        readOnly(func2_TOT_total_status_limit),
        readOnly(func2_TOT_mode_tot),
        readOnly(func2_TOT_channel),

    // --- display page and groups, simulation, the main tab
    labelledMenu(Page_display_func2, kFunctionBlock2Label),
        entry(Val_display_func2),
        entry(Group_display_func2_out),
        entry(Group_display_func2_in),
    labelledMenu(Group_display_func2, kFunctionBlock2Label),
        entry(Val_display_func2),
        readOnly(func2_TOT_total_status_quality),
        readOnly(func2_TOT_total_status_limit),
    labelledMenu(Val_display_func2, kTotalizerValueLabel),
        entry(func2_TOT_total_value),
    labelledMenu(Group_display_func2_out, kOutputLabel),
        entry(func2_TOT_actual_mode),
        readOnly(func2_TOT_total_status_quality),
        readOnly(func2_TOT_total_status_limit),
        memberEntry(func2_short, "alarm_sum"),
    labelledMenu(Group_display_func2_in, kInputLabel),
        readOnly(func2_TOT_channel),
    labelledMenu(OnlineDialog_simulation_func2, kFunctionBlock2Label),
        entry(Page_simulation_output_func2),
    labelledMenu(Page_simulation_output_func2, kSimulationOutputLabel),
        entry(func2_TOT_target_mode),
        entry(func2_TOT_actual_mode),
        entry(Group_simulate_output_func2),
    labelledMenu(Group_simulate_output_func2, kOutputValueLabel),
        entries(kSimulatedOutput),
    labelledMenu(Tab_m_func2, kFunctionBlock2Label),
        entry(func2_TOT_st_rev),
        readOnly(func2_TOT_channel),
        readOnly(func2_TOT_unit_tot),
        readOnly(func2_TOT_mode_tot),
        readOnly(func2_TOT_fail_tot),
        entry(Tab_s_func2_tot_batch_info),
        entry(Tab_s_func2_tot_limits),

    // --- the second simulation set: the same entries under the totalizer's labels
    labelledMenu(OnlineDialog_simulation_func2_TOT, kSimulationTotalizerLabel),
        entry(Page_simulation_output_func2_TOT),
    labelledMenu(Page_simulation_output_func2_TOT, kSimulationTotalizerLabel),
        entry(func2_TOT_target_mode),
        entry(func2_TOT_actual_mode),
        entry(Group_simulate_output_func2_TOT),
    labelledMenu(Group_simulate_output_func2_TOT, kOutputValueLabel),
        entries(kSimulatedOutput),

    // --- the unit relation: what the host reads again when the total's unit changes
    unitRelation(func2_tot_unit_relation, func2_TOT_unit_tot),
        reread(func2_TOT_total_value),
        reread(func2_TOT_preset_tot),
        reread(func2_TOT_lo_lo_lim),
        reread(func2_TOT_lo_lim),
        reread(func2_TOT_hi_lim),
        reread(func2_TOT_hi_hi_lim),
        reread(func2_TOT_alarm_hys),
};

// The table has a single row but stays an array, so that it goes through bindRows like the lists
// and the methods. The array's bound comes from its initializer, so a further row needs no count
// changed elsewhere.
constexpr BlockRow kBlocks[] = {
    block(function_block_2, 2, 2, 0),  // a function block, number 2
};

// The set switch's actions are online methods with the empty label; reset and
// preset carry the set codes' texts, put once after access and class.
constexpr MethodItemRow kMethods[] = {
    methodItem(func2_TOT_set_tot_abort).order(kLabelClassAccess).access(0).classes(14),
    methodItem(func2_TOT_set_tot_post_edit).order(kLabelClassAccess).access(0).classes(14),
    methodItem(func2_TOT_set_tot_post_read).order(kLabelClassAccess).access(0).classes(14),
    methodItem(func2_reset_totalizer).order(kAccessClassLabel).access(1).classes(14).label(kResetLabel),
    methodItem(func2_preset_totalizer).order(kAccessClassLabel).access(1).classes(14).label(kPresetLabel),
    methodItem(method_set_status_limit_func2_TOT).order(kLabelAccessClass).access(1).classes(2),
};

}  // namespace

// Enters the totalizer's items in the caller's table: first the variables, then the three constant
// row tables above. Those tables sit in the unnamed namespace, so nothing outside this source can
// name them, and this function is what hands them on. It keeps no state of its own and returns
// nothing; the results go into the table passed by reference. A new row in an existing array is
// picked up without a change here, but a new array needs its own bindRows call, since without one
// it compiles and has no effect.
void bind(AttributeTable& table) {
    // The menus, collections and the unit relation refer to variables by id constants such as
    // func2_TOT_total_value, not by pointers into the table. The constant rows are therefore
    // complete at compile time and take nothing from the result of this call.
    bindVariables(table);
    // The array is a template argument and the table a run-time one, so kLists has to remain a
    // constexpr object at namespace scope; a local array without static storage would not compile
    // here. This one call covers collections, menus and the unit relation, because all of them are
    // Line rows. The relation is the part to watch when variables are added: a change of
    // func2_TOT_unit_tot rereads the total, the preset, the four limits and the alarm hysteresis,
    // and another variable shown in that unit needs its own reread line to be refreshed with them.
    bindRows<kLists>(table);
    // Block rows have a type of their own, BlockRow, and so cannot be mixed into kLists; this is
    // why the block item has a separate table and call.
    bindRows<kBlocks>(table);
    // Each method row states its attribute order explicitly, and three orders occur: label, class,
    // access for the three actions of the set switch; access, class, label for reset and preset;
    // label, access, class for method_set_status_limit_func2_TOT. A row copied for a new method
    // brings its order along, so check that as well as the id. Only reset and preset call label();
    // the other rows give no text. The access argument differs too: 0 for the set switch's actions
    // and 1 for the other three methods.
    bindRows<kMethods>(table);
}

}  // namespace ddm::items::totalizer
