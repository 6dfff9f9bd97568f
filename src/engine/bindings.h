// Where the blocks of the description hand their attribute functions to the
// engine.
#pragma once

#include "engine/attribute_calculation.h"

namespace ddm {

// Binds every built attribute function to its item id.
void bindAttributeFunctions(AttributeTable& table);

}  // namespace ddm
