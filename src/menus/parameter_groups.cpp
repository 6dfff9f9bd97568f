// The parameter groups of the matrix, in id order, each with its offline twin
// where it has one: a twin lists the same entries and marks more of them
// read-only, or names the offline twin of a page.
#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/display_access/tables.h"
#include "menus/tables.h"
#include "menus/texts.h"
#include "menus/tree.h"
#include "menus/tree_lines.h"

namespace ddm::menus::tree {
namespace {

using namespace item;
using namespace items;
using namespace texts;

// Reads as one flat sequence: each labelledMenu() opens a group, and the lines after it belong to
// that group until the next labelledMenu(), so indentation carries no meaning and a moved line
// changes menus. Twins built on one shared list, such as kDisplaySettings, change together. Sensor
// data and service analysis share a list only offline, because their online menus mix editable and
// read-only entries. For example, kServiceAnalysis makes all ten entries read-only offline, while
// online spells out the same ten and leaves three editable. An entry added to that list must
// therefore be added by hand online too.
constexpr Line kParameterGroups[] = {
    // --- measured values, system units, operation
    labelledMenu(MeasVar_Menu1, kMeasuringValuesLabel),
        patchMember(kMeasVarVolFlowMember),
        patchMember(kMeasVarMassFlowMember),
        entry(STDVOLFLOW),
        readOnlyPatchMember(kMeasVarFreqMember),
    labelledMenu(SysUnit_Menu1_OFFLINE, kSystemUnitsLabel),
        patchMember(kVolumeFlowUnitMember),
        patchMember(kMassFlowUnitMember),
        entry(SYSUNITSTDVOLFLOW),
        entry(SYSUNITDENSITY),
        entry(SYSUNITTEMPERATURE),
        patchMember(kNominalSizeMember),
        readOnly(SYSUNITARBITRARYVOL),
        readOnly(SYSUNITARBITRARYVOLFACTOR),
    labelledMenu(SysUnit_Menu1, kSystemUnitsLabel),
        patchMember(kVolumeFlowUnitMember),
        patchMember(kMassFlowUnitMember),
        entry(SYSUNITSTDVOLFLOW),
        entry(SYSUNITDENSITY),
        entry(SYSUNITTEMPERATURE),
        patchMember(kNominalSizeMember),
        entry(SYSUNITARBITRARYVOL),
        entry(SYSUNITARBITRARYVOLFACTOR),
    labelledMenu(OperationMode_Menu1, kOperationLabel),
        entry(HMILANGUAGE),
        when(kWriteLockingAccess),
            entry(HMIACCESSCODE),
        orElse(),
            readOnly(HMIACCESSCODE),
        endWhen(),
        entry(HMIPRIVATECODE),
        readOnly(HMISTATELOCKING),
    labelledMenu(OperationMode_Menu1_OFFLINE, kOperationLabel),
        entry(HMILANGUAGE),
        entry(HMIACCESSCODE),
        entry(HMIPRIVATECODE),
        readOnly(HMISTATELOCKING),

    // --- display and totalizer
    labelledMenu(Disp_Menu1, kUserInterfaceLabel),
        entries(kDisplaySettings),
        entry(HMITST_LOCAL),
    labelledMenu(Disp_Menu1_offline, kUserInterfaceLabel),
        entries(kDisplaySettings),
        readOnly(HMITST_LOCAL),
    labelledMenu(TotX_Menu1, items::display_access::kTotalizerText),
        patchMember(kTotalizerAssignMember),
        readOnlyPatchMember(kTotalizerSumMember),
        patchMember(kTotalizerUnitMember),
        patchMember(kTotalizerFailSafeModeMember),
        entry(Page_reset_func2),
    labelledMenu(TotX_Menu1_OFFLINE, items::display_access::kTotalizerText),
        patchMember(kTotalizerAssignMember),
        readOnlyPatchMember(kTotalizerSumMember),
        patchMember(kTotalizerUnitMember),
        patchMember(kTotalizerFailSafeModeMember),
        entry(Page_reset_func2_offline),

    // --- communication and process parameters: the rule is tested twice, the
    // read-only member following the second test. Offline both outcomes give
    // the read-only member, yet both tests read as online.
    labelledMenu(Comm_Menu1, kProfibusLabel),
        entry(phys_tag_desc),
        patchMember(kWriteLockingMember),
        readOnly(PB_DEV_BUS_ADDR),
        entry(CHECK_CFG),
        when(kCustomerWriteAccess),
            patchMember(kIdentNumberSelectorMember),
        orElseRetest(),
            readOnlyPatchMember(kIdentNumberSelectorMember),
        endWhen(),
        entry(IDENTNUMBER),
    labelledMenu(Comm_Menu1_OFFLINE, kProfibusLabel),
        entry(phys_tag_desc),
        readOnlyPatchMember(kWriteLockingMember),
        readOnly(PB_DEV_BUS_ADDR),
        entry(CHECK_CFG),
        when(kCustomerWriteAccess),
            readOnlyPatchMember(kIdentNumberSelectorMember),
        orElseRetest(),
            readOnlyPatchMember(kIdentNumberSelectorMember),
        endWhen(),
        entry(IDENTNUMBER),
    labelledMenu(ProcPara_Menu1, kProcessParameterLabel),
        entry(PROCPARAGASMODE),
        entry(PROCPARAFIXOPNDENSITY),
        entry(PROCPARAFIXREFDENSITY),
        entry(PROCPARAFIXOPNTEMPERATURE),
        entry(PROCPARAMATINGPIPE),
        entry(PROCPARAASSIGNLOWFLOW),
        when(kCustomerWriteAccess),
            patchMember(kLowFlowCutOnValMember),
        orElseRetest(),
            readOnlyPatchMember(kLowFlowCutOnValMember),
        endWhen(),
        entry(PROCPARALOWFLOWCUTHYST),

    // --- system parameters, sensor data, supervision
    labelledMenu(SysPara_Menu1, kSystemParameterLabel),
        entries(kSystemParameters),
    labelledMenu(SysPara_Menu1_offline, kSystemParameterLabel),
        readOnlyEntries(kSystemParameters),
    labelledMenu(SensData_Menu1, kSensorDataLabel),
        entry(SENSVORTEXPARACALFACTOR),
        readOnlyPatchMember(kCompensatedCalFactorMember),
        readOnlyPatchMember(kNominalDiameterMember),
        entry(SENSVORTEXPARASENSORBODYTYPE),
        readOnly(SENSVORTEXPARACALIBDIAMETER),
        entry(SENSVORTEXPARAMATERIALTEMPCOEFF),
        entry(SENSVORTEXPARAAMPLIFICATION),
        entry(SENSVORTEXPARAFILTERLOWPASSVALFREQ),
        entry(SENSVORTEXPARAFILTERHIGHPASSVALFREQ),
    labelledMenu(SensData_Menu1_OFFLINE, kSensorDataLabel),
        readOnly(SENSVORTEXPARACALFACTOR),
        readOnlyPatchMember(kCompensatedCalFactorMember),
        readOnlyPatchMember(kNominalDiameterMember),
        readOnlyEntries(kSensorSettings),
    labelledMenu(Supervision_Menu1, kSupervisionLabel),
        readOnly(SUPERVISIONPRESENTSYSCONDSTRING),
        readOnly(SUPERVISIONPREVIOUSSYSCONDSTRING),
        entry(SUPERVISIONALARMDELAY),
        entry(SUPERVISIONRST_LOCAL),
        readOnly(SUPERVISIONOPERATIONHOURS),
        readOnly(SUPERVISIONOPERATIONHOURSSINCERESET),
    labelledMenu(Supervision_Menu1_offline, kSupervisionLabel),
        readOnly(SUPERVISIONPRESENTSYSCONDSTRING),
        readOnly(SUPERVISIONPREVIOUSSYSCONDSTRING),
        entry(SUPERVISIONALARMDELAY),
        readOnly(SUPERVISIONRST_LOCAL),
        readOnly(SUPERVISIONOPERATIONHOURS),
        readOnly(SUPERVISIONOPERATIONHOURSSINCERESET),

    // --- simulation, versions, service analysis
    labelledMenu(SimSys_Menu1, kSystemSimulationLabel),
        entries(kSystemSimulation),
    labelledMenu(SimSys_Menu1_offline, kSystemSimulationLabel),
        readOnlyEntries(kSystemSimulation),
    labelledMenu(SensorVersion_Menu1, kSensorVersionLabel),
        entry(VERSIONINFODEVICEPRODID),
        readOnly(VERSIONINFOSENSTYPE),
        entry(VERSIONINFODSCSENSNR),
    labelledMenu(SensorVersion_Menu1_OFFLINE, kSensorVersionLabel),
        entry(VERSIONINFODEVICEPRODID),
        readOnly(VERSIONINFOSENSTYPE),
        readOnly(VERSIONINFODSCSENSNR),
    labelledMenu(AmplifierVersion_Menu1, kAmplifierVersionLabel),
        readOnlyEntries(kAmplifierVersions),
    labelledMenu(ServiceAnalysis_Menu1, kServiceAnalysisLabel),
        readOnly(SERVICEVORTEXCURRENTSV1),
        readOnly(SERVICEVORTEXCURRENTSV2),
        readOnly(SERVICEVORTEXCURRENTDIFFSV),
        readOnly(SERVICEVORTEXMAXSV1CHANGE),
        readOnly(SERVICEVORTEXMAXSV2CHANGE),
        readOnly(SERVICEVORTEXMAXDIFFSV),
        entry(SERVICEVORTEXWARNLEVEL),
        entry(SERVICEVORTEXDSCRESONANCEFREQALARM),
        entry(SERVICEVORTEXHIGHERFREQALARM),
        readOnly(SERVICEVORTEXMAXFREQ),
    labelledMenu(ServiceAnalysis_Menu1_OFFLINE, kServiceAnalysisLabel),
        readOnlyEntries(kServiceAnalysis),
};

}  // namespace

// Passes the array as a template argument, so the rows are fixed at compile time and the attribute
// table is the sole run-time input. This needs kParameterGroups to stay constexpr and at namespace
// scope; an ordinary local array could not be used here. The array has internal linkage, so other
// source files reach these groups through this function, which stands outside the unnamed
// namespace for that reason. A new group needs just its lines in the array and no further call
// here.
void bindParameterGroups(AttributeTable& table) { bindRows<kParameterGroups>(table); }

}  // namespace ddm::menus::tree
