#include "tools/serve/acting_write.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/session/acting.h"
#include "host/session/refusal_faces.h"
#include "host/text.h"

namespace ddhost {
namespace {

using Named = std::set<std::pair<std::string, std::int64_t>>;  // (UTF-8 name, code)

// The writes an answer confirms: {"confirm": [{"name", "code"}]}; none when
// it names none, or names them in another form.
std::optional<Named> confirmedIn(const Json& reply) {
    const auto confirm = reply.find("confirm");
    if (confirm == reply.end() || !confirm->is_array()) return std::nullopt;
    Named named;
    for (const Json& write : *confirm) {
        if (!write.is_object()) return std::nullopt;
        const auto name = write.find("name");
        const auto code = write.find("code");
        if (name == write.end() || !name->is_string() || code == write.end() || !code->is_number_integer())
            return std::nullopt;
        named.emplace(name->get<std::string>(), code->get<std::int64_t>());
    }
    return named;
}

}  // namespace

bool ActingConfirmation::mayWrite(const std::string&, const refhost::ReferenceDevice::Data& data) {
    // What the method's own confirmed question covers is not asked again.
    refhost::ReferenceDevice::Data asked;
    for (const auto& entry : data) {
        const auto covering =
            std::find_if(confirmedQuestions_.begin(), confirmedQuestions_.end(), [&](const std::string& method) {
                return ddm::host::confirmedByQuestionOf(method, entry.first, entry.second);
            });
        if (covering != confirmedQuestions_.end())
            confirmedQuestions_.erase(covering);
        else
            asked.push_back(entry);
    }
    const std::vector<ddm::host::ActingWrite> acts = ddm::host::actingWrites(session_, asked);
    if (acts.empty()) return true;
    Json listed = Json::array();
    Named shown;
    std::string named;
    for (const ddm::host::ActingWrite& write : acts) {
        const std::string name = ddm::host::latin1ToUtf8(write.name);
        listed.push_back(Json{{"name", name}, {"code", write.code}, {"label", write.label}, {"action", write.action}});
        shown.emplace(name, write.code);
        named += (named.empty() ? "" : ", ") + write.label + ": " + write.action;
    }
    const ddm::host::Language says = ddm::host::messageLanguage(session_.language());
    Json question{{"op", "acts"},
                  {"acts", std::move(listed)},
                  {"text", ddm::host::refusalText(ddm::host::RefusalText::Acts, says, {named})}};
    if (publish_) publish_();
    for (;;) {
        const std::optional<Json> reply = hooks_.ask(question);
        if (!reply || reply->is_null()) return false;
        if (confirmedIn(*reply) == shown) return true;
        question["error"] = ddm::host::refusalText(ddm::host::RefusalText::ActsOther, says, {named});
    }
}

}  // namespace ddhost
