/// \file
/// The JSON form of filled description objects, as every face prints them:
/// each attribute the object's attribute function set, each code with its
/// name beside it ("kind": 0, "kindName": "variable"), the module's texts in
/// UTF-8 and in the language asked for. Members keep the order in which they
/// are put: an item's id, name and kind come first. The access codes'
/// values and defaults are masked; their ranges are shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/json/value_json.h"
#include "host/language.h"

namespace ddm::host {

// --- the names of the library's codes

/// Kinds of items ("variable", "item-array"), as the command lines name them:
/// every kind's name in the order of the codes, the name of a code ("" for a
/// code without one), the code of a name.
std::vector<std::string> kindNames();
/// The name of a kind; "" for a code without one.
const char* kindName(enumDDObjectKind kind);
/// The kind of a name; none for a name that is no kind's.
std::optional<enumDDObjectKind> kindNamed(std::string_view name);

/// "float", "integer", "unsigned", "enumerated", "bit-enumerated", "string",
/// "time-stamp"; "" for a code without one.
const char* typeName(enumDDVariableType type);

/// A text of the module in the language (UTF-8).
std::string textIn(const CStrPP& text, Language language);
/// The same, as the part of the text it is (ISO 8859-1).
Latin1 textPart(const CStrPP& text, Language language);

// --- what the host adds to a variable

/// A variable's value in the present state, as a person reads it: the value
/// formatted by the variable's display and edit formats, the unit its unit
/// relation gives now. A code's value is masked where the state is made.
struct VariableState {
    std::optional<CDDCommonVariant> value;  ///< none: never set (the host reads the int 0), or masked
    bool masked = false;                    ///< a code's value: it has one, shown as "***" (and no value here)
    std::optional<std::string> text;        ///< by the display format; none without a value
    std::optional<std::string> editText;    ///< by the edit format
    std::string unit;                       ///< empty: none
    std::string unitRelation;               ///< the unit relation that gives it; empty: none or a constant unit
    std::string formatProblem;              ///< why a format of the variable could not be used; empty: none
};

// --- items

/// {"id", "name", "kind", "kindName"}; the members alone, into an object
/// begun.
Json definitionJson(const CDDDefinition& definition);
/// The same members, written into an object begun on the tape.
void writeDefinitionMembers(JsonTape& out, const CDDDefinition& definition);

/// Every attribute that was set on the object, by the object's class, texts
/// in the language; for a variable with `state`, also "value", "valueText",
/// "editText", "unit", "unitRelation" and "formatProblem" (those it has). The
/// members alone, into an object begun (for members of its own after them).
Json itemJson(const CDDObject& object, Language language, const VariableState* state = nullptr);
/// The same members, written into an object begun on the tape.
void writeItemMembers(JsonTape& out, const CDDObject& object, Language language, const VariableState* state = nullptr);

}  // namespace ddm::host
