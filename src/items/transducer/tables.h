// Enumerations, unit lists and defaults of the flow transducer block, in the
// order of the block's description. The tables it shares with other blocks are
// the profile's (items/profile/): the parent classes and class lists, the mode,
// profile and two-bit alarm-summary tables, the quality and status-limit
// tables; and the unit code table (items/shared/unit_catalogue.h). The maker's
// volume flow unit list is items/shared/flow_units.h, beside the unit texts
// that the display and process parameters read too. A unit list that is part of
// the unit code table is written as its codes, in the order offered; the
// catalogue's rows give their texts and helps.
// Every enumerator has the empty help unless it says otherwise.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "items/common/access_rules.h"
#include "items/common/row_types.h"
#include "items/profile/tables.h"
#include "items/shared/unit_catalogue.h"

namespace ddm::items::transducer {

// --------------------------------------------------------------- block header

inline constexpr Enumerator kTransducerBlockObject[] = {
    {3, "Transducer Block  |de|Transducer Block  |fr|Bloc transducteur  |it|Blocco trasduttore  |es|Bloque transductor"},
};

// The profile the header reports by default: PROFIBUS PA, Compact Class A.
constexpr int kDefaultProfile = 16385;

// The transducer's own profile revisions: 2.0 and three rows of the
// ProfileRevisionTable.
inline constexpr Enumerator kProfileRevisions[] = {
    {512, "2.0"},
    kProfileRevisionTable[3],
    kProfileRevisionTable[5],
    kProfileRevisionTable[10],
};
static_assert(kProfileRevisionTable[3].value == 605 && kProfileRevisionTable[5].value == 607 &&
              kProfileRevisionTable[10].value == kProfileRevision30);

// --------------------------------------------------------------- modes

// The target mode offers AUTO and MAN, the normal mode AUTO alone; the actual
// and the permitted mode offer all five codes.
inline constexpr DDLong kNotTargetModes[] = {2, 32, 128};
inline constexpr DDLong kNotNormalModes[] = {2, 16, 32, 128};
inline constexpr EnumTable kTargetModes = EnumTable(kModeCodeTable).except(kNotTargetModes);
inline constexpr EnumTable kNormalModes = EnumTable(kModeCodeTable).except(kNotNormalModes);

// --------------------------------------------------------------- nominal size unit

// NominalSizeUnitList: millimetre, then inch (the catalogue's rows, helps
// included).
constexpr int kMillimetre = 1013;
inline constexpr DDLong kNominalSizeUnitList[] = {kMillimetre, 1019};
inline constexpr std::array<Enumerator, std::size(kNominalSizeUnitList)> kNominalSizeUnitRows =
    shared::unitRows(kNominalSizeUnitList);
inline constexpr EnumTable kNominalSizeUnitTable{{kNominalSizeUnitRows.data(), kNominalSizeUnitRows.size()}};

// --------------------------------------------------------------- profile volume flow and frequency

// ProfileVolumeFlowUnitList: 20 volume flow codes with the catalogue's symbols
// and helps (not the maker's VolumeFlowUnitList, whose texts differ).
constexpr int kCubicMetrePerHour = 1349;
inline constexpr DDLong kProfileVolumeFlowUnitList[] = {
    1347, 1348, 1349, 1350, 1351, 1352, 1353, 1355, 1356, 1357,
    1358, 1359, 1362, 1363, 1364, 1366, 1367, 1368, 1369, 1370,
};
inline constexpr std::array<Enumerator, std::size(kProfileVolumeFlowUnitList)> kProfileVolumeFlowUnitRows =
    shared::unitRows(kProfileVolumeFlowUnitList);
inline constexpr EnumTable kProfileVolumeFlowUnitTable{
    {kProfileVolumeFlowUnitRows.data(), kProfileVolumeFlowUnitRows.size()}};

// FrequencyUnitList: hertz alone.
constexpr int kHertz = 1077;
inline constexpr DDLong kFrequencyUnitList[] = {kHertz};
inline constexpr std::array<Enumerator, std::size(kFrequencyUnitList)> kFrequencyUnitRows =
    shared::unitRows(kFrequencyUnitList);
inline constexpr EnumTable kFrequencyUnitTable{{kFrequencyUnitRows.data(), kFrequencyUnitRows.size()}};

// --------------------------------------------------------------- configuration

// The configuration check: accepted (1) is listed first.
constexpr int kConfigurationAccepted = 1;
inline constexpr Enumerator kConfigurationCheck[] = {
    {kConfigurationAccepted, "ACCEPTED"},
    {0, "NOT ACCEPTED"},
};

// --------------------------------------------------------------- version information

// Defaults of the version texts: the sensor type, and part numbers and a
// product code of the documented form (eight digits; eleven characters), one
// per variable. The revisions' default is the first revision
// (items/shared/tables.h).
inline constexpr char kSensorType[] = "KESTRUM F";
inline constexpr char kAmplifierHardwareId[] = "31010001";
inline constexpr char kAmplifierProductNumber[] = "31010002";
inline constexpr char kAmplifierSoftwareId[] = "31010003";
inline constexpr char kIoHardwareId[] = "31020001";
inline constexpr char kIoProductNumber[] = "31020002";
inline constexpr char kIoSoftwareId[] = "31020003";
inline constexpr char kDeviceProductId[] = "KESTRUM31PA";

// --------------------------------------------------------------- access state

// AccessState: the backup of HMISTATELOCKING offers the access states of
// items/shared/tables.h.

// --------------------------------------------------------------- maker flow units

// MassFlowUnitList: 24 codes of the catalogue (its symbols; five-language helps
// for 1318 to 1333, none for 33280 to 33287).
constexpr int kKilogramPerSecond = 1322;
inline constexpr DDLong kMassFlowUnitList[] = {
    1318,  1319,  1320,  1321,  1322,  1323,  1324,  1325,  1326,  1327,  1328,  1329,
    1330,  1331,  1332,  1333,  33280, 33281, 33282, 33283, 33284, 33285, 33286, 33287,
};
inline constexpr std::array<Enumerator, std::size(kMassFlowUnitList)> kMassFlowUnitRows =
    shared::unitRows(kMassFlowUnitList);
inline constexpr EnumTable kMassFlowUnitTable{{kMassFlowUnitRows.data(), kMassFlowUnitRows.size()}};

// --------------------------------------------------------------- defaults and bounds

// The profile's volume flow limits before the device reports them.
inline constexpr Value kVolumeFlowLowerLimitDefault = doubleValue(-26397.9);
inline constexpr Value kVolumeFlowUpperLimitDefault = doubleValue(26397.9);

// The maker's upper flow limits: the double nearest 3.40282e+38, a little
// below the largest float.
inline constexpr Value kMakerUpperLimitDefault = doubleValue(3.40282e38);

// The profile's low flow cutoff follows the volume flow upper limit: its
// default is the limit's five-hundredth, its largest value the limit's fifth.
constexpr double kLowFlowCutoffDefaultDivisor = 500.0;
constexpr double kLowFlowCutoffMaximumDivisor = 5.0;

// The local vortex frequency bounds, in hertz.
inline constexpr Value kVortexFrequencyMaximum = doubleValue(2000.0);
inline constexpr Value kVortexFrequencyMinimum = doubleValue(0.0);

}  // namespace ddm::items::transducer
