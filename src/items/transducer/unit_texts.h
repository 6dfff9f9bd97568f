// Unit texts chosen by a unit variable's current value: the flow unit text
// tables and the selections that read them. A variable whose unit follows the
// chosen mass, volume or corrected volume flow unit puts "" first and then the
// text of the first row whose code equals the unit variable's value (no row:
// the unit stays ""); see VariableRow::unit(source). The low flow cutoff
// chooses in two levels: the assigned flow quantity first, then that
// quantity's unit. The display and process parameters use the same tables.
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
#include "items/transducer/tables.h"

namespace ddm::items::transducer {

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

}  // namespace ddm::items::transducer
