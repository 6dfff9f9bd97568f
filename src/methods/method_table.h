// The device's 43 methods: the body of each method id, and the run that
// executeMethod starts for it.
#pragma once

#include <cstddef>

#include "engine/attribute_table.h"
#include "methods/method_run.h"

namespace ddm::methods {

// Puts every method's entry into the calculation object's method table.
void bindMethodFunctions(MethodTable& table);

// The entry of a method id; null for every other id.
const MethodEntry* methodEntry(DDLong id);

// The whole table, in id order.
const MethodEntry* methodTableBegin();
const MethodEntry* methodTableEnd();
// The number of methods of the catalogue (43).
inline constexpr std::size_t kMethodCount = countOfKind(DD_OBJECT_METHOD);

}  // namespace ddm::methods
