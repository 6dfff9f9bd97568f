// The panel's read-only routes (GET info, catalogue, values, device,
// dataset, changes; POST describe, validity, page, search, export,
// compare), the menus they walk and the header's sides (tools/serve/panel.h
// lists them).
#include "tools/serve/panel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "host/device_facts.h"
#include "host/language.h"
#include "host/session/answers.h"
#include "host/session/find.h"
#include "host/session/labels.h"
#include "host/session/menu_tree.h"
#include "host/session/run_json.h"
#include "host/session/table.h"
#include "host/text.h"
#include "host/words.h"
#include "tools/serve/panel_request.h"

namespace ddhost {
namespace {

// The variable whose value a report names the device by.
constexpr char kTagVariable[] = "phys_tag_desc";
// The results a search answers at most.
constexpr std::size_t kSearchResults = 50;

}  // namespace

// Sorts the module's root menus into the two modes: a root counts as online only when its filled
// definition is a menu whose access value is present and 0; anything else falls to Offline. The
// filled object lives for one pass of the loop, so what is kept is the pointer to the definition,
// which callers also use with the other mode's session.
std::vector<Panel::Root> Panel::roots(Session& session) {
    std::vector<Root> out;
    for (const ddm::host::Root& root : ddm::host::rootMenus(session)) {
        const CDDDefinition& definition = *session.host().item(root.menu)->getcDefinition();
        const auto filled = ddm::host::quietFill(session, definition);
        const auto* menu = dynamic_cast<const CDDMenu*>(filled.get());
        const bool online = menu && menu->getAccess() && *menu->getAccess() == 0;
        out.push_back(Root{root.role, &definition, online ? Mode::Online : Mode::Offline});
    }
    return out;
}

// Takes the list of roots from the data set's session but judges and draws each root in the
// session of its own mode, so an online menu's validity follows the device's values. The two
// references may be held together because sessionForReads keeps a separate session for each mode,
// in a run and outside one.
Json Panel::menuTree(Language language) {
    Session& dataSet = sessionForReads(Mode::Offline, language);
    Session& online = sessionForReads(Mode::Online, language);
    Json out = Json::array();
    for (const Root& root : roots(dataSet)) {
        Session& session = root.mode == Mode::Online ? online : dataSet;
        // A root that is not valid now is left out whole, so the tree, and with it the version
        // that page() makes of it, can change when values change.
        if (!session.validity(*root.menu).valid) continue;
        Json node = ddm::host::menuTreeJson(session, *root.menu);
        node["role"] = root.role;
        node["mode"] = modeName(root.mode);
        out.push_back(std::move(node));
    }
    return out;
}

// Which menus belong to the mode is decided on the data set even for an online walk; only the walk
// itself uses the mode's own session. Both calls go through sessionForReads, which drops the
// reports a session has gathered and, while a run is busy, loads its view again, so a caller that
// needs those reports must take them before calling this.
ddm::host::MenuWalk Panel::menuWalk(Mode mode, Language language) {
    std::vector<const CDDDefinition*> menus;
    for (const Root& root : roots(sessionForReads(Mode::Offline, language))) {
        if (root.mode == mode) menus.push_back(root.menu);
    }
    return ddm::host::walkMenus(sessionForReads(mode, language), menus);
}

Json Panel::info(Request& request) {
    Session& session = sessionForReads(Mode::Offline, request.language);
    Json out = ddm::host::informationJson(module_, session.language());
    Json list = Json::array();
    // The menu names are Latin-1 in the module and JSON text is UTF-8, hence the conversion.
    for (const ddm::host::Root& root : ddm::host::rootMenus(session))
        list.push_back(Json{{"role", root.role}, {"menu", latin1ToUtf8(root.menu)}});
    out["roots"] = std::move(list);
    return out;
}

Json Panel::catalogue(Request& request) {
    ddm::host::CatalogueOptions options;
    options.relations = true;
    return ddm::host::catalogueJson(sessionForReads(Mode::Offline, request.language), options);
}

Json Panel::describe(Request& request) {
    Session& session = sessionForReads(modeOf(request.json), request.language);
    return ddm::host::describeJson(session, itemNames(request.json, session, "describe"));
}

Json Panel::validity(Request& request) {
    // The member is optional: empty text leaves viaSwitch unset, and an unknown name ends in a 400
    // that lists the names allowed, before any session is touched.
    const std::string kind = textMember(request.json, "switch");
    const std::vector<std::string>& kinds = ddm::host::switchKindNames();
    if (!kind.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        throw ApiError(400, "\"switch\" is " + ddm::host::orList(kinds));
    std::optional<enumDDObjectKind> viaSwitch;
    if (!kind.empty()) viaSwitch = ddm::host::kindNamed(kind);
    Session& session = sessionForReads(modeOf(request.json), request.language);
    return ddm::host::validityJson(session, itemNames(request.json, session, "validity"), viaSwitch);
}

Json Panel::values(Request& request) {
    return Json{{"values", ddm::host::valuesJson(sessionForReads(Mode::Offline, request.language).values())}};
}

// Gives one variable's value as the given side holds it, or nothing when that side has none. For
// Online it reads the device's own values, not the online session, which also mixes in values that
// no command carries.
std::optional<CDDCommonVariant> Panel::valueNow(Mode mode, const std::string& variable) {
    // Returns a copy, so the result stays good after the lock below is released and the published
    // values are replaced.
    const auto held = [&](const DataSet::Values& values) {
        const auto at = values.find(variable);
        return at == values.end() ? std::nullopt : std::optional<CDDCommonVariant>(at->second);
    };
    if (mode == Mode::Offline) return held(sessionForReads(Mode::Offline).values());
    // Outside a run the device can be read directly; during one its values may be changing, so the
    // set last published is read under the lock.
    if (!run_.busy()) return held(device_->values());
    const std::lock_guard<std::mutex> lock(publishedMutex_);
    return held(published_.device->values());
}

Json Panel::deviceValues(Request&) { return Json{{"values", ddm::host::valuesJson(deviceValuesNow().values())}}; }

Json Panel::page(Request& request) {
    const Mode mode = modeOf(request.json);
    // Read before any value. If a run publishes in between, say from 7 to 8, the page carries
    // newer values under 7, and comparing with the later count of 8 still shows a change. Read
    // last, it could put 8 on values of 7 and hide the change.
    const std::uint64_t at = changeCount();
    const std::string menu = textMember(request.json, "menu");
    Json out = Json::object();
    // Without a menu the answer has no page content but still carries the mode, the tree, the
    // count and the sides.
    if (!menu.empty()) {
        Session& session = sessionForReads(mode, request.language);
        const CDDDefinition& definition = *session.item(menu).getcDefinition();
        if (definition.getKind() != DD_OBJECT_MENU) throw ApiError(400, "\"" + menu + "\" is no menu");
        out = ddm::host::pageJson(session, definition,
                                  mode == Mode::Online ? ddm::host::Side::Device : ddm::host::Side::DataSet);
    }
    out["mode"] = modeName(mode);
    const auto wantsTree = request.json.find("tree");
    // The tree is worked out unless "tree" is exactly false; a missing member or another value
    // asks for it.
    if (wantsTree == request.json.end() || *wantsTree != false) {
        // Named by its text alone: the same tree has the same version, in
        // whatever order trees were given, and nothing is kept for it.
        Json tree = menuTree(request.language);
        // Sixteen hex digits and the closing zero: a hash of 0x2a becomes "000000000000002a".
        // std::hash promises equal results only within one run of the program, so a version kept
        // from an earlier run may simply not match, and the tree is sent again.
        char version[17];
        std::snprintf(version, sizeof version, "%016zx", std::hash<std::string>{}(jsonText(tree)));
        const auto known = request.json.find("treeVersion");
        // The tree is left out only when the caller names this very version; the version itself
        // goes out either way, so the caller can name it next time.
        if (known == request.json.end() || *known != version) out["tree"] = std::move(tree);
        out["treeVersion"] = version;
    }
    out["changes"] = at;
    out["sides"] = sidesJson(request.language);
    // A page names the device by the device's own tag, a data-set page too
    // (a question before a write that makes the device act names it).
    if (out.contains("tag")) out["tag"] = out["sides"]["device"]["tag"];
    return out;
}

// Builds the same three entries for each mode from that mode's session, so the header can show
// data set and device next to each other. page() relies on the "device" side and its "tag" being
// present.
Json Panel::sidesJson(Language language) {
    namespace facts = ddm::host::facts;
    Json out = Json::object();
    for (const Mode mode : {Mode::Offline, Mode::Online}) {
        Session& session = sessionForReads(mode, language);
        // A variable's value as the person reads it, with its label; null: none.
        const auto shown = [&session](const char* name) {
            const CDDObject* item = session.find(name);
            const auto value = session.value(name);
            // The label is given even when there is no item or value, and the value then stays
            // null, so the entry has the same shape in both cases.
            Json entry{{"label", ddm::host::itemLabel(session, name)}, {"value", nullptr}};
            if (item && value) entry["value"] = ddm::host::shownValue(session, *item->getcDefinition(), *value);
            return entry;
        };
        Json side{{"tag", shown(kTagVariable)},
                  {"access", shown(facts::kAccessState)},
                  {"writeLocking", shown(facts::kWriteLocking)}};
        const auto state = session.value(facts::kAccessState);
        // No value counts as locked, and so does a value that is neither the service nor the
        // customer one: higher access is shown only when it is positively known.
        const double access = state ? state->toDouble() : facts::kLocked;
        side["access"]["state"] = access == facts::kServiceAccess    ? "service"
                                  : access == facts::kCustomerAccess ? "customer"
                                                                     : "locked";
        const auto locking = session.value(facts::kWriteLocking);
        // Any value but kWritingAllowed counts as on; with no value at all "on" is false.
        side["writeLocking"]["on"] = locking && locking->toDouble() != facts::kWritingAllowed;
        out[mode == Mode::Online ? "device" : "dataSet"] = std::move(side);
    }
    out["dataSet"]["unsaved"] = unsaved();
    return out;
}

// Searches each side in its own walk and session, then merges the rows by rank. The limit is
// passed for each side and applied again to the merged list, while "total" adds up both sides'
// hits: 40 from the data set and 30 from the device give 50 results and a total of 70.
Json Panel::search(Request& request) {
    const std::string text = textMember(request.json, "text");
    const ddm::host::MenuWalk offline = menuWalk(Mode::Offline, request.language);
    const ddm::host::MenuWalk online = menuWalk(Mode::Online, request.language);
    // Both sides' places, best first: each rank the data set's, then the device's.
    std::vector<Json> found;
    std::size_t total = 0;
    for (const Mode mode : {Mode::Offline, Mode::Online}) {
        ddm::host::SearchHits hits = ddm::host::searchHits(
            sessionForReads(mode, request.language), mode == Mode::Online ? online : offline, text, kSearchResults);
        total += hits.total;
        for (Json& row : hits.rows) {
            row["mode"] = modeName(mode);
            found.push_back(std::move(row));
        }
    }
    // The sort must be stable: the data set's rows were added first, so equal ranks keep them
    // ahead. Data set ranks 0 and 2 with device ranks 0 and 1 come out as data set 0, device 0,
    // device 1, data set 2.
    std::stable_sort(found.begin(), found.end(),
                     [](const Json& a, const Json& b) { return a["rank"].get<int>() < b["rank"].get<int>(); });
    Json results = Json::array();
    for (Json& row : found) {
        if (results.size() >= kSearchResults) break;
        // The rank serves the ordering alone and is not part of the answer.
        row.erase("rank");
        results.push_back(std::move(row));
    }
    return Json{{"results", std::move(results)}, {"total", total}};
}

// During a run keptDataSet gives the data set as it stood before the run, so the file holds
// nothing of a run half done. No language is passed, which leaves the session in the one set last;
// dataSetRoute sets it that way just before.
Json Panel::dataSetFile() {
    Session& session = keptDataSet();
    return ddm::host::dataSetFile(session.dataSet(), session);
}

Json Panel::dataSetRoute(Request& request) {
    keptDataSet(request.language);  // what it leaves out, said in the request's language
    return dataSetFile();
}

ApiReply Panel::exportDataSet(Request& request) {
    const std::string format = textMember(request.json, "format");
    if (!format.empty() && format != "json" && format != "csv") throw ApiError(400, "\"format\" is json or csv");
    Session& session = sessionForReads(Mode::Offline, request.language);
    // The unique_ptr takes over the object getInformation hands out; when there is none, the
    // header's two texts are empty.
    const std::unique_ptr<ModuleInformationInterface> information(module_.getInformation());
    Json header{{"deviceName", information ? latin1ToUtf8(information->getDeviceName().str()) : ""},
                {"fileVersion", information ? latin1ToUtf8(information->getFileVersion().str()) : ""},
                {"tagLabel", ddm::host::itemLabel(session, kTagVariable)},
                {"tag", nullptr}};
    const CDDObject* tag = session.find(kTagVariable);
    if (tag && session.value(kTagVariable))
        header["tag"] = ddm::host::shownValue(session, *tag->getcDefinition(), *session.value(kTagVariable));
    Json rows = ddm::host::exportRows(session, menuWalk(Mode::Offline, request.language), *defaults_);
    // An empty format means json. The header goes with this answer only; the CSV below is made
    // from the rows alone.
    if (format != "csv") return ApiReply{200, Json{{"header", std::move(header)}, {"rows", std::move(rows)}}};
    for (Json& row : rows) {
        std::string path;
        // A table cell holds one text, so the list of menus is joined: "Setup" and "Units" become
        // "Setup › Units".
        for (const Json& menu : row["path"]) path += (path.empty() ? "" : " › ") + menu.get<std::string>();
        row["path"] = path;
    }
    ApiReply reply;
    // With a file set, PanelServer sends these bytes under fileType instead of writing body() as
    // JSON.
    reply.file = ddm::host::tableText(rows, {"path", "label", "name", "value", "unit", "default", "changed"},
                                      ddm::host::TableFormat::Csv, session.language());
    reply.fileType = "text/csv; charset=utf-8";
    return reply;
}

// Walks the data set's menus only, and looks at both sides along them. The device's plain values
// are passed besides its session, because that session also holds values taken from elsewhere than
// the device.
Json Panel::compare(Request& request) {
    Session& dataSet = sessionForReads(Mode::Offline, request.language);
    Session& device = sessionForReads(Mode::Online, request.language);
    return Json{{"rows", ddm::host::compareRows(dataSet, device, menuWalk(Mode::Offline, request.language),
                                                deviceValuesNow())}};
}

// changeCount loads no session, so asking for it disturbs neither the views nor their reports;
// during a run it gives the count last published.
Json Panel::changes(Request&) { return Json{{"changes", changeCount()}, {"run", run_.summary()}}; }

}  // namespace ddhost
