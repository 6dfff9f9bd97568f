// Where each item is bound: the source file whose rows bind it, as the
// sources this program was built from bind it (catalogue --where).
#pragma once

#include "platform/ddlib/ddlib.h"

namespace ddhost {

// The file from src/ on ("src/items/totalizer/variables.cpp"); null when
// nothing binds the id.
const char* bindingSource(DDLong id);

}  // namespace ddhost
