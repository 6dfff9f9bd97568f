/*
 * Turns items and raw module texts into the words a person is shown. A raw text is first reduced
 * to the session's language, then menuLabel() takes its markers out. itemLabel() builds on that
 * and, where an item has no label to show, falls back to other items' labels or to the name. The
 * map from actionOwners() is built by the caller and handed to itemLabel(), which uses it for
 * methods alone.
 */
#include "host/session/labels.h"

#include <algorithm>
#include <vector>

#include "host/text.h"

namespace ddm::host {

// For example, "&Low && High" gives the text "Low & High" and the key "L".
MenuLabel menuLabel(std::string_view label) {
    MenuLabel out;
    for (std::size_t at = 0; at < label.size(); ++at) {
        if (label[at] != '&') {
            out.text += label[at];
            continue;
        }
        if (at + 1 == label.size()) break;  // a marker that marks nothing
        if (label[at + 1] == '&') {
            out.text += '&';
            ++at;
            continue;
        }
        // The key takes the whole UTF-8 sequence, so a letter of several bytes is not cut; the
        // minimum of 1 keeps it from being empty.
        const std::size_t length = std::max<std::size_t>(1, utf8SequenceLength(label, at + 1));
        // The first marker wins. The index stays on the marker, so the next pass adds the marked
        // character to the text.
        if (out.key.empty()) out.key = std::string(label.substr(at + 1, length));
    }
    return out;
}

std::unique_ptr<CDDObject> quietFill(Session& session, const CDDDefinition& item) {
    // Must be in scope before the calculation and until it ends, or the calls would be recorded.
    const refhost::ReferenceHost::Unrecorded quiet(session.host());
    std::unique_ptr<CDDObject> object(newObjectOfKind(item));
    refhost::calculateByKind(session.calculation(), session.context(), object.get());
    return object;
}

std::string shownText(const Session& session, const std::string& raw) {
    return menuLabel(textIn(CStrPP(raw), session.language())).text;
}

ActionOwners actionOwners(Session& session) {
    ActionOwners owners;
    for (const auto& object : session.host().items()) {
        const CDDDefinition& definition = *object->getcDefinition();
        if (definition.getKind() != DD_OBJECT_VARIABLE) continue;
        const CDDVariable filled = session.variable(definition);
        for (const CDDDefinitionList* actions :
             {filled.getPreEditActions(), filled.getPostEditActions(), filled.getPreReadActions(),
              filled.getPostReadActions(), filled.getPreWriteActions(), filled.getPostWriteActions()}) {
            if (!actions) continue;
            for (const CDDDefinition& method : actions->items())
                owners.emplace(method.name().str(), definition.name().str());
        }
    }
    return owners;
}

std::string itemLabel(Session& session, const std::string& name, const ActionOwners* owners) {
    const CDDObject* registered = session.host().item(name);
    const CDDDefinition* definition = registered ? registered->getcDefinition() : nullptr;
    if (!definition) return latin1ToUtf8(name);
    if (definition->getKind() == DD_OBJECT_COMMAND) {
        std::vector<std::string> carried;
        const refhost::ReferenceHost& host = session.host();
        // The request's variables come first; the reply's are consulted only when the request
        // yields none.
        for (const bool write : {true, false}) {
            const std::vector<refhost::Relation>& relations = write ? host.requestRelations() : host.replyRelations();
            for (const std::size_t at : host.relationsOf(name, write)) {
                for (const CDDDefinition& variable : relations[at].items) {
                    const std::string label = itemLabel(session, variable.name().str());
                    // Compared by label, not by name: two variables shown alike are listed once.
                    if (std::find(carried.begin(), carried.end(), label) == carried.end()) carried.push_back(label);
                }
            }
            if (!carried.empty()) break;
        }
        std::string out;
        for (const std::string& label : carried) out += (out.empty() ? "" : ", ") + label;
        return out.empty() ? latin1ToUtf8(name) : out;
    }
    std::string raw = session.label(*definition);
    if (raw == name) raw.clear();  // a name put where a label belongs is no label
    const std::string shown = raw.empty() ? std::string() : shownText(session, raw);
    if (!shown.empty()) return shown;
    if (definition->getKind() != DD_OBJECT_METHOD) return latin1ToUtf8(name);
    // Without a map the iterator is a mere placeholder; the next line tests the pointer before
    // comparing it.
    const auto owner = owners ? owners->find(name) : ActionOwners::const_iterator();
    // An owner from actionOwners() is a variable, so this call ends at its label or its name.
    return owners && owner != owners->end() ? itemLabel(session, owner->second) : std::string();
}

}  // namespace ddm::host
