// Methods that keep the units of the blocks consistent: the totalizer's unit
// follows its channel, the analog input's output scale is read back after
// the unit was set to the bus, and offline the output unit and range follow
// the measured value the channel selects.
#include "methods/bodies.h"

namespace ddm::methods {
namespace {

using namespace item;

// The measured values a channel variable selects.
enum Channel : DDLong {
    kVolumeFlow = 273,
    kCalculatedMassFlow = 277,
    kCorrectedVolumeFlow = 398,
};

// What belongs to each channel; channels outside a map have nothing.
template <class Unit>
struct ChannelUnit {
    Channel channel;
    Unit unit;
};

template <class Unit, std::size_t N>
const Unit* unitOf(const ChannelUnit<Unit> (&map)[N], DDLong channel) {
    for (const ChannelUnit<Unit>& row : map) {
        if (row.channel == channel) return &row.unit;
    }
    return nullptr;
}

// The totalizer's unit (unit codes): m³, kg, Nm³.
constexpr ChannelUnit<DDLong> kTotalizerUnitByChannel[] = {
    {kVolumeFlow, 1034},
    {kCalculatedMassFlow, 1088},
    {kCorrectedVolumeFlow, 1521},
};

// The variable that holds the unit of the measured value.
constexpr ChannelUnit<item::Id> kOutputUnitSourceByChannel[] = {
    {kVolumeFlow, trans1_volume_flow_units_vh},
    {kCalculatedMassFlow, trans1_mass_flow_units_vh},
    {kCorrectedVolumeFlow, SYSUNITSTDVOLFLOW},
};

// SetUnitToBusOffline: 1 asks for the unit to be set, 0 is idle.
constexpr DDLong kSetUnitToBus = 1;
constexpr int kSetUnitIdle = 0;

}  // namespace

void run_SyncUnitTotChannel(MethodRun& run) {
    const DDLong channel = run.getLongValue(func2_TOT_channel_vh);
    if (const DDLong* unit = unitOf(kTotalizerUnitByChannel, channel)) run.putLongValue(func2_TOT_unit_tot, *unit);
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
        if (const item::Id* source = unitOf(kOutputUnitSourceByChannel, run.getIntValue(func1_AI_channel))) {
            run.putIntValue(func1_AI_out_unit, run.getIntValue(*source));
        }
        run.putFloatValue(func1_AI_out_lower_range_value, run.getFloatValue(func1_AI_pv_lower_range_value));
        run.putFloatValue(func1_AI_out_upper_range_value, run.getFloatValue(func1_AI_pv_upper_range_value));
    }
    run.saveValues();
}

}  // namespace ddm::methods
