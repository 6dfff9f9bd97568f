#include "tools/serve/panel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>

#include "host/device_facts.h"
#include "host/json/json_parse.h"
#include "host/language.h"
#include "host/session/answers.h"
#include "host/session/find.h"
#include "host/session/menu_tree.h"
#include "host/session/refusal_faces.h"
#include "host/session/run_json.h"
#include "host/session/table.h"
#include "host/text.h"
#include "host/words.h"
#include "tools/serve/panel_request.h"

namespace ddhost {
namespace {

using ddm::host::DataSet;
using ddm::host::Given;
using ddm::host::Language;
using ddm::host::latin1ToUtf8;
using ddm::host::Refusal;
using ddm::host::Session;
using Mode = Panel::Mode;

// The variable whose value a report names the device by.
constexpr char kTagVariable[] = "phys_tag_desc";
// The results a search answers at most.
constexpr std::size_t kSearchResults = 50;

// The data set's values overlaid with the device's: the values a host reads
// while it is online.
DataSet overlaid(DataSet values, const DataSet& device) {
    for (const auto& [name, value] : device.values()) values.set(name, value);
    return values;
}

bool carried(const Session& session, const std::string& variable) {
    return session.host().commandFor(variable, false) || session.host().commandFor(variable, true);
}

}  // namespace

std::string jsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

const Json& ApiReply::body() const {
    static const Json none;
    return body_ ? *body_ : none;
}

const std::string& ApiReply::text() const {
    if (!text_) text_ = std::make_shared<const std::string>(jsonText(body()));
    return *text_;
}

ApiError runGoesOn() {
    return ApiError(ddm::host::kBusy.httpStatus, "a method is running: answer it or abort it first",
                    Json{{"code", ddm::host::kBusy.code}});
}

// A page is not kept: its tree's version moves with the trees given, in
// whatever language, not with the values alone.
// clang-format off
const Panel::Route Panel::kRoutes[] = {
    {"GET",  "info",         &Panel::info,          Access::Read},
    {"GET",  "catalogue",    &Panel::catalogue,     Access::Read},
    {"POST", "describe",     &Panel::describe,      Access::Read},
    {"POST", "validity",     &Panel::validity,      Access::Read},
    {"GET",  "values",       &Panel::values,        Access::Read, nullptr, true},
    {"GET",  "device",       &Panel::deviceValues,  Access::Read, nullptr, true},
    {"POST", "page",         &Panel::page,          Access::Read},
    {"POST", "search",       &Panel::search,        Access::Read, nullptr, true},
    {"GET",  "dataset",      nullptr,               Access::Read, &Panel::dataSetFile, true},
    {"POST", "export",       nullptr,               Access::Read, &Panel::exportDataSet, true},
    {"POST", "compare",      &Panel::compare,       Access::Read, nullptr, true},
    {"GET",  "changes",      &Panel::changes,       Access::Run},
    {"POST", "values",       &Panel::setValue,      Access::Change},
    {"POST", "reset",        &Panel::reset,         Access::Change},
    {"POST", "dataset",      &Panel::loadDataSet,   Access::Change},
    {"POST", "dataset/saved", &Panel::savedDataSet, Access::Read},
    {"POST", "compare/take", &Panel::take,          Access::Change},
    {"POST", "run",          &Panel::runMethod,     Access::Change},
    {"POST", "read",         &Panel::readValue,     Access::Change},
    {"POST", "transfer",     &Panel::runTransfer,   Access::Change},
    {"GET",  "run",          nullptr,               Access::Run, &Panel::runState},
    {"POST", "run/answer",   &Panel::answerRun,     Access::Run},
    {"POST", "run/abort",    &Panel::abortRun,      Access::Run},
};
// clang-format on

Panel::Panel(const refhost::LoadedModule& module, std::chrono::milliseconds answerTimeout, RunClock clock)
    : module_(module),
      offline_(module),
      online_(module),
      viewOffline_(module),
      viewOnline_(module),
      run_(answerTimeout, std::move(clock)) {
    defaults_ = std::make_shared<const DataSet>(offline_.defaults());
    offline_.load(*defaults_);
    defaultsFile_ = std::make_shared<const Json>(ddm::host::dataSetFile(*defaults_, offline_));
    savedFile_ = defaultsFile_;
    file_ = FileCache{changes_, defaultsFile_};
    owners_ = ddm::host::actionOwners(offline_);
    deviceStart_ = ddm::host::carriedValues(offline_);
    device_ = std::make_unique<ddm::host::Device>(module_, offline_.context(), deviceStart_);
}

Panel::~Panel() = default;

std::map<std::string, std::size_t> Panel::footprint() const {
    std::map<std::string, std::size_t> out;
    const std::pair<const char*, const Session*> sessions[] = {
        {"offline", &offline_}, {"online", &online_}, {"viewOffline", &viewOffline_}, {"viewOnline", &viewOnline_}};
    for (const auto& [name, session] : sessions) {
        const refhost::ReferenceHost& host = session->host();
        const std::string prefix = std::string(name) + ".";
        out[prefix + "values"] = host.values().size();
        out[prefix + "calls"] = host.calls().size();
        out[prefix + "builtinCalls"] = host.builtinCalls().size();
        out[prefix + "sentCommands"] = host.sentCommands().size();
        out[prefix + "errors"] = host.errors().size();
        out[prefix + "items"] = host.items().size();
    }
    out["device.values"] = device_->values().size();
    out["tree"] = menuTree_.json ? menuTree_.json->size() : 0;
    out["answers"] = memo_.size();
    out["walks"] = walks_.size();
    for (const auto& [mode, cached] : walks_) out["walks." + std::string(modeName(mode))] = cached.walk.entries.size();
    return out;
}

ApiReply Panel::answer(const std::string& method, const std::string& path, const std::string& body) {
    try {
        const Route* route = nullptr;
        bool pathKnown = false;
        for (const Route& r : kRoutes) {
            if (path != r.path) continue;
            pathKnown = true;
            if (method == r.method) route = &r;
        }
        if (!pathKnown) throw ApiError(404, "the API has no \"" + latin1ToUtf8(path.substr(0, 60)) + "\"");
        if (!route) {
            throw ApiError(ddm::host::kNotAllowed.httpStatus, "\"" + path + "\" does not take " + method,
                           Json{{"code", ddm::host::kNotAllowed.code}});
        }
        // The module is the run's until it ends: changes wait.
        if (route->access == Access::Change && run_.busy()) throw runGoesOn();
        Json request = Json::object();
        if (!body.empty()) {
            // Read in linear time: a data set's thousands of names are no list walked per name.
            std::string why;
            std::optional<Json> parsed = ddm::host::parseJson(body, &why);
            if (!parsed) throw ApiError(400, "the request body is no JSON: it holds " + why);
            if (!parsed->is_object()) throw ApiError(400, "the request body is not a JSON object");
            request = std::move(*parsed);
        }
        language_ = languageOf(request);
        const auto handled = [&] {
            return route->reply ? (this->*route->reply)(request) : ApiReply{200, (this->*route->handle)(request)};
        };
        if (route->access == Access::Change) {
            try {
                return handled();
            } catch (...) {
                countChange();  // refused part way, it may have changed something all the same
                throw;
            }
        }
        if (!route->memoized) return handled();
        // The one memo of answers: kept with what decides them (the route,
        // the body, the language) at the stamp they were made at, and given
        // again while nothing changed since.
        const std::uint64_t at = changeCountOfReads();
        if (at == memoAt_) {
            for (const MemoEntry& entry : memo_) {
                if (entry.route == route && entry.language == language_ && entry.body == body) return entry.reply;
            }
        } else {
            memo_.clear();
            memoAt_ = at;
        }
        ApiReply reply = handled();
        if (!reply.file) reply.text();  // written out once, however often it is given
        if (memo_.size() == kMemoEntries) memo_.erase(memo_.begin());
        memo_.push_back(MemoEntry{route, body, language_, reply});
        return reply;
    } catch (const ApiError& e) {
        Json out{{"error", e.what()}, {"code", codeOf(e.status)}};
        out.update(e.more);
        return ApiReply{e.status, std::move(out)};
    } catch (const Refusal& e) {
        const ddm::host::RefusalFace& face = ddm::host::refusalFace(e.kind());
        return ApiReply{face.httpStatus, Json{{"error", e.what()}, {"code", face.code}}};
    } catch (const std::exception& e) {
        return ApiReply{500, Json{{"error", std::string("the host failed: ") + e.what()}}};
    }
}

// --- the sessions

Session& Panel::sessionForReads(Mode mode) {
    Session* session = nullptr;
    if (!run_.busy()) {
        session = &liveSession(mode);
    } else {
        Session& view = mode == Mode::Online ? viewOnline_ : viewOffline_;
        std::uint64_t& at = mode == Mode::Online ? viewOnlineAt_ : viewOfflineAt_;
        const std::lock_guard<std::mutex> lock(publishedMutex_);
        if (at != published_.at) {
            view.load(mode == Mode::Online ? published_.onlineNow() : *published_.offline);
            at = published_.at;
        }
        session = &view;
    }
    session->setLanguage(language_);
    session->takeErrors();  // each answer carries only its own reports
    return *session;
}

Session& Panel::liveSession(Mode mode) {
    Session& session = mode == Mode::Online ? online_ : offline_;
    if (mode == Mode::Online && onlineAt_ != changes_) {
        online_.load(overlaid(offline_.dataSet(), device_->dataSet()));
        onlineAt_ = changes_;
    }
    session.setLanguage(language_);
    session.takeErrors();
    return session;
}

std::uint64_t Panel::changeCountOfReads() {
    if (!run_.busy()) return changes_;
    const std::lock_guard<std::mutex> lock(publishedMutex_);
    return published_.at;
}

DataSet Panel::deviceValuesNow() {
    if (!run_.busy()) return device_->dataSet();
    const std::lock_guard<std::mutex> lock(publishedMutex_);
    return *published_.device;
}

const DataSet& Panel::Values::onlineNow() {
    if (!online) online = std::make_shared<const DataSet>(overlaid(*offline, *device));
    return *online;
}

Panel::Values Panel::publish(bool onlineRun) {
    Published had;
    {
        const std::lock_guard<std::mutex> lock(publishedMutex_);
        had = published_;
    }
    // A side whose values are those published already keeps their copy.
    const auto share = [](const std::shared_ptr<const DataSet>& published, const DataSet::Values& now) {
        return published && ddm::host::identical(published->values(), now) ? published
                                                                           : std::make_shared<const DataSet>(now);
    };
    Published next;
    next.offline = share(had.offline, offline_.values());
    next.device = share(had.device, device_->values());
    if (onlineRun) {
        next.online = share(had.online, online_.values());
    } else {
        // The overlay of the same two sides is the same: else it is made when first read.
        next.overlay = true;
        if (had.overlay && next.offline == had.offline && next.device == had.device) next.online = had.online;
    }
    const auto same = [](const std::shared_ptr<const DataSet>& a, const std::shared_ptr<const DataSet>& b) {
        return a == b || ddm::host::noDifference(*a, *b);
    };
    const std::lock_guard<std::mutex> lock(publishedMutex_);
    if (published_.at != 0) {
        const bool sidesSame = same(next.offline, published_.offline) && same(next.device, published_.device);
        const bool onlineSame = next.overlay && published_.overlay
                                    ? sidesSame
                                    : sidesSame && ddm::host::noDifference(next.onlineNow(), published_.onlineNow());
        if (onlineSame) {
            // The counter may have moved since (a change between runs): what is
            // published stands at it, so that the counter never goes back.
            published_.at = changes_;
            return std::move(next);
        }
    }
    next.at = ++changes_;
    published_ = next;
    return std::move(next);
}

// --- menus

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

const Panel::MenuTree& Panel::menuTreeNow() {
    Session& dataSet = sessionForReads(Mode::Offline);
    Session& online = sessionForReads(Mode::Online);
    Json out = Json::array();
    for (const Root& root : roots(dataSet)) {
        Session& session = root.mode == Mode::Online ? online : dataSet;
        if (!session.validity(*root.menu).valid) continue;
        Json node = ddm::host::menuTreeJson(session, *root.menu);
        node["role"] = root.role;
        node["mode"] = modeName(root.mode);
        out.push_back(std::move(node));
    }
    // Counted from 1, the first tree given.
    if (!menuTree_.json || *menuTree_.json != out) {
        menuTree_.json = std::make_shared<const Json>(std::move(out));
        ++menuTree_.version;
    }
    return menuTree_;
}

const ddm::host::MenuWalk& Panel::menuWalk(Mode mode) {
    const std::uint64_t at = changeCountOfReads();
    WalkCache& made = walks_[mode];
    if (made.at == at) return made.walk;
    Session& dataSet = sessionForReads(Mode::Offline);
    std::vector<const CDDDefinition*> menus;
    for (const Root& root : roots(dataSet)) {
        if (root.mode == mode) menus.push_back(root.menu);
    }
    made = WalkCache{at, ddm::host::walkMenus(sessionForReads(mode), menus)};
    return made.walk;
}

// --- read-only routes

Json Panel::info(const Json&) {
    Session& session = sessionForReads(Mode::Offline);
    Json out = ddm::host::informationJson(module_, session.language());
    Json list = Json::array();
    for (const ddm::host::Root& root : ddm::host::rootMenus(session))
        list.push_back(Json{{"role", root.role}, {"menu", latin1ToUtf8(root.menu)}});
    out["roots"] = std::move(list);
    return out;
}

Json Panel::catalogue(const Json&) {
    ddm::host::CatalogueOptions options;
    options.relations = true;
    return ddm::host::catalogueJson(sessionForReads(Mode::Offline), options);
}

Json Panel::describe(const Json& request) {
    Session& session = sessionForReads(modeOf(request));
    return ddm::host::describeJson(session, itemNames(request, session));
}

Json Panel::validity(const Json& request) {
    const std::string kind = textMember(request, "switch");
    const std::vector<std::string>& kinds = ddm::host::switchKindNames();
    if (!kind.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        throw ApiError(400, "\"switch\" is " + ddm::host::orList(kinds));
    std::optional<enumDDObjectKind> viaSwitch;
    if (!kind.empty()) viaSwitch = ddm::host::kindNamed(kind);
    Session& session = sessionForReads(modeOf(request));
    return ddm::host::validityJson(session, itemNames(request, session), viaSwitch);
}

Json Panel::values(const Json&) {
    return Json{{"values", ddm::host::valuesJson(sessionForReads(Mode::Offline).values())}};
}

Json Panel::valueShown(Mode mode, const std::string& variable) {
    const auto shown = [&](const DataSet::Values& values) {
        const auto at = values.find(variable);
        return at == values.end() ? Json() : ddm::host::shownJson(at->first, at->second);
    };
    if (mode == Mode::Offline) return shown(sessionForReads(Mode::Offline).values());
    if (!run_.busy()) return shown(device_->values());
    const std::lock_guard<std::mutex> lock(publishedMutex_);
    return shown(published_.device->values());
}

Json Panel::deviceValues(const Json&) { return Json{{"values", ddm::host::valuesJson(deviceValuesNow().values())}}; }

Json Panel::page(const Json& request) {
    const Mode mode = modeOf(request);
    const std::uint64_t at = changeCountOfReads();
    const std::string menu = textMember(request, "menu");
    Json out = Json::object();
    if (!menu.empty()) {
        Session& session = sessionForReads(mode);
        const CDDDefinition& definition = *session.item(menu).getcDefinition();
        if (definition.getKind() != DD_OBJECT_MENU) throw ApiError(400, "\"" + menu + "\" is no menu");
        out = ddm::host::pageJson(session, definition,
                                  mode == Mode::Online ? ddm::host::Side::Device : ddm::host::Side::DataSet);
    }
    out["mode"] = modeName(mode);
    const auto wantsTree = request.find("tree");
    if (wantsTree == request.end() || *wantsTree != false) {
        const MenuTree& now = menuTreeNow();
        const auto known = request.find("treeVersion");
        if (known == request.end() || *known != now.version) out["tree"] = *now.json;
        out["treeVersion"] = now.version;
    }
    out["changes"] = at;
    out["sides"] = sidesJson();
    return out;
}

Json Panel::sidesJson() {
    namespace facts = ddm::host::facts;
    Json out = Json::object();
    for (const Mode mode : {Mode::Offline, Mode::Online}) {
        Session& session = sessionForReads(mode);
        // A variable's value as the person reads it, with its label; null: none.
        const auto shown = [&session](const char* name) {
            const CDDObject* item = session.find(name);
            const auto value = session.value(name);
            Json entry{{"label", ddm::host::itemLabel(session, name)}, {"value", nullptr}};
            if (item && value) entry["value"] = ddm::host::shownValue(session, *item->getcDefinition(), *value);
            return entry;
        };
        Json side{{"tag", shown(kTagVariable)},
                  {"access", shown(facts::kAccessState)},
                  {"writeLocking", shown(facts::kWriteLocking)}};
        const auto state = session.value(facts::kAccessState);
        const double access = state ? state->toDouble() : facts::kLocked;
        side["access"]["state"] = access == facts::kServiceAccess    ? "service"
                                  : access == facts::kCustomerAccess ? "customer"
                                                                     : "locked";
        const auto locking = session.value(facts::kWriteLocking);
        side["writeLocking"]["on"] = locking && locking->toDouble() != facts::kWritingAllowed;
        out[mode == Mode::Online ? "device" : "dataSet"] = std::move(side);
    }
    out["dataSet"]["unsaved"] = unsaved();
    return out;
}

std::shared_ptr<const Json> Panel::dataSetFileNow() {
    const std::uint64_t at = changeCountOfReads();
    if (file_.at != at) {
        Session& session = sessionForReads(Mode::Offline);
        file_ = FileCache{at, std::make_shared<const Json>(ddm::host::dataSetFile(session.dataSet(), session))};
    }
    return file_.json;
}

bool Panel::unsaved() {
    const File now = dataSetFileNow();
    return now != savedFile_ && *now != *savedFile_;
}

Json Panel::search(const Json& request) {
    const std::string text = textMember(request, "text");
    const ddm::host::MenuWalk& offline = menuWalk(Mode::Offline);
    const ddm::host::MenuWalk& online = menuWalk(Mode::Online);
    // Both sides' places, best first: each rank the data set's, then the device's.
    std::vector<Json> found;
    std::size_t total = 0;
    for (const Mode mode : {Mode::Offline, Mode::Online}) {
        ddm::host::SearchHits hits =
            ddm::host::searchHits(sessionForReads(mode), mode == Mode::Online ? online : offline, text, kSearchResults);
        total += hits.total;
        for (Json& row : hits.rows) {
            row["mode"] = modeName(mode);
            found.push_back(std::move(row));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Json& a, const Json& b) { return a["rank"].get<int>() < b["rank"].get<int>(); });
    Json results = Json::array();
    for (Json& row : found) {
        if (results.size() >= kSearchResults) break;
        row.erase("rank");
        results.push_back(std::move(row));
    }
    return Json{{"results", std::move(results)}, {"total", total}};
}

ApiReply Panel::dataSetFile(const Json&) { return ApiReply{200, dataSetFileNow()}; }

Json Panel::savedDataSet(const Json& request) {
    const auto file = request.find("file");
    if (file == request.end() || !file->is_object()) throw ApiError(400, "the request holds no \"file\" (an object)");
    // The file the page saved, as GET dataset gave it: the data set holds no
    // changes not saved while it would give that file.
    savedFile_ = std::make_shared<const Json>(*file);
    countChange();
    return Json{{"unsaved", unsaved()}};
}

ApiReply Panel::exportDataSet(const Json& request) {
    const std::string format = textMember(request, "format");
    if (!format.empty() && format != "json" && format != "csv") throw ApiError(400, "\"format\" is json or csv");
    Session& session = sessionForReads(Mode::Offline);
    const std::unique_ptr<ModuleInformationInterface> information(module_.getInformation());
    Json header{{"deviceName", information ? latin1ToUtf8(information->getDeviceName().str()) : ""},
                {"fileVersion", information ? latin1ToUtf8(information->getFileVersion().str()) : ""},
                {"tagLabel", ddm::host::itemLabel(session, kTagVariable)},
                {"tag", nullptr}};
    const CDDObject* tag = session.find(kTagVariable);
    if (tag && session.value(kTagVariable))
        header["tag"] = ddm::host::shownValue(session, *tag->getcDefinition(), *session.value(kTagVariable));
    Json rows = ddm::host::exportRows(session, menuWalk(Mode::Offline), *defaults_);
    if (format != "csv") return ApiReply{200, Json{{"header", std::move(header)}, {"rows", std::move(rows)}}};
    for (Json& row : rows) {
        std::string path;
        for (const Json& menu : row["path"]) path += (path.empty() ? "" : " › ") + menu.get<std::string>();
        row["path"] = path;
    }
    ApiReply reply;
    reply.file = ddm::host::tableText(rows, {"path", "label", "name", "value", "unit", "default", "changed"},
                                      ddm::host::TableFormat::Csv, session.language());
    reply.fileType = "text/csv; charset=utf-8";
    return reply;
}

Json Panel::compare(const Json&) {
    Session& dataSet = sessionForReads(Mode::Offline);
    Session& device = sessionForReads(Mode::Online);
    return Json{{"rows", ddm::host::compareRows(dataSet, device, menuWalk(Mode::Offline), deviceValuesNow())}};
}

Json Panel::changes(const Json&) { return Json{{"changes", changeCountOfReads()}, {"run", run_.summary()}}; }

// --- changes

std::optional<Panel::CodeEntry> Panel::codeEntry(const std::string& method, const std::string& path,
                                                 const std::string& body) {
    if (method != "POST" || (path != "values" && path != "run/answer")) return std::nullopt;
    try {
        const std::optional<Json> parsed = ddm::host::parseJson(body);
        if (!parsed || !parsed->is_object()) return std::nullopt;
        const Json& request = *parsed;
        const auto given = request.find("value");
        if (given == request.end()) return std::nullopt;
        std::string name;
        Mode mode = Mode::Offline;
        if (path == "values") {
            name = textMember(request, "name");
            mode = textMember(request, "mode") == "online" ? Mode::Online : Mode::Offline;
        } else {
            // The question alone: the run's whole state may be large (a transfer's steps).
            const auto [question, runMode] = run_.asked();
            if (!question.is_object() || !question.contains("item")) return std::nullopt;
            name = question["item"].value("name", "");
            mode = runMode == "online" ? Mode::Online : Mode::Offline;
        }
        // Resolved as the routes resolve it.
        const CDDObject* item = offline_.find(name);
        if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE ||
            item->getcDefinition()->name().str() != ddm::host::facts::kAccessCode)
            return std::nullopt;
        bool locking = false;
        try {
            Language typedIn = Language::AsGiven;
            try {
                typedIn = languageOf(request);
            } catch (const ApiError&) {
                typedIn = Language::AsGiven;
            }
            const CDDCommonVariant value =
                offline_.check(*item->getcDefinition(), Given::ofJson(*given), ddm::host::Source::Edit, typedIn);
            locking = std::trunc(value.toDouble()) == ddm::host::facts::kLockingCode;
        } catch (const std::exception&) {
            locking = false;  // refused by the route: it enters nothing, and waits as a guess would
        }
        return CodeEntry{mode, locking};
    } catch (const std::exception&) {
        return std::nullopt;  // a request the route refuses
    }
}

const CDDDefinition& Panel::variableNamed(Session& session, const std::string& name) {
    if (name.empty()) throw ApiError(400, "the request names no variable (\"name\")");
    const CDDDefinition& definition = *session.item(name).getcDefinition();
    if (definition.getKind() != DD_OBJECT_VARIABLE) throw ApiError(400, "\"" + name + "\" is no variable");
    return definition;
}

Json Panel::setValue(const Json& request) {
    const Mode mode = modeOf(request);
    Session& session = liveSession(mode);
    const std::string name = textMember(request, "name");
    const auto given = request.find("value");
    if (given == request.end()) throw ApiError(400, "the request takes \"name\" and \"value\"");
    const CDDDefinition& definition = variableNamed(session, name);
    const CDDVariable variable = session.variable(definition);
    ddm::host::refuseUnlessWritable(variable, session.language(), session.language());
    const std::string latin1 = definition.name().str();
    // Set in the mode's session, which the run takes over (and publishes).
    const CDDCommonVariant value = session.setGiven(definition, Given::ofJson(*given, session.language()),
                                                    ddm::host::Source::Edit, session.language());
    // A host runs the post-edit actions with the value just edited; online,
    // the value then goes to the device.
    const ddm::host::ActionPlan plan = ddm::host::editPlan(session, definition, value, mode == Mode::Online);
    // A code entered reaches the data set offline, the device online where a command writes it.
    const bool online = mode == Mode::Online;
    const bool code = latin1 == ddm::host::facts::kAccessCode && (!online || !plan.writeCommand.empty());
    startRun(Json{{"kind", "edit"}, {"variable", latin1ToUtf8(latin1)}, {"mode", modeName(mode)}}, mode,
             [this, plan, value, code, online](Session& s, PanelRun::Hooks& hooks) {
                 Json out = runMethods(s, hooks, plan);
                 // Whether the side it reached took it, by the access state that side is in now.
                 if (code)
                     out["code"] = ddm::host::codeEntryJson(online ? device_->values() : s.values(), value, online);
                 return out;
             });
    return Json{{"run", stateOnceSettled()}};
}

void Panel::startRun(Json what, Mode mode, Body body) {
    const bool online = mode == Mode::Online;
    Session& session = liveSession(mode);
    offline_.setLanguage(language_);
    online_.setLanguage(language_);
    ddm::host::addLabels(what, session, &owners_);
    // The values before the run: its changes are sorted and listed by them
    // (the online session's only for an online run).
    Values before = publish(online);
    onlineAt_ = 0;  // the online session is in step again once the run has ended
    run_.start(std::move(what),
               [this, online, &session, before = std::move(before), body = std::move(body)](PanelRun::Hooks& hooks) {
                   Json out = body(session, hooks);
                   if (online) {
                       // What the host alone keeps (no command carries it) stays in the
                       // data set; the rest is the device's.
                       for (const ddm::host::Change& change : diff(*before.online, online_.dataSet())) {
                           if (carried(online_, change.variable)) continue;
                           if (change.after)
                               offline_.set(change.variable, *change.after);
                           else
                               offline_.unset(change.variable);
                       }
                   }
                   Values after = publish(false);
                   // The device's changes are shown as the device is seen now
                   // (the online session is loaded anew when next used anyway).
                   if (after.device != before.device) online_.load(after.onlineNow());
                   out["dataSetChanges"] = ddm::host::changesJson(offline_, *before.offline, *after.offline);
                   out["deviceChanges"] = ddm::host::changesJson(online_, *before.device, *after.device);
                   return out;
               });
}

Json Panel::reset(const Json&) {
    offline_.load(*defaults_);
    countChange();
    return Json{{"values", ddm::host::valuesJson(offline_.values())}};
}

Json Panel::loadDataSet(const Json& request) {
    const auto file = request.find("file");
    if (file == request.end() || !file->is_object()) throw ApiError(400, "the request holds no \"file\" (an object)");
    Session& session = liveSession(Mode::Offline);
    // The file's parameters, and the data set's own access and device state.
    const DataSet before = session.dataSet();
    const DataSet loaded = ddm::host::readDataSetFile(*file, session, session.language());
    session.load(loaded);
    countChange();
    savedFile_ = dataSetFileNow();
    return Json{{"changes", ddm::host::changesJson(session, before, loaded)}};
}

Json Panel::take(const Json& request) {
    const std::string to = textMember(request, "to");
    if (to != "dataSet" && to != "device") throw ApiError(400, "\"to\" is dataSet or device");
    Session& dataSet = liveSession(Mode::Offline);
    const CDDDefinition& definition = variableNamed(dataSet, textMember(request, "name"));
    const std::string name = definition.name().str();
    if (ddm::host::facts::isSecret(name)) throw ApiError(409, "a code is never compared or taken");
    const std::string label = ddm::host::itemLabel(dataSet, name);
    // A refusal speaks the language asked for, else English: never the
    // module's text of every language.
    const Language says = ddm::host::messageLanguage(dataSet.language());
    const auto refuse = [&](ddm::host::RefusalText text) {
        return Refusal(Refusal::Kind::NotNow, text, {ddm::host::inLanguage(label, says)}, says);
    };
    if (ddm::host::deviceKeptState(dataSet).count(name)) throw refuse(ddm::host::RefusalText::KeptByTheDevice);
    if (to == "dataSet") {
        const auto held = device_->values().find(name);
        if (held == device_->values().end()) throw refuse(ddm::host::RefusalText::NoValueInDevice);
        dataSet.set(name, held->second);
        countChange();
        return Json{{"taken", true}, {"label", label}};
    }
    const std::optional<CDDCommonVariant> value = dataSet.value(name);
    if (!value) throw refuse(ddm::host::RefusalText::NoValueInDataSet);
    Session& online = liveSession(Mode::Online);
    const CDDDefinition* command = online.host().commandFor(name, true);
    if (!command) throw refuse(ddm::host::RefusalText::WrittenByNoCommand);
    online.set(name, *value);
    bool taken = false;
    {
        const ddm::host::AttachedDevice attached(online.host(), device_.get());
        taken = online.host().sendCommand(command->name().str(), true);
        online.host().clearCalls();
    }
    countChange();
    Json out{{"taken", taken}, {"label", label}};
    if (!taken) {
        // Why the device refused it, as it stands now.
        ddm::host::TransferStop why = ddm::host::refusalOf(*device_);
        why.variable = name;
        out["refusal"] = ddm::host::stopJson(online, why, *device_);
    }
    return out;
}

}  // namespace ddhost
