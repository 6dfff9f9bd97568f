// Conditions on process and supervision settings, which decide the validity
// of the items that only matter for one setting.
#pragma once

#include "engine/catalogue.h"
#include "engine/condition.h"
#include "items/process_service/tables.h"

namespace ddm::items::process_service {

// The low-flow cut-off applies to a quantity (PROCPARALOWFLOWCUTHYST,
// trans1_low_flow_cutoff_vh).
inline constexpr Condition kLowFlowCutOffAssigned = differs(item::PROCPARAASSIGNLOWFLOW, kOff);
// A system error is selected for setting its category (SUPERVISIONCATEGORYSYSERROR).
inline constexpr Condition kSystemErrorSelected = differs(item::SUPERVISIONASSIGNSYSERROR, kCancel);
// A quantity is being simulated (SUPERVISIONSIMVAL).
inline constexpr Condition kQuantitySimulated = differs(item::SUPERVISIONSIMMEASVAR, kOff);

}  // namespace ddm::items::process_service
