// The flow transducer tab and its pages (operation parameters, measuring
// limits, temperature, density): editable online and offline, and the
// read-only twin. The temperature and density pages show a member of the
// collection patch, with the description and help the collection gives it.
// Fixed lists: no entry depends on a value.
#include "items/common/bind_rows.h"
#include "items/transducer/texts.h"
#include "menus/tables.h"
#include "menus/tabs_and_frames.h"
#include "menus/tree_lines.h"
#include "menus/texts.h"

namespace ddm::menus {
namespace {

using namespace item;
using namespace items;
using namespace texts;
using transducer::texts::kFlowLabel;

// The tab's own variables, as both editable forms list them.
constexpr DDLong kFlowParameters[] = {
    trans1_st_rev,       PROCPARAASSIGNLOWFLOW, trans1_low_flow_cutoff_vh, PROCPARALOWFLOWCUTHYST,
    trans1_vortex_frequency_units, trans1_nominal_size, trans1_nominal_size_units,
};
constexpr DDLong kMeasuringLimits[] = {
    trans1_mass_flow_units_vh,   trans1_mass_flow_hi_limit,         trans1_mass_flow_lo_limit,
    trans1_volume_flow_units_vh, trans1_volume_flow_lower_limit_vh, trans1_volume_flow_upper_limit_vh,
};

constexpr Line kTabs[] = {
    labelledMenu(Tab_s_trans1, kFlowLabel),
        entries(kFlowParameters),
        entry(Tab_s_control_param_trans1),
        entry(Tab_s_measrange_trans1),
        entry(Tab_s_temperature_trans1),
        entry(Tab_s_density_trans1),
    labelledMenu(Tab_s_trans1_OFFLINE, kFlowLabel),
        entries(kFlowParameters),
        entry(Tab_s_control_param_trans1_OFFLINE),
        entry(Tab_s_measrange_trans1),
        entry(Tab_s_temperature_trans1),
        entry(Tab_s_density_trans1),
    labelledMenu(Tab_s_control_param_trans1, kOperationParameterLabel),
        entry(trans1_calibration_factor_vh),
        entry(trans1_nominal_size),
        entry(trans1_nominal_size_units),
    labelledMenu(Tab_s_control_param_trans1_OFFLINE, kOperationParameterLabel),
        entry(trans1_calibration_factor_vh),
        entry(trans1_nominal_size),
        readOnly(trans1_nominal_size_units),
    labelledMenu(Tab_s_measrange_trans1, kMeasuringLimitsLabel),
        entries(kMeasuringLimits),
    labelledMenu(Tab_s_temperature_trans1, kTemperatureLabel),
        patchMember(kTemperatureUnitMember),
    labelledMenu(Tab_s_density_trans1, kDensityLabel),
        patchMember(kDensityUnitMember),

    // --- the read-only twins; the tab leaves out the low-flow cut-off's assignment and hysteresis
    labelledMenu(Tab_ro_trans1, kFlowLabel),
        readOnly(trans1_st_rev),
        readOnly(trans1_low_flow_cutoff_vh),
        readOnly(trans1_vortex_frequency_units),
        readOnly(trans1_nominal_size),
        readOnly(trans1_nominal_size_units),
        entry(Tab_ro_control_param_trans1),
        entry(Tab_ro_measrange_trans1),
        entry(Tab_ro_temperature_trans1),
        entry(Tab_ro_density_trans1),
    // The calibration factor stays plain here, as the device has it.
    labelledMenu(Tab_ro_control_param_trans1, kOperationParameterLabel),
        entry(trans1_calibration_factor_vh),
        readOnly(trans1_nominal_size),
        readOnly(trans1_nominal_size_units),
    labelledMenu(Tab_ro_measrange_trans1, kMeasuringLimitsLabel),
        readOnlyEntries(kMeasuringLimits),
    labelledMenu(Tab_ro_temperature_trans1, kTemperatureLabel),
        readOnlyPatchMember(kTemperatureUnitMember),
    labelledMenu(Tab_ro_density_trans1, kDensityLabel),
        readOnlyPatchMember(kDensityUnitMember),
};

}  // namespace

void bindTransducerTabs(AttributeTable& table) { bindRows<kTabs>(table); }

}  // namespace ddm::menus
