#include "tools/serve/acting_write.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/json/json.h"
#include "host/session/values.h"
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

// The writes by what an answer names of them.
Named namesOf(const std::vector<ddm::host::ActingWrite>& acts) {
    Named named;
    for (const ddm::host::ActingWrite& write : acts) named.emplace(ddm::host::latin1ToUtf8(write.name), write.code);
    return named;
}

// The acts as the person reads them, one after the other.
std::string actsText(const std::vector<ddm::host::ActingWrite>& acts, ddm::host::Language language) {
    std::string out;
    for (const ddm::host::ActingWrite& write : acts)
        out += (out.empty() ? "" : ", ") + ddm::host::actText(write, language);
    return out;
}

}  // namespace

void ActingConfirmation::shown(const ddm::host::Question& question, Json& json) {
    // Every question is shown before it is answered: this one is the question answered next.
    standingIn_ = question.call;
    standsIn_.clear();
    if (!question.destructive) return;
    const ddm::host::Language says = ddm::host::messageLanguage(session_.language());
    const ddm::host::DeviceValue tag = ddm::host::deviceTag(session_);
    json["tag"] = ddm::host::tagJson(tag);
    standsIn_ = ddm::host::standsInFor(session_, question.method, question.edited);
    if (standsIn_.empty()) return;
    json["acts"] = ddm::host::actsJson(standsIn_);
    json["actsText"] = ddm::host::refusalText(ddm::host::RefusalText::ActsStandIn, says,
                                              {actsText(standsIn_, says), ddm::host::deviceText(tag, says)});
}

bool ActingConfirmation::confirms(const Json& reply, std::string& error) const {
    if (standsIn_.empty()) return true;
    if (confirmedIn(reply) == namesOf(standsIn_)) return true;
    const ddm::host::Language says = ddm::host::messageLanguage(session_.language());
    error = ddm::host::refusalText(ddm::host::RefusalText::ActsOther, says, {actsText(standsIn_, says)});
    return false;
}

void ActingConfirmation::answered(const ddm::host::Question& question) {
    if (question.call == standingIn_ && !standsIn_.empty()) {
        confirmed_ = standsIn_;
    } else if (question.asks() || question.destructive) {
        confirmed_.clear();  // a value or a choice given after it: the write is asked about
    }
}

std::optional<refhost::HeldBack> ActingConfirmation::mayWrite(const std::string&,
                                                              const refhost::ReferenceDevice::Data& data) {
    const std::vector<ddm::host::ActingWrite> acts = ddm::host::actingWrites(session_, data);
    if (acts.empty()) return std::nullopt;
    // The last confirmed question holds for the next write that acts, and
    // only if it named that write, on the device's values it names now.
    const bool named = !confirmed_.empty() && ddm::host::sameActs(confirmed_, acts);
    confirmed_.clear();
    if (named) return std::nullopt;
    const Named shown = namesOf(acts);
    const ddm::host::Language says = ddm::host::messageLanguage(session_.language());
    const ddm::host::DeviceValue tag = ddm::host::deviceTag(session_);
    const std::string what = actsText(acts, says);
    Json question{
        {"op", "acts"},
        {"acts", ddm::host::actsJson(acts)},
        {"tag", ddm::host::tagJson(tag)},
        {"text", ddm::host::refusalText(ddm::host::RefusalText::Acts, says, {what, ddm::host::deviceText(tag, says)})}};
    if (const std::string effects = ddm::host::effectsText(acts); !effects.empty())
        question["text"] = question["text"].get<std::string>() + ". " + effects;
    if (publish_) publish_();
    for (;;) {
        const std::optional<Json> reply = hooks_.ask(question);
        if (!reply || reply->is_null()) return refhost::HeldBack{refhost::HeldBack::Why::Unconfirmed, {}};
        if (confirmedIn(*reply) == shown) return std::nullopt;
        question["error"] = ddm::host::refusalText(ddm::host::RefusalText::ActsOther, says, {what});
    }
}

}  // namespace ddhost
