// Enumerations, unit lists and defaults of the flow transducer block, in the
// order of the block's description. The tables it shares with other blocks are
// the profile's (items/profile/): the parent classes and class lists, the mode,
// profile and two-bit alarm-summary tables, the quality and status-limit
// tables; and the unit code table (unit catalogue). A unit list that is part of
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
#include "items/unit_catalogue/tables.h"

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
    unit_catalogue::unitRows(kNominalSizeUnitList);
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
    unit_catalogue::unitRows(kProfileVolumeFlowUnitList);
inline constexpr EnumTable kProfileVolumeFlowUnitTable{
    {kProfileVolumeFlowUnitRows.data(), kProfileVolumeFlowUnitRows.size()}};

// FrequencyUnitList: hertz alone.
constexpr int kHertz = 1077;
inline constexpr DDLong kFrequencyUnitList[] = {kHertz};
inline constexpr std::array<Enumerator, std::size(kFrequencyUnitList)> kFrequencyUnitRows =
    unit_catalogue::unitRows(kFrequencyUnitList);
inline constexpr EnumTable kFrequencyUnitTable{{kFrequencyUnitRows.data(), kFrequencyUnitRows.size()}};

// --------------------------------------------------------------- configuration

// The configuration check: accepted (1) is listed first.
constexpr int kConfigurationAccepted = 1;
inline constexpr Enumerator kConfigurationCheck[] = {
    {kConfigurationAccepted, "ACCEPTED"},
    {0, "NOT ACCEPTED"},
};

// --------------------------------------------------------------- version information

// Defaults of the version texts: the first revision, the sensor type, and
// part numbers and a product code of the documented form (eight digits; eleven
// characters), one per variable.
inline constexpr char kFirstRevision[] = "V1.00.00";
inline constexpr char kSensorType[] = "KESTRUM F";
inline constexpr char kAmplifierHardwareId[] = "31010001";
inline constexpr char kAmplifierProductNumber[] = "31010002";
inline constexpr char kAmplifierSoftwareId[] = "31010003";
inline constexpr char kIoHardwareId[] = "31020001";
inline constexpr char kIoProductNumber[] = "31020002";
inline constexpr char kIoSoftwareId[] = "31020003";
inline constexpr char kDeviceProductId[] = "KESTRUM31PA";

// --------------------------------------------------------------- access state

// AccessState, the values of HMISTATELOCKING (and of its backup); customer
// access is the default.
inline constexpr Enumerator kAccessStateTable[] = {
    {kAccessLocked, "LOCKED|de|VERRIEGELT|fr|VERROUILLE|it|BLOCCATO"},
    {kCustomerAccessState, "ACCESS CUSTOMER|de|ZUGRIFF KUNDE|fr|ACCES UTILISAT.|it|ACCESSO UTENTE"},
    {kServiceAccessState, "ACCESS SERVICE|de|ZUGRIFF SERVICE|fr|ACCES SERVICE|it|ACCESSO SERVICE"},
};

// --------------------------------------------------------------- maker flow units

// MassFlowUnitList: 24 codes of the catalogue (its symbols; five-language helps
// for 1318 to 1333, none for 33280 to 33287).
constexpr int kKilogramPerSecond = 1322;
inline constexpr DDLong kMassFlowUnitList[] = {
    1318,  1319,  1320,  1321,  1322,  1323,  1324,  1325,  1326,  1327,  1328,  1329,
    1330,  1331,  1332,  1333,  33280, 33281, 33282, 33283, 33284, 33285, 33286, 33287,
};
inline constexpr std::array<Enumerator, std::size(kMassFlowUnitList)> kMassFlowUnitRows =
    unit_catalogue::unitRows(kMassFlowUnitList);
inline constexpr EnumTable kMassFlowUnitTable{{kMassFlowUnitRows.data(), kMassFlowUnitRows.size()}};

// VolumeFlowUnitList: the maker's 88 volume flow codes with texts of its own
// (days written "day", custom units numbered); a text may stand for several
// codes, each its own enumerator.
inline constexpr Enumerator kVolumeFlowUnitList[] = {
    {1347, "m³/s"},           {1348, "m³/min"},         {1349, "m³/h"},           {1350, "m³/day"},
    {1351, "l/s"},            {1352, "l/min"},          {1353, "l/h"},            {1354, "l/day"},
    {1355, "Ml/day"},         {1356, "ft³/s"},          {1357, "ft³/min"},        {1358, "ft³/h"},
    {1359, "ft³/day"},        {1362, "gal/s"},          {1363, "gal/min"},        {1364, "gal/h"},
    {1365, "gal/day"},        {1366, "Mgl/day"},        {1367, "gal/s"},          {1368, "gal/min"},
    {1369, "gal/h"},          {1370, "gal/day"},        {1371, "bbl/s"},          {1372, "bbl/min"},
    {1373, "bbl/h"},          {1374, "bbl/day"},        {1451, "Mgl/s"},          {1455, "Mgl/min"},
    {1459, "Mgl/h"},          {1466, "Mgl/s"},          {1470, "Mgl/min"},        {1474, "Mgl/h"},
    {1478, "Mgl/day"},        {1511, "cm³/s"},          {1512, "cm³/min"},        {1513, "cm³/h"},
    {1514, "cm³/day"},        {32768, "dm³/s"},         {32769, "dm³/min"},       {32770, "dm³/h"},
    {32771, "dm³/day"},       {32772, "ml/s"},          {32773, "ml/min"},        {32774, "ml/h"},
    {32775, "ml/day"},        {32776, "hl/s"},          {32777, "hl/min"},        {32778, "hl/h"},
    {32779, "hl/day"},        {32780, "Ml/s"},          {32781, "Ml/min"},        {32782, "Ml/h"},
    {32783, "cc/s"},          {32784, "cc/min"},        {32785, "cc/h"},          {32786, "cc/day"},
    {32787, "af/s"},          {32788, "af/min"},        {32789, "af/h"},          {32790, "af/day"},
    {32791, "ozf/s"},         {32792, "ozf/min"},       {32793, "ozf/h"},         {32794, "ozf/day"},
    {32795, "bbl/s"},         {32796, "bbl/min"},       {32797, "bbl/h"},         {32798, "bbl/day"},
    {32799, "bbl/s"},         {32800, "bbl/min"},       {32801, "bbl/h"},         {32802, "bbl/day"},
    {32803, "bbl/s"},         {32804, "bbl/min"},       {32805, "bbl/h"},         {32806, "bbl/day"},
    {32807, "bbl/s"},         {32808, "bbl/min"},       {32809, "bbl/h"},         {32810, "bbl/day"},
    {32811, "bbl/s"},         {32812, "bbl/min"},       {32813, "bbl/h"},         {32814, "bbl/day"},
    {57355, "CUSTOM UNIT 1"}, {57356, "CUSTOM UNIT 2"}, {57357, "CUSTOM UNIT 3"}, {57358, "CUSTOM UNIT 4"},
};
// The four custom units close the list.
constexpr DDLong kFirstCustomUnit = 57355;
constexpr std::size_t kCustomUnitCount = 4;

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
