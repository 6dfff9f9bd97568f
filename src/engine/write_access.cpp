#include "engine/write_access.h"

#include "engine/access.h"

namespace ddm {

bool writeLockingAccess(Frame& frame) { return frame.greater(item::phys_write_locking, kWriteLockingOn); }

bool customerWriteAccess(Frame& frame) {
    return customerOrServiceAccess(frame) && frame.equals(item::phys_write_locking, kWriteLockingOff);
}

bool serviceWriteAccess(Frame& frame) {
    return serviceAccess(frame) && frame.equals(item::phys_write_locking, kWriteLockingOff);
}

bool manualModeWriteAccess(Frame& frame, DDLong targetMode) { return frame.equals(targetMode, kManualMode); }

bool serviceAccess(Frame& frame) { return frame.equals(item::HMISTATELOCKING, kServiceAccess); }

bool customerOrServiceAccess(Frame& frame) {
    return frame.equalsAny(item::HMISTATELOCKING, {kCustomerAccess, kServiceAccess});
}

}  // namespace ddm
