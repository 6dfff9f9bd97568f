// The write-access rules that items, menus and validity share. Each reads its
// variables through the condition primitive, afresh at every comparison, in
// the order given, and stops as soon as its answer is known; every comparison
// takes the current value as the left operand and an int constant as the right.
//
//   writeLockingAccess     phys_write_locking > 0                       (reads 196)
//   customerWriteAccess    (HMISTATELOCKING == 61955, or else == 61956)
//                          and then phys_write_locking == 2457          (reads 654[, 654][, 196])
//   serviceWriteAccess     HMISTATELOCKING == 61956 and then
//                          phys_write_locking == 2457                   (reads 654[, 196])
//   manualModeWriteAccess  the block's target mode == 16 (MAN)          (reads the target mode)
//   serviceAccess          HMISTATELOCKING == 61956                     (reads 654)
//   customerOrServiceAccess HMISTATELOCKING == 61955, or else == 61956  (reads 654[, 654])
#pragma once

#include "engine/call.h"

namespace ddm {

bool writeLockingAccess(Call& call);
bool customerWriteAccess(Call& call);
bool serviceWriteAccess(Call& call);
bool manualModeWriteAccess(Call& call, DDLong targetMode);
bool serviceAccess(Call& call);
bool customerOrServiceAccess(Call& call);

}  // namespace ddm
