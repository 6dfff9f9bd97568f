#include "host/session/find.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "host/session/answers.h"
#include "host/session/menu_tree.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// The matches of one item: each field and the language part that holds the
// text, once each.
class Matches {
public:
    explicit Matches(std::string needle) : needle_(std::move(needle)) {}

    // A text of the module (Latin-1), in each of its languages.
    void text(const char* field, const CStrPP& text) {
        const std::string whole = text.str();  // outlives its parts
        for (const std::string_view part : languageParts(whole)) plain(field, latin1ToUtf8(part));
    }
    // A text without languages (UTF-8).
    void plain(const char* field, const std::string& text) {
        if (foldCase(text).find(needle_) == std::string::npos) return;
        Json match{{"field", field}, {"text", text}};
        if (std::find(found_.begin(), found_.end(), match) == found_.end()) found_.push_back(std::move(match));
    }
    Json take() { return std::exchange(found_, Json::array()); }

private:
    std::string needle_;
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

Json findJson(Session& session, std::string_view text) {
    if (text.empty()) throw Refusal(Refusal::Kind::BadValue, "there is no text to look for");
    const MenuTree tree(session, rootNames(session));
    Matches matches(foldCase(text));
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
