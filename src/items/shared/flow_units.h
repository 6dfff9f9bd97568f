// Unit texts chosen by a unit variable's current value: the flow unit text
// tables and the selections that read them. A variable whose unit follows the
// chosen mass, volume or corrected volume flow unit puts "" first and then the
// text of the first row whose code equals the unit variable's value (no row:
// the unit stays ""); see VariableRow::unit(source). The low flow cutoff
// chooses in two levels: the assigned flow quantity first, then that
// quantity's unit. The flow transducer, the display and the process
// parameters use the same tables.
//
// The texts are the device's constant-unit texts; they differ from the unit
// lists' enumerator texts where the list abbreviates ("kg/d", "ton/m") or
// numbers the custom units.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "items/common/row_types.h"
#include "items/common/sources.h"

namespace ddm::items::shared {

// One row of a unit text table: a unit code and the text it puts.
using UnitText = Choice<const char*>;

// --------------------------------------------------------------- mass flow

// MassFlowUnitText: the 24 codes of MassFlowUnitList, in its order.
inline constexpr UnitText kMassFlowUnitText[] = {
    {1318, "g/s"},    {1319, "g/min"},   {1320, "g/h"},    {1321, "g/day"},
    {1322, "kg/s"},   {1323, "kg/min"},  {1324, "kg/h"},   {1325, "kg/day"},
    {1326, "t/s"},    {1327, "t/min"},   {1328, "t/h"},    {1329, "t/day"},
    {1330, "lb/s"},   {1331, "lb/min"},  {1332, "lb/h"},   {1333, "lb/day"},
    {33280, "oz/s"},  {33281, "oz/min"}, {33282, "oz/h"},  {33283, "oz/day"},
    {33284, "ton/s"}, {33285, "ton/min"}, {33286, "ton/h"}, {33287, "ton/day"},
};

// --------------------------------------------------------------- volume flow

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

// The rows of a unit text table made from a unit list: each code with its
// enumerator text, the custom units' texts replaced by `customUnit` unless it
// is null.
template <std::size_t N>
constexpr std::array<UnitText, N> unitTextsOf(const Enumerator (&list)[N], const char* customUnit) {
    std::array<UnitText, N> rows{};
    for (std::size_t i = 0; i < N; ++i) {
        const bool custom = list[i].value >= kFirstCustomUnit;
        rows[i] = UnitText{static_cast<int>(list[i].value), custom && customUnit ? customUnit : list[i].description};
    }
    return rows;
}

// VolumeFlowUnitText: the 88 codes of VolumeFlowUnitList with its texts, in two
// variants that differ in the custom units only: one "CUSTOM UNIT" for all four
// (the low flow cutoff, the lower limit, the display and process parameters),
// or the numbered enumerator texts (the upper limit and the measured value).
inline constexpr std::array<UnitText, std::size(kVolumeFlowUnitList)> kVolumeFlowUnitText =
    unitTextsOf(kVolumeFlowUnitList, "CUSTOM UNIT");
inline constexpr std::array<UnitText, std::size(kVolumeFlowUnitList)> kVolumeFlowUnitTextNumbered =
    unitTextsOf(kVolumeFlowUnitList, nullptr);

// --------------------------------------------------------------- corrected volume flow

// CorrectedVolumeFlowUnitText: the 16 codes of CorrectedVolumeFlowUnitList, in
// its order.
inline constexpr UnitText kCorrectedVolumeFlowUnitText[] = {
    {1522, "Nm³/s"},  {1523, "Nm³/min"},  {1524, "Nm³/h"},  {1525, "Nm³/day"},
    {1532, "Nl/s"},   {1533, "Nl/min"},   {1534, "Nl/h"},   {1535, "Nl/day"},
    {33024, "Sm³/s"}, {33025, "Sm³/min"}, {33026, "Sm³/h"}, {33027, "Sm³/day"},
    {33028, "Scf/s"}, {33029, "Scf/min"}, {33030, "Scf/h"}, {33031, "Scf/day"},
};

// --------------------------------------------------------------- one level

// The unit text of the chosen mass, volume or corrected volume flow unit.
inline constexpr TextSelection kByMassFlowUnit{item::trans1_mass_flow_units_vh, kMassFlowUnitText};
inline constexpr TextSelection kByVolumeFlowUnit{
    item::trans1_volume_flow_units_vh, {kVolumeFlowUnitText.data(), kVolumeFlowUnitText.size()}};
inline constexpr TextSelection kByVolumeFlowUnitNumbered{
    item::trans1_volume_flow_units_vh, {kVolumeFlowUnitTextNumbered.data(), kVolumeFlowUnitTextNumbered.size()}};
inline constexpr TextSelection kByCorrectedVolumeFlowUnit{item::SYSUNITSTDVOLFLOW, kCorrectedVolumeFlowUnitText};

// --------------------------------------------------------------- two levels

// The flow quantities a low flow cutoff (or a simulated value) is assigned to,
// as PROCPARAASSIGNLOWFLOW and SUPERVISIONSIMMEASVAR give them.
constexpr int kQuantityOff = 61440;
constexpr int kQuantityMassFlow = 61456;
constexpr int kQuantityVolumeFlow = 61457;
constexpr int kQuantityCorrectedVolumeFlow = 61458;

// FlowQuantityUnitText: off puts one blank; each flow quantity the text its
// unit variable chooses (read only when the quantity is the one assigned;
// volume flow: one "CUSTOM UNIT" for the custom units); any other code leaves
// "".
inline constexpr Choice<TextSource> kFlowQuantityUnitText[] = {
    {kQuantityOff, " "},
    {kQuantityMassFlow, kByMassFlowUnit},
    {kQuantityVolumeFlow, kByVolumeFlowUnit},
    {kQuantityCorrectedVolumeFlow, kByCorrectedVolumeFlowUnit},
};

// The low flow cutoff's unit: by the quantity PROCPARAASSIGNLOWFLOW assigns.
inline constexpr TextLevels kByLowFlowQuantity{item::PROCPARAASSIGNLOWFLOW, kFlowQuantityUnitText};

}  // namespace ddm::items::shared
