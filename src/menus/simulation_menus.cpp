// The simulation frame menu and the block menus beneath it: the analog
// input's simulated measured value and output, and the totalizer's
// simulation, editable under customer write access and read-only otherwise;
// and the unit relation that ties the simulation value to the output unit.
#include "items/analog_input/texts.h"
#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/list_builder.h"
#include "items/profile/texts.h"
#include "items/totalizer/texts.h"
#include "menus/tabs_and_frames.h"
#include "menus/texts.h"

namespace ddm::menus {
namespace {

using namespace item;
using namespace items;
using namespace texts;
using analog_input::texts::kSimulationInputLabel;
using profile::texts::kOutputLabel;
using profile::texts::kSimulationOutputLabel;
using totalizer::texts::kFunctionBlock2Label;

constexpr DDLong kTotalizerSimulation[] = {func2_TOT_target_mode, func2_TOT_actual_mode, func2_TOT_total_value,
                                           func2_TOT_total_status_quality, func2_TOT_total_status_limit};
constexpr DDLong kInputSimulation[] = {func1_AI_simulation_enabled, func1_AI_simulate_value,
                                       func1_AI_simulate_status_quality, func1_AI_simulate_status_limit};
constexpr DDLong kOutputSimulation[] = {func1_AI_target_mode, func1_AI_actual_mode, func1_AI_out_value,
                                        func1_AI_out_status_quality, func1_AI_out_status_limit};

constexpr Line kSimulation[] = {
    menu(DTM_TOT_simulation).access(1).label(kFunctionBlock2Label),
        when(kCustomerWriteAccess),
            entries(kTotalizerSimulation),
        orElse(),
            readOnlyEntries(kTotalizerSimulation),
        endWhen(),
    menu(DTM_AI_input_simulation).access(1).label(kSimulationInputLabel),
        entries(kInputSimulation),
    menu(DTM_AI_input_simulation_ro).access(1).label(kSimulationInputLabel),
        readOnlyEntries(kInputSimulation),
    menu(DTM_AI_output_simulation).access(1).label(kSimulationOutputLabel),
        entries(kOutputSimulation),
    menu(DTM_AI_output_simulation_ro).access(1).label(kSimulationOutputLabel),
        readOnlyEntries(kOutputSimulation),
    // The submenus carry the read-only marks; the entries here stay plain.
    menu(DTM_AI_simulation).access(0).label(kOutputLabel).accessAfterLabel(),
        when(kCustomerWriteAccess),
            entry(DTM_AI_input_simulation),
            entry(DTM_AI_output_simulation),
        orElse(),
            entry(DTM_AI_input_simulation_ro),
            entry(DTM_AI_output_simulation_ro),
        endWhen(),
    menu(DTM_simulation_menu).access(0).label(kSimulationMenuLabel),
        entry(OnlineDialog_SimMeasVal),
        entry(OnlineDialog_SimFailSafe),
        entry(DTM_AI_simulation),
        entry(DTM_TOT_simulation),

    unitRelation(bug_QZ_4461, func1_AI_out_unit),
        reread(func1_AI_simulate_value),
};

}  // namespace

void bindSimulationMenus(AttributeTable& table) { bindRows<kSimulation>(table); }

}  // namespace ddm::menus
