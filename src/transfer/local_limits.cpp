// The analog input's local limits, the limit-error flag, the shadows and the
// method items of the local limits, in id order.
#include "items/analog_input/tables.h"
#include "items/common/bind_rows.h"
#include "items/common/method_item_builder.h"
#include "items/common/variable_builder.h"
#include "transfer/tables.h"
#include "transfer/texts.h"
#include "transfer/transfer.h"

namespace ddm::transfer {
namespace {

using namespace item;
using namespace texts;
using items::MethodItemRow;
using items::Step;
using items::VariableRow;

// The common order, but the post-edit list before the pre-edit list.
inline constexpr Step kLocalLimitSteps[] = {
    Step::Label,      Step::Help,    Step::Classes, Step::Type,     Step::Scaling,         Step::DisplayFormat,
    Step::EditFormat, Step::MaxRangeNo, Step::Default, Step::Reformat, Step::Handling, Step::PostEditActions,
    Step::PreEditActions,
};

// A local limit or its shadow: the block limit's label, help and default; the
// display format follows the decimal point.
constexpr VariableRow limitCopy(item::Id id, const LocalLimit& limit) {
    return items::variable(id).label(limit.label).help(limit.help).classes(12).floating()
        .defaultValue(limit.defaultValue).reformat(items::analog_input::kDecimalPointFormat).readWrite()
        .order(kLocalLimitSteps);
}

// After an edit the limit's order check runs, then the hysteresis check.
constexpr VariableRow localLimit(const LocalLimit& limit) {
    return limitCopy(limit.local, limit).postEdit(limit.orderCheck, kLocalLimitHysteresisCheck);
}

constexpr VariableRow shadow(const LocalLimit& limit) { return limitCopy(limit.shadow, limit); }

constexpr VariableRow kVariables[] = {
    // Before the lower alarm limit is edited, all four are copied into the shadows.
    localLimit(kLocalLimits[0]).preEdit(kLocalLimitShadowCopy),
    localLimit(kLocalLimits[1]),
    localLimit(kLocalLimits[2]),
    localLimit(kLocalLimits[3]),
    // No help, no handling call: the object keeps the handling it came with.
    items::variable(loc_limit_error).label(kLocalLimitErrorLabel).classes(12).integer(1)
        .defaultInt(kLocalLimitsInOrder),
    shadow(kLocalLimits[0]),
    shadow(kLocalLimits[1]),
    shadow(kLocalLimits[2]),
    shadow(kLocalLimits[3]),
};

// The transfer lists' two actions are online methods, the others offline.
constexpr MethodItemRow kMethods[] = {
    items::methodItem(meth_check_lokal_limits_local),
    items::methodItem(meth_write_limits).order(items::kLabelClassAccess).access(0),
    items::methodItem(meth_read_limits).order(items::kLabelClassAccess).access(0),
    items::methodItem(meth_synchronize_func1_AI_X_X_lim_local_shadow),
    items::methodItem(method_check_func1_AI_alarm_hys_local).classes(2),
    items::methodItem(check_lo_lim_local),
    items::methodItem(check_lo_lo_lim_local),
    items::methodItem(check_hi_lim_local),
    items::methodItem(check_hi_hi_lim_local),
};

}  // namespace

void bind(AttributeTable& table) {
    bindLists(table);
    items::bindRows<kVariables>(table);
    items::bindRows<kMethods>(table);
}

}  // namespace ddm::transfer
