// The device description as the module hands it to the calculation object:
// every block's attribute functions, the method bodies and the relation
// registration.
#pragma once

#include "engine/assembly.h"

namespace ddm {

const Assembly& deviceAssembly();

}  // namespace ddm
