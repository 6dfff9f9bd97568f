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
// it (fillRow of the row's builder); a row type that binds each row
// (kBindsEachRow: variables) gets a function per row instead. Tables are C
// arrays or std::arrays (the families of the profile layer return those).
//
// Checked when the table compiles: heads are ascending ids of the catalogue's
// items of the head's kind (a VariableRow names a variable, a menu line a
// menu, ...), and checkTable of the row type (list_builder.h: the lines under
// each head, the balance of condition blocks) passes.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/attribute_table.h"
#include "engine/call.h"
#include "engine/catalogue.h"

namespace ddm::items {

using RowPositions = std::array<std::uint16_t, kItemTableSize>;

// Tables of rows that are all heads need no check beyond their heads'.
template <class Row>
constexpr void checkTable(const Row*, std::size_t) {}

// Position + 1 of each head by its id; 0 where the table has no head.
template <class Rows>
constexpr RowPositions positionsOf(const Rows& rows) {
    checkTable(std::data(rows), std::size(rows));
    RowPositions at{};
    DDLong previous = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (!rows[i].head()) continue;
        const DDLong id = rows[i].id;
        if (id <= previous || id > kLastItemId) throw std::logic_error("heads must be ascending item ids");
        if (!isOfKind(id, rows[i].headKind())) throw std::logic_error("a head names an item of another kind");
        previous = id;
        at[static_cast<std::size_t>(id)] = static_cast<std::uint16_t>(i + 1);
    }
    return at;
}

template <auto& Rows>
inline constexpr RowPositions kRowPositions = positionsOf(Rows);

// A row type whose rows are each bound to a function of their own,
// boundRowAttributes<Rows, I> (defined with the row type), in place of
// rowAttributes<Rows>: the row is then a constant of its fill.
template <class Row>
inline constexpr bool kBindsEachRow = false;
template <auto& Rows, std::size_t I>
CDDObject* boundRowAttributes(Call& call, CDDObject* object);

// Each row's id and fill, constants: the table of rows itself is read only
// when compiling.
template <auto& Rows, std::size_t... I>
void bindEachRow(AttributeTable& table, const char* source, std::index_sequence<I...>) {
    static_assert(kRowPositions<Rows>.size() > 0, "the table is checked");
    struct Bound {
        DDLong id;
        AttributeFunction fill;
    };
    static constexpr Bound kBound[] = {{std::data(Rows)[I].id, &boundRowAttributes<Rows, I>}...};
    for (const Bound& row : kBound) table.bind(row.id, row.fill, source);
}

template <auto& Rows>
CDDObject* rowAttributes(Call& call, CDDObject* object) {
    const std::uint16_t at = kRowPositions<Rows>[static_cast<std::size_t>(call.id())];
    if (at == 0) throw std::logic_error("no row for the item");
    return fillRow(call, object, std::begin(Rows) + (at - 1), std::end(Rows));
}

// `source` is the file that calls bindRows, the rows' file: what ddhost's
// `catalogue --where` names. A head whose id is bound already throws
// (AttributeTable::bind).
template <auto& Rows>
void bindRows(AttributeTable& table, const char* source = __builtin_FILE()) {
    using Row = std::remove_cv_t<std::remove_reference_t<decltype(*std::data(Rows))>>;
    if constexpr (kBindsEachRow<Row>) {
        bindEachRow<Rows>(table, source, std::make_index_sequence<std::size(Rows)>());
    } else {
        for (const auto& row : Rows) {
            if (row.head()) table.bind(row.id, &rowAttributes<Rows>, source);
        }
    }
}

}  // namespace ddm::items
