// Enumerations, codes, bounds and unit choices whose home is the process,
// sensor, service and supervision parameters. The device text codes that the
// display parameters share with these live in items/shared/tables.h.
// Every enumerator has the empty help unless its row gives one.
#pragma once

#include <array>
#include <iterator>

#include "items/common/row_types.h"
#include "items/common/sources.h"
#include "items/shared/flow_units.h"
#include "items/shared/tables.h"
#include "items/shared/unit_catalogue.h"

namespace ddm::items::process_service {

using shared::kCorrectedVolumeFlow;
using shared::kCorrectedVolumeFlowText;
using shared::kMassFlow;
using shared::kMassFlowText;
using shared::kOff;
using shared::kOffText;
using shared::kTotalizerText;
using shared::kVolumeFlow;
using shared::kVolumeFlowText;

// UnboundedRange: the bounds that stand for an unlimited range of a float
// parameter (double values). The mating pipe, the calibration diameter, the
// temperature coefficient, the largest voltage difference and changes and the
// arbitrary volume factor take only the upper one, with the lower bound 0.0.
inline constexpr Value kUnboundedBelow = doubleValue(-1e21);
inline constexpr Value kUnboundedAbove = doubleValue(1e21);

// --------------------------------------------------------------- process parameters

// PROCPARAASSIGNLOWFLOW: the quantity that the low-flow cut-off applies to
// (default kVolumeFlow). Its 61456 reads "MASS FLOW", not "CALC. MASS FLOW".
inline constexpr Enumerator kLowFlowQuantities[] = {
    {kOff, kOffText},
    {kMassFlow, "MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA"},
    {kVolumeFlow, kVolumeFlowText},
    {kCorrectedVolumeFlow, kCorrectedVolumeFlowText},
};

// PROCPARAGASMODE: the application (default kLiquid).
enum ApplicationCode : int {
    kGasOrSteam = 62272,
    kLiquid = 62273,
};
inline constexpr Enumerator kApplications[] = {
    {kGasOrSteam, "GAS/STEAM|de|GAS/DAMPF|fr|GAZ/VAPEUR|it|GAS/VAPORE"},
    {kLiquid, "LIQUID|de|FLÜSSIGKEIT|fr|LIQUIDE|it|LIQUIDO"},
};

// The units of the fixed densities, the fixed temperature, the mating pipe
// and the calibration diameter: the unit text of the selector's code, first
// match; no match leaves the unit empty. The texts differ from the selector's
// own enumerators where a row says so.
inline constexpr Choice<const char*> kDensityUnitTexts[] = {
    {1097, "kg/m³"},
    {1099, "kg/dm³"},
    {1100, "g/cm³"},
    {1103, "kg/l"},  // the enumerator reads "kg/L"
    {1107, "lb/ft³"},
    {1108, "lb/gal"},
    {1430, "lb/gal"},  // "lb/ImpGal"
    {34304, "g/cc"},
    {34305, "SD4°C"},
    {34306, "SD15°C"},
    {34307, "SD20°C"},
    {34308, "SG4°C"},
    {34309, "SG15°C"},
    {34310, "SG20°C"},
    {34311, "lb/bbl"},  // the six barrel codes share one text
    {34312, "lb/bbl"},
    {34313, "lb/bbl"},
    {34314, "lb/bbl"},
    {34315, "lb/bbl"},
    {34316, "lb/bbl"},
};
inline constexpr Choice<const char*> kTemperatureUnitTexts[] = {
    {1000, "K"},
    {1001, "°C"},
    {1002, "°F"},
    {1003, "°R"},  // the enumerator reads "R"
};
inline constexpr Choice<const char*> kNominalSizeUnitTexts[] = {
    {1013, "mm"},
    {1019, "inch"},
};
inline constexpr TextSelection kDensityUnit{item::SYSUNITDENSITY, kDensityUnitTexts};
inline constexpr TextSelection kTemperatureUnit{item::SYSUNITTEMPERATURE, kTemperatureUnitTexts};
// The calibration diameter reads the nominal-size unit itself; the mating
// pipe reads the same variable as the member "SYSUNITNOMINALDIAMETER" of the
// collection patch, with the same texts.
inline constexpr TextSelection kNominalSizeUnit{item::trans1_nominal_size_units, kNominalSizeUnitTexts};
inline constexpr char kNominalSizeMember[] = "SYSUNITNOMINALDIAMETER";
inline constexpr TextSelection kMatingPipeUnit{memberValue(item::patch, kNominalSizeMember), kNominalSizeUnitTexts};

// --------------------------------------------------------------- system units

// DensityUnitList (SYSUNITDENSITY): seven codes of the unit catalogue, offered
// with the catalogue's texts and helps, then thirteen codes that only this
// list offers.
inline constexpr DDLong kDensityCatalogueUnits[] = {1097, 1099, 1100, 1103, 1107, 1108, 1430};
inline constexpr Enumerator kDensityOwnUnits[] = {
    {34304, "g/cc"},           {34305, "SD4°C"},          {34306, "SD15°C"},          {34307, "SD20°C"},
    {34308, "SG4°C"},          {34309, "SG15°C"},         {34310, "SG20°C"},          {34311, "lb/US bbl NORM."},
    {34312, "lb/US bbl BEER"}, {34313, "lb/US bbl PETR."}, {34314, "lb/US bbl TANK"}, {34315, "lb/imp.bbl BEER"},
    {34316, "lb/imp.bbl PETR."},
};
inline constexpr std::array<Enumerator, std::size(kDensityCatalogueUnits)> kDensityCatalogueRows =
    shared::unitRows(kDensityCatalogueUnits);
inline constexpr EnumTable kDensityCatalogueTable{{kDensityCatalogueRows.data(), kDensityCatalogueRows.size()}};
constexpr int kKilogramsPerLitre = 1103;  // SYSUNITDENSITY's default

// CorrectedVolumeFlowUnitList (SYSUNITSTDVOLFLOW): sixteen codes of the unit
// catalogue, offered with its texts and empty helps. The standard volume flow
// (STDVOLFLOW) carries the unit that shared::kByCorrectedVolumeFlowUnit
// chooses by it.
inline constexpr DDLong kCorrectedVolumeFlowUnits[] = {1522,  1523,  1524,  1525,  1532,  1533,  1534,  1535,
                                                       33024, 33025, 33026, 33027, 33028, 33029, 33030, 33031};
inline constexpr std::array<Enumerator, std::size(kCorrectedVolumeFlowUnits)> kCorrectedVolumeFlowUnitRows =
    shared::unitRows(kCorrectedVolumeFlowUnits);
inline constexpr EnumTable kCorrectedVolumeFlowUnitTable{
    {kCorrectedVolumeFlowUnitRows.data(), kCorrectedVolumeFlowUnitRows.size()}};
constexpr int kNormCubicMetresPerHour = 1524;  // SYSUNITSTDVOLFLOW's default

// TemperatureUnitList (SYSUNITTEMPERATURE): its own rows, without the
// catalogue's helps, and "R" where the catalogue has "°R".
inline constexpr Enumerator kTemperatureUnits[] = {
    {1000, "K"},
    {1001, "°C"},
    {1002, "°F"},
    {1003, "R"},
};

// --------------------------------------------------------------- operation hours

// The operating-hour counters count seconds and show hours: their scaling
// factor, as the device gives it (not 1/3600).
constexpr double kSecondsToHours = 0.00027778;

// --------------------------------------------------------------- service values and vortex alarms

// The DSC resonance alarm and the high-frequency check.
inline constexpr Enumerator kVortexAlarmModes[] = {
    {kOff, kOffText},
    {62215, "30 MINUTES|de|30 MINUTEN|fr|30Min|it|30 MINUTI"},
    {62216, "AUTOMATIC|de|AUTOMATISCH|fr|AUTOMATIQUE|it|AUTOMATICO"},
};

// The sensor-voltage warning: STANDARD before OFF.
inline constexpr Enumerator kSensorVoltageWarnings[] = {
    {61446, "STANDARD|de|STANDARD|fr|STANDARD|it|STANDARD"},
    {kOff, kOffText},
};

// --------------------------------------------------------------- supervision

// Codes that conditions, defaults and methods name.
enum SupervisionCode : int {
    kCancel = 61442,                // no system error assigned: the category does not apply
    kNoReset = 61444,               // the local system reset's rest value
    kResetErrorHistory = 62355,     // offered only under service access
    kResetFactorySettings = 62356,  // offered only under service access
};
inline constexpr char kCancelText[] = "CANCEL|de|ABBRECHEN|fr|ANNULATION|it|ANNULLA";

// SUPERVISIONRST and its local copy: the first three always, the last two
// only under service access (ServiceOnlyEnumerator), at their place.
inline constexpr Enumerator kSystemResets[] = {
    {kNoReset, "NO|de|NEIN|fr|NON|it|NO"},
    {62336, "RESTART SYSTEM|de|NEUSTART|fr|REINITAL. SYST.|it|RIAVVIAM.SISTEMA"},
    {62354, "RESET DELIVERY|de|RESET AUSLIEFER.|fr|RESET DELIVERY|it|RESET FABBRICA"},
    {kResetErrorHistory, "RESET ERR HIST.|de|RESET FEHLERHIST|fr|RESET ERR HIST.|it|RESET STOR. ERR"},
    {kResetFactorySettings, "RESET FACTORY S.|de|RESET WERKEINST|fr|RESET FACTORY S.|it|RESET FABBRICA"},
};
inline constexpr EnumTable kSystemResetsAlways = EnumTable(kSystemResets).slice(0, 3);
inline constexpr EnumTable kSystemResetsForService = EnumTable(kSystemResets).slice(3, 2);

// SUPERVISIONRSTFCTBLOCKFAILURE: the function group whose failure to clear,
// or CANCEL; all offered at every access state.
inline constexpr Enumerator kTroubleshootingGroups[] = {
    {kCancel, kCancelText},
    {62358, "MEASURING VALUES|de|MESSWERTE|fr|VALEURS MESUREES|it|VALORI MISURATI"},
    {62340, "SYSTEM UNITS|de|SYSTEMEINHEITEN|fr|CHOIX UNITES|it|UNITA' SISTEMA"},
    {62359, "QUICK SETUP|de|QUICK SETUP|fr|QUICK SETUP|it|PROGRAMM. RAPIDA"},
    {62341, "USER INTERFACE|de|ANZEIGE|fr|INTERFACE UTILI.|it|INTERFACC.UTENTE"},
    {61496, kTotalizerText},
    {62353, "COMMUNICATION|de|KOMMUNIKATION|fr|COMMUNICATION|it|COMUNICAZIONE"},
    {62344, "PROCESSPARAMETER|de|PROZESSPARAMETER|fr|PARAM.PROCESS|it|PARAMET.PROCESSO"},
    {62345, "SYSTEM PARAMETER|de|SYSTEMPARAMETER|fr|PARAM.SYSTEME|it|PARAMET.SISTEMA"},
    {62346, "SENSOR DATA|de|AUFNEHMER-DATEN|fr|PARAM. CAPTEUR|it|DATI SENSORE"},
    {62348, "SUPERVISION|de|ÜBERWACHUNG|fr|SUPERVISION|it|SUPERVISIONE"},
    {62350, "SERVICE&ANALYSIS|de|SERVICE&ANALYSE|fr|MAINTENANCE|it|SERVICE/ANALISI"},
    {62349, "VERSION-INFO|de|VERSION-INFO|fr|VERSION-INFOS|it|INFO VERSIONE"},
};

// SystemErrorCode: the enumeration value of the device's system error with
// the given number (the number under which the system-condition help lists
// it).
constexpr int systemErrorCode(int number) { return 0xEC00 + number; }

// SUPERVISIONASSIGNSYSERROR: the system error to give a category, or CANCEL.
// The two simulation errors are offered only under service access
// (ServiceOnlyEnumerator), at their place; the current adjustment after them
// always. Two current-output errors follow no numbering rule.
inline constexpr Enumerator kSystemErrors[] = {
    {kCancel, kCancelText},
    {61424, "RANGE CUR.OUT|de|STROMBEREICH|fr|GAM.SORT.COUR|it|CAMPO COR.USC"},
    {systemErrorCode(379), "RESONANCE DSC|de|RESONANZ DSC|fr|RESONANCE DSC|it|RISONANZA DSC"},
    {systemErrorCode(394), "DSC SENS DEFCT|de|DSC SENS DEFKT|fr|DEFAUT DSC|it|SENS.DSC DIFF."},
    {systemErrorCode(395), "DSC SENS LIMIT|de|DSC SENS LIMIT|fr|LIMITE DSC|it|LIMIT.SENS.DSC"},
    {systemErrorCode(396), "SIGNAL>LOWPASS|de|SIGNAL>TIEFPASS|fr|SIGNAL>LOWPASS|it|SEGN>PASSABASS"},
    {systemErrorCode(399), "PREAMP.DISCONN.|de|KONT. VORVERST.|fr|PREAMP.DECON.|it|PREAMP.SCOLLEG"},
    {systemErrorCode(501), "DOWNLOAD ACT.|de|LADEN AKTIV|fr|DOWNLOAD ACT.|it|DWNLOAD ATTIVO"},
    {systemErrorCode(502), "UPLOAD ACTIVE|de|SPEICHRN AKTIV|fr|UPLOAD ACTIF|it|UPLOAD ATTIVO"},
    {systemErrorCode(601), "POS.ZERO-RET.|de|M.WERTUNTERDR.|fr|BLOC.MES.ACTIF|it|RIT.ZERO POSIT"},
    {61426, "SIM. CURR.OUT|de|SIM.STROMAUSG|fr|SIM.SORT.COUR|it|SIM.COR.USC."},
    {systemErrorCode(691), "SIM.FAILSAFE|de|SIM.FEHLER|fr|SIM.MOD.DEFAUT|it|SIMUL.SICUREZ."},
    {systemErrorCode(692), "SIM. MEASURAND|de|SIM.MESSGRÖSSE|fr|SIM. MESURE|it|SIMULAZ. MISURA"},
    {systemErrorCode(698), "CURRENT ADJUST|de|STROMABGLEICH|fr|AJUST.COURRANT|it|REGOLAZ.CORRENTE"},
};
inline constexpr EnumTable kSystemErrorsBefore = EnumTable(kSystemErrors).slice(0, 11);
inline constexpr EnumTable kSystemErrorsForService = EnumTable(kSystemErrors).slice(11, 2);
inline constexpr EnumTable kSystemErrorsAfter = EnumTable(kSystemErrors).slice(13, 1);

// SUPERVISIONCATEGORYSYSERROR: the category given to the chosen system error.
inline constexpr Enumerator kErrorCategories[] = {
    {61504, "NOTICE MESSAGE|de|HINWEISMELDUNG|fr|MESSAGE AVERTIS.|it|MESSAGGIO SEGNAL"},
    {61505, "FAULT MESSAGE|de|STÖRMELDUNG|fr|MESSAGE DEFAUT|it|MESSAGGIO GUASTO"},
};

// --------------------------------------------------------------- simulation

// SUPERVISIONSIMMEASVAR: the simulated measurand, or OFF (no simulation of a
// measurand: the simulated value does not apply).
inline constexpr Enumerator kSimulatedMeasurands[] = {
    {kOff, kOffText},
    {kVolumeFlow, kVolumeFlowText},
    {kMassFlow, kMassFlowText},
    {kCorrectedVolumeFlow, kCorrectedVolumeFlowText},
};

// SUPERVISIONSIMVAL's unit: by the simulated measurand as the low-flow
// cut-off's by its quantity (one blank while the simulation is off).
inline constexpr TextLevels kSimulatedValueUnit{item::SUPERVISIONSIMMEASVAR, shared::kFlowQuantityUnitText};

}  // namespace ddm::items::process_service
