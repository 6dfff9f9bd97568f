#include "host/session/menus.h"

#include <algorithm>
#include <set>
#include <utility>

#include "host/device_facts.h"
#include "host/json/item_json.h"
#include "host/json/json.h"
#include "host/session/acting.h"
#include "host/session/roles.h"
#include "host/text.h"
#include "host/words.h"

namespace ddm::host {
namespace {

// The qualification bit of a menu entry shown without an edit control.
constexpr std::uint32_t kReadOnlyEntry = 1u << 1;
// The access of a method or menu that works on the device (else 1: on the
// host's values alone).
constexpr int kOnlineAccess = 0;

// The members of a run's JSON that name an item, and the members whose
// objects are keyed by variable names (never read as names of members).
constexpr const char* kNamingMembers[] = {"method", "variable", "command", "running"};
constexpr const char* kValueMembers[] = {"values", "device", "before", "locals", "data", "item"};

template <std::size_t N>
bool among(const std::string& key, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* name) { return key == name; });
}

const CDDDefinition* registered(const Session& session, const std::string& latin1Name) {
    const CDDObject* object = session.host().item(latin1Name);
    return object ? object->getcDefinition() : nullptr;
}

bool isVariable(const CDDDefinition* definition) { return definition && definition->getKind() == DD_OBJECT_VARIABLE; }

std::string nameOf(const CDDDefinition& definition) { return definition.name().str(); }

// Whether two values held (null: none) are the same (sameValue); none is the same as none.
bool sameHeld(const CDDCommonVariant* a, const CDDCommonVariant* b) {
    if (!a || !b) return a == b;
    return sameValue(*a, *b);
}

Json optionalValue(Session& session, const CDDDefinition& variable, const CDDCommonVariant* value,
                   bool withUnit = true) {
    return value ? Json(shownValue(session, variable, *value, withUnit)) : Json();
}

// A value as a list of changes shows it: one that makes the device act by
// the act, as the question before it names it (a warm start's code by
// "Warm start"); any other as shownValue shows it.
std::string valueAsShown(Session& session, const std::string& name, const CDDCommonVariant& value) {
    const std::vector<ActingWrite> acts = actingWrites(session, {{name, value}});
    if (!acts.empty()) return acts.front().action;
    return shownValue(session, *registered(session, name), value);
}

// Whether the item is valid now; items without a validity of their own are.
bool validNow(Session& session, const CDDDefinition& item) {
    return !hasValidity(item.getKind()) || session.validity(item).valid;
}

// The valid menus an entry list names, registered definitions in order.
std::vector<const CDDDefinition*> validSubMenus(Session& session, const CDDMenu& menu) {
    std::vector<const CDDDefinition*> out;
    if (const CDDMenuItemList* items = menu.getMenuItems()) {
        for (const CDDMenuItem& item : items->items()) {
            const CDDDefinition* sub = registered(session, nameOf(item.getDefinition()));
            if (sub && sub->getKind() == DD_OBJECT_MENU && validNow(session, *sub)) out.push_back(sub);
        }
    }
    return out;
}

class TreeBuilder {
public:
    explicit TreeBuilder(Session& session) : session_(session) {}

    Json node(const CDDDefinition& menu, std::set<std::string>& onPath) {
        const std::string name = nameOf(menu);
        const Known& known = know(menu);
        const MenuLabel label =
            menuLabel(known.label.empty() ? latin1ToUtf8(name) : textIn(CStrPP(known.label), session_.language()));
        Json out{{"name", latin1ToUtf8(name)}, {"label", label.text}, {"key", label.key}};
        if (known.access) out["access"] = *known.access == kOnlineAccess ? "online" : "offline";
        Json children = Json::array();
        if (onPath.insert(name).second) {
            for (const CDDDefinition* sub : known.children) children.push_back(node(*sub, onPath));
            onPath.erase(name);
        }
        out["children"] = std::move(children);
        return out;
    }

private:
    struct Known {
        std::string label;
        std::optional<int> access;
        std::vector<const CDDDefinition*> children;
    };

    const Known& know(const CDDDefinition& menu) {
        const std::string name = nameOf(menu);
        const auto found = known_.find(name);
        if (found != known_.end()) return found->second;
        Known k;
        const auto filled = quietFill(session_, menu);
        if (const auto* m = dynamic_cast<const CDDMenu*>(filled.get())) {
            k.label = rawLabel(*m);
            k.access = m->getAccess();
            k.children = validSubMenus(session_, *m);
        }
        return known_.emplace(name, std::move(k)).first->second;
    }

    Session& session_;
    std::map<std::string, Known> known_;
};

class Labeller {
public:
    Labeller(Session& session, const ActionOwners* owners) : session_(session), owners_(owners) {}

    void walk(Json& json) {
        if (json.is_array()) {
            for (Json& member : json) walk(member);
            return;
        }
        if (!json.is_object()) return;
        std::vector<std::pair<std::string, std::string>> labels;
        for (auto& [key, value] : json.items()) {
            if (among(key, kValueMembers)) continue;
            if (value.is_string() && among(key, kNamingMembers)) {
                // A write that makes the device act is named by what it does.
                const auto acts = json.find("acts");
                labels.emplace_back(key + "Label", key == "command" && acts != json.end() && acts->is_array()
                                                       ? actsNamed(*acts)
                                                       : label(value.get<std::string>()));
            } else {
                walk(value);
            }
        }
        for (auto& [key, text] : labels) json[key] = std::move(text);
    }

    const std::string& label(const std::string& utf8Name) {
        const auto found = known_.find(utf8Name);
        if (found != known_.end()) return found->second;
        const auto latin1 = utf8ToLatin1(utf8Name);
        return known_.emplace(utf8Name, latin1 ? itemLabel(session_, *latin1, owners_) : utf8Name).first->second;
    }

private:
    // The acts a command carries ({"acts": [{"action"}]}), as their question names them.
    static std::string actsNamed(const Json& acts) {
        std::string out;
        for (const Json& act : acts) out += (out.empty() ? "" : ", ") + act.value("action", std::string());
        return out;
    }

    Session& session_;
    const ActionOwners* owners_;
    std::map<std::string, std::string> known_;
};

}  // namespace

void addLabels(Json& json, Session& session, const ActionOwners* owners) { Labeller(session, owners).walk(json); }

std::string shownValue(Session& session, const CDDDefinition& variable, const CDDCommonVariant& value, bool withUnit) {
    const CDDVariable filled = session.variable(variable);
    const std::string text = shownText(filled, value, session.language());
    const std::string unit = withUnit ? session.unitOf(filled).text : std::string();
    return unit.empty() ? text : text + " " + unit;
}

Json changesJson(Session& session, const DataSet& before, const DataSet& after, const std::set<std::string>* listed) {
    const auto shownHere = [&](const std::string& name) {
        return (!listed || listed->count(name)) && isVariable(registered(session, name));
    };
    std::vector<Change> changes;
    std::set<std::string> changed;
    for (Change& change : diff(before, after)) {
        if (!shownHere(change.variable)) continue;
        changed.insert(change.variable);
        changes.push_back(std::move(change));
    }
    // Each side in its own state: its unit as its relation gives it there, a
    // code by its enumerator there, an act by its name. The session holds
    // its own values again afterwards, however this ends.
    struct Kept {
        Session& session;
        DataSet values;
        ~Kept() { session.load(values); }
    } kept{session, session.dataSet()};
    // A value goes with its unit: one whose number stayed while the variable
    // that holds its unit changed (in either side's state) changed too.
    std::set<std::string> inOtherUnit;
    for (const DataSet* state : {&before, &after}) {
        session.load(*state);
        for (const auto& [name, value] : before.values()) {
            if (changed.count(name) || !shownHere(name)) continue;
            const std::string unit = session.unitVariable(name);
            if (unit.empty() || !changed.count(unit)) continue;
            const CDDCommonVariant* now = after.find(name);
            if (now && sameValue(value, *now)) inOtherUnit.insert(name);
        }
    }
    for (const std::string& name : inOtherUnit) {
        changes.push_back({name, *before.find(name), *after.find(name)});
        changed.insert(name);
    }
    // Each parameter once: a copy by its variable, where that changed too.
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [&](const Change& change) {
                                     const std::string variable = copied(change.variable);
                                     return !variable.empty() && changed.count(variable);
                                 }),
                  changes.end());
    if (changes.empty()) return Json::array();
    std::vector<Json> rows(changes.size());
    const auto shown = [&](const DataSet& state, bool first) {
        session.load(state);
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const Change& change = changes[i];
            const std::optional<CDDCommonVariant>& value = first ? change.before : change.after;
            Json& row = rows[i];
            if (first) {
                row = Json{{"name", latin1ToUtf8(change.variable)}, {"label", itemLabel(session, change.variable)}};
            }
            row[first ? "before" : "after"] = value ? Json(valueAsShown(session, change.variable, *value)) : Json();
            // A code: that it changed, and nothing of either value.
            if (facts::isSecret(change.variable)) row["secret"] = true;
        }
    };
    shown(before, true);
    shown(after, false);
    std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
        return foldCase(a["label"].get<std::string>()) < foldCase(b["label"].get<std::string>());
    });
    return Json(std::move(rows));
}

bool methodReachesDevice(Session& session, const CDDDefinition& method) {
    const std::string name = nameOf(method);
    if (methodActs(name) || methodWrites(name)) return true;
    const auto filled = quietFill(session, method);
    const auto* m = dynamic_cast<const CDDMethod*>(filled.get());
    return m && m->getAccess() && *m->getAccess() == kOnlineAccess;
}

bool editReachesDevice(Session& session, const CDDVariable& variable, Side edits) {
    const std::string name = variable.getcDefinition()->name().str();
    if (edits == Side::Device && session.host().commandFor(name, true)) return true;
    const CDDDefinitionList* actions = variable.getPostEditActions();
    if (!actions) return false;
    return std::any_of(actions->items().begin(), actions->items().end(), [&](const CDDDefinition& method) {
        const CDDDefinition* registeredMethod = registered(session, nameOf(method));
        return registeredMethod && methodReachesDevice(session, *registeredMethod);
    });
}

namespace {

const char* sideName(bool device) { return device ? "device" : "dataSet"; }

}  // namespace

Json pageJson(Session& session, const CDDDefinition& menu, Side edits) {
    const Language language = session.language();
    const auto filled = quietFill(session, menu);
    const auto* m = dynamic_cast<const CDDMenu*>(filled.get());
    if (!m) throw Refusal(Refusal::Kind::BadValue, quotedText(latin1ToUtf8(nameOf(menu))) + " is no menu");
    const std::string raw = rawLabel(*m);
    const MenuLabel label = menuLabel(raw.empty() ? latin1ToUtf8(nameOf(menu)) : textIn(CStrPP(raw), language));
    Json head{{"name", latin1ToUtf8(nameOf(menu))}, {"label", label.text}, {"key", label.key}};
    if (m->help()) head["help"] = textIn(*m->help(), language);
    if (m->getAccess()) head["access"] = *m->getAccess() == kOnlineAccess ? "online" : "offline";

    // Where the page's actions go: to the device, to the data set, or both.
    struct Reach {
        bool device = false;
        bool dataSet = false;
        void note(bool toDevice) { (toDevice ? device : dataSet) = true; }
    } reach;
    Json entries = Json::array();
    if (const CDDMenuItemList* items = m->getMenuItems()) {
        for (const CDDMenuItem& entry : items->items()) {
            const CDDDefinition* item = registered(session, nameOf(entry.getDefinition()));
            if (!item) continue;
            const std::string name = nameOf(*item);
            if (!validNow(session, *item)) {
                entries.push_back(Json{{"name", latin1ToUtf8(name)}, {"valid", false}});
                continue;
            }
            const auto object = quietFill(session, *item);
            const auto* variable = dynamic_cast<const CDDVariable*>(object.get());
            std::optional<VariableState> state;
            if (variable) state = session.stateOf(*variable);
            Json e = itemJson(*object, language, state ? &*state : nullptr);
            e["valid"] = true;
            const std::string shown = entry.description() ? shownText(session, entry.description()->str())
                                                          : shownText(session, rawLabel(*object));
            e["shownLabel"] = shown.empty() ? latin1ToUtf8(name) : shown;
            const auto* texts = dynamic_cast<const CDDTexts*>(object.get());
            if (entry.help())
                e["shownHelp"] = textIn(*entry.help(), language);
            else if (texts && texts->help())
                e["shownHelp"] = textIn(*texts->help(), language);
            if (variable) {
                const bool readOnly = (entry.qualifications() & kReadOnlyEntry) != 0 ||
                                      (variable->handlingPut() && !variable->getHandling(DD_HANDLING_WRITE));
                e["readOnly"] = readOnly;
                e["secret"] = facts::isSecret(name);
                e["canRead"] = session.host().commandFor(name, false) != nullptr;
                if (!readOnly) {
                    const bool device = editReachesDevice(session, *variable, edits);
                    e["reaches"] = sideName(device);
                    reach.note(device);
                }
            } else if (item->getKind() == DD_OBJECT_METHOD) {
                const bool device = methodReachesDevice(session, *item);
                e["reaches"] = sideName(device);
                reach.note(device);
            }
            entries.push_back(std::move(e));
        }
    }
    Json errors = Json::array();
    for (const std::string& error : session.takeErrors()) errors.push_back(textIn(CStrPP(error), language));
    Json tag{{"label", itemLabel(session, facts::kTag)}, {"value", nullptr}};
    const CDDObject* tagVariable = session.find(facts::kTag);
    if (tagVariable && session.value(facts::kTag))
        tag["value"] = shownValue(session, *tagVariable->getcDefinition(), *session.value(facts::kTag));
    Json out{{"menu", std::move(head)},
             {"entries", std::move(entries)},
             {"errors", std::move(errors)},
             {"tag", std::move(tag)}};
    if (reach.device || reach.dataSet) out["reaches"] = reach.device && reach.dataSet ? "both" : sideName(reach.device);
    return out;
}

Json menuTreeJson(Session& session, const CDDDefinition& root) {
    std::set<std::string> onPath;
    return TreeBuilder(session).node(root, onPath);
}

MenuWalk walkMenus(Session& session, const std::vector<const CDDDefinition*>& roots) {
    MenuWalk walk;
    std::set<std::string> seen;
    std::vector<std::string> path;
    // Depth first, in the entries' order: the order a reader meets them.
    const auto visit = [&](const CDDDefinition& menu, const auto& self) -> void {
        const auto filled = quietFill(session, menu);
        const auto* m = dynamic_cast<const CDDMenu*>(filled.get());
        if (!m || !m->getMenuItems()) return;
        path.push_back(nameOf(menu));
        for (const CDDMenuItem& entry : m->getMenuItems()->items()) {
            const CDDDefinition* item = registered(session, nameOf(entry.getDefinition()));
            if (!item) continue;
            const bool first = seen.insert(nameOf(*item)).second;
            if (!validNow(session, *item)) continue;
            const auto object = quietFill(session, *item);
            MenuEntry e;
            e.path = path;
            e.item = item;
            e.itemLabel = rawLabel(*object);
            e.label = entry.description() ? entry.description()->str() : e.itemLabel;
            const auto* texts = dynamic_cast<const CDDTexts*>(object.get());
            if (entry.help())
                e.help = entry.help()->str();
            else if (texts && texts->help())
                e.help = texts->help()->str();
            if (!first) {
                walk.repeats.push_back(std::move(e));
                continue;
            }
            if (item->getKind() == DD_OBJECT_MENU) walk.menuLabels.emplace(nameOf(*item), rawLabel(*object));
            walk.entries.push_back(std::move(e));
            if (item->getKind() == DD_OBJECT_MENU) self(*item, self);
        }
        path.pop_back();
    };
    for (const CDDDefinition* root : roots) {
        if (!root || !seen.insert(nameOf(*root)).second || !validNow(session, *root)) continue;
        const auto object = quietFill(session, *root);
        walk.menuLabels.emplace(nameOf(*root), rawLabel(*object));
        MenuEntry e;
        e.item = root;
        e.label = e.itemLabel = rawLabel(*object);
        walk.entries.push_back(std::move(e));
        visit(*root, visit);
    }
    return walk;
}

Json pathLabels(const Session& session, const MenuWalk& walk, const MenuEntry& entry) {
    Json out = Json::array();
    for (const std::string& menu : entry.path) {
        const auto raw = walk.menuLabels.find(menu);
        const std::string shown = raw == walk.menuLabels.end() ? std::string() : shownText(session, raw->second);
        out.push_back(shown.empty() ? latin1ToUtf8(menu) : shown);
    }
    return out;
}

std::string walkLabel(Session& session, const MenuWalk& walk, const std::string& variable) {
    for (const MenuEntry& entry : walk.entries) {
        if (!isVariable(entry.item) || nameOf(*entry.item) != variable) continue;
        const std::string shown = shownText(session, entry.label);
        if (!shown.empty()) return shown;
        break;
    }
    return itemLabel(session, variable);
}

// A row for each variable of the walk but the codes, that `fill` takes:
// {"path" (labels), "name", "label"} and what `fill` puts beside them.
template <class Fill>
Json variableRows(Session& session, const MenuWalk& walk, Fill fill) {
    Json rows = Json::array();
    // The entries of one menu follow each other: their path's labels are made once.
    const std::vector<std::string>* path = nullptr;
    Json pathShown;
    for (const MenuEntry& entry : walk.entries) {
        const std::string name = nameOf(*entry.item);
        if (!isVariable(entry.item) || facts::isSecret(name)) continue;
        const std::string shown = shownText(session, entry.label);
        if (!path || *path != entry.path) {
            pathShown = pathLabels(session, walk, entry);
            path = &entry.path;
        }
        Json row = Json::object();
        reserveMembers(row, 8);  // room for what `fill` adds: its path is never copied
        appendMember(row, "path", pathShown);
        appendMember(row, "name", latin1ToUtf8(name));
        appendMember(row, "label", shown.empty() ? latin1ToUtf8(name) : shown);
        if (fill(name, *entry.item, row)) rows.push_back(std::move(row));
    }
    return rows;
}

Json exportRows(Session& session, const MenuWalk& walk, const DataSet& defaults) {
    return variableRows(session, walk, [&](const std::string& name, const CDDDefinition& variable, Json& row) {
        const std::optional<CDDCommonVariant> value = session.value(name);
        const CDDCommonVariant* fallback = defaults.find(name);
        // The variable filled once for its unit and both values (as shownValue shows them).
        const CDDVariable filled = session.variable(variable);
        const auto shown = [&](const CDDCommonVariant* v) {
            return v ? Json(shownText(filled, *v, session.language())) : Json();
        };
        const std::string unit = session.unitOf(filled).text;
        row["value"] = shown(value ? &*value : nullptr);
        row["unit"] = unit.empty() ? Json() : Json(unit);
        row["default"] = shown(fallback);
        row["changed"] = !sameHeld(value ? &*value : nullptr, fallback);
        return true;
    });
}

Json compareRows(Session& dataSet, Session& device, const MenuWalk& walk, const DataSet& deviceValues) {
    const refhost::ReferenceHost& host = dataSet.host();
    return variableRows(dataSet, walk, [&](const std::string& name, const CDDDefinition& variable, Json& row) {
        if (!host.commandFor(name, false) && !host.commandFor(name, true)) return false;
        // The access state and its backup are left out with the codes: each
        // side's follows the codes entered there, and neither is a parameter.
        if (facts::isAccessVariable(name)) return false;
        // Each parameter once: a copy by its variable. A one-shot act is no
        // value of either side's to compare: the data set never keeps one.
        const Role role = roleOf(dataSet, name);
        if (role == Role::Copy || role == Role::Act) return false;
        const std::optional<CDDCommonVariant> held = dataSet.value(name);
        const CDDCommonVariant* there = deviceValues.find(name);
        row["dataSet"] = optionalValue(dataSet, variable, held ? &*held : nullptr);
        row["device"] = optionalValue(device, variable, there);
        // A value goes with its unit: the same number in two units differs.
        row["differs"] = !sameHeld(held ? &*held : nullptr, there) ||
                         (held && there && !sameUnit(valueUnit(dataSet, variable), valueUnit(device, variable)));
        // What the device keeps, and a one-shot act, are never taken either way.
        row["parameter"] = role == Role::Parameter;
        return true;
    });
}

}  // namespace ddm::host
