// The unit code table: every engineering-unit code the device offers, with its
// symbol and help, in the order the analog input's output unit offers them.
// A unit list of another block that offers catalogue codes with the
// catalogue's texts names the codes only; catalogueRows gives their rows.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "items/common/row_types.h"

namespace ddm::items::unit_catalogue {

inline constexpr Enumerator kUnitCodeTable[] = {
#define UNIT(code, symbol, help) {code, symbol, help},
#include "items/unit_catalogue/unit_codes.def"
#undef UNIT
};

// The catalogue's row of a code; a code the catalogue lacks does not compile
// where the row is a constant.
constexpr const Enumerator& catalogueRow(DDLong code) {
    for (const Enumerator& row : kUnitCodeTable) {
        if (row.value == code) return row;
    }
    throw std::logic_error("a unit code the unit catalogue lacks");
}

// The catalogue's rows of the codes listed, in the list's order.
template <std::size_t N>
constexpr std::array<Enumerator, N> catalogueRows(const DDLong (&codes)[N]) {
    std::array<Enumerator, N> rows{};
    for (std::size_t i = 0; i < N; ++i) rows[i] = catalogueRow(codes[i]);
    return rows;
}

// The rows as a table.
template <std::size_t N>
constexpr EnumTable tableOf(const std::array<Enumerator, N>& rows) {
    return EnumTable(Span<Enumerator>(rows.data(), N));
}

}  // namespace ddm::items::unit_catalogue
