// The physical block's block item, menus and method items, in id order.
#include "items/common/bind_rows.h"
#include "items/common/block_builder.h"
#include "items/common/list_builder.h"
#include "items/common/method_item_builder.h"
#include "items/physical_block/physical_block.h"
#include "items/physical_block/texts.h"

namespace ddm::items::physical_block {
namespace {

using namespace item;
using namespace texts;

// Each table here is a template argument of bindRows, so it must be a constant with static storage
// duration. Turned into a plain local array inside bind, it would no longer compile.
constexpr BlockRow kBlocks[] = {
    block(item::physical_block, 0, 1, 0),  // the namespace shares the name
};

// A flat list: an entry belongs to the nearest menu line above it, so position alone decides where
// it appears. Page_reset, for example, owns phys_diagnosis and the three reset methods, while
// OnlineDialog_reset owns just the link to Page_reset. A menu line put between them would take
// over the entries below it. The same variable can be marked differently per menu:
// phys_write_locking is readOnly on Page_diagnosis_general but a plain entry in
// OnlineDialog_write_locking.
constexpr Line kMenus[] = {
    menu(Page_diagnosis_phys_block).access(1).label(kPhysicalBlockText),
        entry(phys_blk_object),
        entry(phys_blk_parent_class),
        entry(phys_blk_class),
        entry(phys_blk_dd_reference),
        entry(phys_blk_dd_rev),
        entry(phys_blk_profile),
        entry(phys_blk_profile_rev),
        entry(phys_st_rev),
        entry(phys_actual_mode),
    menu(OnlineDialog_reset).access(1).label(kMasterResetLabel).help(kResetHelp),
        entry(Page_reset),
    menu(Page_reset).access(1).label(kMasterResetLabel).help(kResetHelp),
        entry(phys_diagnosis),
        entry(method_phys_factory_reset_params),
        entry(method_phys_factory_reset_warm),
        entry(method_phys_factory_reset_address),
    menu(Tab_m_ident).access(1).label(kIdentificationLabel),
        entry(Tab_m_ident_opunit),
        entry(Tab_m_ident_device),
    menu(Tab_m_ident_opunit).access(1).label(kOperationUnitLabel),
        readOnly(phys_tag_desc),
        entry(phys_descriptor),
        entry(phys_message),
    menu(Page_diagnosis_general).access(1).label(kGeneralLabel),
        readOnly(phys_tag_desc),
        entry(phys_device_man_id),
        entry(phys_device_id),
        entry(phys_device_ser_num),
        entry(phys_software_rev),
        entry(phys_hardware_rev),
        readOnly(phys_install_date),
        readOnly(phys_write_locking),
        entry(phys_diagnosis),
    menu(Tab_m_ident_device).access(1).label(kDeviceLabel),
        entry(phys_device_man_id),
        entry(phys_device_id),
        entry(phys_device_ser_num),
        entry(phys_software_rev),
        entry(phys_hardware_rev),
        entry(phys_blk_profile_rev),
        entry(phys_st_rev),
        readOnly(phys_ident_number),
        readOnly(phys_install_date),
    menu(OnlineDialog_write_locking).access(1).label(kWriteLockingLabel).help(kWriteLockingHelp),
        entry(phys_write_locking),
        entry(phys_hw_write_protection),
};

// The order argument differs between rows, so a new row should not copy its neighbour's blindly.
// The reset methods use kClassAccessLabel with access 0, the other two have access 1 and an order
// of their own, and phys_tag_desc_post_edit sets no label.
constexpr MethodItemRow kMethods[] = {
    methodItem(method_phys_factory_reset_params).order(kClassAccessLabel).access(0).label(kFactoryResetLabel),
    methodItem(method_phys_factory_reset_warm).order(kClassAccessLabel).access(0).label(kWarmStartLabel),
    methodItem(method_phys_factory_reset_address).order(kClassAccessLabel).access(0).label(kResetAddressLabel),
    methodItem(method_phys_factory_reset_device_specific).order(kClassAccessLabel).access(0)
        .label(kResetDeviceSpecificLabel),
    methodItem(GetNumericSoftwareRevision).order(kAccessClassLabel).access(1).label(kGetNumericSoftwareRevisionLabel),
    methodItem(phys_tag_desc_post_edit).order(kLabelAccessClass).access(1),
};

}  // namespace

// The variables have their own function, while the three tables above are bound here. A table
// added to this file has no effect until it gets a bindRows line too.
void bind(AttributeTable& table) {
    bindVariables(table);
    bindRows<kBlocks>(table);
    bindRows<kMenus>(table);
    bindRows<kMethods>(table);
}

}  // namespace ddm::items::physical_block
