#include "host/session/find.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "host/json/item_json.h"
#include "host/json/json.h"
#include "host/session/answers.h"
#include "host/session/labels.h"
#include "host/session/menu_tree.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// The matches of one item: each field and the language part that holds a
// word of the query, once each; the item is found when every word is.
class Matches {
public:
    explicit Matches(Words& words) : words_(words) { words_.start(); }

    // A text of the module (Latin-1), in each of its languages.
    void text(const char* field, const CStrPP& text) {
        const std::string whole = text.str();  // outlives its parts
        for (const std::string_view part : languageParts(whole)) plain(field, latin1ToUtf8(part));
    }
    // A text without languages (UTF-8).
    void plain(const char* field, const std::string& text) {
        if (!words_.look(text)) return;
        Json match{{"field", field}, {"text", text}};
        if (std::find(found_.begin(), found_.end(), match) == found_.end()) found_.push_back(std::move(match));
    }
    // The matches when every word was found; an empty list otherwise.
    Json take() {
        Json out = words_.all() ? std::exchange(found_, Json::array()) : Json::array();
        found_ = Json::array();
        words_.start();
        return out;
    }

private:
    Words& words_;
    Json found_ = Json::array();
};

void enumerators(Matches& matches, const CDDObject& object) {
    const auto* variable = dynamic_cast<const CDDVariable*>(&object);
    const CDDType* type = variable ? variable->getTypeInfo() : nullptr;
    if (!type) return;
    for (const CDDEnumerator& e : type->enumerators().items()) matches.text("enumerator", e.getDescription());
    for (const CDDBitEnumerator& e : type->bitEnumerators().items()) matches.text("enumerator", e.getDescription());
}

Json itemHead(const CDDObject& object, Language language) {
    Json out = definitionJson(*object.getcDefinition());
    const auto* texts = dynamic_cast<const CDDTexts*>(&object);
    out["label"] = texts && texts->label() ? Json(textIn(*texts->label(), language)) : Json();
    return out;
}

std::vector<std::string> rootNames(const Session& session) {
    std::vector<std::string> out;
    for (const Root& root : rootMenus(session)) out.push_back(root.menu);
    return out;
}

// The letters the search reads as one spelling, by their UTF-8 bytes
// (lower case: foldCase comes first).
struct Spelling {
    const char* letter;
    const char* as;
};
constexpr Spelling kSpellings[] = {
    {"\xC3\x9F", "ss"},  // ß
    {"\xC3\xA4", "ae"},  // ä
    {"\xC3\xB6", "oe"},  // ö
    {"\xC3\xBC", "ue"},  // ü
};

// A byte of a word: a letter or digit of ASCII, or a byte of a letter
// beyond it.
bool wordByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// The shortest abbreviated start a query word is matched with: "Schleichm."
// is one, "m." is none.
constexpr std::size_t kShortestAbbreviation = 3;

// Whether the query word (spelled()) starts a word of the text (spelled()):
// it occurs where a word begins, or the text abbreviates (a word's start and
// a full stop) a word that the query word spells out.
bool startsAWord(const std::string& text, const std::string& word) {
    const bool fromStart = wordByte(word.front());
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        if (!fromStart || at == 0 || !wordByte(text[at - 1])) return true;
    }
    // An abbreviation ends at a full stop: the word before each one.
    for (std::size_t end = text.find('.'); end != std::string::npos; end = text.find('.', end + 1)) {
        std::size_t at = end;
        while (at > 0 && wordByte(text[at - 1])) --at;
        const std::size_t length = end - at;
        if (length >= kShortestAbbreviation && length < word.size() && word.compare(0, length, text, at, length) == 0)
            return true;
    }
    return false;
}

// Bit b % 64 for each byte b of a text: a text without a byte of a word
// holds no such word, and is no abbreviation of it without its start's
// bytes and a full stop. Telling that from the bits spares looking through
// most of the thousands of texts a search reads.
std::uint64_t bytesOf(std::string_view text) {
    std::uint64_t out = 0;
    for (const char c : text) out |= std::uint64_t{1} << (static_cast<unsigned char>(c) % 64);
    return out;
}

// Whether a text with `bytes` may hold a word that needs `needed`.
bool mayHold(std::uint64_t bytes, std::uint64_t needed) { return (needed & ~bytes) == 0; }

// A text's words (spelled()) joined by single blanks: what a label and the
// query are compared as, punctuation aside.
std::string phraseOf(const std::string& spelledText) {
    std::string out;
    for (std::size_t at = 0; at < spelledText.size();) {
        if (!wordByte(spelledText[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < spelledText.size() && wordByte(spelledText[end])) ++end;
        out += (out.empty() ? "" : " ") + spelledText.substr(at, end - at);
        at = end;
    }
    return out;
}

}  // namespace

std::string spelled(std::string_view utf8) {
    const std::string folded = foldCase(utf8);
    std::string out;
    out.reserve(folded.size() + 8);
    for (std::size_t at = 0; at < folded.size();) {
        const Spelling* found = nullptr;
        for (const Spelling& s : kSpellings) {
            if (folded.compare(at, 2, s.letter) == 0) found = &s;
        }
        if (found) {
            out += found->as;
            at += 2;
        } else {
            out += folded[at++];
        }
    }
    return out;
}

Words::Words(std::string_view query) {
    const std::string folded = spelled(query.substr(0, 200));
    std::size_t at = 0;
    while (at < folded.size()) {
        const std::size_t begin = folded.find_first_not_of(" \t\r\n", at);
        if (begin == std::string::npos) break;
        const std::size_t end = std::min(folded.find_first_of(" \t\r\n", begin), folded.size());
        const std::string word = folded.substr(begin, end - begin);
        if (std::find(words_.begin(), words_.end(), word) == words_.end()) {
            words_.push_back(word);
            wordBytes_.push_back(bytesOf(word));
            // Too short to be abbreviated: no text's bytes make it so.
            abbreviationBytes_.push_back(word.size() > kShortestAbbreviation
                                             ? bytesOf(word.substr(0, kShortestAbbreviation)) | bytesOf(".")
                                             : ~std::uint64_t{0});
        }
        at = end;
    }
    phrase_ = phraseOf(folded);
    start();
}

Words::Spelled::Spelled(std::string text) : text(std::move(text)), bytes(bytesOf(this->text)) {}

bool Words::look(std::string_view text) { return lookSpelled(Spelled(spelled(text))); }

bool Words::lookSpelled(const Spelled& text) {
    bool any = false;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (!mayHold(text.bytes, wordBytes_[i]) && !mayHold(text.bytes, abbreviationBytes_[i])) continue;
        if (!startsAWord(text.text, words_[i])) continue;
        found_[i] = true;
        any = true;
    }
    return any;
}

namespace {

// The language parts of a module text, each in the one spelling, and a name
// in it. A search looks at every name, label and help text of the menus,
// again at each query: each is spelled once per thread (the description's
// texts are few; the memory is let go should it ever hold more).
template <class Spelled, class Spell>
const Spelled& spelledOnce(const std::string& latin1, Spell spell) {
    thread_local std::unordered_map<std::string, Spelled> known;
    auto found = known.find(latin1);
    if (found != known.end()) return found->second;
    if (known.size() >= 50000) known.clear();
    return known.emplace(latin1, spell()).first->second;
}

const std::vector<Words::Spelled>& spelledParts(const std::string& latin1) {
    return spelledOnce<std::vector<Words::Spelled>>(latin1, [&latin1] {
        std::vector<Words::Spelled> parts;
        for (const std::string_view part : languageParts(latin1))
            parts.emplace_back(spelled(menuLabel(latin1ToUtf8(part)).text));
        return parts;
    });
}

}  // namespace

bool Words::lookParts(const std::string& latin1) {
    bool any = false;
    for (const Spelled& part : spelledParts(latin1)) any = lookSpelled(part) || any;
    return any;
}

bool Words::lookName(const std::string& latin1) {
    return lookSpelled(spelledOnce<Spelled>(latin1, [&latin1] { return Spelled(spelled(latin1ToUtf8(latin1))); }));
}

bool Words::all() const { return !words_.empty() && std::find(found_.begin(), found_.end(), false) == found_.end(); }

Words::Rank Words::rank(std::string_view label) const {
    const std::string folded = spelled(label);
    const std::string phrase = phraseOf(folded);
    if (!phrase_.empty() && phrase == phrase_) return Rank::Whole;
    if (words_.empty() ||
        !std::all_of(words_.begin(), words_.end(), [&folded](const std::string& w) { return startsAWord(folded, w); }))
        return Rank::Other;
    if (!phrase_.empty() && phrase.compare(0, phrase_.size(), phrase_) == 0)
        return phrase.size() == phrase_.size() || phrase[phrase_.size()] == ' ' ? Rank::BeginsWords : Rank::Begins;
    return Rank::Label;
}

Words::Rank Words::rankParts(const std::string& latin1) const {
    Rank best = Rank::Other;
    for (const std::string_view part : languageParts(latin1))
        best = std::min(best, rank(menuLabel(latin1ToUtf8(part)).text));
    return best;
}

Json findJson(Session& session, std::string_view text) {
    Words words(text);
    if (words.empty()) throw Refusal(Refusal::Kind::BadValue, "there is no text to look for");
    const MenuTree tree(session, rootNames(session));
    Matches matches(words);
    std::vector<std::pair<Words::Rank, Json>> found;
    for (const auto& registered : session.host().items()) {
        const CDDDefinition& definition = *registered->getcDefinition();
        const std::unique_ptr<CDDObject> object = session.fill(definition);
        matches.plain("name", latin1ToUtf8(definition.name().str()));
        Words::Rank rank = Words::Rank::Other;
        if (const auto* texts = dynamic_cast<const CDDTexts*>(object.get())) {
            if (texts->label()) {
                matches.text("label", *texts->label());
                rank = words.rankParts(texts->label()->str());
            }
            if (texts->help()) matches.text("help", *texts->help());
        }
        enumerators(matches, *object);
        Json hits = matches.take();
        if (hits.empty()) continue;
        Json entry = itemHead(*object, session.language());
        entry["matches"] = std::move(hits);
        entry["menuPaths"] = tree.pathsJson(definition.name().str());
        found.emplace_back(rank, std::move(entry));
    }
    session.host().clearCalls();
    session.takeErrors();
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Json items = Json::array();
    for (auto& [rank, entry] : found) items.push_back(std::move(entry));
    return Json{{"text", std::string(text)}, {"items", std::move(items)}};
}

SearchHits searchHits(const Session& session, const MenuWalk& walk, std::string_view text, std::size_t most) {
    Words words(text);
    SearchHits out;
    if (words.empty()) return out;
    // Every place an item is shown: the page shows it there with its label.
    std::vector<std::pair<Words::Rank, const MenuEntry*>> found;
    for (const auto* list : {&walk.entries, &walk.repeats}) {
        for (const MenuEntry& entry : *list) {
            words.start();
            words.lookName(entry.item->name().str());
            words.lookParts(entry.label);
            words.lookParts(entry.itemLabel);
            words.lookParts(entry.help);
            if (!words.all()) continue;
            // Ranked by the label the page shows there; the item's own label,
            // which the page does not show, ranks it among the labels at best.
            const Words::Rank own = std::max(words.rankParts(entry.itemLabel), Words::Rank::Label);
            found.emplace_back(std::min(words.rankParts(entry.label), own), &entry);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.total = found.size();
    for (const auto& [rank, place] : found) {
        if (out.rows.size() >= most) break;
        const MenuEntry& entry = *place;
        const std::string name = entry.item->name().str();
        const std::string shown = shownText(session, entry.label);
        Json path = Json::array();
        for (const std::string& menu : entry.path) path.push_back(latin1ToUtf8(menu));
        out.rows.push_back(Json{{"item", latin1ToUtf8(name)},
                                {"kind", static_cast<int>(entry.item->getKind())},
                                {"kindName", kindName(entry.item->getKind())},
                                {"label", shown.empty() ? latin1ToUtf8(name) : shown},
                                {"path", std::move(path)},
                                {"pathLabels", pathLabels(session, walk, entry)},
                                {"rank", static_cast<int>(rank)}});
    }
    return out;
}

Json searchJson(const Session& session, const MenuWalk& walk, std::string_view text, std::size_t most) {
    return searchHits(session, walk, text, most).rows;
}

Json readersJson(Session& session, std::string_view variableName) {
    const std::string variable = session.variableNamed(variableName).name().str();
    const auto readsIt = [&variable](const std::vector<std::string>& reads) {
        return std::find(reads.begin(), reads.end(), variable) != reads.end();
    };
    Json items = Json::array();
    Json rereads = Json::array();
    for (const auto& registered : session.host().items()) {
        const CDDDefinition& definition = *registered->getcDefinition();
        const std::unique_ptr<CDDObject> object = session.fill(definition);
        Json in = Json::array();
        if (readsIt(session.reads())) in.push_back("describe");
        if (readsIt(session.validity(definition).reads)) in.push_back("validity");
        if (!in.empty()) {
            Json entry = itemHead(*object, session.language());
            entry["in"] = std::move(in);
            items.push_back(std::move(entry));
        }
        const auto* unit = dynamic_cast<const CDDUnit*>(object.get());
        if (unit && unit->getUnit() && unit->getUnit()->name().str() == variable && unit->getReread()) {
            rereads.push_back(Json{{"relation", latin1ToUtf8(definition.name().str())},
                                   {"kind", "unit"},
                                   {"reread", namesJson(unit->getReread()->items())}});
        }
    }
    for (const refhost::Relation& relation : session.host().variableRelations()) {
        if (variable != relation.key.name().ptr() || relation.items.empty()) continue;
        rereads.push_back(Json{{"relation", nullptr}, {"kind", "variable"}, {"reread", namesJson(relation.items)}});
    }
    session.host().clearCalls();
    session.takeErrors();
    return Json{{"variable", latin1ToUtf8(variable)}, {"items", std::move(items)}, {"rereads", std::move(rereads)}};
}

}  // namespace ddm::host
