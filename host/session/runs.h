/// \file
/// Method runs and transfers on a session, with a person who answers what a
/// run asks. Every answer passes the one checker before the run sees it: an
/// answer a variable cannot take is refused, and the person is asked again or
/// the run ends, as the person chooses. Results are plain data; JSON is made
/// at the edge (run_json.h).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/reference_host.h"
#include "host/session/device.h"
#include "host/session/session.h"
#include "host/transfer_run.h"

namespace ddm::host {

/// What a run shows the person or asks of them: one builtin call.
struct Question {
    /// What the call is.
    enum class Kind {
        Message,  ///< a text to read (putMessage, a showMessage that asks nothing)
        Choice,   ///< a message that asks a question: the answer is the choice (showMessage)
        Delay,    ///< a text shown while the run waits (delayWithMessage)
        Prompt,   ///< a value to enter into a variable (promptForValue)
        Edited,   ///< the value just edited (getEditedIntValue, getEditedLongValue)
    };
    /// What the call is.
    Kind kind = Kind::Message;
    const refhost::BuiltinCall* call = nullptr;  ///< as the host recorded it
    std::string method;                          ///< the method that asks (Latin-1 name)
    /// Prompt: the variable prompted; Edited: the variable just edited, where
    /// the method is an edit action of one; null otherwise.
    const CDDDefinition* variable = nullptr;
    bool secret = false;  ///< the answer is a code: it is never shown
    /// What the question shows leads to what cannot be undone (a reset, a
    /// warm start, a factory reset, the totalizer's reset or preset): a
    /// person's tool offers Cancel first. Never a delay's.
    bool destructive = false;
    /// The value just edited that the run carries: what the method's
    /// getEdited*Value will answer without asking; none: it asks for it.
    std::optional<CDDCommonVariant> edited;
    /// Why the last answer to this question was refused; the person is asked
    /// again.
    std::optional<Refusal> refused;

    /// Whether the question takes an answer (a choice, a prompt, the value just edited).
    bool asks() const { return kind == Kind::Choice || kind == Kind::Prompt || kind == Kind::Edited; }
};

/// Someone who takes part in runs: sees what they show, answers what they
/// ask, and may ask them to stop.
class Person {
public:
    virtual ~Person() = default;
    /// Each question; for one that asks nothing the answer is not used. None:
    /// no answer (a prompt leaves its variable as it is, the others answer 0).
    virtual std::optional<Given> answer(const Question& question) = 0;
    /// The answer was refused: whether to ask again (with question.refused
    /// set). False ends the run: the refusal is kept as the run's.
    virtual bool askAgain(const Question& question) = 0;
    /// Asked at every abort test: whether to stop the run.
    virtual bool stopRequested() { return false; }
};

/// Answers given in advance, taken in order; a refused answer ends the run.
class ScriptedPerson final : public Person {
public:
    /// A person who gives these answers, in order, to the questions that ask.
    explicit ScriptedPerson(std::deque<Given> answers = {}) : answers_(std::move(answers)) {}
    std::optional<Given> answer(const Question& question) override;
    bool askAgain(const Question&) override { return false; }
    /// The answers not yet given.
    std::size_t left() const { return answers_.size(); }
    /// The number of answers given.
    std::size_t given() const { return given_; }
    /// What went unused, as a line for the person ("the method never asked
    /// for an answer; ...") in the language (English when none is chosen);
    /// empty when every answer was taken.
    std::string unused(Language language = Language::AsGiven) const;

private:
    std::deque<Given> answers_;
    std::size_t given_ = 0;
};

/// How a run is made: who takes part, when the host asks to stop, where commands go.
struct RunOptions {
    /// Who sees and answers the run's questions, the caller's; null: no one (every
    /// question goes unanswered).
    Person* person = nullptr;
    /// The host asks to stop from its N-th abort question on; 0: never.
    std::size_t abortAfter = 0;
    bool ignoreAbort = false;  ///< executeMethod's ignoreAbort
    /// Where the commands go (null: they are only recorded).
    Device* device = nullptr;
    /// The value just edited, which answers getEdited*Value without asking
    /// (the actions of an edit).
    std::optional<CDDCommonVariant> edited;
    /// The language the person types numbers in (see CheckOptions::typedIn).
    Language typedIn = Language::AsGiven;
};

/// What a method run did.
struct MethodResult {
    /// The method run (the session's registered definition).
    const CDDDefinition* method = nullptr;
    int result = 0;  ///< what executeMethod returned; -1 when a refused answer ended it
    /// The run's builtin calls, in order.
    std::vector<refhost::BuiltinCall> calls;
    /// The commands the run sent, in order: what it wrote to the device and
    /// read from it (none: nothing needed sending).
    std::vector<refhost::SentCommand> sent;
    std::optional<Refusal> refusal;  ///< an answer refused, which ended the run
    /// Whether the device refused a write the run sent: runActions then puts
    /// the session's values back as they were before the run.
    bool refusedWrite = false;
};

/// Runs the method as a host does; the session's values change as the run
/// changes them. The item need not be a method: the module answers as it
/// does for any other item.
MethodResult runMethod(Session& session, const CDDDefinition& method, const RunOptions& options);

/// What a person's action on an item runs, as a host runs it: the read
/// command first where there is one, then the methods in order (stopping at
/// the first that does not end normally), then, when they all ended
/// normally, the write command and, when the device took it, the methods
/// after the write. A method whose write the device refused changes
/// nothing: the session's values are put back as the method found them.
/// An edit's value is set when the plan begins, and put back as it was when
/// one of its methods does not end normally (aborted, an answer refused):
/// an edit whose action was aborted leaves the variable as it was.
struct ActionPlan {
    std::string readCommand;                 ///< sent first; empty: none (Latin-1)
    std::vector<CDDDefinition> methods;      ///< run in order (the session's registered definitions)
    std::optional<CDDCommonVariant> edited;  ///< the value just edited, which the methods' getEdited*Value take
    std::string variable;                    ///< the variable edited, set to `edited` first; empty: none (Latin-1)
    std::string writeCommand;                ///< sent after the methods; empty: none
    std::vector<CDDDefinition> afterWrite;   ///< run when the device took the write
};

/// An edit of the variable to the value (checked, not yet set): the value
/// set, its post-edit actions, and where `write` the variable's write
/// command and its post-write actions.
ActionPlan editPlan(Session& session, const CDDDefinition& variable, const CDDCommonVariant& value, bool write);
/// A read of the variable from the device: its read command and its post-read
/// actions. Throws Refusal(NotNow) when no command reads it.
ActionPlan readPlan(Session& session, const CDDDefinition& variable);

/// What an action's run did so far, and at its end.
struct ActionResult {
    std::optional<refhost::SentCommand> read;      ///< the read command sent, as the host recorded it
    std::optional<refhost::SentCommand> write;     ///< the write command sent, as the host recorded it
    std::vector<MethodResult> runs;                ///< each method run, in order
    std::vector<std::vector<std::string>> errors;  ///< the error reports made during each run
};

/// Runs the plan (see ActionPlan) with the options' person and device; the
/// observer is told of the result so far after each command and each method.
ActionResult runActions(Session& session, const ActionPlan& plan, const RunOptions& options,
                        const std::function<void(const ActionResult&)>& observer = {});

/// Whether a write command of the result (the plan's own, or one a method
/// sent) carried a value that makes the device act (host/session/acting.def),
/// whether the device took it, refused it, or it was held back: a one-shot
/// act, which no data set keeps.
bool carriedActs(const ActionResult& result);

/// Why an upload stopped before its end: the device refused a write.
struct TransferStop {
    /// What kept the device from taking the write.
    enum class Reason {
        WriteLocking,  ///< the device's write locking is on
        Access,        ///< the device's access state does not admit the parameter
        Refused,       ///< the device refused it for another reason (its limits' order)
    };
    /// What kept the device from taking the write.
    Reason reason = Reason::Refused;
    std::size_t step = 0;  ///< the step that sent the write, from 1
    std::string variable;  ///< the entry's variable (Latin-1 name)
    std::string method;    ///< the method that sent the write, if a method did (Latin-1 name)
    /// The device's access state when it refused (facts::kLocked, ...).
    double accessState = 0;
};

/// Why the device refuses a write as it stands now: its write locking, or
/// its access state (step, variable and method left empty).
TransferStop refusalOf(const Device& device);

/// A transfer and what the host did meanwhile.
struct TransferResult {
    /// The transfer's direction.
    refhost::TransferDirection direction = refhost::TransferDirection::Upload;
    /// What the transfer did, step by step.
    refhost::TransferRun run;
    std::vector<refhost::BuiltinCall> calls;  ///< every run's calls, which the steps index
    std::vector<refhost::SentCommand> sent;   ///< every command, which the steps index
    std::optional<Refusal> refusal;           ///< an answer refused, which ended a run
    /// An upload stopped by the device (none: it was not).
    std::optional<TransferStop> stop;
    /// The variables without a value whose entries an upload left out, once each in the list's order.
    std::vector<std::string> skipped;
};

/// The variables without a value in the session that an upload's entries
/// would write, or whose value has no unit there (roles.h: a value goes
/// with its unit), once each in the list's order (Latin-1 names): the upload
/// leaves their entries out.
std::vector<std::string> unsetForUpload(Session& session);

/// A write an upload sends, as a run of it against a copy of the device
/// finds it before the upload begins.
struct PlannedWrite {
    refhost::SentCommand command;      ///< the write as it leaves (refused: the device would refuse it)
    refhost::TransferStep::Kind step;  ///< what sends it: an entry, or one of the list's actions
    std::string method;                ///< the action that sends it (Latin-1; empty: an entry)
};

/// What an upload of the session's values to the device does, found
/// before it begins.
struct UploadPlan {
    /// The writes it sends, in order, its own actions' too (the analog
    /// input's limits its pre-action takes from their local values); the last
    /// one refused where it stops.
    std::vector<PlannedWrite> writes;
    /// Why the device would stop it (none: it would not).
    std::optional<TransferStop> stop;
};

/// What an upload of the session's values to the device does, found by
/// running it against a copy of the device. Neither the device nor the
/// session's values change; no one is asked anything (a question goes
/// unanswered), and no host policy is asked: the copy takes what the device
/// would take.
UploadPlan plannedUpload(Session& session, const Device& device);

/// The whole transfer to or from the options' device (which it needs), the
/// methods' questions asked of the person; the observer follows each step.
/// An upload leaves out every entry whose command would carry a variable
/// without a value, or a value without its unit (unsetForUpload), stops at
/// the first write the device refuses (running
/// the abort methods), and leaves the session's values as it found them:
/// what its actions read from the device stays the device's.
TransferResult runTransfer(Session& session, refhost::TransferDirection direction, const RunOptions& options,
                           const refhost::TransferObserver& observer = {});

/// The name of a direction ("upload", "download") and the direction of a name.
const char* directionName(refhost::TransferDirection direction);
/// The direction of a name ("upload", "download"); none for any other name.
std::optional<refhost::TransferDirection> directionNamed(std::string_view name);
/// The refusal of a name that is no transfer direction, in the language
/// (AsGiven: English), the one every face gives: "the transfer's direction
/// is upload or download, not "sideways"".
Refusal directionRefused(std::string_view name, Language language);
/// The transfer direction of that name; throws directionRefused's refusal
/// for any other.
refhost::TransferDirection transferDirection(std::string_view name, Language language);

}  // namespace ddm::host
