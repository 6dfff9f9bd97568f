// The answers' JSON as Python values: objects as dicts (members in their
// order), arrays as lists, texts as str, numbers as int and float; null as
// None, and so NaN and the infinities, as ddhost prints them null. Malformed
// UTF-8 in a text becomes U+FFFD. An item's kind and a type's code become
// the IntEnums that equal them. Called with the GIL held.
#pragma once

// Python.h, through pybind11, comes before every other header.
#include <pybind11/pybind11.h>

#include "host/json/json_tape.h"

namespace ddpy {

// The IntEnums of the library's codes (made when the module is imported):
// the kinds of items, the type codes, the handling codes.
struct Codes {
    pybind11::object kind, type, handling;
};
Codes& codes();

// A Json value.
pybind11::object toPython(const ddm::host::Json& json);
// A tape's value, made straight from its parts (the module's texts from
// their ISO 8859-1).
pybind11::object toPython(const ddm::host::JsonTape& tape);

}  // namespace ddpy
