// The device's table of engineering-unit codes as constant data: the
// enumeration of the analog input's output unit (func1_AI_out_unit, bound by
// items/unit_catalogue/), and the rows that the other blocks' unit lists take
// from it by code.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "items/common/row_types.h"

namespace ddm::items::shared {

// UnitCodeTable: code, symbol and help of every unit the catalogue offers, in
// the order offered.
inline constexpr Enumerator kUnitCodeTable[] = {
#define UNIT(code, symbol, help) {code, symbol, help},
#include "items/shared/unit_codes.def"
#undef UNIT
};

// The catalogue's row of a code; a code the catalogue lacks does not compile.
constexpr const Enumerator& unitRow(DDLong code) {
    for (const Enumerator& row : kUnitCodeTable) {
        if (row.value == code) return row;
    }
    throw std::logic_error("a unit code the catalogue lacks");
}

// The catalogue's rows of the codes (symbol and help as the catalogue has
// them), in the codes' order: a unit list made of catalogue units.
template <std::size_t N>
constexpr std::array<Enumerator, N> unitRows(const DDLong (&codes)[N]) {
    std::array<Enumerator, N> rows{};
    for (std::size_t i = 0; i < N; ++i) rows[i] = unitRow(codes[i]);
    return rows;
}

}  // namespace ddm::items::shared
