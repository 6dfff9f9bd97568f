/*
 * Compares two sessions and reports the differences as JSON. For an item both have, each session
 * gives a snapshot, which is flattened into dotted attribute paths and compared path by path;
 * relations are grouped by their key and compared as lists. Asking a session about an item can
 * leave calls and error reports in it, so diffJson clears both sessions when it is done.
 * secondSession prepares the other side beforehand, and differs reads the finished result.
 */
#include "host/session/diff.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "host/device_facts.h"
#include "host/json/json.h"
#include "host/session/answers.h"
#include "host/text.h"

namespace ddm::host {
namespace {

using Attributes = std::vector<std::pair<std::string, Json>>;  // in the order describe puts them

// A tagged value ({"int": 5}) is one attribute, not a member of one.
bool isTagged(const Json& j) {
    static const char* const kTags[] = {"bool", "int", "long", "unsigned", "float", "double", "text", "ids"};
    // The size test keeps an ordinary object that merely has a "text" or "int" member among others
    // from being taken for a value.
    return j.is_object() && j.size() == 1 &&
           std::find(std::begin(kTags), std::end(kTags), j.begin().key()) != std::end(kTags);
}

void flatten(const Json& j, const std::string& prefix, Attributes& out) {
    for (const auto& [key, value] : j.items()) {
        const std::string path = prefix.empty() ? key : prefix + "." + key;
        // An empty object stays a leaf; descending into it would add nothing and the attribute
        // would vanish from the comparison. Keeping tagged values whole makes a default that goes
        // from {"int": 5} to {"float": 5.0} one change at "type.default", not one attribute lost
        // and another gained.
        if (value.is_object() && !value.empty() && !isTagged(value))
            flatten(value, path, out);
        else
            out.emplace_back(path, value);
    }
}

// The item as the session shows it now: describe's attributes, the
// validity, and the error reports its validity made.
Json snapshot(Session& session, const CDDDefinition& item, const DiffOptions& options) {
    const Session::Described described = session.describe(item);
    // The state is optional, and null tells itemJson that there is none.
    Json j = itemJson(*described.object, session.language(), described.state ? &*described.state : nullptr);
    if (options.reads) j["reads"] = namesJson(described.reads);
    session.takeErrors();  // a fill's reports belong to no answer of describe
    const Session::Validity validity = session.validity(item, options.viaSwitch);
    j["valid"] = validity.valid;
    if (options.reads) j["validityReads"] = namesJson(validity.reads);
    // The reports were emptied just before validity was asked, so those taken now are its own.
    // Another call on the session between the two would mix its reports in.
    j["validityErrors"] = namesJson(session.takeErrors());
    return j;
}

// Works in two passes. With x=1, y=2 before and x=1, z=3 after, the first pass gives y with only
// "before" and the second gives z with only "after".
Json changes(const Json& before, const Json& after) {
    Attributes a, b;
    flatten(before, "", a);
    flatten(after, "", b);
    Json out = Json::array();
    const auto find = [](const Attributes& in, const std::string& key) {
        return std::find_if(in.begin(), in.end(), [&](const auto& p) { return p.first == key; });
    };
    for (const auto& [key, value] : a) {
        const auto other = find(b, key);
        if (other != b.end() && other->second == value) continue;
        Json change{{"attribute", key}, {"before", value}};
        if (other != b.end()) change["after"] = other->second;
        out.push_back(std::move(change));
    }
    for (const auto& [key, value] : b) {
        // Only attributes missing from the first side are added; those with two different values
        // were reported by the first pass.
        if (find(a, key) == a.end()) out.push_back(Json{{"attribute", key}, {"after", value}});
    }
    return out;
}

Json head(const Json& item) {
    Json out = Json::object();
    for (const char* key : {"id", "name", "kind", "kindName", "label"}) {
        // A key the item lacks is left out, not written as null.
        if (item.contains(key)) out[key] = item[key];
    }
    return out;
}

// The names of the items compared (Latin-1), in the first session's order,
// then those only the second has.
std::vector<std::string> itemsCompared(const Session& before, const Session& after, const DiffOptions& options) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    const auto add = [&](const std::string& name) {
        // A name keeps the place where it was first added, and a repeat is dropped.
        if (seen.insert(name).second) out.push_back(name);
    };
    if (options.items.empty()) {
        for (const Session* session : {&before, &after}) {
            for (const auto& object : session->host().items()) add(object->getcDefinition()->name().str());
        }
        return out;
    }
    for (const std::string& given : options.items) {
        // Either session may know the item. The definition's name is what gets added, so an item
        // given once by name and once by id is compared once.
        const CDDObject* found = before.find(given);
        if (!found) found = after.find(given);
        // This call is made for its throw; the dereference below relies on it not returning.
        if (!found) before.item(given);  // throws: neither has it
        add(found->getcDefinition()->name().str());
    }
    return out;
}

Json valueChanges(const Session& before, const Session& after) {
    const auto shown = [](const std::string& name, const std::optional<CDDCommonVariant>& value) {
        if (!value) return Json();
        return shownJson(name, *value);
    };
    Json out = Json::array();
    // diff takes numbers by value, so an int 5 that became a float 5 gives no entry here.
    for (const Change& change : diff(before.dataSet(), after.dataSet())) {
        out.push_back(Json{{"variable", latin1ToUtf8(change.variable)},
                           {"before", shown(change.variable, change.before)},
                           {"after", shown(change.variable, change.after)}});
    }
    return out;
}

// Each relation's variables, by its command or variable, in order.
std::map<std::string, Json> relationsByItem(const std::vector<refhost::Relation>& relations) {
    std::map<std::string, Json> out;
    for (const refhost::Relation& r : relations) {
        auto& list = out[r.key.name().str()];
        // operator[] has just made a null entry for a new key; it becomes an array before the
        // first list is added. A command with relations over a, b and over c ends up as
        // [["a","b"],["c"]].
        if (list.is_null()) list = Json::array();
        list.push_back(namesJson(r.items));
    }
    return out;
}

void relationChanges(const char* kind, const std::vector<refhost::Relation>& before,
                     const std::vector<refhost::Relation>& after, Json& out) {
    const std::map<std::string, Json> a = relationsByItem(before), b = relationsByItem(after);
    std::vector<std::string> keys;
    for (const auto* side : {&a, &b}) {
        for (const auto& [key, lists] : *side) {
            // Keys of the first side come first, then those only the second has, each group in the
            // map's order.
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
    }
    for (const std::string& key : keys) {
        const auto x = a.find(key), y = b.find(key);
        // Stands for a side without the key, so a new relation shows "before" as []. The
        // references below may bind to it, so it must live as long as they do.
        const Json none = Json::array();
        const Json& was = x == a.end() ? none : x->second;
        const Json& is = y == b.end() ? none : y->second;
        // The lists compare in order: the same variables in another order count as a difference.
        if (was != is) {
            out.push_back(Json{{"relation", kind}, {"item", latin1ToUtf8(key)}, {"before", was}, {"after", is}});
        }
    }
}

}  // namespace

Json diffJson(Session& before, Session& after, const DiffOptions& options) {
    Json items = Json::array();
    for (const std::string& name : itemsCompared(before, after, options)) {
        const CDDObject* was = before.host().item(name);
        const CDDObject* is = after.host().item(name);
        if (!was || !is) {
            // The name came from an item of one of the two sessions, so when one pointer is null
            // the other is used.
            Json entry = head(definitionJson(*(was ? was : is)->getcDefinition()));
            entry["only"] = was ? "before" : "after";
            items.push_back(std::move(entry));
            continue;
        }
        const Json a = snapshot(before, *was->getcDefinition(), options);
        const Json b = snapshot(after, *is->getcDefinition(), options);
        Json found = changes(a, b);
        // Items without changes are left out, which lets differs judge by whether the array is
        // empty.
        if (found.empty()) continue;
        // Taken from the first snapshot, so the label shown is the first session's even when the
        // label itself changed.
        Json entry = head(a);
        entry["changes"] = std::move(found);
        items.push_back(std::move(entry));
    }
    Json relations = Json::array();
    // The three calls append to one array, told apart by their "relation" member.
    relationChanges("request", before.host().requestRelations(), after.host().requestRelations(), relations);
    relationChanges("reply", before.host().replyRelations(), after.host().replyRelations(), relations);
    relationChanges("variable", before.host().variableRelations(), after.host().variableRelations(), relations);
    // Must follow the snapshots, whose questions to the sessions are what may have left calls and
    // reports behind.
    for (Session* session : {&before, &after}) {
        session->host().clearCalls();
        session->takeErrors();
    }
    return Json{
        {"values", valueChanges(before, after)}, {"items", std::move(items)}, {"relations", std::move(relations)}};
}

// Differing values alone do not count: two sessions with other values but equal items and
// relations give false. at() throws if either member is missing, so pass a whole diffJson result.
bool differs(const Json& diff) { return !diff.at("items").empty() || !diff.at("relations").empty(); }

std::unique_ptr<Session> secondSession(Session& before, const refhost::LoadedModule* other,
                                       const std::function<void(Session&)>& change) {
    // Without another module the second session uses the first one's, and it takes over the
    // context and language, so neither shows up as a difference.
    auto after = std::make_unique<Session>(other ? *other : before.module(),
                                           Session::Options{before.context(), before.language()});
    after->load(before.dataSet());
    // Runs after the load, so it alters the copied values and is not overwritten by them. An empty
    // function is skipped, since calling one would throw. If change throws, the unique_ptr frees
    // the new session.
    if (change) change(*after);
    // Clearing comes last because both the load and the change can leave calls and reports.
    after->host().clearCalls();
    after->takeErrors();
    return after;
}

}  // namespace ddm::host
