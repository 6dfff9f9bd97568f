// Where the blocks of the description hand their attribute functions and
// method bodies to the engine.
#pragma once

#include "engine/attribute_calculation.h"

namespace ddm {

// Binds every built attribute function to its item id.
void bindAttributeFunctions(AttributeTable& table);

// A method's body: runs the method for one request and returns its result.
using MethodBody = int (*)(Frame& frame, DDLong argument, bool flag);

// The body of a method id; null where the id has none.
MethodBody methodBody(DDLong id);

}  // namespace ddm
