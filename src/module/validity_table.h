// Which condition decides the validity of each variable; every menu, every
// method and every other variable is always valid.
#pragma once

#include "engine/assembly.h"

namespace ddm {

const ValidityTable& validityTable();

}  // namespace ddm
