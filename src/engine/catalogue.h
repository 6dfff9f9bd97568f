// The item catalogue: the one list of the device's 1045 description items.
// Everything else names an item by its id (item::Id) and finds its name, kind
// and registered type here. The catalogue is constexpr, so tables of rows are
// checked against it when they compile.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/ddlib/ddlib.h"

namespace ddm {

constexpr DDLong kFirstItemId = 1;
constexpr DDLong kLastItemId = 1045;
constexpr std::size_t kItemTableSize = kLastItemId + 1;  // indexed by id; entry 0 stays empty

namespace item {

#define VARIABLE(id, name, type, classes) name = id,
#define ITEM(id, name, kind) name = id,
// Item ids by name. The names are the description's own.
enum Id : DDLong {
#include "engine/catalogue.def"
};
#undef VARIABLE
#undef ITEM

}  // namespace item

constexpr std::uint32_t classMask(std::initializer_list<int> codes) {
    std::uint32_t mask = 0;
    for (int code : codes) mask |= std::uint32_t{1} << code;
    return mask;
}

struct CatalogueEntry {
    DDLong id;  // 0 for the empty entry 0
    const char* name;
    enumDDObjectKind kind;
    enumDDVariableType type;  // variables only
    std::uint32_t classes;    // variables only: bit i is class code i
};

using Catalogue = std::array<CatalogueEntry, kItemTableSize>;

#define CLASSES(...) classMask({__VA_ARGS__})
#define VARIABLE(id, name, type, classes) table[id] = {id, #name, DD_OBJECT_VARIABLE, DD_TYPE_##type, classes};
#define ITEM(id, name, kind) table[id] = {id, #name, DD_OBJECT_##kind, DD_TYPE_FLOAT, 0};

constexpr Catalogue makeCatalogue() {
    Catalogue table{};
    table[0] = {0, "", DD_OBJECT_VARIABLE, DD_TYPE_FLOAT, 0};
#include "engine/catalogue.def"
    return table;
}

#undef CLASSES
#undef VARIABLE
#undef ITEM

inline constexpr Catalogue kCatalogue = makeCatalogue();

constexpr bool isItemId(DDLong id) { return id >= kFirstItemId && id <= kLastItemId; }

// The entry of an item id; entry 0 (and any id outside 1..1045) is empty.
constexpr const CatalogueEntry& catalogueEntry(DDLong id) {
    return isItemId(id) ? kCatalogue[static_cast<std::size_t>(id)] : kCatalogue[0];
}

constexpr bool isOfKind(DDLong id, enumDDObjectKind kind) { return isItemId(id) && catalogueEntry(id).kind == kind; }

// Number of items of a kind.
constexpr std::size_t countOfKind(enumDDObjectKind kind) {
    std::size_t n = 0;
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) n += catalogueEntry(id).kind == kind;
    return n;
}

}  // namespace ddm
