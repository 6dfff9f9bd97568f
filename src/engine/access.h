// Values of the device's access and locking variables that conditions test.
#pragma once

namespace ddm {

// Values of HMISTATELOCKING.
enum AccessState : int {
    kAccessLocked = 61954,
    kCustomerAccess = 61955,
    kServiceAccess = 61956,
};

}  // namespace ddm
