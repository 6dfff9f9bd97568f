// Values of the device's access, locking and mode variables that conditions
// test.
#pragma once

namespace ddm {

// Values of HMISTATELOCKING.
enum AccessState : int {
    kAccessLocked = 61954,
    kCustomerAccess = 61955,
    kServiceAccess = 61956,
};

// Values of phys_write_locking (WriteLockingCode): 2457 leaves the device
// writable, 0 locks it.
enum WriteLockingCode : int {
    kWriteLockingOn = 0,
    kWriteLockingOff = 2457,
};

// The target-mode value (ModeCodeTable) under which a block's output may be
// written by hand.
constexpr int kManualMode = 16;

}  // namespace ddm
