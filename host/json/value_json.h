/// \file
/// A value of the module's value type as JSON, in the two forms the faces
/// print: tagged with its kind, as the host holds it ({"int": 5},
/// {"float": 1.5}, {"text": "..."}), and plain, as JSON's own value.
#pragma once

#include "host/json/json_tape.h"

namespace ddm::host {

/// {"bool"|"int"|"long"|"unsigned"|"float"|"double"|"text"|"ids": value};
/// null for an empty value. Texts in UTF-8.
void writeTagged(JsonTape& out, const CDDCommonVariant& value);
/// The same, as a Json value.
Json taggedJson(const CDDCommonVariant& value);

/// A text as a string (UTF-8), a number as a number, a truth value as one,
/// ids as a list; null for an empty value.
Json plainJson(const CDDCommonVariant& value);

}  // namespace ddm::host
