/*
 * Expands catalogue.def into a table indexed by item id while compiling, then serves lookups and
 * counts from it.
 */
#include "engine/catalogue.h"

#include <array>

namespace ddm {
namespace {

#define CLASSES(...) classMask({__VA_ARGS__})
// Each row writes the slot of its own id, so the order of rows does not matter.
#define VARIABLE(id, name, type, classes) table[id] = {id, #name, DD_OBJECT_VARIABLE, DD_TYPE_##type, classes};
#define ITEM(id, name, kind) table[id] = {id, #name, DD_OBJECT_##kind, DD_TYPE_FLOAT, 0};

constexpr std::array<CatalogueEntry, kItemTableSize> makeCatalogue() {
    std::array<CatalogueEntry, kItemTableSize> table{};
    table[0] = {0, "", DD_OBJECT_VARIABLE, DD_TYPE_FLOAT, 0};
#include "engine/catalogue.def"
    return table;
}

#undef CLASSES
#undef VARIABLE
#undef ITEM

constexpr std::array<CatalogueEntry, kItemTableSize> kCatalogue = makeCatalogue();

}  // namespace

const CatalogueEntry& catalogueEntry(DDLong id) {
    return isItemId(id) ? kCatalogue[static_cast<std::size_t>(id)] : kCatalogue[0];
}

std::size_t countOfKind(enumDDObjectKind kind) {
    std::size_t n = 0;
    // Starts at 1 because the empty entry 0 carries the variable kind and would be counted.
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) n += catalogueEntry(id).kind == kind;
    return n;
}

}  // namespace ddm
