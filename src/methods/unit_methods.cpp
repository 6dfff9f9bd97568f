// Methods that keep the units of the blocks consistent: the totalizer's unit
// follows its channel, the analog input's output scale is read back after
// the unit was set to the bus, and offline the output unit and range follow
// the measured value the channel selects.
#include "items/totalizer/tables.h"
#include "methods/bodies.h"

namespace ddm::methods {
namespace {

using namespace item;
namespace totalizer = items::totalizer;

// The row of a table by channel that belongs to a channel; null for a channel
// outside the table.
template <class Row, std::size_t N>
const Row* rowOfChannel(const Row (&table)[N], DDLong channel) {
    for (const Row& row : table) {
        if (row.channel == channel) return &row;
    }
    return nullptr;
}

// The variable that holds the unit of the measured value a channel selects.
struct OutputUnitSource {
    int channel;
    item::Id unit;
};
// clang-format off
constexpr OutputUnitSource kOutputUnitSourceByChannel[] = {
    {totalizer::kVolumeFlowChannel, trans1_volume_flow_units_vh},
    {totalizer::kMassFlowChannel, trans1_mass_flow_units_vh},
    {totalizer::kCorrectedVolumeFlowChannel, SYSUNITSTDVOLFLOW},
};
// clang-format on

// SetUnitToBusOffline: 1 asks for the unit to be set, 0 is idle.
constexpr DDLong kSetUnitToBus = 1;
constexpr int kSetUnitIdle = 0;

}  // namespace

// The totalizer's unit becomes the default unit of its channel (m³, kg, Nm³),
// as the unit's own list gives it.
void run_SyncUnitTotChannel(MethodRun& run) {
    const DDLong channel = run.getLongValue(func2_TOT_channel_vh);
    if (const auto* units = rowOfChannel(totalizer::kUnitsByChannel, channel)) {
        run.putLongValue(func2_TOT_unit_tot, units->defaultUnit);
    }
    run.saveValues();
}

void run_SyncUnitTotChannel_WRITE(MethodRun& run) { run.sendWriteCommand(write_func2_TOT_unit_tot); }

void run_PB_SET_UNIT_TO_BUS_PostWrite(MethodRun& run) {
    run.sendReadCommand(read_PB_SET_UNIT_TO_BUS);
    run.sendReadCommand(read_func1_AI_out_scale_2);  // unit and decimal point
    run.sendReadCommand(read_func1_AI_out_scale);    // range values
}

// Works on the host's values alone; the range is copied whatever the channel.
void run_SetUnitToBusOfflineMeth(MethodRun& run) {
    if (run.getIntValue(SetUnitToBusOffline) == kSetUnitToBus) {
        run.putIntValue(SetUnitToBusOffline, kSetUnitIdle);
        if (const auto* source = rowOfChannel(kOutputUnitSourceByChannel, run.getIntValue(func1_AI_channel))) {
            run.putIntValue(func1_AI_out_unit, run.getIntValue(source->unit));
        }
        run.putFloatValue(func1_AI_out_lower_range_value, run.getFloatValue(func1_AI_pv_lower_range_value));
        run.putFloatValue(func1_AI_out_upper_range_value, run.getFloatValue(func1_AI_pv_upper_range_value));
    }
    run.saveValues();
}

}  // namespace ddm::methods
