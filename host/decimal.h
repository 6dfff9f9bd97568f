/// \file
/// A number as it was written in decimal, exactly: what the one checker
/// judges (values.h) and what the JSON reader keeps where no double holds a
/// number as written (json_parse.h). Nothing here rounds: `1e-999` is not 0,
/// `61457.0000000000001` is no whole number, and 2^64 + 1 is not 2^64.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ddm::host {

/// A finite number as written: its sign, its significant digits and the power
/// of ten of the last of them. 0 has no digits and no sign.
struct Decimal {
    /// Below 0.
    bool negative = false;
    /// The significant digits, without leading or trailing zeros; empty for 0.
    std::string digits;
    /// The value is digits × 10^exponent (bounded far beyond any number a
    /// type holds, so that no sum of it overflows).
    std::int64_t exponent = 0;

    /// Whether it is 0.
    bool zero() const { return digits.empty(); }
    /// Whether it has no fraction.
    bool whole() const { return zero() || exponent >= 0; }
};

/// The number a text writes in decimal: an optional sign, digits with an
/// optional decimal separator (at least one digit in all), and an optional
/// exponent (`e` or `E`, an optional sign, digits); none for any other text.
/// The separator is `.`, or the one given (`,` where a person writes a
/// decimal comma).
std::optional<Decimal> readDecimal(std::string_view text, char separator = '.');

/// A finite double by its shortest digits that read back as it (a float by
/// the shortest that read back as the same float: asFloat), as Python, a
/// browser and the JSON library write it (2^64 is 1.8446744073709552e+19).
Decimal decimalOf(double number, bool asFloat = false);

/// A finite double rounded to that many significant digits (1 or more), as
/// C's printf writes it in e-notation with that precision; every digit of it
/// from 767 on (a float's 0.1 is 0.100000001490116119384765625).
Decimal roundedDecimal(double number, std::size_t digits);

/// A finite double exactly, every digit of it.
inline Decimal exactDecimal(double number) { return roundedDecimal(number, 767); }

/// Compares two numbers: below 0 when a < b, 0 when they are equal, above 0
/// when a > b.
int compare(const Decimal& a, const Decimal& b);

/// The same for their sizes (both taken as not negative).
int compareSize(const Decimal& a, const Decimal& b);

/// The size of a whole number that fits 64 bits; none for a fraction or a
/// larger number.
std::optional<std::uint64_t> wholeSize(const Decimal& number);

/// The double nearest the number: none where that is not finite or is 0 for
/// a number that is not (beyond a double's range, or too near 0).
std::optional<double> nearestDouble(const Decimal& number);

/// The float nearest the number: none where that is not finite or is 0 for a
/// number that is not.
std::optional<float> nearestFloat(const Decimal& number);

}  // namespace ddm::host
