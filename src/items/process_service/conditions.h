// Conditions on process and supervision settings, which decide the validity
// of the items that only matter for one setting.
#pragma once

#include "engine/catalogue.h"
#include "engine/condition.h"

namespace ddm::items::process_service {

constexpr int kOff = 61440;             // PROCPARAASSIGNLOWFLOW, SUPERVISIONSIMMEASVAR
constexpr int kCancelSelection = 61442;  // SUPERVISIONASSIGNSYSERROR

// DisplayLineGroup D: the low-flow cut-off applies to a quantity
// (PROCPARALOWFLOWCUTHYST, trans1_low_flow_cutoff_vh).
inline constexpr Condition kDisplayLineGroupD = differs(item::PROCPARAASSIGNLOWFLOW, kOff);
// A system error is selected for setting its category (SUPERVISIONCATEGORYSYSERROR).
inline constexpr Condition kSystemErrorSelected = differs(item::SUPERVISIONASSIGNSYSERROR, kCancelSelection);
// A quantity is being simulated (SUPERVISIONSIMVAL).
inline constexpr Condition kQuantitySimulated = differs(item::SUPERVISIONSIMMEASVAR, kOff);

}  // namespace ddm::items::process_service
