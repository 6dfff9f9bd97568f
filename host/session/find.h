/// \file
/// Finding items: by the words of their texts in any language, and by the
/// variables they read. `ddhost find` and the panel's search ask the same
/// words of the same texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/session/menus.h"
#include "host/session/session.h"

namespace ddm::host {

/// A query as words: split at blanks, each word looked for without regard
/// to case. An item is found when every word occurs in one of its texts, in
/// any order, each in any of the texts' language parts.
class Words {
public:
    /// The words of the query (at most its first 200 bytes).
    explicit Words(std::string_view query);
    /// Whether the query has no word.
    bool empty() const { return words_.empty(); }
    /// Starts on another item: no word found yet.
    void start() { found_.assign(words_.size(), false); }
    /// Notes the words a text (UTF-8, one language) holds; whether it holds any.
    bool look(std::string_view text);
    /// Notes the words each language part of a module text (Latin-1) holds;
    /// whether any part holds any.
    bool lookParts(const std::string& latin1);
    /// Whether every word was found since start().
    bool all() const;

private:
    std::vector<std::string> words_;
    std::vector<bool> found_;
};

/// {"text", "items": [...]}: every item whose name, label, help or
/// enumerator descriptions (of an enumeration or a bit enumeration, as the
/// module fills the item now) hold every word of the text (see Words); in
/// registration order. Each item: "id", "name",
/// "kind", "kindName", "label" (in the session's language), "matches" (each
/// {"field", "text"}: "name", "label", "help" or "enumerator", and the
/// language part that holds the text) and "menuPaths" (as params gives
/// them, from the root menus). Throws Refusal(BadValue) for an empty text.
Json findJson(Session& session, std::string_view text);

/// Every place of the walk (its entries, then its repeats) whose texts hold
/// every word of the text (see Words): the label the page shows for the
/// entry there, the item's own label, its help and its name: [{"item",
/// "kind", "kindName", "label", "path", "pathLabels"}], at most `most`;
/// "pathLabels" names the menus as the tree does.
Json searchJson(const Session& session, const MenuWalk& walk, std::string_view text, std::size_t most);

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
