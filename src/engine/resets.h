// The resets every variable and method item makes before it sets its own class
// codes and handling.
#pragma once

#include "platform/ddlib/ddlib.h"

namespace ddm {

// Clears the class codes an item may carry, in the order 2, 15, 14, 9, 10,
// 11, 16, 13, 18, 12.
void resetVariableClasses(CDDVariableClass& classes);
void resetMethodClasses(CDDMethodClass& classes);

// Takes both handling permissions away: write, then read.
void resetVariableHandling(CDDVariable& variable);

}  // namespace ddm
