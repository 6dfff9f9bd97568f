/// \file
/// A value of the module's value type as JSON, in the two forms the faces
/// print: tagged with its kind, as the host holds it ({"int": 5},
/// {"float": 1.5}, {"text": "..."}), and plain, as JSON's own value.
#pragma once

#include <optional>
#include <string_view>

#include "host/json/json_tape.h"

namespace ddm::host {

/// How a float that is no finite number is spelt in the tagged form (JSON
/// has no such number): {"float": "Infinity"}, {"float": "-Infinity"},
/// {"float": "NaN"}. Every reader of the tagged form reads them back as
/// those numbers; null stays "no value".
inline constexpr char kInfinity[] = "Infinity";
/// Minus infinity.
inline constexpr char kMinusInfinity[] = "-Infinity";
/// Not a number.
inline constexpr char kNotANumber[] = "NaN";

/// The spelling of a number that is not finite (nullptr for a finite one).
const char* nonFiniteSpelling(double number);
/// The number a spelling stands for; none for any other text.
std::optional<double> nonFiniteNamed(std::string_view text);

/// {"bool"|"int"|"long"|"unsigned"|"float"|"double"|"text"|"ids": value};
/// null for an empty value. Texts in UTF-8; a float or double that is no
/// finite number by its spelling (kInfinity ...).
void writeTagged(JsonTape& out, const CDDCommonVariant& value);
/// The same, as a Json value.
Json taggedJson(const CDDCommonVariant& value);

/// A text as a string (UTF-8), a number as a number (one that is not
/// finite by its spelling), a truth value as one, ids as a list; null for an
/// empty value.
Json plainJson(const CDDCommonVariant& value);

}  // namespace ddm::host
