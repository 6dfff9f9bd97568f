// The analog input's collections, menus, unit relation, block item and method
// items, in id order.
#include "items/analog_input/analog_input.h"
#include "items/analog_input/texts.h"
#include "items/common/bind_rows.h"
#include "items/common/block_builder.h"
#include "items/common/list_builder.h"
#include "items/common/method_item_builder.h"
#include "items/profile/texts.h"

namespace ddm::items::analog_input {
namespace {

using namespace item;
using namespace texts;
using namespace profile::texts;

// Online menus of access code 0 put it after the label; the others are
// labelledMenu (access code 1 first).
constexpr Line onlineMenu(item::Id id, const char* label) { return menu(id).access(0).label(label).accessAfterLabel(); }

// A flat array in which position alone ties lines together: a collection, menu or unitRelation
// line opens a list, and the lines after it belong to it until the next opening line. So
// func1_short has one member, alarm_sum, because collection(func1_blank) follows. The indentation
// is only for the reader; moving a line past an opening line moves it to another list. A
// memberEntry names its member by string, so renaming "hi_hi_alm_state" in func1_blank means
// changing Page_alarm_overview_func1 too. The S and M alarm windows repeat the same six pages and
// are edited separately.
constexpr Line kLists[] = {
    // --- collections: the block's parameters under their short names
    collection(func1),
        member("actual_mode", func1_AI_actual_mode, kFunctionBlock1, ""),
        member("simulation_enabled", func1_AI_simulation_enabled, kFunctionBlock1, ""),
        member("out", func1_AI_out_value, kFunctionBlock1, ""),
        member("simulate_value", func1_AI_simulate_value, kFunctionBlock1, ""),
    collection(func1_short),
        member("alarm_sum", func1_AI_current_state_alarm_sum, kAlarmSummaryLabel, ""),
    collection(func1_blank),
        member("actual_mode", func1_AI_actual_mode, kActualModeLabel, ""),
        member("simulation_enabled", func1_AI_simulation_enabled, kSimulationLabel, ""),
        member("out", func1_AI_out_value, kOutputValueLabel, ""),
        member("lo_lo_alm_state", func1_AI_lo_lo_alm_state, kLowerAlarmStateLabel, ""),
        member("lo_alm_state", func1_AI_lo_alm_state, kLowerWarningStateLabel, ""),
        member("hi_alm_state", func1_AI_hi_alm_state, kUpperWarningStateLabel, ""),
        member("hi_hi_alm_state", func1_AI_hi_hi_alm_state, kUpperAlarmStateLabel, ""),
        member("lo_lo_alm_value", func1_AI_lo_lo_alm_value, kLowerAlarmValueLabel, ""),
        member("lo_alm_value", func1_AI_lo_alm_value, kLowerWarningValueLabel, ""),
        member("hi_alm_value", func1_AI_hi_alm_value, kUpperWarningValueLabel, ""),
        member("hi_hi_alm_value", func1_AI_hi_hi_alm_value, kUpperAlarmValueLabel, ""),

    // --- output displays, diagnosis and alarm windows and pages
    onlineMenu(Val_func1_out_display, kOutputLabel).help(kOutputValueHelp),
        entry(func1_AI_out_value),
    onlineMenu(BarVal_out_display_func1, kOutputValueLabel).help(kOutputValueHelp),
        readOnly(func1_AI_out_value),
        readOnly(func1_AI_out_lower_range_value),
        readOnly(func1_AI_out_upper_range_value),
    onlineMenu(Page_diagnosis_func1, kOutputLabel),
        entry(func1_AI_blk_object),
        entry(func1_AI_blk_parent_class),
        entry(func1_AI_blk_class),
        entry(func1_AI_blk_dd_reference),
        entry(func1_AI_blk_dd_rev),
        entry(func1_AI_blk_profile),
        entry(func1_AI_blk_profile_rev),
        entry(func1_AI_st_rev),
        entry(func1_AI_actual_mode),
        readOnly(func1_AI_simulation_enabled),
    onlineMenu(OnlineWindow_S_alarm_func1, kOutputLabel),
        entry(Page_alarm_overview_func1),
        entry(Page_alarm_sum_func1),
        entry(Page_alarm_hi_hi_alm_func1),
        entry(Page_alarm_hi_alm_func1),
        entry(Page_alarm_lo_alm_func1),
        entry(Page_alarm_lo_lo_alm_func1),
    onlineMenu(OnlineWindow_M_alarm_func1, kOutputLabel),
        entry(Page_alarm_overview_func1),
        entry(Page_alarm_sum_func1),
        entry(Page_alarm_hi_hi_alm_func1),
        entry(Page_alarm_hi_alm_func1),
        entry(Page_alarm_lo_alm_func1),
        entry(Page_alarm_lo_lo_alm_func1),
    onlineMenu(Page_alarm_overview_func1, kOverviewLabel)
        .help(kOverviewHelp),
        readOnly(func1_AI_hi_hi_lim),
        readOnly(func1_AI_hi_lim),
        readOnly(func1_AI_lo_lim),
        readOnly(func1_AI_lo_lo_lim),
        memberEntry(func1_blank, "hi_hi_alm_state"),
        memberEntry(func1_blank, "hi_alm_state"),
        memberEntry(func1_blank, "lo_alm_state"),
        memberEntry(func1_blank, "lo_lo_alm_state"),
        memberEntry(func1_blank, "hi_hi_alm_value"),
        memberEntry(func1_blank, "hi_alm_value"),
        memberEntry(func1_blank, "lo_alm_value"),
        memberEntry(func1_blank, "lo_lo_alm_value"),
    onlineMenu(Page_alarm_hi_hi_alm_func1, kUpperAlarmLimitLabel),
        entry(func1_AI_hi_hi_alm_unacknowledged),
        entry(func1_AI_hi_hi_alm_state),
        entry(func1_AI_hi_hi_alm_subcode),
        readOnly(func1_AI_hi_hi_lim),
        entry(func1_AI_hi_hi_alm_value),
    onlineMenu(Page_alarm_hi_alm_func1, kUpperWarningLimitLabel),
        entry(func1_AI_hi_alm_unacknowledged),
        entry(func1_AI_hi_alm_state),
        entry(func1_AI_hi_alm_subcode),
        readOnly(func1_AI_hi_lim),
        entry(func1_AI_hi_alm_value),
    onlineMenu(Page_alarm_lo_alm_func1, kLowerWarningLimitLabel),
        entry(func1_AI_lo_alm_unacknowledged),
        entry(func1_AI_lo_alm_state),
        entry(func1_AI_lo_alm_subcode),
        readOnly(func1_AI_lo_lim),
        entry(func1_AI_lo_alm_value),
    onlineMenu(Page_alarm_lo_lo_alm_func1, kLowerAlarmLimitLabel),
        entry(func1_AI_lo_lo_alm_unacknowledged),
        entry(func1_AI_lo_lo_alm_state),
        entry(func1_AI_lo_lo_alm_subcode),
        readOnly(func1_AI_lo_lo_lim),
        entry(func1_AI_lo_lo_alm_value),
    onlineMenu(Page_alarm_sum_func1, kAlarmSummaryLabel),
        entry(func1_AI_current_state_alarm_sum),
        entry(func1_AI_unacknowledged_state_alarm_sum),
        entry(func1_AI_unreported_state_alarm_sum),
        entry(func1_AI_disabled_state_alarm_sum),

    // --- display groups, simulation pages and the configuration tabs
    onlineMenu(Page_display_func1, kOutputLabel),
        entry(BarVal_out_display_func1),
        entry(Group_display_func1_out),
        entry(Group_display_func1_in),
    onlineMenu(Group_display_func1, kOutputLabel),
        entry(BarVal_out_display_func1),
        readOnly(func1_AI_out_status_quality),
        readOnly(func1_AI_out_status_limit),
    labelledMenu(Group_display_func1_out, kOutputLabel),
        entry(func1_AI_actual_mode),
        readOnly(func1_AI_out_status_quality),
        readOnly(func1_AI_out_status_limit),
        memberEntry(func1_short, "alarm_sum"),
    labelledMenu(Group_display_func1_in, kInputLabel),
        readOnly(func1_AI_channel),
        readOnly(func1_AI_simulation_enabled),
    onlineMenu(OnlineDialog_simulation_func1, kOutputLabel),
        entry(Page_simulation_input_func1),
        entry(Page_simulation_output_func1),
    labelledMenu(Page_simulation_input_func1, kSimulationInputLabel),
        entry(func1_AI_simulation_enabled),
        entry(Group_simulate_input_func1),
    labelledMenu(Group_simulate_input_func1, kSimulationValueLabel),
        entry(func1_AI_simulate_value),
        entry(func1_AI_simulate_status_quality),
        entry(func1_AI_simulate_status_limit),
    labelledMenu(Page_simulation_output_func1, kSimulationOutputLabel),
        entry(func1_AI_target_mode),
        entry(func1_AI_actual_mode),
        entry(Group_simulate_output_func1),
    labelledMenu(Group_simulate_output_func1, kOutputValueLabel),
        entry(func1_AI_out_value),
        entry(func1_AI_out_status_quality),
        entry(func1_AI_out_status_limit),
    labelledMenu(Tab_m_func1, kOutputLabel),
        entry(func1_AI_st_rev),
        readOnly(func1_AI_channel),
        readOnly(func1_AI_out_unit),
        readOnly(func1_AI_out_unit_text),
        readOnly(func1_AI_pv_ftime),
        entry(Tab_s_func1_batch),
        entry(Tab_m_func1_pv_range),
        entry(Tab_m_func1_outscale),
        entry(Tab_m_func1_limits),
        entry(Tab_m_func1_FSafe),
        entry(Tab_s_func1_interface),
    labelledMenu(Tab_m_func1_pv_range, kProcessValueScaleLabel),
        readOnly(func1_AI_pv_lower_range_value),
        readOnly(func1_AI_pv_upper_range_value),
    labelledMenu(Tab_m_func1_outscale, kOutputScaleLabel),
        readOnly(func1_AI_out_lower_range_value),
        readOnly(func1_AI_out_upper_range_value),
    labelledMenu(Tab_m_func1_FSafe, kFailSafeModeLabel),
        readOnly(func1_AI_FSafeType),
        readOnly(func1_AI_FSafeValue),
    labelledMenu(Tab_m_func1_limits, kOutputLimitsLabel),
        readOnly(func1_AI_lo_lo_lim),
        readOnly(func1_AI_lo_lim),
        readOnly(func1_AI_hi_lim),
        readOnly(func1_AI_hi_hi_lim),
        readOnly(func1_AI_alarm_hys),

    // --- the unit relation: what the host reads again when the output unit changes
    unitRelation(AI_1_OUT_SCALE_UNIT, func1_AI_out_unit),
        reread(func1_AI_out_value),
        reread(func1_AI_out_upper_range_value),
        reread(func1_AI_out_lower_range_value),
        reread(func1_AI_alarm_hys),
        reread(func1_AI_hi_hi_lim),
        reread(func1_AI_hi_lim),
        reread(func1_AI_lo_lim),
        reread(func1_AI_lo_lo_lim),
        reread(func1_AI_hi_hi_alm_value),
        reread(func1_AI_hi_alm_value),
        reread(func1_AI_lo_alm_value),
        reread(func1_AI_lo_lo_alm_value),
        reread(func1_AI_FSafeValue),
};

// Kept apart from kLists because a block has its own row type, BlockRow, and one array can hold
// only one type. It is an array despite its single row so that bindRows can take it in the same
// way as the other two. A further row added here would be bound without any change to bind.
constexpr BlockRow kBlocks[] = {
    block(function_block_1, 2, 1, 0),  // a function block, number 1
};

// Each row sets three things for a method item: the order of its attributes, its access code and
// its classes. The rows hold no code for the methods, only these settings. The check and set
// methods agree in all three (label, access, class; access 1; class 2), while
// func1_AI_out_value_RereadUnits differs in all three (label, class, access; access 0; class 14).
// A row copied for another method therefore needs order, access and classes looked at together,
// since changing just the id carries over the settings of the method it was copied from.
constexpr MethodItemRow kMethods[] = {
    methodItem(method_check_func1_AI_alarm_hys).order(kLabelAccessClass).access(1).classes(2),
    methodItem(method_set_status_limit_1).order(kLabelAccessClass).access(1).classes(2),
    methodItem(func1_AI_out_value_RereadUnits).order(kLabelClassAccess).access(0).classes(14),
};

}  // namespace

// Fills the caller's table in four steps, the variables first and then the three arrays above. The
// arrays are constants and do nothing by themselves: rows take effect only through a bindRows line
// here, so another array of rows needs its own line. The table is passed by reference and is the
// only thing the steps share; nothing is returned, so the caller sees the result in the table
// itself.
void bind(AttributeTable& table) {
    // Covers the variables that the lists refer to by id, such as func1_AI_out_value. The lists
    // add only their own labels and helps, so a variable's type, range or help is not changed in
    // this array of lists.
    bindVariables(table);
    // Collections, menus and the unit relation go in together because all of them are made of Line
    // rows.
    bindRows<kLists>(table);
    // The same template is instantiated for BlockRow; the array given as its argument fixes the
    // row type.
    bindRows<kBlocks>(table);
    // Takes the three MethodItemRow entries, each with the attribute order that its own row
    // states.
    bindRows<kMethods>(table);
}

}  // namespace ddm::items::analog_input
