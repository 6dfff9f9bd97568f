/*
 * Looks up an item id in a binding table built once, on first call; isItemId guards the index.
 */
#include "tools/where.h"

#include "module/assembly.h"

namespace ddhost {

const char* bindingSource(DDLong id) {
    static const ddm::AttributeTable bound = [] {
        ddm::AttributeTable table{};
        ddm::deviceAssembly().bindAttributes(table);
        return table;
    }();
    return ddm::isItemId(id) ? bound.source(static_cast<std::size_t>(id)) : nullptr;
}

}  // namespace ddhost
