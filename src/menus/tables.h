// The menu tree's data that are plain tables: the members of the collections
// patch and pc, in their order, with the names by which menus find them, the
// lists of entries that several menus share, and the eight title variables.
// Every member has a description and a help of its own, not its variable's.
#pragma once

#include "engine/catalogue.h"
#include "items/common/list_builder.h"
#include "items/display_access/tables.h"
#include "items/display_access/texts.h"
#include "items/process_service/tables.h"
#include "items/process_service/texts.h"
#include "items/transducer/texts.h"
#include "menus/texts.h"

namespace ddm::menus {

// --------------------------------------------------------------- member names

// The keys of the members of patch.
inline constexpr char kMeasVarFlowMember[] = "MEASVARFLOW";
inline constexpr char kMeasVarFreqMember[] = "MEASVARFREQ";
inline constexpr char kMeasVarMassFlowMember[] = "MEASVARMASSFLOW";
inline constexpr char kMeasVarVolFlowMember[] = "MEASVARVOLFLOW";
inline constexpr char kMeasVarVolFlowLcMember[] = "MEASVARVOLFLOW_lc";
inline constexpr char kIdentNumberSelectorMember[] = "PB_IDENT_NUMBER_SELECTOR";
inline constexpr char kLowFlowCutOnValMember[] = "PROCPARALOWFLOWCUTONVAL";
inline constexpr char kCompensatedCalFactorMember[] = "SENSVORTEXPARACOMPENSATEDCALF";
inline constexpr char kNominalDiameterMember[] = "SENSVORTEXPARANOMINALDIAMETER";
inline constexpr char kFlowCategoryMember[] = "SYSUNITFLOWCATEGORY";
inline constexpr char kMassFlowUnitMember[] = "SYSUNITMASSFLOW";
// "SYSUNITNOMINALDIAMETER", which the mating pipe's unit reads too.
using items::process_service::kNominalSizeMember;
inline constexpr char kVolumeFlowUnitMember[] = "SYSUNITVOLFLOW";
inline constexpr char kTotalizerAssignMember[] = "TOTASSIGN";
inline constexpr char kTotalizerFailSafeModeMember[] = "TOTFAILSAFEMODE_1";
inline constexpr char kTotalizerSumMember[] = "TOTSUM_1";
inline constexpr char kTotalizerUnitMember[] = "TOTUNITVOL_1";
inline constexpr char kDensityUnitMember[] = "trans1_density_units";
inline constexpr char kTemperatureUnitMember[] = "trans1_temperature_unit";
inline constexpr char kWriteLockingMember[] = "WRITE_LOCKING";

// The keys of the members of pc: the names of their variables.
inline constexpr char kOperationHoursMember[] = "SUPERVISIONOPERATIONHOURS";
inline constexpr char kPresentSystemConditionMember[] = "SUPERVISIONPRESENTSYSCONDSTRING";

// --------------------------------------------------------------- collections

// One member of a collection: its name, its variable, its description and help
// (the collection line members() takes the table as it is).
using Member = items::MemberRow;

// Two members name the same variable: the volume flow in upper and in mixed case.
inline constexpr Member kPatchMembers[] = {
    {kMeasVarFlowMember, item::func1_AI_out_value, texts::kFlowAiDescription, texts::kFlowHelp},
    {kMeasVarFreqMember, item::trans1_vortex_frequency_value, texts::kVortexFrequencyMemberText,
     texts::kVortexFrequencyMemberText},
    {kMeasVarMassFlowMember, item::trans1_mass_flow_value_vh, items::display_access::kMassFlowText,
     items::display_access::kMassFlowText},
    {kMeasVarVolFlowMember, item::trans1_volume_flow_value_vh, items::display_access::kVolumeFlowText,
     items::display_access::kVolumeFlowText},
    {kMeasVarVolFlowLcMember, item::trans1_volume_flow_value_vh, texts::kVolumeFlowMixedCaseMemberText,
     texts::kVolumeFlowMixedCaseMemberText},
    {kIdentNumberSelectorMember, item::phys_ident_number, texts::kIdentNumberMemberText,
     texts::kIdentNumberMemberText},
    {kLowFlowCutOnValMember, item::trans1_low_flow_cutoff_vh, texts::kLowFlowCutOnMemberText,
     texts::kLowFlowCutOnMemberText},
    {kCompensatedCalFactorMember, item::trans1_calibration_factor_vh, texts::kCompensatedKFactorDescription,
     items::transducer::texts::kCalibrationFactorHelp},
    {kNominalDiameterMember, item::trans1_nominal_size, texts::kNominalDiameterMemberText,
     texts::kNominalDiameterMemberText},
    {kFlowCategoryMember, item::func1_AI_channel, texts::kMeasUnitTypeMemberText, texts::kMeasUnitTypeMemberText},
    {kMassFlowUnitMember, item::trans1_mass_flow_units_vh, texts::kUnitMassFlowDescription, texts::kUnitFlowHelp},
    {kNominalSizeMember, item::trans1_nominal_size_units, texts::kUnitLengthMemberText,
     texts::kUnitLengthMemberText},
    {kVolumeFlowUnitMember, item::trans1_volume_flow_units_vh, texts::kUnitVolumeFlowDescription,
     texts::kUnitFlowHelp},
    {kTotalizerAssignMember, item::func2_TOT_channel_vh, texts::kAssignTotalizerMemberText,
     texts::kAssignTotalizerMemberText},
    {kTotalizerFailSafeModeMember, item::func2_TOT_fail_tot, texts::kFailsafeModeMemberText,
     texts::kFailsafeModeMemberText},
    {kTotalizerSumMember, item::func2_TOT_total_value, texts::kSumMemberText, texts::kSumMemberText},
    {kTotalizerUnitMember, item::func2_TOT_unit_tot, texts::kUnitTotalizerMemberText,
     texts::kUnitTotalizerMemberText},
    {kDensityUnitMember, item::SYSUNITDENSITY, texts::kDensityUnitDescription, texts::kDensityUnitHelp},
    {kTemperatureUnitMember, item::SYSUNITTEMPERATURE, items::transducer::texts::kUnitLabel,
     items::transducer::texts::kUnitHelp},
    {kWriteLockingMember, item::phys_write_locking, texts::kWriteLockingMemberText, texts::kWriteLockingMemberText},
};

inline constexpr Member kPcMembers[] = {
    {kOperationHoursMember, item::SUPERVISIONOPERATIONHOURS, texts::kOperationHoursMemberText,
     texts::kOperationHoursMemberText},
    {kPresentSystemConditionMember, item::SUPERVISIONPRESENTSYSCONDSTRING, texts::kActualSystemConditionMemberText,
     texts::kActualSystemConditionMemberText},
};

// --------------------------------------------------------------- entry lists

// Entries that several menus list alike, each with its own marks.

// The sensor settings after the calibration factor and the two members.
inline constexpr DDLong kSensorSettings[] = {
    item::SENSVORTEXPARASENSORBODYTYPE,       item::SENSVORTEXPARACALIBDIAMETER,
    item::SENSVORTEXPARAMATERIALTEMPCOEFF,    item::SENSVORTEXPARAAMPLIFICATION,
    item::SENSVORTEXPARAFILTERLOWPASSVALFREQ, item::SENSVORTEXPARAFILTERHIGHPASSVALFREQ,
};
// The service values and alarm settings.
inline constexpr DDLong kServiceAnalysis[] = {
    item::SERVICEVORTEXCURRENTSV1,   item::SERVICEVORTEXCURRENTSV2,           item::SERVICEVORTEXCURRENTDIFFSV,
    item::SERVICEVORTEXMAXSV1CHANGE, item::SERVICEVORTEXMAXSV2CHANGE,         item::SERVICEVORTEXMAXDIFFSV,
    item::SERVICEVORTEXWARNLEVEL,    item::SERVICEVORTEXDSCRESONANCEFREQALARM, item::SERVICEVORTEXHIGHERFREQALARM,
    item::SERVICEVORTEXMAXFREQ,
};
// The local display's settings but its test.
inline constexpr DDLong kDisplaySettings[] = {
    item::HMIASSIGNLINE, item::HMIHUNDREDPERCENTVAL, item::HMIASSIGNLINE2, item::HMIHUNDREDPERCENTVALMULTMAIN,
    item::HMIFORMAT,     item::HMIDAMPING,           item::HMILCDCONTRAST,
};
inline constexpr DDLong kSystemParameters[] = {item::SYSPARAPOSITIVEZERORETURN, item::SYSPARAFLOWDAMPING};
inline constexpr DDLong kSystemSimulation[] = {item::SUPERVISIONSIMFAILSAFEMODE, item::SUPERVISIONSIMMEASVAR,
                                               item::SUPERVISIONSIMVAL};
inline constexpr DDLong kAmplifierVersions[] = {
    item::VERSIONINFOAMPHWREV,     item::VERSIONINFOAMPHWID,     item::VERSIONINFOAMPSWREV,
    item::VERSIONINFOAMPSWID,      item::VERSIONINFOAMPPRODID,   item::VERSIONINFOINPOUTPHWREV,
    item::VERSIONINFOINPOUTPHWID,  item::VERSIONINFOINPOUTPSWREV, item::VERSIONINFOINPOUTPSWID,
    item::VERSIONINFOINPOUTPPRODID,
};

// --------------------------------------------------------------- title variables

// A title variable: enumerated, size 1, class 12, largest enumerator index 0,
// the int default kTitleValue, and one enumerator of that value whose
// description tells where in the device menu the setting is found (help "").
// No help, handling, unit or actions.
struct TitleVariable {
    item::Id id;
    const char* label;
    const char* where;
};

constexpr int kTitleValue = 0;

inline constexpr TitleVariable kTitleVariables[] = {
    {item::TitleV_HMIACCESSCODE__Access_Code, items::display_access::texts::kAccessCodeLabel, texts::kSeeAccessCode},
    {item::TitleV_HMIPRIVATECODE__Access_Code, items::display_access::texts::kPrivateCodeLabel, texts::kSeeAccessCode},
    {item::TitleV_ServiceAnalyse__Device_Adjustment, texts::kServiceAnalysisLabel, texts::kSeeDeviceAdjustment},
    {item::TitleV_SIMDUMMY1__mnuSimulation, texts::kSimulationTitleLabel, texts::kSeeSimulation},
    {item::TitleV_SUPERVISIONRST__ConfigReset, items::process_service::texts::kSystemResetLabel,
     texts::kSeeSystemReset},
    {item::TitleV_SUPERVISIONRSTFCTBLOCKFAILURE__TroubleShooting, items::process_service::texts::kTroubleshootingLabel,
     texts::kSeeTroubleshooting},
    {item::TitleV_TOTRST__Reset_Totalizer, texts::kResetTotalizerTitleLabel, texts::kSeeResetTotalizer},
    {item::TitleV_SENSOR_DATA, texts::kSensorDataLabel, texts::kSeeSensorData},
};

}  // namespace ddm::menus
