// The device menu and its dialogs: the reset dialogs with customer or service
// access, the service block with service access only, the rest always.
#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/analog_input/texts.h"
#include "items/display_access/texts.h"
#include "items/totalizer/texts.h"
#include "menus/tables.h"
#include "menus/texts.h"
#include "menus/tree.h"
#include "menus/tree_lines.h"

namespace ddm::menus::tree {
namespace {

using namespace item;
using namespace items;
using namespace texts;

// A flat list: each labelledMenu starts a menu, and the lines up to the next labelledMenu are its
// entries, so a line moved past a header changes menus. Each when must be closed by its endWhen,
// or the condition would run on over the entries after it. Of the ten entries of Menu_S_Device,
// six show without special access, nine with customer access and all ten with service access. The
// conditions guard only these entries; the dialogs' own lists further down carry none.
// HMISTATELOCKING is read-only on both code pages, so it is shown beside the code but not edited
// there.
constexpr Line kDeviceMenu[] = {
    labelledMenu(Menu_S_Device, kDeviceMenuLabel),
        when(kCustomerOrServiceMenuItem),
            entry(OnlineDialog_reset),
            entry(OnlineDialog_SupervisionReset),
            entry(OnlineDialog_RstFctBlockFailure),
        endWhen(),
        entry(OnlineDialog_SensorData),
        entry(Menu_S_reset_func),
        entry(Menu_S_simulation),
        entry(OnlineDialog_write_locking),
        when(kServiceOnlyMenuItem),
            entry(OnlineDialog_ServiceBlock),
        endWhen(),
        entry(meth_set_unit_to_bus),
        entry(OnlineDialog_AccessCode),
    labelledMenu(OnlineDialog_SupervisionReset, kSystemResetDialogLabel),
        entry(SUPERVISIONRST),
    labelledMenu(OnlineDialog_RstFctBlockFailure, kTroubleshootingDialogLabel),
        entry(SUPERVISIONRSTFCTBLOCKFAILURE),
    labelledMenu(OnlineDialog_SensorData, kSensorDataDialogLabel),
        entry(SENSVORTEXPARACALFACTOR),
        patchMember(kCompensatedCalFactorMember),
        patchMember(kNominalDiameterMember),
        entries(kSensorSettings),
    labelledMenu(Menu_S_reset_func, items::totalizer::texts::kTotalizerResetLabel),
        entry(OnlineDialog_reset_func2),
    labelledMenu(Menu_S_simulation, items::analog_input::texts::kSimulationLabel),
        entry(OnlineDialog_SimMeasVal),
        entry(OnlineDialog_SimFailSafe),
        entry(OnlineDialog_simulation_func1),
        entry(OnlineDialog_simulation_func2),
    labelledMenu(OnlineDialog_SimMeasVal, kSimMeasurandLabel),
        entry(SUPERVISIONSIMMEASVAR),
        entry(SUPERVISIONSIMVAL),
    labelledMenu(OnlineDialog_SimFailSafe, kSimFailsafeModeLabel),
        entry(SUPERVISIONSIMFAILSAFEMODE),
    labelledMenu(OnlineDialog_ServiceBlock, kServiceBlockLabel),
        entries(kServiceAnalysis),
    labelledMenu(OnlineDialog_AccessCode, kAccessCodeDialogLabel),
        entry(Page_AccessCode),
        entry(Page_PrivateCode),
    labelledMenu(Page_AccessCode, items::display_access::texts::kAccessCodeLabel),
        entry(HMIACCESSCODE),
        readOnly(HMISTATELOCKING),
    labelledMenu(Page_PrivateCode, items::display_access::texts::kPrivateCodeLabel),
        entry(HMIPRIVATECODE),
        readOnly(HMISTATELOCKING),
};

}  // namespace

// The list is a template argument, so it has to stay a constant with static storage; rows
// assembled in a local variable could not be passed this way. One call binds the menu and its
// dialogs together.
void bindDeviceMenu(AttributeTable& table) { bindRows<kDeviceMenu>(table); }

}  // namespace ddm::menus::tree
