// The method items of the menu tree, the unit and access-code transfers and
// the upload and download actions: access, class 14, label and help, in the
// order each one puts them. Their bodies are the method table's.
#include "items/common/bind_rows.h"
#include "items/common/method_item_builder.h"
#include "menus/tabs_and_frames.h"
#include "menus/texts.h"

namespace ddm::menus {
namespace {

using namespace item;
using namespace items;
using namespace texts;

// The common order: access 1, class 14, the help where given, the label.
constexpr MethodItemRow offlineMethod(item::Id id, const char* label) {
    return methodItem(id).order(kAccessClassLabel).access(1).classes(14).label(label);
}

constexpr MethodItemRow kMethods[] = {
    offlineMethod(give_update_notice, kEditNoticeLabel).help(kEditNoticeHelp),
    offlineMethod(SyncUnitTotChannel, kYap).help(kYap),
    methodItem(SyncUnitTotChannel_WRITE).order(kLabelClassAccess).access(0).classes(14),
    offlineMethod(SetUnitToBusOfflineMeth, kSetUnitToBusOfflineMethLabel),
    methodItem(uploadVariablesPreWriteActions).order(kClassAccessLabel).access(0).classes(14)
        .label(kUploadPreWriteActionsLabel),
    methodItem(uploadVariablesPostWriteActions).order(kLabelClassAccess).access(0).classes(14),
    offlineMethod(downloadVariablesPreReadActions, kDownloadPreReadActionsLabel),
    offlineMethod(UpdateAccessCode, kTransferLabel),
    offlineMethod(UpdateAccessCodeAfterRead, kTransferLabel),
    offlineMethod(UpdatePrivateCode, kTransferLabel),
    offlineMethod(meth_set_unit_to_bus, kSetUnitToBusLabel),
    offlineMethod(SetNodeAddress, kSetAddressLabel),
    methodItem(meth_abort).order(kLabelAccessClass).access(1).classes(14),
};

}  // namespace

void bindMethodItems(AttributeTable& table) { bindRows<kMethods>(table); }

}  // namespace ddm::menus
