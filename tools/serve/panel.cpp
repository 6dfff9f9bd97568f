// The panel's API: its routes, what each may do while a run goes on, and
// the word a route gives when it enters the access code. The views
// (read-only routes) are in panel_views.cpp, the changes in
// panel_changes.cpp, the runs in panel_run_routes.cpp, the sessions they
// read and change and what a run publishes in panel_sessions.cpp.
#include "tools/serve/panel.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "host/device_facts.h"
#include "host/json/json_parse.h"
#include "host/session/labels.h"
#include "host/session/refusal_faces.h"
#include "host/text.h"
#include "tools/serve/panel_request.h"

namespace ddhost {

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
    {"GET",  "dataset",       nullptr,              Access::AnsweredDuringRuns, &Panel::dataSetFile},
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

Panel::Panel(const refhost::LoadedModule& module, std::chrono::milliseconds answerTimeout, const Clock* clock)
    : module_(module),
      offline_(module),
      online_(module),
      viewOffline_(module),
      viewOnline_(module),
      run_(answerTimeout, clock) {
    defaults_ = std::make_shared<const DataSet>(offline_.defaults());
    offline_.load(*defaults_);
    saved_ = *defaults_;
    owners_ = ddm::host::actionOwners(offline_);
    carried_ = ddm::host::carriedNames(offline_);
    deviceStart_ = ddm::host::carriedValues(offline_);
    device_ = std::make_unique<ddm::host::Device>(module_, offline_.context(), deviceStart_);
}

Panel::~Panel() = default;

ApiReply Panel::answer(const std::string& method, const std::string& path, const std::string& body,
                       CodeEntered entered) {
    // Told of this request's entry alone: what it refers to lasts only while it is answered.
    codeEntered_ = std::move(entered);
    struct Told {
        CodeEntered& entered;
        ~Told() { entered = nullptr; }
    } told{codeEntered_};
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
        if (route->access == Access::WaitsForRuns && run_.busy()) throw runGoesOn();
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
        if (route->access == Access::WaitsForRuns) {
            try {
                return handled();
            } catch (...) {
                countChange();  // refused part way, it may have changed something all the same
                throw;
            }
        }
        return handled();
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

void Panel::enteringCode(Mode mode, const std::optional<CDDCommonVariant>& value) {
    if (!codeEntered_) return;
    codeEntered_(CodeEntry{mode, value && std::trunc(value->toDouble()) == ddm::host::facts::kLockingCode});
}

}  // namespace ddhost
