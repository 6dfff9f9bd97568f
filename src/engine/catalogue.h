// The item catalogue: the one list of the device's 1045 description items.
// Everything else names an item by its id (item::Id) and finds its name, kind
// and registered type here.
#pragma once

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
    DDLong id;                     // 0 for the empty entry 0
    const char* name;
    enumDDObjectKind kind;
    enumDDVariableType type;       // variables only
    std::uint32_t classes;         // variables only: bit i is class code i
};

// The entry of an item id; entry 0 (and any id outside 1..1045) is empty.
const CatalogueEntry& catalogueEntry(DDLong id);

inline bool isItemId(DDLong id) { return id >= kFirstItemId && id <= kLastItemId; }

// Number of items of a kind.
std::size_t countOfKind(enumDDObjectKind kind);

}  // namespace ddm
