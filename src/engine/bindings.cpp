#include "engine/bindings.h"

namespace ddm {

void bindAttributeFunctions(AttributeTable& /*table*/) {
    // Each block of items adds its binding here as it is built.
}

MethodBody methodBody(DDLong /*id*/) { return nullptr; }

}  // namespace ddm
