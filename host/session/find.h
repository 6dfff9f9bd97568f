/// \file
/// Finding items: by a piece of their texts in any language, and by the
/// variables they read.
#pragma once

#include <string_view>

#include "host/session/session.h"

namespace ddm::host {

/// {"text", "items": [...]}: every item whose name, label, help or
/// enumerator description (of an enumeration or a bit enumeration, as the
/// module fills the item now) holds the text, without regard to case, in
/// any of its languages; in registration order. Each item: "id", "name",
/// "kind", "kindName", "label" (in the session's language), "matches" (each
/// {"field", "text"}: "name", "label", "help" or "enumerator", and the
/// language part that holds the text) and "menuPaths" (as params gives
/// them, from the root menus). Throws Refusal(BadValue) for an empty text.
Json findJson(Session& session, std::string_view text);

/// {"variable", "items": [...], "rereads": [...]}: the items that read the
/// variable in the present state, in registration order, each with "in":
/// "describe" (while its attributes are filled), "validity" (while its
/// validity is asked through the switch of its kind), or both; and the
/// relations that re-read when it changes: each unit relation whose unit
/// variable it is ({"relation": NAME, "kind": "unit", "reread": [...]}) and
/// its variable relations that name any variable ({"relation": null, "kind":
/// "variable", "reread": [...]}). Throws Refusal(Unknown) for a name that is no variable.
Json readersJson(Session& session, std::string_view variable);

}  // namespace ddm::host
