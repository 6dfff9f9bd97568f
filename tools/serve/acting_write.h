// The panel's confirmation policy: a write command that carries a value
// that makes the device act (host/session/acting.def) leaves for the device
// only once the person at the page confirmed that variable and that value,
// by a question that names it (the device's tag, the act, the device's
// value the act uses). Decided where the command leaves (the policy
// installed with ReferenceHost::GatedWrites), whatever route or method sent
// it: an edit, compare's take, an upload, a method run by a menu or by an
// edit, after a data set was loaded or restored.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/reference_host.h"
#include "host/session/acting.h"
#include "host/session/runs.h"
#include "host/session/session.h"
#include "tools/serve/panel_run.h"

namespace ddhost {

// The person of one run, as the confirmation policy asks them.
class ActingConfirmation {
public:
    // `publish`: makes the run's values known to the views before a question.
    ActingConfirmation(ddm::host::Session& session, PanelRun::Hooks& hooks, std::function<void()> publish)
        : session_(session), hooks_(hooks), publish_(std::move(publish)) {}

    // Before a question of the run is shown: a method's own question that
    // leads to what cannot be undone names the device ("tag") and, where it
    // stands in for the panel's (ddm::host::standsInFor), the writes it
    // confirms ("acts", and "actsText" in the person's language).
    void shown(const ddm::host::Question& question, Json& json);
    // Whether the answer to the question shown last confirms what it
    // stands in for: where it was shown with writes named ("acts"), only an
    // answer that names exactly those ({"confirm": [{"name", "code"}]}), as
    // the panel's own question is answered; a bare OK is asked again. Any
    // answer to a question shown with none. `error`: what the question says
    // when it is asked again.
    bool confirms(const Json& reply, std::string& error) const;
    // The person answered the question shown last (OK, a value): shown with
    // writes named, it stands in for the panel's before the next write that
    // acts, if that write is the one it named; after any other question that
    // takes an answer or leads to what cannot be undone, the next write is
    // asked about.
    void answered(const ddm::host::Question& question);

    // The policy (none: the write leaves; else why it is held back), asked
    // only about what the session's host lets pass (an acting value the
    // host holds none of, or a code that is none of its variable's options,
    // it holds back unasked: ddm::host::unsendableActs): a write that
    // carries no acting value leaves; one whose acting values the last
    // confirmed question named, on the device's values it named, leaves;
    // for any other the run asks the person ({"op": "acts", "acts": [{"name", "code", "label", "action",
    // "uses"}], "tag", "text"}), and the write leaves only when the answer
    // confirms exactly those writes ({"confirm": [{"name", "code"}]}; an
    // answer that names others is asked again). Unanswered (aborted, timed
    // out): held back, unconfirmed.
    std::optional<refhost::HeldBack> mayWrite(const std::string& command, const refhost::ReferenceDevice::Data& data);

private:
    ddm::host::Session& session_;
    PanelRun::Hooks& hooks_;
    std::function<void()> publish_;
    // The question shown last (the one answered next), and the writes it
    // stands in for.
    const refhost::BuiltinCall* standingIn_ = nullptr;
    std::vector<ddm::host::ActingWrite> standsIn_;
    // The writes the last confirmed question named; none after any other answer.
    std::vector<ddm::host::ActingWrite> confirmed_;
};

}  // namespace ddhost
