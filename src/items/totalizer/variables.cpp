// The totalizer's variables, one row each (or one family of rows), in id
// order. The standard pieces carry the device's own wording of their helps
// (profile/device_texts.h) where the profile's differ.
#include "items/common/bind_rows.h"
#include "items/common/variable_builder.h"
#include "items/profile/device_texts.h"
#include "items/profile/families.h"
#include "items/profile/texts.h"
#include "items/totalizer/conditions.h"
#include "items/totalizer/tables.h"
#include "items/totalizer/texts.h"
#include "items/totalizer/totalizer.h"

namespace ddm::items::totalizer {
namespace {

using namespace item;
using namespace texts;
using profile::texts::kAlarmHysteresisHelp;
using profile::texts::kAlarmHysteresisLabel;
using profile::texts::kChannelHelp;
using profile::texts::kChannelLabel;
namespace device = profile::device_texts;

// --- a placeholder the device keeps for a channel of its own: an empty label
// once, class 14 and the type, nothing else (its handling stays as it came)
constexpr VariableRow kChannelNew[] = {
    variable(func2_TOT_channel_new).classes(14).unsignedInt(2),
};

// --- the local twin of the set switch, through whose actions a user resets
// or presets the total (no command carries it)
constexpr VariableRow kSetLocal[] = {
    variable(func2_TOT_set_tot_local).label(kSetTotalizerLocalLabel).help(kSetTotalizerHelp).classes(12)
        .enumerated(1, 0).defaultInt(kTotalize).enumerators(kTotalizerSet).readWrite()
        .postRead(func2_TOT_set_tot_post_read).postEdit(func2_TOT_set_tot_post_edit),
};

// --- block header (ids 422 to 433), static revision, tag, strategy, alert key
constexpr profile::HeaderIdentity kIdentity{
    /* object */ {kFunctionBlockObject, 2},
    /* parent class */ {kCalculationParentClasses, kCalculationParentClass},
    /* class */ {kTotalizerClasses, kTotalizerClass},
    profile::texts::kFunctionBlockParentClassHelp,
    profile::texts::kFunctionBlockClassHelp,
    device::kReservedParameterHelp,
};
constexpr profile::HeaderRevisions deviceHeaderRevisions() {
    profile::HeaderRevisions h;
    h.ddReferenceHelp = device::kDdReferenceHelp;
    h.ddRevisionHelp = device::kDdRevisionHelp;
    h.profileRevisionHelp = device::kProfileRevisionHelp;
    h.executionTimeHelp = device::kExecutionTimeHelp;
    h.indexView1Help = device::kIndexView1Help;
    h.numViewListsHelp = device::kNumViewListsHelp;
    return h;
}
constexpr auto kHeaderIdentity = profile::headerIdentity(func2_TOT_blk_reserve, kIdentity);
constexpr auto kHeaderRevisions = profile::headerRevisions(func2_TOT_blk_dd_reference, deviceHeaderRevisions());
constexpr auto kStandardParameters = profile::standardParameters(
    func2_TOT_st_rev, {device::kStaticRevisionHelp, profile::texts::kTagHelp, device::kStrategyHelp,
                       device::kAlertKeyHelp});

// --- modes (AUTO, MAN and out of service), alarm summaries (one 8-byte
// record) and batch record (10 bytes)
constexpr profile::Modes deviceModes() {
    profile::Modes m = profile::allModes(kFunctionBlockModes);
    m.targetHelp = device::kTargetModeHelp;
    m.actualHelp = device::kActualModeHelp;
    m.permittedHelp = device::kPermittedModeHelp;
    m.normalHelp = device::kNormalModeHelp;
    return m;
}
constexpr profile::AlarmSummaries deviceAlarmSummaries() {
    profile::AlarmSummaries a = profile::kFunctionBlockAlarmSummaries;
    a.currentHelp = device::kCurrentAlarmSumHelp;
    a.unacknowledgedHelp = device::kUnacknowledgedAlarmSumHelp;
    a.unreportedHelp = device::kUnreportedAlarmSumHelp;
    a.disabledHelp = device::kDisabledAlarmSumHelp;
    return a;
}
constexpr auto kModes = profile::modes(func2_TOT_target_mode, deviceModes());
constexpr auto kAlarmSummaries = profile::alarmSummaries(func2_TOT_current_state_alarm_sum, deviceAlarmSummaries());
constexpr auto kBatch = profile::batchParameters(
    func2_TOT_batch_id, {profile::texts::kBatchIdHelp, profile::texts::kBatchUnitHelp, device::kBatchOperationHelp,
                         device::kBatchPhaseHelp});

// --- the limits: a second display format "e" (no percent sign), read and
// written without condition
constexpr VariableRow limit(item::Id id, const char* label, const char* help, double defaultValue) {
    return variable(id).label(label).help(help).classes(14).floating().defaultDouble(defaultValue).reformat("e")
        .readWrite();
}

// The total's quality codes by the mode, its limit codes by its quality.
constexpr auto kTotalQualityCodes = chosen(kManualMode, kQualityCodesBasicManual, kQualityCodesBasic);
constexpr auto kTotalLimitCodes = chosen(kGoodTotalQuality, kStatusLimitsWhenGood, kStatusLimits);

constexpr VariableRow kVariables[] = {
    // --- the total and its status (written by hand in MAN only)
    variable(func2_TOT_total_value).label(kTotalizerValueLabel).help(kTotalizerValueHelp).classes(9, 15)
        .floating().defaultDouble(0.0).writeUnder(kManualMode),
    variable(func2_TOT_total_status_quality).label(profile::texts::kQualityLabel).help(device::kStatusHelp)
        .classes(9, 15).enumerated(1, 0).defaultInt(kUncertainInitialValue)
        .enumerators(kTotalQualityCodes)
        .postEdit(method_set_status_limit_func2_TOT, kManualMode).writeUnder(kManualMode)
        .order(kActionsBeforeHandlingSteps),
    variable(func2_TOT_total_status_limit).label(profile::texts::kStatusLabel).help(device::kStatusHelp)
        .classes(9, 15).enumerated(1, 0).defaultInt(kLimitValueConstant)
        .enumerators(kTotalLimitCodes)
        .postEdit(method_set_status_limit_func2_TOT, kManualMode).writeUnder(kManualMode)
        .order(kActionsBeforeHandlingSteps),

    // --- the unit, by the maker's channel variable, and the block's channel
    variable(func2_TOT_unit_tot).label(kUnitLabel).help(kUnitLabel).classes(14)
        .enumerated(2, 0).defaultValue(kChannelUnitDefault).enumerators(kTotalizerUnitList)
        .writeUnder(kCustomerWriteAccess),
    variable(func2_TOT_channel).label(kChannelLabel).help(kChannelHelp).classes(14)
        .enumerated(2, kLargestChannelCode).enumerators(kChannelCodes).readWrite(),

    // --- control parameters
    variable(func2_TOT_set_tot).label(kSetTotalizerLabel).help(kSetTotalizerHelp).classes(9, 14)
        .enumerated(1, 0).defaultInt(kTotalize).enumerators(kTotalizerSet).readWrite()
        .postRead(func2_TOT_set_tot_post_read),
    variable(func2_TOT_mode_tot).label(kTotalizingModeLabel).help(kTotalizingModeHelp).classes(9, 14)
        .enumerated(1, kLargestTotalizingMode).enumerators(kTotalizingModes).readWrite(),
    variable(func2_TOT_fail_tot).label(kFailSafeLabel).help(kFailSafeHelp).classes(14)
        .enumerated(1, 0).defaultInt(kFailSafeRun).enumerators(kFailSafeBehaviours).writeUnder(kCustomerWriteAccess),
    variable(func2_TOT_preset_tot).label(kPresetValueLabel).help(kPresetValueHelp).classes(14)
        .floating().defaultDouble(0.0).readWrite(),
    variable(func2_TOT_alarm_hys).label(kAlarmHysteresisLabel)
        .help(kAlarmHysteresisHelp).classes(14)
        .floating().defaultInt(0).reformat(".2f").readWrite(),
    limit(func2_TOT_hi_hi_lim, profile::texts::kUpperAlarmLimitLabel, device::kUpperAlarmLimitHelp, kLimitDefault),
    limit(func2_TOT_hi_lim, profile::texts::kUpperWarningLimitLabel, device::kUpperWarningLimitHelp, kLimitDefault),
    limit(func2_TOT_lo_lim, profile::texts::kLowerWarningLimitLabel, device::kLowerWarningLimitHelp, -kLimitDefault),
    limit(func2_TOT_lo_lo_lim, profile::texts::kLowerAlarmLimitLabel, device::kLowerAlarmLimitHelp, -kLimitDefault),
};

// --- the four alarm records (upper alarm, upper warning, lower warning,
// lower alarm): the helps of each record's state and cause
constexpr profile::AlarmRecordTexts kRecordTexts[] = {
    {device::kUpperAlarmStateHelp, device::kUpperAlarmCauseHelp},
    {device::kUpperWarningStateHelp, device::kUpperWarningCauseHelp},
    {device::kLowerWarningStateHelp, device::kLowerWarningCauseHelp},
    {device::kLowerAlarmStateHelp, device::kLowerAlarmCauseHelp},
};
constexpr auto kAlarmRecords = profile::alarmRecords(func2_TOT_hi_hi_alm_unacknowledged, kRecordTexts);

}  // namespace

void bindVariables(AttributeTable& table) {
    bindRows<kChannelNew>(table);
    bindRows<kSetLocal>(table);
    bindRows<kHeaderIdentity>(table);
    bindRows<kHeaderRevisions>(table);
    bindRows<kStandardParameters>(table);
    bindRows<kModes>(table);
    bindRows<kAlarmSummaries>(table);
    bindRows<kBatch>(table);
    bindRows<kVariables>(table);
    bindRows<kAlarmRecords>(table);
}

}  // namespace ddm::items::totalizer
