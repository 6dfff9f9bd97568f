// The panel's sessions: the live ones that changes go to, the views a read
// is answered from while a run goes on, and what a run publishes of its
// values for them (tools/serve/panel.h).
#include "tools/serve/panel.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/session/device.h"
#include "host/session/menus.h"
#include "host/session/run_json.h"
#include "host/text.h"
#include "tools/serve/panel_request.h"

namespace ddhost {

Session& Panel::sessionForReads(Mode mode, std::optional<Language> language) {
    Session* session = nullptr;
    if (!run_.busy()) {
        session = &liveSession(mode);
    } else {
        // Loaded at each read: a load compares the values and forgets only
        // what read those that differ.
        Session& view = mode == Mode::Online ? viewOnline_ : viewOffline_;
        const std::lock_guard<std::mutex> lock(publishedMutex_);
        view.load(mode == Mode::Online ? *published_.online : *published_.offline);
        session = &view;
    }
    if (language) session->setLanguage(*language);
    session->takeErrors();  // each answer carries only its own reports
    return *session;
}

Session& Panel::keptDataSet(std::optional<Language> language) {
    if (!run_.busy()) return sessionForReads(Mode::Offline, language);
    {
        const std::lock_guard<std::mutex> lock(publishedMutex_);
        viewOffline_.load(*published_.dataSetBefore);
    }
    if (language) viewOffline_.setLanguage(*language);
    viewOffline_.takeErrors();
    return viewOffline_;
}

Session& Panel::liveSession(Mode mode, std::optional<Language> language) {
    Session& session = mode == Mode::Online ? online_ : offline_;
    if (mode == Mode::Online) online_.load(ddm::host::onlineValues(offline_.dataSet(), device_->dataSet(), carried_));
    if (language) session.setLanguage(*language);
    session.takeErrors();
    return session;
}

std::uint64_t Panel::changeCount() {
    if (!run_.busy()) return changes_;
    const std::lock_guard<std::mutex> lock(publishedMutex_);
    return published_.at;
}

DataSet Panel::deviceValuesNow() {
    if (!run_.busy()) return device_->dataSet();
    const std::lock_guard<std::mutex> lock(publishedMutex_);
    return *published_.device;
}

Panel::Values Panel::publish(bool onlineRun) {
    Values next;
    next.offline = std::make_shared<const DataSet>(offline_.dataSet());
    next.device = std::make_shared<const DataSet>(device_->dataSet());
    // What the views show as the device's is the device's: a value an online
    // run set on its way to the device (a write still asked about) is none of
    // it; what no command carries is the run's session's.
    next.online = std::make_shared<const DataSet>(
        ddm::host::onlineValues(onlineRun ? online_.dataSet() : *next.offline, *next.device, carried_));
    const std::lock_guard<std::mutex> lock(publishedMutex_);
    if (published_.at != 0 && ddm::host::noDifference(*next.offline, *published_.offline) &&
        ddm::host::noDifference(*next.device, *published_.device) &&
        ddm::host::noDifference(*next.online, *published_.online)) {
        // The counter may have moved since (a change between runs): what is
        // published stands at it, so that the counter never goes back.
        published_.at = changes_;
        return next;
    }
    static_cast<Values&>(published_) = next;
    published_.at = ++changes_;
    return next;
}

void Panel::placeRepeatedLabels(Json& rows, Session& session, Mode mode) {
    std::map<std::string, int> uses;
    for (const Json& row : rows) ++uses[row.value("label", std::string())];
    if (std::none_of(uses.begin(), uses.end(), [](const auto& use) { return use.second > 1; })) return;
    std::vector<const CDDDefinition*> menus;
    for (const Root& root : roots(session)) {
        if (root.mode == mode) menus.push_back(root.menu);
    }
    const ddm::host::MenuWalk walk = ddm::host::walkMenus(session, menus);
    for (Json& row : rows) {
        if (uses[row.value("label", std::string())] < 2) continue;
        const std::string name = ddm::host::utf8ToLatin1(row.value("name", std::string())).value_or(std::string());
        const auto entry = std::find_if(walk.entries.begin(), walk.entries.end(), [&](const ddm::host::MenuEntry& e) {
            return e.item && e.item->name().str() == name;
        });
        if (entry == walk.entries.end()) continue;
        const Json path = ddm::host::pathLabels(session, walk, *entry);
        std::string where;
        for (std::size_t i = path.size() > 2 ? path.size() - 2 : 0; i < path.size(); ++i)
            where += (where.empty() ? "" : " \xE2\x80\xBA ") + path[i].get<std::string>();  // " › "
        if (!where.empty()) row["where"] = where;
    }
}

void Panel::startRun(Json what, Mode mode, Language language, Body body) {
    const bool online = mode == Mode::Online;
    // The mode's live session as the route left it (an edit set there).
    Session& session = online ? online_ : offline_;
    offline_.setLanguage(language);
    online_.setLanguage(language);
    session.takeErrors();
    ddm::host::addLabels(what, session, &owners_);
    // The values before the run: its changes are sorted and listed by them
    // (the online session's only for an online run).
    Values before = publish(online);
    {
        const std::lock_guard<std::mutex> lock(publishedMutex_);
        published_.dataSetBefore = before.offline;
    }
    run_.start(std::move(what),
               [this, online, &session, before = std::move(before), body = std::move(body)](PanelRun::Hooks& hooks) {
                   Json out = body(session, hooks);
                   if (online) {
                       // What the host alone keeps (no command carries it) stays in the
                       // data set; the rest is the device's.
                       for (const ddm::host::Change& change : diff(*before.online, online_.dataSet())) {
                           if (carried_.count(change.variable) != 0) continue;
                           if (change.after)
                               offline_.set(change.variable, *change.after);
                           else
                               offline_.unset(change.variable);
                       }
                   }
                   // The data set as it keeps values, whatever the run did: no
                   // one-shot act, each copy its variable's value.
                   offline_.load(ddm::host::keptValues(offline_, offline_.dataSet()));
                   Values after = publish(false);
                   // The device's changes are shown as the device is seen now.
                   online_.load(*after.online);
                   // Each side's values as that side stood: the device's in the
                   // online values of before and after (a unit the data set keeps).
                   out["dataSetChanges"] = ddm::host::changesJson(offline_, *before.offline, *after.offline);
                   out["deviceChanges"] = ddm::host::changesJson(online_, *before.online, *after.online, &carried_);
                   placeRepeatedLabels(out["dataSetChanges"], offline_, Mode::Offline);
                   placeRepeatedLabels(out["deviceChanges"], online_, Mode::Online);
                   return out;
               });
}

}  // namespace ddhost
