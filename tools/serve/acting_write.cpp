// The question before a write that makes the device act, decided once for
// every route that can reach the device: Panel::answer asks it of each change
// before its route. A request that would make the device act (a value of
// host/session/acting.def written by an edit, compare's take or an upload;
// a method that acts without asking itself, started or run by an edit or a
// read) is refused, 409 "acts", naming what acts, unless it says that the
// person was asked ("confirmed": true). Decided on what the request's names
// resolve to, as its route resolves them (by name, by id, by the id with
// zeros before it), and on the value as the route checks it (an enumerator
// by its code or by its text). A request the route refuses is left to it:
// it sends nothing.
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "host/session/acting.h"
#include "host/session/refusal_faces.h"
#include "host/session/run_json.h"
#include "host/text.h"
#include "host/words.h"
#include "tools/serve/panel.h"
#include "tools/serve/panel_request.h"

namespace ddhost {
namespace {

using ddm::host::ActingWrite;

void add(std::vector<ActingWrite>& to, std::optional<ActingWrite> write) {
    if (write) to.push_back(std::move(*write));
}

}  // namespace

void Panel::refuseUnconfirmedActing(const std::string& path, const Json& request) {
    if (flagMember(request, "confirmed")) return;
    std::vector<ActingWrite> acts;
    Session* speaking = nullptr;
    try {
        if (path == "values" || path == "read") {
            const Mode mode = modeOf(request);
            Session& session = liveSession(mode);
            speaking = &session;
            const CDDDefinition& variable = variableNamed(session, textMember(request, "name"));
            const ddm::host::Side side = mode == Mode::Online ? ddm::host::Side::Device : ddm::host::Side::DataSet;
            if (path == "read") {
                acts = ddm::host::actingWrites(session, ddm::host::readPlan(session, variable), nullptr, side);
            } else if (const auto given = request.find("value"); given != request.end()) {
                ddm::host::refuseUnlessWritable(session.variable(variable), session.language(), session.language());
                const CDDCommonVariant value =
                    session.check(variable, ddm::host::Given::ofJson(*given, session.language()),
                                  ddm::host::Source::Edit, session.language());
                const ddm::host::ActionPlan plan = ddm::host::editPlan(session, variable, value, mode == Mode::Online);
                acts = ddm::host::actingWrites(session, plan, &variable, side);
            }
        } else if (path == "run") {
            Session& session = liveSession(modeOf(request));
            speaking = &session;
            const CDDDefinition& method = *session.item(textMember(request, "method")).getcDefinition();
            if (method.getKind() == DD_OBJECT_METHOD) add(acts, ddm::host::actingRun(session, method.name().str()));
        } else if (path == "compare/take" && textMember(request, "to") == "device") {
            Session& dataSet = liveSession(Mode::Offline);
            speaking = &dataSet;
            const std::string name = variableNamed(dataSet, textMember(request, "name")).name().str();
            const std::optional<CDDCommonVariant> value = dataSet.value(name);
            if (value && dataSet.host().commandFor(name, true))
                add(acts, ddm::host::actingValue(dataSet, name, *value));
        } else if (path == "transfer" &&
                   ddm::host::directionNamed(textMember(request, "direction")) == refhost::TransferDirection::Upload) {
            Session& dataSet = liveSession(Mode::Offline);
            speaking = &dataSet;
            for (const std::string& name : ddm::host::writtenByUpload(dataSet)) {
                if (const std::optional<CDDCommonVariant> value = dataSet.value(name))
                    add(acts, ddm::host::actingValue(dataSet, name, *value));
            }
        }
    } catch (const std::exception&) {
        return;  // a request its route refuses: it sends nothing
    }
    if (acts.empty()) return;
    Json listed = Json::array();
    std::string named;
    for (const ActingWrite& write : acts) {
        listed.push_back(
            Json{{"name", ddm::host::latin1ToUtf8(write.name)}, {"label", write.label}, {"action", write.action}});
        named += (named.empty() ? "" : ", ") +
                 (write.label == write.action ? write.action : write.label + ": " + write.action);
    }
    const ddm::host::Language says = ddm::host::messageLanguage(speaking->language());
    throw ApiError(ddm::host::kActs.httpStatus, ddm::host::refusalText(ddm::host::RefusalText::Acts, says, {named}),
                   Json{{"code", ddm::host::kActs.code}, {"acts", std::move(listed)}});
}

}  // namespace ddhost
