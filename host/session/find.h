/// \file
/// Finding items: by the words of their texts in any language, and by the
/// variables they read. `ddhost find` and the panel's search ask the same
/// words of the same texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/json/json.h"
#include "host/session/menus.h"
#include "host/session/session.h"

namespace ddm::host {

/// A query as words: split at blanks, each word looked for without regard
/// to case. An item is found when every word occurs in one of its texts, in
/// any order, each in any of the texts' language parts. A word is found at
/// the start of a word of the text (so "low" finds "Low Flow", not the
/// "low" inside "flow"), or where the text abbreviates a word the query
/// spells out ("schleichmenge" finds "Schleichm."). Both sides are read as
/// one spelling: case, and ß as ss, ä ö ü as ae oe ue, in every language.
class Words {
public:
    /// How well a label answers the query, best first.
    enum class Rank {
        Whole,        ///< the label is the query (blanks and punctuation aside)
        BeginsWords,  ///< the label's first words are the query's, in order
        Begins,       ///< the label begins with the query ("low fl": "Low Flow…")
        Label,        ///< the label holds every word
        Other,        ///< the words are found only in other texts (help, name)
    };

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
    /// Notes the words an item's name (Latin-1) holds; whether it holds any.
    bool lookName(const std::string& latin1);
    /// Whether every word was found since start().
    bool all() const;
    /// How well a label (UTF-8, one language) answers the query.
    Rank rank(std::string_view label) const;
    /// The best rank of the language parts of a module label (Latin-1).
    Rank rankParts(const std::string& latin1) const;

    /// A text in the one spelling (spelled()), with the bytes it holds.
    struct Spelled {
        /// The text, already spelled(), and its bytes.
        explicit Spelled(std::string text);
        std::string text;     ///< in the one spelling
        std::uint64_t bytes;  ///< bit b % 64 for each byte b of the text
    };

private:
    bool lookSpelled(const Spelled& text);  // look() of a text already spelled()

    std::vector<std::string> words_;  // each in the one spelling (spelled())
    // By the index of words_: the bytes a text holds where it holds the word,
    // and where it abbreviates it (its start, and a full stop).
    std::vector<std::uint64_t> wordBytes_, abbreviationBytes_;
    std::string phrase_;  // the words in order, joined by blanks
    std::vector<bool> found_;
};

/// A text (UTF-8) in the one spelling the search compares: lower case, ß as
/// "ss", ä ö ü as "ae" "oe" "ue".
std::string spelled(std::string_view utf8);

/// {"text", "items": [...]}: every item whose name, label, help or
/// enumerator descriptions (of an enumeration or a bit enumeration, as the
/// module fills the item now) hold every word of the text (see Words); by
/// the rank of the item's label (Words::Rank), each rank in registration
/// order. Each item: "id", "name",
/// "kind", "kindName", "label" (in the session's language), "matches" (each
/// {"field", "text"}: "name", "label", "help" or "enumerator", and the
/// language part that holds the text) and "menuPaths" (as params gives
/// them, from the root menus). Throws Refusal(BadValue) for an empty text.
Json findJson(Session& session, std::string_view text);

/// The places of the walk a search finds, best first, and how many there are.
struct SearchHits {
    Json rows = Json::array();  ///< at most the number asked for
    std::size_t total = 0;      ///< every place found
};

/// Every place of the walk (its entries, then its repeats) whose texts hold
/// every word of the text (see Words): the label the page shows for the
/// entry there, the item's own label, its help and its name: [{"item",
/// "kind", "kindName", "label", "path", "pathLabels", "rank"}], by the rank
/// of the label shown there (the item's own label ranks it as Words::Rank::Label at best; 0 the best, see
/// Words::Rank), each rank in the walk's order, at most `most`;
/// "pathLabels" names the menus as the tree does.
SearchHits searchHits(const Session& session, const MenuWalk& walk, std::string_view text, std::size_t most);

/// The rows of searchHits().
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
