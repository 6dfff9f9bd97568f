// The panel's confirmation policy: a write command that carries a value
// that makes the device act (host/session/acting.def) leaves for the device
// only once the person at the page confirmed that variable and that value.
// Decided where the command leaves (the policy installed with
// ReferenceHost::GatedWrites), whatever route or method sent it: an edit,
// compare's take, an upload, a method run by a menu or by an edit, after a
// data set was loaded or restored.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/reference_host.h"
#include "host/session/session.h"
#include "tools/serve/panel_run.h"

namespace ddhost {

// The person of one run, as the confirmation policy asks them.
class ActingConfirmation {
public:
    // `publish`: makes the run's values known to the views before a question.
    ActingConfirmation(ddm::host::Session& session, PanelRun::Hooks& hooks, std::function<void()> publish)
        : session_(session), hooks_(hooks), publish_(std::move(publish)) {}

    // The method's own question, marked as leading to what cannot be
    // undone, was confirmed: it confirms the next write of the method that
    // the method's rows name (asked once, not twice).
    void questionConfirmed(const std::string& method) {
        if (std::find(confirmedQuestions_.begin(), confirmedQuestions_.end(), method) == confirmedQuestions_.end())
            confirmedQuestions_.push_back(method);
    }

    // The policy (installed with ReferenceHost::GatedWrites): a write that
    // carries no acting value leaves; one whose acting values a confirmed
    // question of the method covers leaves; for any other the run asks the
    // person ({"op": "acts", "acts": [{"name", "code", "label", "action"}],
    // "text"}), and the write leaves only when the answer confirms exactly
    // those writes ({"confirm": [{"name", "code"}]}; an answer that names
    // others is asked again). Unanswered (aborted, timed out): held back.
    bool mayWrite(const std::string& command, const refhost::ReferenceDevice::Data& data);

private:
    ddm::host::Session& session_;
    PanelRun::Hooks& hooks_;
    std::function<void()> publish_;
    std::vector<std::string> confirmedQuestions_;  // methods, each confirming one write
};

}  // namespace ddhost
