// The view menu: the display window with the page of measured values, the
// alarm states and the device status of the blocks.
#include "items/common/bind_rows.h"
#include "items/totalizer/texts.h"
#include "items/transducer/texts.h"
#include "menus/tables.h"
#include "menus/texts.h"
#include "menus/tree.h"
#include "menus/tree_lines.h"

namespace ddm::menus::tree {
namespace {

using namespace item;
using namespace items;
using namespace texts;

// A flat list in which order carries the structure: a labelledMenu line starts a menu, and the
// lines after it, up to the next labelledMenu, are its entries. The indentation is for the reader
// alone, so an entry moved past a heading changes menus. Nesting goes by id, not by position:
// OnlineWindow_display lists Page_MeasuredValues, which lists Val_MassDisp, whose own heading
// further down holds trans1_mass_flow_value_vh. Each Val_ menu wraps a single value under its own
// label.
constexpr Line kViewMenu[] = {
    labelledMenu(Menu_S_View, kViewMenuLabel),
        entry(OnlineWindow_display),
        entry(Menu_S_Alarm),
        entry(OnlineWindow_diagnosis),
    labelledMenu(OnlineWindow_display, kDisplayWindowLabel),
        entry(Page_MeasuredValues),
        entry(Page_display_func1),
        entry(Page_display_func2),
    labelledMenu(Page_MeasuredValues, items::transducer::texts::kMeasuredValuePageLabel),
        entry(Val_FlowDisp),
        entry(Val_MassDisp),
        entry(Val_StdFlowDisp),
        entry(Val_VortexFreq),
        entry(Val_Totalizer),
        entry(Group_DevState),
    labelledMenu(Val_FlowDisp, kVolumeFlowDisplayLabel),
        patchMember(kMeasVarVolFlowMember),
    labelledMenu(Val_MassDisp, kMassFlowDisplayLabel),
        entry(trans1_mass_flow_value_vh),
    labelledMenu(Val_StdFlowDisp, kCorrectedVolumeFlowDisplayLabel),
        entry(STDVOLFLOW),
    labelledMenu(Val_VortexFreq, items::transducer::texts::kVortexFrequencyLabel),
        entry(trans1_vortex_frequency_value),
    labelledMenu(Val_Totalizer, items::totalizer::texts::kTotalizerValueLabel),
        entry(func2_TOT_total_value),
    // The status group shows pc's two members in the reverse of their order.
    labelledMenu(Group_DevState, kDeviceStateGroupLabel),
        memberEntry(pc, kPresentSystemConditionMember),
        memberEntry(pc, kOperationHoursMember),
    labelledMenu(Menu_S_Alarm, kAlarmStatesLabel),
        entry(OnlineWindow_S_alarm_func1),
        entry(OnlineWindow_S_alarm_func2),
    labelledMenu(OnlineWindow_diagnosis, kDeviceStatusLabel),
        entry(Page_diagnosis_general),
        entry(Page_diagnosis_phys_block),
        entry(Page_diagnosis_trans1),
        entry(Page_diagnosis_func1),
        entry(Page_diagnosis_func2),
};

}  // namespace

// The list is passed as a template argument, so kViewMenu must stay a compile-time constant; a
// menu added to it is bound without a change here.
void bindViewMenu(AttributeTable& table) { bindRows<kViewMenu>(table); }

}  // namespace ddm::menus::tree
