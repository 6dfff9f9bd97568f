// The frame menus the host opens by name for its online and offline views,
// reset, diagnosis, observation and write locking. Fixed lists: no entry
// depends on a value; whether a value may be written is its variable's own
// handling.
#include "items/common/bind_rows.h"
#include "items/common/list_builder.h"
#include "items/physical_block/texts.h"
#include "menus/tables.h"
#include "menus/tabs_and_frames.h"
#include "menus/tree_lines.h"
#include "menus/texts.h"

namespace ddm::menus {
namespace {

using namespace item;
using namespace items;
using namespace texts;
using physical_block::texts::kWriteLockingLabel;

constexpr Line kFrameMenus[] = {
    menu(DTM_online_menu).access(0).label(kOnlineLabel).accessAfterEntries(),
        entry(VH_S_Matrix),
        entry(mnuVhIdent_combined),
    menu(DTM_offline_menu).access(1).label(kOfflineLabel).accessAfterEntries(),
        entry(VH_S_Matrix_offline),
        entry(mnuVhIdent_combined_offline),
    menu(DTM_reset_menu).access(0).label(kResetLabel),
        entry(SUPERVISIONRST_LOCAL),
    menu(DTM_diagnosis_menu).access(0).label(kDiagnosisLabel),
        entry(phys_diagnosis),
    // The measured values of the measured-value page, in its order.
    menu(DTM_observetrend_menu).access(0).label(kObserveLabel),
        patchMember(kMeasVarVolFlowMember),
        entry(trans1_mass_flow_value_vh),
        entry(STDVOLFLOW),
        entry(trans1_vortex_frequency_value),
        entry(func2_TOT_total_value),
    // The device's own wording of the write-locking help.
    menu(DTM_write_locking).access(0).label(kWriteLockingLabel).help(kWriteLockingFrameHelp).accessAfterEntries(),
        entry(phys_write_locking),
        entry(phys_hw_write_protection),
        entry(HMIACCESSCODE),
        entry(HMIPRIVATECODE),
        entry(HMISTATELOCKING),
};

}  // namespace

void bindFrameMenus(AttributeTable& table) { bindRows<kFrameMenus>(table); }

}  // namespace ddm::menus
