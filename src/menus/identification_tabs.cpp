// The identification roots (the whole device as four tabs) and the
// identification tab with its pages, each editable and as a read-only twin.
// Fixed lists: no entry depends on a value.
#include "items/common/bind_rows.h"
#include "items/physical_block/texts.h"
#include "menus/tabs_and_frames.h"
#include "menus/tree_lines.h"
#include "menus/texts.h"

namespace ddm::menus {
namespace {

using namespace item;
using namespace items;
using namespace texts;
using physical_block::texts::kDeviceLabel;
using physical_block::texts::kIdentificationLabel;
using physical_block::texts::kOperationUnitLabel;

constexpr DDLong kOperationUnit[] = {phys_tag_desc, phys_descriptor, phys_message};
// The device page up to the ident number, which both forms show read-only.
constexpr DDLong kDeviceRevisions[] = {phys_st_rev,       phys_device_man_id, phys_device_id,      phys_device_ser_num,
                                       phys_software_rev, phys_hardware_rev,  phys_blk_profile_rev};

constexpr Line kTabs[] = {
    labelledMenu(mnuVhIdent, kMeasuringSystemLabel),
        entry(Tab_s_ident),
        entry(Tab_s_trans1),
        entry(Tab_s_func1),
        entry(Tab_s_func2),
    labelledMenu(mnuVhIdent_offline, kMeasuringSystemLabel),
        entry(Tab_s_ident),
        entry(Tab_s_trans1),
        entry(Tab_s_func1_offline),
        entry(Tab_s_func2),
    labelledMenu(Tab_s_ident, kIdentificationLabel),
        entry(Tab_s_ident_opunit),
        entry(Tab_s_ident_device),
        entry(Tab_s_certificates),
    labelledMenu(Tab_s_ident_opunit, kOperationUnitLabel),
        entries(kOperationUnit),
    labelledMenu(Tab_s_ident_device, kDeviceLabel),
        entries(kDeviceRevisions),
        readOnly(phys_ident_number),
        entry(phys_install_date),
    labelledMenu(Tab_s_certificates, kCertificatesLabel),
        readOnly(phys_device_certification),

    // --- the read-only twins
    labelledMenu(mnuVhIdent_ro, kMeasuringSystemLabel),
        entry(Tab_ro_ident),
        entry(Tab_ro_trans1),
        entry(Tab_ro_func1),
        entry(Tab_ro_func2),
    labelledMenu(Tab_ro_ident, kIdentificationLabel),
        entry(Tab_ro_ident_opunit),
        entry(Tab_ro_ident_device),
        entry(Tab_ro_certificates),
    labelledMenu(Tab_ro_ident_opunit, kOperationUnitLabel),
        readOnlyEntries(kOperationUnit),
    labelledMenu(Tab_ro_ident_device, kDeviceLabel),
        readOnlyEntries(kDeviceRevisions),
        readOnly(phys_ident_number),
        readOnly(phys_install_date),
    labelledMenu(Tab_ro_certificates, kCertificatesLabel),
        readOnly(phys_device_certification),
};

}  // namespace

void bindIdentificationTabs(AttributeTable& table) { bindRows<kTabs>(table); }

}  // namespace ddm::menus
