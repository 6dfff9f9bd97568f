/// \file
/// The JSON library whole, for the files that build or read Json values. The
/// headers that only name Json (in a declaration, as a parameter or a result)
/// declare it without the library (json_tape.h), so that a file that uses
/// none is compiled without it.
#pragma once

#include <nlohmann/json.hpp>

#include "host/json/json_tape.h"

namespace ddm::host {

/// Makes room for n members in an object (a null value becomes an empty
/// object): growing an object copies its members (their names are const),
/// values and all.
inline void reserveMembers(Json& object, std::size_t n) {
    if (object.is_null()) object = Json::object();
    static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>()).reserve(n);
}

/// Puts a member at the end of an object without looking for its name first
/// (a null value becomes an empty object). operator[] and emplace look
/// through the members before it, so an object of n members made with them
/// costs about n²/2 name comparisons: this is for names the caller knows are
/// new, such as a map's keys each put once.
inline void appendMember(Json& object, std::string name, Json value) {
    if (object.is_null()) object = Json::object();
    static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>())
        .emplace_back(std::move(name), std::move(value));
}

}  // namespace ddm::host
