// The panel's sessions: the live ones that changes go to, the views a read
// is answered from while a run goes on, and what a run publishes of its
// values for them (tools/serve/panel.h).
#include "tools/serve/panel.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "host/session/device.h"
#include "host/session/run_json.h"
#include "tools/serve/panel_request.h"

namespace ddhost {

Session& Panel::sessionForReads(Mode mode) {
    Session* session = nullptr;
    if (!run_.busy()) {
        session = &liveSession(mode);
    } else {
        Session& view = mode == Mode::Online ? viewOnline_ : viewOffline_;
        std::uint64_t& at = mode == Mode::Online ? viewOnlineAt_ : viewOfflineAt_;
        const std::lock_guard<std::mutex> lock(publishedMutex_);
        if (at != published_.at) {
            view.load(mode == Mode::Online ? published_.onlineNow(carried_) : *published_.offline);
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
        online_.load(ddm::host::onlineValues(offline_.dataSet(), device_->dataSet(), carried_));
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

const DataSet& Panel::Values::onlineNow(const std::set<std::string>& carried) {
    if (!online) online = std::make_shared<const DataSet>(ddm::host::onlineValues(*offline, *device, carried));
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
        const bool onlineSame =
            next.overlay && published_.overlay
                ? sidesSame
                : sidesSame && ddm::host::noDifference(next.onlineNow(carried_), published_.onlineNow(carried_));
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
                           if (carried_.count(change.variable) != 0) continue;
                           if (change.after)
                               offline_.set(change.variable, *change.after);
                           else
                               offline_.unset(change.variable);
                       }
                   }
                   Values after = publish(false);
                   // The device's changes are shown as the device is seen now
                   // (the online session is loaded anew when next used anyway).
                   if (after.device != before.device) online_.load(after.onlineNow(carried_));
                   out["dataSetChanges"] = ddm::host::changesJson(offline_, *before.offline, *after.offline);
                   out["deviceChanges"] = ddm::host::changesJson(online_, *before.device, *after.device);
                   return out;
               });
}

}  // namespace ddhost
