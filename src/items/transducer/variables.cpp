// The transducer's variables, one row each (or one family of rows), in id
// order: the profile's parameters (535 to 612), then the maker's (802 to 863)
// and the access-state backup (978).
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/variable_builder.h"
#include "items/profile/device_texts.h"
#include "items/profile/families.h"
#include "items/profile/transducer_class_table.h"
#include "items/shared/flow_units.h"
#include "items/shared/tables.h"
#include "items/shared/texts.h"
#include "items/transducer/tables.h"
#include "items/transducer/texts.h"
#include "items/transducer/transducer.h"

namespace ddm::items::transducer {
namespace {

using namespace item;
using namespace texts;
using namespace profile::texts;
using shared::kAccessStateTable;
using shared::kByLowFlowQuantity;
using shared::kByMassFlowUnit;
using shared::kByVolumeFlowUnit;
using shared::kByVolumeFlowUnitNumbered;
using shared::kFirstRevision;
using shared::kVolumeFlowUnitList;
using shared::texts::kAccessStateLabel;
namespace device = profile::device_texts;

// A family's rows with one row replaced.
template <std::size_t N>
constexpr std::array<VariableRow, N> replaced(std::array<VariableRow, N> rows, std::size_t at, VariableRow row) {
    rows[at] = row;
    return rows;
}

// --- block header (535 to 546), with the device's helps: the class list
// follows the parent class, and the parameter count has a label of its own
constexpr VariableRow kBlockClass =
    profile::headerField(trans1_blk_class, kClassLabel, kClassHelp).enumerated(1, kLargestTransducerClass)
        .defaultInt(kDefaultTransducerClass).enumerators(kTransducerClassTable).enumerators(kCommonTransducerClasses);
constexpr profile::HeaderIdentity kIdentity{
    /* object */ {kTransducerBlockObject, 3},
    /* parent class */ {kTransducerParentClassTable, 0, intValue(kFlowParentClass)},
    /* class: kBlockClass */ {},
    kParentClassHelp, kClassHelp, device::kReservedParameterHelp};
constexpr auto kHeaderIdentity = replaced(profile::headerIdentity(trans1_blk_reserve, kIdentity), 3, kBlockClass);

constexpr profile::HeaderRevisions kRevisions{
    /* profile */ {kProfileCodeTable, 0, intValue(kDefaultProfile)},
    /* profile revision */ {kProfileRevisions, 0, intValue(kProfileRevision30)},
    device::kDdReferenceHelp, device::kDdRevisionHelp, kProfileHelp, device::kProfileRevisionHelp,
    device::kExecutionTimeHelp, kHighestRelOffsetHelp, device::kIndexView1Help, device::kNumViewListsHelp};
constexpr auto kHeaderRevisions = replaced(
    profile::headerRevisions(trans1_blk_dd_reference, kRevisions), 5,
    profile::headerField(trans1_blk_highest_rel_offset, kHighestRelOffsetLabel, kHighestRelOffsetHelp).unsignedInt(2));

// --- standard parameters: the static revision as the profile's; tag,
// strategy and alert key stand apart from it (549, 554, 555) and are read and
// written without a condition, strategy and alert key without a default
constexpr profile::StandardParameters kStandardHelps{device::kStaticRevisionHelp, kTagHelp, device::kStrategyHelp,
                                                     device::kAlertKeyHelp};
constexpr VariableRow kStaticRevision[] = {profile::standardParameters(trans1_st_rev, kStandardHelps)[0]};
constexpr VariableRow kTag[] = {
    variable(trans1_tag_desc).label(kTagLabel).help(kStandardHelps.tagHelp).classes(14).string(32).readWrite(),
};
constexpr VariableRow kStrategyAndAlertKey[] = {
    variable(trans1_strategy).label(kStrategyLabel).help(kStandardHelps.strategyHelp).classes(14).unsignedInt(2)
        .readWrite(),
    variable(trans1_alert_key).label(kAlertKeyLabel).help(kStandardHelps.alertKeyHelp).classes(14).unsignedInt(1)
        .readWrite(),
};

// --- modes (the target mode AUTO or MAN, the normal mode AUTO alone, with
// highest index 8 and no default) and alarm summaries (two bits, highest
// index the modification bit, no default)
constexpr profile::Modes kModeSets{
    /* target */ {kTargetModes, 0, intValue(kModeAuto)},
    /* actual */ {kModeCodeTable, 0, intValue(kModeAuto)},
    /* permitted */ {kModeCodeTable, 0, intValue(kModeAuto)},
    /* normal */ {kNormalModes, kModeAuto},
    device::kTargetModeHelp, device::kActualModeHelp, device::kPermittedModeHelp, device::kNormalModeHelp};
constexpr VariableRow kTargetMode[] = {profile::targetMode(trans1_target_mode, kModeSets)};
constexpr auto kModeRecord = profile::modeRecord(trans1_actual_mode, kModeSets);
constexpr auto kAlarmSummaries = profile::alarmSummaries(
    trans1_current_state_alarm_sum,
    {{kAlarmSummaryTwoBits, kLargestAlarmSummaryBit}, false, device::kCurrentAlarmSumHelp,
     device::kUnacknowledgedAlarmSumHelp, device::kUnreportedAlarmSumHelp, device::kDisabledAlarmSumHelp});

// --- the calibration factor's own formats: the edit format first, then a
// display format of another width
void calibrationFactorFormats(Call&, CDDVariable& variable) {
    variable.getTypeInfo()->putEditFormat(CStrPP("8.6f"));
    variable.getTypeInfo()->putDisplayFormat(CStrPP(".6f"));
}

// --- the low flow cutoff follows the volume flow upper limit: its default is
// the limit's five-hundredth, its largest value the limit's fifth, its
// smallest 0.0. The limit is read once for each, and divided as a double
// (an int limit too). A limit that is no positive, finite number within the
// float range gives way to the limit's own default, so that the range never
// ends below its start, at an infinity or at no number at all.
double cutoffBase(const CDDCommonVariant& upperLimit) {
    const double fallback = kVolumeFlowUpperLimitDefault.real;
    if (!upperLimit.isNumeric()) return fallback;
    const double limit = upperLimit.toDouble();
    return std::isfinite(limit) && limit > 0.0 && limit <= FLT_MAX ? limit : fallback;
}

void lowFlowCutoffBounds(Call& call, CDDVariable& variable) {
    const double byDefault = cutoffBase(call.value(trans1_volume_flow_upper_limit)) / kLowFlowCutoffDefaultDivisor;
    variable.getTypeInfo()->putDefaultValue(CDDCommonVariant(byDefault));
    variable.getTypeInfo()->putMinValues(0, CDDCommonVariant(0.0));
    const double largest = cutoffBase(call.value(trans1_volume_flow_upper_limit)) / kLowFlowCutoffMaximumDivisor;
    variable.getTypeInfo()->putMaxValues(0, CDDCommonVariant(largest));
}
constexpr Step kLowFlowCutoffSteps[] = {
    Step::Label,         Step::Help,       Step::Classes, Step::Type,     Step::Scaling,
    Step::DisplayFormat, Step::EditFormat, Step::MaxRangeNo, Step::Hook, Step::Handling,
};

// --- the profile's flow and frequency limits, read only
constexpr VariableRow limit(item::Id id, const char* label, const char* help, Value defaultValue = kNoValue) {
    return variable(id).label(label).help(help).classes(11, 14).floating().defaultValue(defaultValue).readOnly();
}

// --- the three "STAB" variables: classes, type and label last; no handling
constexpr Step kStabSteps[] = {
    Step::Classes,       Step::Type,       Step::Size,       Step::Scaling,
    Step::DisplayFormat, Step::EditFormat, Step::MaxRangeNo, Step::Label,
};
constexpr VariableRow stab(item::Id id) {
    return variable(id).label(kStabLabel).classes(14).integer(1).order(kStabSteps);
}

constexpr VariableRow kProfileItems[] = {
    // --- calibration factor (no handling of its own), low flow cutoff, nominal size unit
    variable(trans1_calibration_factor).label(kCalibrationFactorLabel).help(kCalibrationFactorHelp).classes(14)
        .floating().defaultDouble(1.0).range(doubleValue(0.1), doubleValue(9.9)).hook(&calibrationFactorFormats),
    variable(trans1_low_flow_cutoff).label(kLowFlowCutoffLabel).help(kLowFlowCutoffHelp).classes(14)
        .floating().maxRangeNo(0).hook(&lowFlowCutoffBounds).readWrite().order(kLowFlowCutoffSteps),
    variable(trans1_nominal_size_units).label(kNominalSizeUnitLabel).help(kNominalSizeUnitHelp).classes(14)
        .enumerated(2, 0).defaultInt(kMillimetre).enumerators(kNominalSizeUnitTable)
        .writeUnder(kCustomerWriteAccess),

    // --- volume flow value, status and unit
    variable(trans1_volume_flow_value).label(kMeasuredValueLabel).help(kMeasuredValueHelp).classes(9, 14)
        .floating().readOnly(),
    variable(trans1_volume_flow_status_quality).label(kQualityLabel).help(device::kStatusHelp).classes(9, 14)
        .enumerated(1, 0).defaultInt(0).enumerators(kQualityCodesBasic).readOnly(),
    variable(trans1_volume_flow_status_limit).label(kStatusLabel).help(device::kStatusHelp).classes(9, 14)
        .enumerated(1, 3).enumerators(kStatusLimits).readOnly(),
    variable(trans1_volume_flow_units).label(kUnitLabel).help(kUnitHelp).classes(14)
        .enumerated(2, 0).defaultInt(kCubicMetrePerHour).enumerators(kProfileVolumeFlowUnitTable).readWrite(),

    // --- volume flow limits, vortex frequency and its limits and unit
    limit(trans1_volume_flow_lower_limit, kLowerValueMinLabel, kLowerValueMinHelp, kVolumeFlowLowerLimitDefault),
    limit(trans1_volume_flow_upper_limit, kUpperValueMaxLabel, kUpperValueMaxHelp, kVolumeFlowUpperLimitDefault),
    variable(trans1_vortex_frequency).label(kVortexFrequencyLabel).help(kVortexFrequencyHelp).classes(9, 14)
        .floating().readOnly(),
    limit(trans1_vortex_frequency_lower_limit, kLowerValueMinLabel, kLowerValueMinHelp),
    limit(trans1_vortex_frequency_upper_limit, kUpperValueMaxLabel, kUpperValueMaxHelp),
    variable(trans1_vortex_frequency_units).label(kUnitLabel).help(kUnitHelp).classes(14)
        .enumerated(2, 0).defaultInt(kHertz).enumerators(kFrequencyUnitTable).readWrite(),

    // --- tab variables and configuration: label, classes, handling, then the type
    stab(trans1_volume_flow_unit),
    stab(trans1_vortex_frequency_unit),
    stab(trans1_flow_direction),
    variable(CHECK_CFG).label(kCheckConfigLabel).classes(14).readOnly()
        .enumerated(1, 0).defaultInt(kConfigurationAccepted).enumerators(kConfigurationCheck).order(kParameterSteps),
    variable(DEVICETYPESTORED).label(kDeviceTypeStoredLabel).classes(14).readOnly().integer(2).order(kParameterSteps),
    variable(_QGNGSD_C1_Timeout).label(kC1TimeoutLabel).classes(12).integer(2).defaultInt(0).order(kParameterSteps),
    variable(DynDummyInt1).label(kDynamicDummyIntegerLabel).classes(9, 14).readWrite().integer(1)
        .order(kParameterSteps),
};

// --- the maker's items: label, help, classes, handling and unit before the
// type (kParameterSteps)
constexpr VariableRow parameter(item::Id id, const char* label, const char* help) {
    return variable(id).label(label).help(help).classes(14).order(kParameterSteps);
}
// A measured value: read only, "5.2f", default and initial value 0.0.
constexpr VariableRow measuredValue(item::Id id, const char* label, const char* help, TextSource unit) {
    return parameter(id, label, help).classes(9, 14).readOnly().unit(unit).floating().reformat("5.2f", true)
        .defaultDouble(0.0).initialValue(doubleValue(0.0));
}
// A flow limit, written under the customer's access.
constexpr VariableRow flowLimit(item::Id id, const char* label, const char* help, TextSource unit, Value byDefault) {
    return parameter(id, label, help).writeUnder(kCustomerWriteAccess).unit(unit).floating().defaultValue(byDefault);
}
// A version text: no help, read only unless said, 16 characters, and its
// default text where it has one.
constexpr VariableRow versionText(item::Id id, const char* label) {
    return variable(id).label(label).classes(14).readOnly().string(16).order(kParameterSteps);
}
constexpr VariableRow versionText(item::Id id, const char* label, const char* byDefault) {
    return versionText(id, label).defaultText(byDefault);
}
// A local bound of the vortex frequency, in hertz.
constexpr VariableRow frequencyBound(item::Id id, const char* label, Value value) {
    return variable(id).label(label).classes(12).readOnly().unit("Hz").floating().defaultValue(value)
        .initialValue(value).order(kParameterSteps);
}

constexpr VariableRow kMakerItems[] = {
    // --- calibration factor and low flow cutoff; the cutoff's unit follows the flow quantity it is assigned to
    parameter(trans1_calibration_factor_vh, kCalibrationFactorLabel, kCalibrationFactorHelp).readOnly().unit("P/L")
        .floating().range(doubleValue(0.0), doubleValue(1000.0)).reformat("7.6f", true).defaultInt(1),
    parameter(trans1_low_flow_cutoff_vh, kLowFlowCutoffLabel, kLowFlowCutoffHelp).writeUnder(kCustomerWriteAccess)
        .unit(kByLowFlowQuantity).floating().range(doubleValue(0.0), intValue(10000)).defaultInt(0),

    // --- mass flow limits and unit
    flowLimit(trans1_mass_flow_hi_limit, kUpperValueMaxLabel, kUpperValueMaxHelp, kByMassFlowUnit,
              kMakerUpperLimitDefault),
    flowLimit(trans1_mass_flow_lo_limit, kLowerValueMinLabel, kLowerValueMinHelp, kByMassFlowUnit, intValue(0)),
    parameter(trans1_mass_flow_units_vh, kMassFlowUnitLabel, kMassFlowUnitHelp).writeUnder(kCustomerWriteAccess)
        .enumerated(2, 0).defaultInt(kKilogramPerSecond).enumerators(kMassFlowUnitTable),
    measuredValue(trans1_mass_flow_value_vh, kMassFlowLabel, kMassFlowHelp, kByMassFlowUnit),

    // --- nominal size (its unit is the unit relation's)
    parameter(trans1_nominal_size, kNominalSizeLabel, kNominalSizeHelp).writeUnder(kCustomerWriteAccess).floating()
        .defaultInt(25),

    // --- volume flow limits, unit and value; the lower limit names the custom units alike
    flowLimit(trans1_volume_flow_lower_limit_vh, kLowerValueMinLabel, kLowerValueMinHelp, kByVolumeFlowUnit,
              intValue(0)).classes(11, 14),
    parameter(trans1_volume_flow_units_vh, kVolumeFlowUnitLabel, kUnitHelp).writeUnder(kCustomerWriteAccess)
        .enumerated(2, 0).defaultInt(kCubicMetrePerHour).enumerators(kVolumeFlowUnitList),
    flowLimit(trans1_volume_flow_upper_limit_vh, kUpperValueMaxLabel, kUpperValueMaxHelp, kByVolumeFlowUnitNumbered,
              kMakerUpperLimitDefault).classes(11, 14),
    measuredValue(trans1_volume_flow_value_vh, kMeasuredValueLabel, kMeasuredValueHelp, kByVolumeFlowUnitNumbered),

    // --- vortex frequency value
    measuredValue(trans1_vortex_frequency_value, kVortexFrequencyLabel, kVortexFrequencyHelp, "Hz"),

    // --- version information; the sensor's serial number is written under the service's access
    versionText(VERSIONINFOAMPHWID, kAmplifierHardwareIdLabel, kAmplifierHardwareId),
    versionText(VERSIONINFOAMPHWREV, kAmplifierHardwareRevisionLabel, kFirstRevision),
    versionText(VERSIONINFOAMPPRODID, kAmplifierProductNumberLabel, kAmplifierProductNumber),
    versionText(VERSIONINFOAMPSWID, kAmplifierSoftwareIdLabel, kAmplifierSoftwareId),
    versionText(VERSIONINFOAMPSWREV, kAmplifierSoftwareRevisionLabel, kFirstRevision),
    versionText(VERSIONINFODEVICEPRODID, kDeviceProductIdLabel, kDeviceProductId),
    versionText(VERSIONINFODSCSENSNR, kDscSensorSerialNumberLabel).writeUnder(kServiceWriteAccess),
    versionText(VERSIONINFOINPOUTPHWID, kIoHardwareIdLabel, kIoHardwareId),
    versionText(VERSIONINFOINPOUTPHWREV, kIoHardwareRevisionLabel, kFirstRevision),
    versionText(VERSIONINFOINPOUTPPRODID, kIoProductNumberLabel, kIoProductNumber),
    versionText(VERSIONINFOINPOUTPSWID, kIoSoftwareIdLabel, kIoSoftwareId).classes(2),
    versionText(VERSIONINFOINPOUTPSWREV, kIoSoftwareRevisionLabel, kFirstRevision),
    versionText(VERSIONINFOSENSTYPE, kSensorTypeLabel, kSensorType),

    // --- local vortex frequency bounds and the access-state backup (class 12, read only)
    frequencyBound(VortexFreqMax, kMaxFrequencyLabel, kVortexFrequencyMaximum),
    frequencyBound(VortexFreqMin, kMinFrequencyLabel, kVortexFrequencyMinimum),
    variable(HMISTATELOCKING_BACKUP).label(kAccessStateLabel).classes(12).readOnly().enumerated(2, 0)
        .defaultInt(kCustomerAccessState).enumerators(kAccessStateTable).order(kParameterSteps),
};

}  // namespace

void bindVariables(AttributeTable& table) {
    bindRows<kHeaderIdentity>(table);
    bindRows<kHeaderRevisions>(table);
    bindRows<kStaticRevision>(table);
    bindRows<kTag>(table);
    bindRows<kStrategyAndAlertKey>(table);
    bindRows<kTargetMode>(table);
    bindRows<kModeRecord>(table);
    bindRows<kAlarmSummaries>(table);
    bindRows<kProfileItems>(table);
    bindRows<kMakerItems>(table);
}

}  // namespace ddm::items::transducer
