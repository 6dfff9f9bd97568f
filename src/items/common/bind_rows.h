// Binding rows to the attribute-function table. A block keeps its rows in
// constexpr arrays in id order (heads in id order, for line tables) and binds
// each array once:
//
//   constexpr VariableRow kVariables[] = { variable(item::...)..., ... };
//   constexpr Line kMenus[] = { menu(item::...)..., entry(...), ... };
//   void bind(AttributeTable& table) { bindRows<kVariables>(table); bindRows<kMenus>(table); }
//
// Each head's id gets the attribute function rowAttributes<Rows>, which finds
// the head by the call's id (a compile-time index) and fills the object from
// it (fillRow of the row's builder). A table whose heads are not ascending item
// ids fails to compile.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "engine/attribute_table.h"
#include "engine/call.h"

namespace ddm::items {

using RowPositions = std::array<std::uint16_t, kItemTableSize>;

// Position + 1 of each head by its id; 0 where the table has no head.
template <class Row, std::size_t N>
constexpr RowPositions positionsOf(const Row (&rows)[N]) {
    RowPositions at{};
    DDLong previous = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (!rows[i].head()) continue;
        const DDLong id = rows[i].id;
        if (id <= previous || id > kLastItemId) throw std::logic_error("heads must be ascending item ids");
        previous = id;
        at[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(i + 1);
    }
    return at;
}

template <auto& Rows>
inline constexpr RowPositions kRowPositions = positionsOf(Rows);

template <auto& Rows>
CDDObject* rowAttributes(Call& call, CDDObject* object) {
    const std::uint16_t at = kRowPositions<Rows>[static_cast<std::size_t>(call.id())];
    if (at == 0) throw std::logic_error("no row for the item");
    return fillRow(call, object, std::begin(Rows) + (at - 1), std::end(Rows));
}

template <auto& Rows>
void bindRows(AttributeTable& table) {
    for (const auto& row : Rows) {
        if (row.head()) table[static_cast<std::size_t>(row.id)] = &rowAttributes<Rows>;
    }
}

}  // namespace ddm::items
