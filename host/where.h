/// \file
/// Where each item is bound: the source file whose rows bind it, as the
/// sources this program was built from bind it (ddhost's catalogue --where,
/// the Python module's catalogue(where=True)). Built into the programs from a
/// table written at build time (cmake/where_table.cmake); no installed
/// library carries it, so the package installs no copy of this header.
#pragma once

#include "platform/ddlib/ddlib.h"

namespace ddm::host {

/// The file from src/ on ("src/items/totalizer/variables.cpp"); null when
/// nothing binds the id.
const char* bindingSource(DDLong id);

}  // namespace ddm::host
