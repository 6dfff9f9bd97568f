// The named access rules: whether the access state and the write locking let
// an item be written, or let a menu offer its editable entries. Every block,
// menu and transfer list names them from here.
//
//   kWriteLockingAccess      phys_write_locking > 0                       (reads 196)
//   kCustomerOrServiceAccess HMISTATELOCKING == 61955, or else == 61956   (reads 654[, 654])
//   kServiceAccess           HMISTATELOCKING == 61956                     (reads 654)
//   kCustomerWriteAccess     kCustomerOrServiceAccess, and then
//                            phys_write_locking == 2457                   (reads 654[, 654][, 196])
//   kServiceWriteAccess      kServiceAccess, and then
//                            phys_write_locking == 2457                   (reads 654[, 196])
//   manualModeWriteAccess(t) the block's target mode t == 16 (MAN)        (reads t)
#pragma once

#include "engine/catalogue.h"
#include "engine/condition.h"

namespace ddm::items {

// Values of HMISTATELOCKING (AccessState).
enum AccessState : int {
    kAccessLocked = 61954,
    kCustomerAccessState = 61955,
    kServiceAccessState = 61956,
};

// Values of phys_write_locking (WriteLockingCode): 2457 leaves the device
// writable, 0 locks it.
enum WriteLockingCode : int {
    kWriteLocked = 0,
    kWriteUnlocked = 2457,
};

// The target-mode value (ModeCodeTable) under which a block's output may be
// written by hand.
constexpr int kModeMan = 16;

inline constexpr int kCustomerOrServiceStates[] = {kCustomerAccessState, kServiceAccessState};

inline constexpr Condition kWriteLockingAccess = greater(item::phys_write_locking, kWriteLocked);
inline constexpr Condition kCustomerOrServiceAccess = equalsAny(item::HMISTATELOCKING, kCustomerOrServiceStates);
inline constexpr Condition kServiceAccess = equals(item::HMISTATELOCKING, kServiceAccessState);
inline constexpr Condition kWritingAllowed = equals(item::phys_write_locking, kWriteUnlocked);
inline constexpr Condition kCustomerWriteAccess = allOf(kCustomerOrServiceAccess, kWritingAllowed);
inline constexpr Condition kServiceWriteAccess = allOf(kServiceAccess, kWritingAllowed);

constexpr Condition manualModeWriteAccess(item::Id targetMode) { return equals(targetMode, kModeMan); }

}  // namespace ddm::items
