// Validity rules: whether a variable, menu or method is valid in the device's
// present state. Every menu and method, and most variables, are always valid;
// the rest depend on another variable's current value.
#pragma once

#include "engine/call.h"

namespace ddm {

using ValidityRule = bool (*)(Call& call);

// The rule of a variable, menu or method id (the call carries the id).
ValidityRule validityRule(DDLong id);

}  // namespace ddm
