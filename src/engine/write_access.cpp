/*
 * Composes the shared access rules from comparisons made on the caller's Call and keeps no state
 * of its own.
 */
#include "engine/write_access.h"

#include "engine/access.h"

namespace ddm {

bool writeLockingAccess(Call& call) { return call.greater(item::phys_write_locking, kWriteLockingOn); }

bool customerWriteAccess(Call& call) {
    // The access test stays left of &&: swapping the operands would read phys_write_locking first,
    // even for a caller without access.
    return customerOrServiceAccess(call) && call.equals(item::phys_write_locking, kWriteLockingOff);
}

bool serviceWriteAccess(Call& call) {
    return serviceAccess(call) && call.equals(item::phys_write_locking, kWriteLockingOff);
}

bool manualModeWriteAccess(Call& call, DDLong targetMode) { return call.equals(targetMode, kManualMode); }

bool serviceAccess(Call& call) { return call.equals(item::HMISTATELOCKING, kServiceAccess); }

bool customerOrServiceAccess(Call& call) {
    return call.equalsAny(item::HMISTATELOCKING, {kCustomerAccess, kServiceAccess});
}

}  // namespace ddm
