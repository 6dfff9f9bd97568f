// The analog input's variables, one row each (or one family of rows), in id
// order.
#include "items/analog_input/analog_input.h"
#include "items/analog_input/conditions.h"
#include "items/analog_input/tables.h"
#include "items/analog_input/texts.h"
#include "items/common/bind_rows.h"
#include "items/common/variable_builder.h"
#include "items/profile/families.h"

namespace ddm::items::analog_input {
namespace {

using namespace item;
using namespace texts;
using namespace profile::texts;

// --- block header fields at ids 240 to 247, the standard parameters and the
// header fields at ids 281 to 284
constexpr auto kHeaderRevisions = profile::headerRevisions(func1_AI_blk_dd_reference);
constexpr auto kStandardParameters = profile::standardParameters(func1_AI_st_rev);
constexpr auto kHeaderIdentity = profile::headerIdentity(
    func1_AI_blk_reserve, {/* object */ {kFunctionBlockObject, 2},
                           /* parent class */ {kInputParentClass, 1},
                           /* class */ {kAnalogInputClass, 1}});

// --- alarm limits: the display format follows the decimal point; after an
// edit the hysteresis is checked
constexpr VariableRow alarmLimit(item::Id id, const char* label, const char* help, Value defaultValue) {
    return variable(id).label(label).help(help).classes(14).floating().defaultValue(defaultValue)
        .reformat(kDecimalPointFormat).readWrite().postEdit(method_check_func1_AI_alarm_hys);
}

constexpr VariableRow kLimits[] = {
    alarmLimit(func1_AI_hi_hi_lim, kUpperAlarmLimitLabel, kUpperAlarmLimitHelp, kUpperLimitDefault),
    alarmLimit(func1_AI_hi_lim, kUpperWarningLimitLabel, kUpperWarningLimitHelp, kUpperLimitDefault),
    alarmLimit(func1_AI_lo_lim, kLowerWarningLimitLabel, kLowerWarningLimitHelp, kLowerLimitDefault),
    alarmLimit(func1_AI_lo_lo_lim, kLowerAlarmLimitLabel, kLowerAlarmLimitHelp, kLowerLimitDefault),
    variable(func1_AI_pv_ftime).label(kFilterTimeLabel).help(kFilterTimeHelp).classes(14)
        .floating().defaultInt(1).range(doubleValue(0.0), intValue(300)).unit("s").readWrite(),
};

// --- modes (AUTO, MAN and out of service), alarm summaries (one 8-byte
// record) and batch record (10 bytes)
constexpr auto kModes = profile::modes(func1_AI_target_mode, profile::allModes(kFunctionBlockModes));
constexpr auto kAlarmSummaries =
    profile::alarmSummaries(func1_AI_current_state_alarm_sum, profile::kFunctionBlockAlarmSummaries);
constexpr auto kBatch = profile::batchParameters(func1_AI_batch_id);

// The output value's display format by its size; its quality codes by the
// mode, its limit codes by its quality; the simulated status's limit codes by
// the simulated quality.
constexpr auto kOutputValueFormatBySize = chosen(kOutputValueIsLarge, kOutputValueLargeFormat, kOutputValueFormat);
constexpr auto kOutputQualityCodes = chosen(kManualMode, kQualityCodesFullManual, kQualityCodesFull);
constexpr auto kOutputLimitCodes = chosen(kGoodOutputQuality, kStatusLimitsWhenGood, kStatusLimits);
constexpr auto kSimulationLimitCodes = chosen(kGoodSimulationQuality, kStatusLimitsWhenGood, kStatusLimits);

constexpr VariableRow kVariables[] = {
    // --- output value and its status (written by hand in MAN only)
    variable(func1_AI_out_value).label(kOutputValueLabel).help(kOutputValueHelp).classes(9, 15)
        .floating().defaultDouble(0.0)
        .reformat(kOutputValueFormatBySize)
        .writeUnder(kManualMode).postRead(func1_AI_out_value_RereadUnits),
    variable(func1_AI_out_status_quality).label(kQualityLabel).help(kStatusHelp).classes(9, 15)
        .enumerated(1, 0).defaultInt(0).enumerators(kOutputQualityCodes)
        .postEdit(method_set_status_limit_1, kManualMode).writeUnder(kManualMode)
        .order(kActionsBeforeHandlingSteps),
    variable(func1_AI_out_status_limit).label(kStatusLabel).help(kStatusHelp).classes(9, 15)
        .enumerated(1, 3).enumerators(kOutputLimitCodes)
        .postEdit(method_set_status_limit_1, kManualMode).writeUnder(kManualMode)
        .order(kActionsBeforeHandlingSteps),

    // --- scaling
    variable(func1_AI_pv_lower_range_value).label(kLowerValueLabel).help(kLowerRangeValueHelp).classes(14)
        .floating().defaultDouble(0.0).readWrite(),
    variable(func1_AI_out_upper_range_value).label(kUpperValueLabel).help(kOutUpperRangeValueHelp).classes(14)
        .floating().defaultDouble(1.0).readWrite(),
    variable(func1_AI_out_lower_range_value).label(kLowerValueLabel).help(kOutLowerRangeValueHelp).classes(14)
        .floating().defaultDouble(0.0).readWrite(),

    // --- linearisation and fail-safe
    variable(func1_AI_lin_type).label(kLinearisationLabel).help(kLinearisationHelp).classes(14)
        .enumerated(1, 0).defaultInt(0).enumerators(kLinearisationTypes).readWrite(),
    variable(func1_AI_FSafeType).label(kFailSafeModeLabel).help(kFailSafeModeHelp).classes(14)
        .enumerated(1, 0).defaultInt(kStoreLastValidValue).enumerators(kFailSafeTypes).readWrite(),
    variable(func1_AI_FSafeValue).label(kFailSafeValueLabel).help(kFailSafeValueHelp).classes(14)
        .floating().defaultInt(0).readWrite(),
};

// --- the four alarm records (high-high alarm, high warning, low warning,
// low-low alarm): the helps of each record's state and cause
constexpr profile::AlarmRecordTexts kRecordTexts[] = {
    {kUpperAlarmStateHelp, kUpperAlarmCauseHelp},
    {kUpperWarningStateHelp, kUpperWarningCauseHelp},
    {kLowerWarningStateHelp, kLowerWarningCauseHelp},
    {kLowerAlarmStateHelp, kLowerAlarmCauseHelp},
};
constexpr auto kAlarmRecords = profile::alarmRecords(func1_AI_hi_hi_alm_unacknowledged, kRecordTexts);

constexpr VariableRow kSimulation[] = {
    // --- simulation (writable in every mode) and the output unit text
    variable(func1_AI_simulate_value).label(kSimulationValueLabel).help(kSimulationValueHelp).classes(11, 14)
        .floating().defaultDouble(0.0).readWrite(),
    variable(func1_AI_simulate_status_quality).label(kQualityLabel).help(kStatusHelp).classes(11, 14)
        .enumerated(1, 0).defaultInt(0).enumerators(kQualityCodesBasicManual)
        .postEdit(method_set_status_limit_1).readWrite().order(kActionsBeforeHandlingSteps),
    variable(func1_AI_simulate_status_limit).label(kStatusLabel).help(kStatusHelp).classes(11, 14)
        .enumerated(1, 3).enumerators(kSimulationLimitCodes)
        .postEdit(method_set_status_limit_1).readWrite().order(kActionsBeforeHandlingSteps),
    variable(func1_AI_simulation_enabled).label(kSimulationLabel).help(kSimulationHelp).classes(14)
        .enumerated(1, 0).defaultInt(0).enumerators(kDisabledEnabled).readWrite(),
    variable(func1_AI_out_unit_text).label(kOutUnitTextLabel).help(kOutUnitTextHelp).classes(14)
        .string(16).readWrite(),

    // --- placeholders for the fields of a record that a read does not keep:
    // an empty label, class 14 and the type, nothing else (not even handling)
    variable(dummy_2bytes_value).classes(14).unsignedInt(2),
    variable(dummy_1byte_value).classes(14).unsignedInt(1),
    variable(dummy_float_value).classes(14).floating(),
};

}  // namespace

void bindVariables(AttributeTable& table) {
    bindRows<kHeaderRevisions>(table);
    bindRows<kStandardParameters>(table);
    bindRows<kHeaderIdentity>(table);
    bindRows<kLimits>(table);
    bindRows<kModes>(table);
    bindRows<kAlarmSummaries>(table);
    bindRows<kBatch>(table);
    bindRows<kVariables>(table);
    bindRows<kAlarmRecords>(table);
    bindRows<kSimulation>(table);
}

}  // namespace ddm::items::analog_input
