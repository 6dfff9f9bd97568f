#include "host/session/find.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "host/json/item_json.h"
#include "host/json/json.h"
#include "host/session/answers.h"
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

}  // namespace

Words::Words(std::string_view query) {
    const std::string folded = foldCase(query.substr(0, 200));
    std::size_t at = 0;
    while (at < folded.size()) {
        const std::size_t begin = folded.find_first_not_of(" \t\r\n", at);
        if (begin == std::string::npos) break;
        const std::size_t end = std::min(folded.find_first_of(" \t\r\n", begin), folded.size());
        const std::string word = folded.substr(begin, end - begin);
        if (std::find(words_.begin(), words_.end(), word) == words_.end()) words_.push_back(word);
        at = end;
    }
    start();
}

bool Words::look(std::string_view text) {
    const std::string folded = foldCase(text);
    bool any = false;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (folded.find(words_[i]) == std::string::npos) continue;
        found_[i] = true;
        any = true;
    }
    return any;
}

bool Words::lookParts(const std::string& latin1) {
    bool any = false;
    for (const std::string_view part : languageParts(latin1)) any = look(menuLabel(latin1ToUtf8(part)).text) || any;
    return any;
}

bool Words::all() const { return !words_.empty() && std::find(found_.begin(), found_.end(), false) == found_.end(); }

Json findJson(Session& session, std::string_view text) {
    Words words(text);
    if (words.empty()) throw Refusal(Refusal::Kind::BadValue, "there is no text to look for");
    const MenuTree tree(session, rootNames(session));
    Matches matches(words);
    Json items = Json::array();
    for (const auto& registered : session.host().items()) {
        const CDDDefinition& definition = *registered->getcDefinition();
        const std::unique_ptr<CDDObject> object = session.fill(definition);
        matches.plain("name", latin1ToUtf8(definition.name().str()));
        if (const auto* texts = dynamic_cast<const CDDTexts*>(object.get())) {
            if (texts->label()) matches.text("label", *texts->label());
            if (texts->help()) matches.text("help", *texts->help());
        }
        enumerators(matches, *object);
        Json found = matches.take();
        if (found.empty()) continue;
        Json entry = itemHead(*object, session.language());
        entry["matches"] = std::move(found);
        entry["menuPaths"] = tree.pathsJson(definition.name().str());
        items.push_back(std::move(entry));
    }
    session.host().clearCalls();
    session.takeErrors();
    return Json{{"text", std::string(text)}, {"items", std::move(items)}};
}

Json searchJson(const Session& session, const MenuWalk& walk, std::string_view text, std::size_t most) {
    Words words(text);
    Json out = Json::array();
    if (words.empty()) return out;
    // Every place an item is shown: the page shows it there with its label.
    std::vector<const MenuEntry*> places;
    places.reserve(walk.entries.size() + walk.repeats.size());
    for (const auto* list : {&walk.entries, &walk.repeats}) {
        for (const MenuEntry& entry : *list) places.push_back(&entry);
    }
    for (const MenuEntry* place : places) {
        const MenuEntry& entry = *place;
        if (out.size() >= most) break;
        const std::string name = entry.item->name().str();
        words.start();
        words.look(latin1ToUtf8(name));
        words.lookParts(entry.label);
        words.lookParts(entry.itemLabel);
        words.lookParts(entry.help);
        if (!words.all()) continue;
        const std::string shown = shownText(session, entry.label);
        Json path = Json::array();
        for (const std::string& menu : entry.path) path.push_back(latin1ToUtf8(menu));
        out.push_back(Json{{"item", latin1ToUtf8(name)},
                           {"kind", static_cast<int>(entry.item->getKind())},
                           {"kindName", kindName(entry.item->getKind())},
                           {"label", shown.empty() ? latin1ToUtf8(name) : shown},
                           {"path", std::move(path)},
                           {"pathLabels", pathLabels(session, walk, entry)}});
    }
    return out;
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
        if (relation.key.name().str() != variable || relation.items.empty()) continue;
        rereads.push_back(Json{{"relation", nullptr}, {"kind", "variable"}, {"reread", namesJson(relation.items)}});
    }
    session.host().clearCalls();
    session.takeErrors();
    return Json{{"variable", latin1ToUtf8(variable)}, {"items", std::move(items)}, {"rereads", std::move(rereads)}};
}

}  // namespace ddm::host
