// The panel's API: its routes, what each may do while a run goes on, and
// the code entries: the wait they meet and their judging. The views
// (read-only routes) are in panel_views.cpp, the changes in
// panel_changes.cpp, the runs in panel_run_routes.cpp, the sessions they
// read and change and what a run publishes in panel_sessions.cpp.
#include "tools/serve/panel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "host/device_facts.h"
#include "host/json/json_parse.h"
#include "host/session/labels.h"
#include "host/session/refusal_faces.h"
#include "host/text.h"
#include "tools/serve/panel_request.h"

namespace ddhost {
namespace {

// The route's answer, or the refusal it threw as its answer.
ApiReply replyTo(const std::function<ApiReply()>& route) {
    try {
        return route();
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

}  // namespace

// clang-format off
const Panel::Route Panel::kRoutes[] = {
    {"GET",  "info",          &Panel::info,         Access::AnsweredDuringRuns},
    {"GET",  "catalogue",     &Panel::catalogue,    Access::AnsweredDuringRuns},
    {"POST", "describe",      &Panel::describe,     Access::AnsweredDuringRuns},
    {"POST", "validity",      &Panel::validity,     Access::AnsweredDuringRuns},
    {"GET",  "values",        &Panel::values,       Access::AnsweredDuringRuns},
    {"GET",  "device",        &Panel::deviceValues, Access::AnsweredDuringRuns},
    {"POST", "page",          &Panel::page,         Access::AnsweredDuringRuns},
    {"POST", "search",        &Panel::search,       Access::AnsweredDuringRuns},
    {"GET",  "dataset",       &Panel::dataSetRoute, Access::AnsweredDuringRuns},
    {"POST", "export",        nullptr,              Access::AnsweredDuringRuns, &Panel::exportDataSet},
    {"POST", "compare",       &Panel::compare,      Access::AnsweredDuringRuns},
    {"GET",  "changes",       &Panel::changes,      Access::AnsweredDuringRuns},
    {"POST", "values",        &Panel::setValue,     Access::WaitsForRuns},
    {"POST", "reset",         &Panel::reset,        Access::WaitsForRuns},
    {"POST", "dataset",       &Panel::loadDataSet,  Access::WaitsForRuns},
    {"POST", "dataset/saved", &Panel::savedDataSet, Access::WaitsForRuns},
    {"POST", "compare/take",  &Panel::take,         Access::WaitsForRuns},
    {"POST", "run",           &Panel::runMethod,    Access::WaitsForRuns},
    {"POST", "read",          &Panel::readValue,    Access::WaitsForRuns},
    {"POST", "transfer",      &Panel::runTransfer,  Access::WaitsForRuns},
    {"GET",  "run",           nullptr,              Access::AnsweredDuringRuns, &Panel::runState},
    {"POST", "run/answer",    &Panel::answerRun,    Access::AnsweredDuringRuns},
    {"POST", "run/abort",     &Panel::abortRun,     Access::AnsweredDuringRuns},
};
// clang-format on

Panel::Panel(const refhost::LoadedModule& module, std::chrono::milliseconds answerTimeout, const Clock* clock,
             CodeWait* codeWait)
    : module_(module),
      offline_(module),
      online_(module),
      viewOffline_(module),
      viewOnline_(module),
      codeWait_(codeWait),
      run_(answerTimeout, clock) {
    // The device starts with the description's defaults of what commands
    // carry, its own state among them (the totalizer's switch at Totalize);
    // the data set with those a data set keeps.
    const DataSet described = offline_.defaults();
    offline_.load(described);
    deviceStart_ = ddm::host::carriedValues(offline_);
    defaults_ = std::make_shared<const DataSet>(ddm::host::keptValues(offline_, described));
    offline_.load(*defaults_);
    saved_ = *defaults_;
    owners_ = ddm::host::actionOwners(offline_);
    carried_ = ddm::host::carriedNames(offline_);
    device_ = std::make_unique<ddm::host::Device>(module_, offline_.context(), deviceStart_);
}

Panel::~Panel() = default;

ApiReply Panel::answer(const std::string& method, const std::string& path, const std::string& body) {
    return replyTo([&] {
        // A code whose run had not come to a question or its end: judged once it has.
        if (unjudged_) judgeCode(*unjudged_);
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
        // The module is the run's until it ends: changes wait, before their bodies are read.
        if (route->access == Access::WaitsForRuns && run_.busy()) throw runGoesOn();
        Json json = Json::object();
        if (!body.empty()) {
            // Read in linear time: a data set's thousands of names are no list walked per name.
            std::string why;
            std::optional<Json> parsed = ddm::host::parseJson(body, &why);
            if (!parsed) throw ApiError(400, "the request body is no JSON: it holds " + why);
            if (!parsed->is_object()) throw ApiError(400, "the request body is not a JSON object");
            json = std::move(*parsed);
        }
        Request request{json, languageOf(json), std::nullopt};
        return handled(*route, request);
    });
}

ApiReply Panel::handled(const Route& route, Request& request) {
    if (route.access == Access::WaitsForRuns && run_.busy()) throw runGoesOn();
    ApiReply reply;
    try {
        reply = route.reply ? (this->*route.reply)(request) : ApiReply{200, (this->*route.handle)(request)};
    } catch (...) {
        // Refused part way, a change may have changed something all the same.
        if (route.access == Access::WaitsForRuns) countChange();
        throw;
    }
    if (request.codeEntered) judgeCode(*request.codeEntered);
    return reply;
}

ApiReply Panel::restore(const Json& file, const Json& request) {
    const DataSet saved = saved_;
    ApiReply reply = replyTo([&] {
        // Replaced as POST dataset replaces it, by its route's own handling.
        Json json{{"file", file}};
        for (const char* member : {"dropChanges", "lang"}) {
            if (const auto given = request.find(member); given != request.end()) json[member] = *given;
        }
        Request restoring{json, languageOf(json), std::nullopt};
        const Route* load = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                                         [](const Route& route) { return route.handle == &Panel::loadDataSet; });
        return handled(*load, restoring);
    });
    // The person holds no file of it.
    saved_ = saved;
    return reply;
}

void Panel::enteringCode(Request& request, Mode mode, const std::optional<CDDCommonVariant>& value) {
    const CodeEntry entry{mode, value && std::trunc(value->toDouble()) == ddm::host::facts::kLockingCode};
    request.codeEntered = entry;
    // The locking code is no guess: it neither waits nor counts.
    const int seconds = codeWait_ && !entry.locking ? codeWait_->secondsLeft() : 0;
    if (seconds <= 0) return;
    const ddm::host::ApiCode& wait = ddm::host::kCodeWait;
    throw ApiError(wait.httpStatus,
                   ddm::host::refusalText(ddm::host::RefusalText::CodeWait,
                                          ddm::host::messageLanguage(request.language), {std::to_string(seconds)}),
                   Json{{"code", wait.code}, {"retryAfter", seconds}});
}

// The code was right when the access it opens is open once its run has
// come to a question or its end.
void Panel::judgeCode(const CodeEntry& entry) {
    if (!codeWait_ || entry.locking) return;
    if (!run_.settled()) {
        unjudged_ = entry;
        return;
    }
    unjudged_.reset();
    const std::optional<CDDCommonVariant> access = valueNow(entry.mode, ddm::host::facts::kAccessState);
    const double held = access && access->isNumeric() ? access->toDouble() : ddm::host::facts::kLocked;
    if (held == ddm::host::facts::kCustomerAccess || held == ddm::host::facts::kServiceAccess)
        codeWait_->right();
    else
        codeWait_->wrong();
}

}  // namespace ddhost
