// The process, sensor, service and supervision parameters, one row each, in id
// order, and the method item of the local system reset.
#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/method_item_builder.h"
#include "items/common/variable_builder.h"
#include "items/process_service/process_service.h"
#include "items/process_service/tables.h"
#include "items/process_service/texts.h"

namespace ddm::items::process_service {
namespace {

using namespace item;
using namespace texts;

// The operation-hour counters count seconds and show hours: the device's
// rounded factor replaces the scaling factor once the default is put.
void putSecondsToHoursScaling(Call&, CDDVariable& variable) {
    variable.getTypeInfo()->putScalingFactor(kSecondsToHours);
}

// --- the forms of the parameters

// A parameter: its label, in the parameters' order of steps.
constexpr VariableRow parameter(item::Id id, const char* label) {
    return variable(id).label(label).order(kParameterSteps);
}
// A setting the customer writes: class 14, written under the customer's write
// access.
constexpr VariableRow customerSetting(item::Id id, const char* label) {
    return parameter(id, label).classes(14).writeUnder(kCustomerWriteAccess);
}
// A setting only the service writes.
constexpr VariableRow serviceSetting(item::Id id, const char* label) {
    return parameter(id, label).classes(14).writeUnder(kServiceWriteAccess);
}
// A value the device measures or counts: classes 9 and 14, never written.
constexpr VariableRow deviceValue(item::Id id, const char* label) {
    return parameter(id, label).classes(9, 14).readOnly();
}
// A service value: a measured voltage, frequency or change in its unit, shown
// as "7.2f", default the int 0.
constexpr VariableRow serviceValue(item::Id id, const char* label, const char* unit, Value min, Value max) {
    return deviceValue(id, label).unit(unit).floating().reformat("7.2f", true).range(min, max).defaultInt(0);
}
// An operation-hour counter.
constexpr VariableRow counter(item::Id id, const char* label) {
    return deviceValue(id, label).floating().defaultInt(0).hook(&putSecondsToHoursScaling);
}
// A system condition: the device's text, with the help that lists every condition.
constexpr VariableRow systemCondition(item::Id id, const char* label, const char* defaultText) {
    return deviceValue(id, label).help(kSystemConditionHelp).string(16).defaultText(defaultText);
}
// The system reset's last two choices and the system errors of service, offered
// under service access only.
constexpr auto kSystemResetsOfService = onlyWhen(kServiceAccess, kSystemResetsForService);
constexpr auto kSystemErrorsOfService = onlyWhen(kServiceAccess, kSystemErrorsForService);

// The system reset: its last two choices are offered under service access only.
constexpr VariableRow systemReset(item::Id id, int classCode) {
    return customerSetting(id, kSystemResetLabel).classes(classCode).enumerated(2, kResetFactorySettings)
        .enumerators(kSystemResetsAlways).enumerators(kSystemResetsOfService);
}

constexpr Value kZero = doubleValue(0.0);

constexpr VariableRow kProcessSensorAndService[] = {
    // --- process parameters
    customerSetting(PROCPARAASSIGNLOWFLOW, kAssignLowFlowCutoffLabel).classes(2)
        .enumerated(2, 0).defaultInt(kVolumeFlow).enumerators(kLowFlowQuantities),
    customerSetting(PROCPARAFIXOPNDENSITY, kOperatingDensityLabel).unit(kDensityUnit)
        .floating().reformat("5.4f", true).range(kUnboundedBelow, kUnboundedAbove).defaultInt(1),
    customerSetting(PROCPARAFIXOPNTEMPERATURE, kOperatingTemperatureLabel).unit(kTemperatureUnit)
        .floating().reformat("5.2f", true).range(kUnboundedBelow, kUnboundedAbove).defaultDouble(293.15),
    customerSetting(PROCPARAFIXREFDENSITY, kReferenceDensityLabel).unit(kDensityUnit)
        .floating().reformat("5.4f", true).range(kUnboundedBelow, kUnboundedAbove).defaultInt(1),
    customerSetting(PROCPARAGASMODE, kApplicationLabel)
        .enumerated(2, 0).defaultInt(kLiquid).enumerators(kApplications),
    customerSetting(PROCPARALOWFLOWCUTHYST, kLowFlowCutoffOffValueLabel).unit("%")
        .floating().reformat("4.0f", true).range(kZero, doubleValue(100.0)).defaultInt(50),
    customerSetting(PROCPARAMATINGPIPE, kMatingPipeDiameterLabel).unit(kMatingPipeUnit)
        .floating().reformat("5.2f", true).range(kZero, kUnboundedAbove).defaultDouble(0.0).initialValue(kZero),

    // --- sensor parameters
    customerSetting(SENSVORTEXPARAAMPLIFICATION, kAmplificationLabel)
        .floating().reformat("2.0f", true).range(doubleValue(1.0), doubleValue(5.0)).defaultInt(3),
    customerSetting(SENSVORTEXPARACALFACTOR, kKFactorLabel).unit("P/L")
        .floating().reformat("7.6f", true).range(kZero, doubleValue(1000.0)).defaultInt(1),
    serviceSetting(SENSVORTEXPARACALIBDIAMETER, kCalibrationDiameterLabel).unit(kNominalSizeUnit)
        .floating().reformat("5.2f", true).range(kZero, kUnboundedAbove).defaultInt(0),
    serviceSetting(SENSVORTEXPARAFILTERHIGHPASSVALFREQ, kHighpassFilterLabel).unit("Hz")
        .floating().reformat("7.3f", true).range(kZero, doubleValue(220.0)).defaultDouble(9.8),
    serviceSetting(SENSVORTEXPARAFILTERLOWPASSVALFREQ, kLowpassFilterLabel).unit("Hz")
        .floating().reformat("5.1f", true).range(doubleValue(1.0), doubleValue(5000.0)).defaultInt(428),
    customerSetting(SENSVORTEXPARAMATERIALTEMPCOEFF, kSensorTemperatureCoefficientLabel).unit("e-5/K")
        .floating().reformat("5.4f", true).range(kZero, kUnboundedAbove).defaultDouble(4.88),
    customerSetting(SENSVORTEXPARASENSORBODYTYPE, kMeterBodyLabel)
        .floating().reformat("3.0f", true).defaultInt(25),

    // --- service values and vortex alarms
    serviceValue(SERVICEVORTEXCURRENTDIFFSV, kSensorVoltageDifferenceLabel, "V", doubleValue(-5.0), doubleValue(5.0)),
    serviceValue(SERVICEVORTEXCURRENTSV1, kSensorVoltage1Label, "V", doubleValue(-5.0), doubleValue(5.0)),
    serviceValue(SERVICEVORTEXCURRENTSV2, kSensorVoltage2Label, "V", doubleValue(-5.0), doubleValue(5.0)),
    serviceSetting(SERVICEVORTEXDSCRESONANCEFREQALARM, kResonanceAlarmLabel)
        .enumerated(2, 62216).enumerators(kVortexAlarmModes),
    serviceSetting(SERVICEVORTEXHIGHERFREQALARM, kHighFrequencyCheckLabel)
        .enumerated(2, 0).defaultInt(kOff).enumerators(kVortexAlarmModes),
    serviceValue(SERVICEVORTEXMAXDIFFSV, kMaxVoltageDifferenceLabel, "V", kZero, kUnboundedAbove),
    // the largest vortex frequency has a maximum only
    serviceValue(SERVICEVORTEXMAXFREQ, kMaxVortexFrequencyLabel, "Hz", kNoValue, doubleValue(4000.0)),
    serviceValue(SERVICEVORTEXMAXSV1CHANGE, kMaxVoltage1ChangeLabel, "%", kZero, kUnboundedAbove),
    serviceValue(SERVICEVORTEXMAXSV2CHANGE, kMaxVoltage2ChangeLabel, "%", kZero, kUnboundedAbove),
    serviceSetting(SERVICEVORTEXWARNLEVEL, kSensorVoltageWarningLabel)
        .enumerated(2, 61446).enumerators(kSensorVoltageWarnings),
};

constexpr VariableRow kFlowAndSupervision[] = {
    // --- standard volume flow (classes 9, then 2)
    deviceValue(STDVOLFLOW, kCorrectedVolumeFlowText).classes(9, 2).unit(shared::kByCorrectedVolumeFlowUnit)
        .floating().reformat("5.2f", true).defaultDouble(0.0).initialValue(kZero),

    // --- alarm delay and system errors
    customerSetting(SUPERVISIONALARMDELAY, kAlarmDelayLabel).unit("s")
        .floating().reformat("4.0f", true).range(kZero, doubleValue(100.0)).defaultDouble(0.0).initialValue(kZero),
    serviceSetting(SUPERVISIONASSIGNSYSERROR, kAssignSystemErrorLabel).enumerated(2, kCancel)
        .enumerators(kSystemErrorsBefore).enumerators(kSystemErrorsOfService)
        .enumerators(kSystemErrorsAfter),
    serviceSetting(SUPERVISIONCATEGORYSYSERROR, kErrorCategoryLabel)
        .enumerated(2, 61505).enumerators(kErrorCategories),

    // --- operation hours and system condition
    counter(SUPERVISIONOPERATIONHOURS, kOperationHoursLabel),
    counter(SUPERVISIONOPERATIONHOURSSINCERESET, kHoursSinceResetLabel),
    systemCondition(SUPERVISIONPRESENTSYSCONDSTRING, kPresentSystemConditionLabel, "SYSTEM OK"),
    systemCondition(SUPERVISIONPREVIOUSSYSCONDSTRING, kPreviousSystemConditionLabel, "NO ENTRY"),

    // --- supervision reset: the system reset, its local copy (passed on to the
    // device by its post-edit method) and the troubleshooting selection
    systemReset(SUPERVISIONRST, 14),
};

constexpr MethodItemRow kMethods[] = {methodItem(SUPERVISIONRST_LOCAL_PostEdit).access(1).classes(14)};

constexpr VariableRow kResetSimulationAndUnits[] = {
    systemReset(SUPERVISIONRST_LOCAL, 12).postEdit(SUPERVISIONRST_LOCAL_PostEdit),
    customerSetting(SUPERVISIONRSTFCTBLOCKFAILURE, kTroubleshootingLabel)
        .enumerated(2, 62359).enumerators(kTroubleshootingGroups),

    // --- simulation
    customerSetting(SUPERVISIONSIMFAILSAFEMODE, kSimulateFailsafeModeLabel)
        .enumerated(2, shared::kOn).enumerators(shared::kOffOn),
    customerSetting(SUPERVISIONSIMMEASVAR, kSimulatedMeasurandLabel)
        .enumerated(2, kCorrectedVolumeFlow).enumerators(kSimulatedMeasurands),
    customerSetting(SUPERVISIONSIMVAL, kSimulatedValueLabel).classes(9, 14).unit(kSimulatedValueUnit)
        .floating().reformat("7.3f", true),

    // --- system parameters
    customerSetting(SYSPARAFLOWDAMPING, kFlowDampingLabel).unit("s")
        .floating().reformat("5.0f", true).range(kZero, doubleValue(100.0)).defaultInt(1),
    customerSetting(SYSPARAPOSITIVEZERORETURN, kPositiveZeroReturnLabel)
        .enumerated(2, shared::kOn).enumerators(shared::kOffOn),

    // --- system units
    customerSetting(SYSUNITARBITRARYVOL, kArbitraryVolumeTextLabel).string(4).defaultText("----"),
    customerSetting(SYSUNITARBITRARYVOLFACTOR, kArbitraryVolumeFactorLabel).unit("/l")
        .floating().reformat("6.4f", true).range(kZero, kUnboundedAbove).defaultDouble(1.0),
    customerSetting(SYSUNITDENSITY, kDensityUnitLabel).enumerated(2, 0).defaultInt(kKilogramsPerLitre)
        .enumerators(kDensityCatalogueTable).enumerators(kDensityOwnUnits),
    customerSetting(SYSUNITSTDVOLFLOW, kCorrectedVolumeFlowUnitLabel).enumerated(2, 0)
        .defaultInt(kNormCubicMetresPerHour).enumerators(kCorrectedVolumeFlowUnitTable),
    customerSetting(SYSUNITTEMPERATURE, kTemperatureUnitLabel).enumerated(2, 1003).enumerators(kTemperatureUnits),
};

}  // namespace

void bind(AttributeTable& table) {
    bindRows<kProcessSensorAndService>(table);
    bindRows<kFlowAndSupervision>(table);
    bindRows<kMethods>(table);
    bindRows<kResetSimulationAndUnits>(table);
}

}  // namespace ddm::items::process_service
