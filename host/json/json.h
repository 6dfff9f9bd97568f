/// \file
/// The JSON library whole, for the files that build or read Json values. The
/// headers that only name Json (in a declaration, as a parameter or a result)
/// declare it without the library (json_tape.h), so that a file that uses
/// none is compiled without it.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/json/json_tape.h"

namespace ddm::host {

/// An object's members as the library keeps them, a vector of (name, value)
/// pairs in order: its ordered_map is that vector and keeps nothing beside it
/// (no index of the names), so a member put at its end is found by every
/// lookup. The library's own ways to add a member (operator[], emplace,
/// push_back) look through the members before it for the name first, and an
/// object of n members made with them costs about n²/2 name comparisons
/// (docs/performance.md gives what that costs an object of the module's
/// variables against appending). These asserts, and the
/// test JsonMembers.*, fail when the library keeps an object otherwise. Its
/// only other member is its comparison of names, which holds nothing; a
/// compiler that does not know [[no_unique_address]] (clang) still gives it a
/// padded place of its own, hence the one alignment allowed beside the vector.
using JsonMembers = Json::object_t::Container;
static_assert(std::is_base_of_v<JsonMembers, Json::object_t> && std::is_empty_v<Json::object_t::key_compare> &&
                  sizeof(Json::object_t) <= sizeof(JsonMembers) + alignof(JsonMembers),
              "an object of the JSON library is no longer only the vector of its members: appendMember would "
              "bypass what it keeps beside them");

/// The members of an object (a null value becomes an empty object), to grow
/// without looking for a name: reserveMembers and appendMember.
inline JsonMembers& membersOf(Json& object) {
    if (object.is_null()) object = Json::object();
    return object.get_ref<Json::object_t&>();
}

/// Makes room for n members in an object (a null value becomes an empty
/// object): growing an object copies its members (their names are const),
/// values and all.
inline void reserveMembers(Json& object, std::size_t n) { membersOf(object).reserve(n); }

/// Puts a member at the end of an object without looking for its name first
/// (a null value becomes an empty object): for names the caller knows are
/// new, such as a map's keys each put once.
inline void appendMember(Json& object, std::string name, Json value) {
    membersOf(object).emplace_back(std::move(name), std::move(value));
}

}  // namespace ddm::host
