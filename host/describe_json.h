// The JSON form of filled description objects, as ddhost prints them. Texts
// are converted from the module's ISO 8859-1 to UTF-8. Members keep the
// order in which they are put: an item's id, name and kind come first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ddlib/ddlib.h"

namespace refhost {

std::string latin1ToUtf8(const std::string& text);
// The inverse, for values given on a command line; throws std::invalid_argument
// for malformed UTF-8 or characters outside ISO 8859-1.
std::string utf8ToLatin1(const std::string& text);

using Json = nlohmann::ordered_json;

Json toJson(const CDDCommonVariant& value);
Json toJson(const CDDDefinition& definition);
// Every attribute that was set on the object, by the object's class.
Json toJson(const CDDObject& object);

// The kinds of items by their names ("variable", "item-array"), as ddhost's
// command line and the benchmarks name them: every kind's name in the order
// of their codes, the name of a kind ("" for a code without one), the kind
// of a name.
std::vector<std::string> kindNames();
const char* kindName(enumDDObjectKind kind);
std::optional<enumDDObjectKind> kindNamed(const std::string& name);

}  // namespace refhost
