/*
 * Runs the module's methods, the actions around an edit or a read, and whole transfers, and
 * records what each did. Asker stands between the host and the person: it turns a builtin call
 * into a Question, judges the answer and hands the run a checked value. runMethod and runTransfer
 * share one frame: attach the device, install the asker's script, run, then copy calls, commands
 * and refusal out of the host. editPlan and readPlan decide what runActions will do, and
 * runActions keeps their order and puts values back after a refusal. The session is shared by them
 * all, so its state between steps matters.
 */
#include "host/session/runs.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "host/device_facts.h"
#include "host/session/acting.h"
#include "host/session/labels.h"
#include "host/session/roles.h"
#include "host/text.h"
#include "host/words.h"

namespace ddm::host {
namespace {

using refhost::BuiltinCall;

// The method that runs now: the last one begun and not yet ended.
std::string runningMethod(const std::vector<BuiltinCall>& calls) {
    // Walks backwards and lets each endMethod cancel one beginMethod. For begin A, begin B, end B,
    // the count rises to 1 at end B, falls to 0 at begin B, and begin A, met at 0, is the one
    // running. Outside any method the name is empty.
    int ended = 0;
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
        if (call->operation == "endMethod") {
            ++ended;
        } else if (call->operation == "beginMethod" && ended-- == 0) {
            for (const auto& [name, value] : call->arguments) {
                if (name == "method") return value.toText().str();
            }
            return {};
        }
    }
    return {};
}

// Gives a pointer into the call, good for as long as the call itself; null tells that the argument
// is absent, and the first match wins.
const CDDCommonVariant* argument(const BuiltinCall& call, const char* name) {
    for (const auto& [key, value] : call.arguments) {
        if (key == name) return &value;
    }
    return nullptr;
}

// showMessage is a Choice when the call is asking and a plain Message otherwise; an operation not
// listed here is treated as a Message as well.
Question::Kind kindOf(const BuiltinCall& call) {
    if (call.operation == "promptForValue") return Question::Kind::Prompt;
    if (call.operation == "getEditedIntValue" || call.operation == "getEditedLongValue") return Question::Kind::Edited;
    if (call.operation == "delayWithMessage") return Question::Kind::Delay;
    if (call.operation == "showMessage" && call.asking) return Question::Kind::Choice;
    return Question::Kind::Message;
}

// A stand-in for what an answer goes into where no variable of the module
// is known: a whole number of 32 bits.
CDDVariable wholeNumber(const char* what) {
    CDDVariable v(CDDDefinition(0, CStrPP(what), DD_OBJECT_VARIABLE));
    v.setTypeInfo(new CDDType(DD_TYPE_INTEGER));
    v.getTypeInfo()->putSize(4);
    return v;
}

// Thrown out of a builtin when the person gives up on a refused answer: it
// passes out of the module's run, which ends there, to the run's caller.
struct AnswerRefused {};

// The person's part in a run, as the host's method script: each call that
// shows or asks something becomes a question; each answer is judged before
// the run takes it.
class Asker {
public:
    // Keeps references to both, so session and options have to outlive the asker.
    Asker(Session& session, const RunOptions& options) : session_(session), options_(options) {}

    refhost::MethodScript script() {
        refhost::MethodScript script;
        script.abortAfter = options_.abortAfter;
        // A run without a person gets a script with the abort setting alone; neither ask nor
        // stopRequested is set.
        if (!options_.person) return script;
        // The script holds a pointer to this asker, so the host must let go of it before the asker
        // ends; RunEnd sees to that.
        script.ask = [this](const BuiltinCall& call) { return ask(call); };
        script.stopRequested = [person = options_.person] { return person->stopRequested(); };
        return script;
    }

    // Empty unless the person gave up on a refused answer; an answer that was refused and then
    // corrected leaves nothing here.
    std::optional<Refusal> refusal() const { return refusal_; }

private:
    std::optional<CDDCommonVariant> ask(const BuiltinCall& call) {
        Question question;
        question.kind = kindOf(call);
        question.call = &call;
        // Read from the host's record at the time of the call, so with nested methods the question
        // names the inner one.
        question.method = runningMethod(session_.host().builtinCalls());
        question.edited = options_.edited;
        if (question.kind == Question::Kind::Prompt) {
            // A name that is missing, unknown or no variable leaves question.variable empty, and
            // the answer is then judged as a whole number.
            const CDDCommonVariant* named = argument(call, "variable");
            const CDDObject* item = named ? session_.host().item(named->toText().str()) : nullptr;
            if (item && item->getcDefinition()->getKind() == DD_OBJECT_VARIABLE)
                question.variable = item->getcDefinition();
        } else if (question.kind == Question::Kind::Edited) {
            // The plan already knows the edited value, so the method gets it at once and the
            // person is not asked.
            if (options_.edited) return options_.edited;
            // Without a known value the variable is found through the method, so that the answer
            // can be judged by that variable's rules.
            question.variable = session_.editedBy(question.method);
        }
        // Depends on the variable found above: a question without one is never marked secret.
        question.secret = question.variable && facts::isSecret(question.variable->name().str());
        // The mark follows the running method, not the text of the call; a delay is exempt, as it
        // leaves nothing to decide.
        question.destructive = question.kind != Question::Kind::Delay && methodActs(question.method);
        // Messages and the like still go to the person, so they are seen, but whatever comes back
        // is dropped and the run goes on without an answer.
        if (!question.asks()) {
            options_.person->answer(question);
            return std::nullopt;
        }
        // Repeats until an answer passes or the person stops. No answer at all hands the host
        // nothing; a refused one is kept in the question, so the next round can show why. When the
        // person does not want to be asked again, the refusal is saved before the throw, as the
        // exception carries nothing.
        for (;;) {
            const std::optional<Given> given = options_.person->answer(question);
            if (!given) return std::nullopt;
            try {
                return judged(question, *given);
            } catch (const Refusal& refused) {
                question.refused = refused;
                if (!options_.person->askAgain(question)) {
                    refusal_ = refused;
                    throw AnswerRefused{};
                }
            }
        }
    }

    CDDCommonVariant judged(const Question& question, const Given& given) {
        if (question.variable) return session_.check(*question.variable, given, Source::Edit, options_.typedIn);
        const CDDVariable stand = wholeNumber(question.kind == Question::Kind::Choice ? "the choice" : "the value");
        CheckOptions options;
        options.source = Source::Edit;
        options.language = session_.language();
        options.typedIn = options_.typedIn;
        return check(stand, given, options);
    }

    Session& session_;
    const RunOptions& options_;
    std::optional<Refusal> refusal_;
};

// When a run ends, however it ends: the host forgets the script (it refers
// to the run's asker), and the session knows its values have changed.
struct RunEnd {
    // Runs on a normal end and when an exception passes through; session.changed() is needed
    // either way, since a run cut short may already have set values.
    Session& session;
    ~RunEnd() {
        session.host().scriptMethods({});
        session.changed();
    }
};

}  // namespace

// A question that needs no answer takes none from the list: with one answer given, a message
// followed by a prompt leaves the answer for the prompt. An exhausted list gives no answer.
std::optional<Given> ScriptedPerson::answer(const Question& question) {
    if (!question.asks() || answers_.empty()) return std::nullopt;
    Given next = std::move(answers_.front());
    answers_.pop_front();
    ++given_;
    return next;
}

// Empty when every answer was used. With three given and one taken, given_ is 1 and two remain, so
// the text names 1, 3 and 2; with none taken it names just the total.
std::string ScriptedPerson::unused(Language language) const {
    const std::size_t given = given_ + answers_.size();
    if (answers_.empty()) return {};
    if (given_ == 0) return refusalText(RefusalText::UnusedNone, language, {std::to_string(given)});
    return refusalText(RefusalText::UnusedSome, language,
                       {std::to_string(given_), std::to_string(given), std::to_string(answers_.size())});
}

// The result describes one run: the host's record is cleared before it and copied out after it.
MethodResult runMethod(Session& session, const CDDDefinition& method, const RunOptions& options) {
    refhost::ReferenceHost& host = session.host();
    const AttachedDevice attached(host, options.device);
    Asker asker(session, options);
    // Declared after the asker and so destroyed before it: the script that points to the asker is
    // gone while the asker still exists. The device, attached first, is let go last.
    const RunEnd end{session};
    host.scriptMethods(asker.script());
    // Whatever the host has recorded at the end is taken as this run's, so earlier calls have to
    // go first.
    host.clearCalls();
    const std::unique_ptr<CDDObject> object(newObjectOfKind(method));
    MethodResult out;
    out.method = &method;
    try {
        out.result = session.calculation().executeMethod(session.context(), object.get(), 0, options.ignoreAbort);
    } catch (const AnswerRefused&) {
        // Giving up counts as a result other than 0, which makes runActions stop. What was called
        // and sent until then is still collected below; other exceptions pass on to the caller.
        out.result = -1;
    }
    out.calls = host.builtinCalls();
    out.refusal = asker.refusal();
    out.sent = host.sentCommands();
    // A refused read does not count: the flag tells runActions that the device turned down a
    // change, and the values are put back on its account.
    out.refusedWrite = std::any_of(out.sent.begin(), out.sent.end(),
                                   [](const refhost::SentCommand& c) { return c.write && c.refused; });
    return out;
}

namespace {

// Copies the definitions, so a plan does not depend on the filled variable they were read from,
// which ends with the function that made it. A null list gives no methods.
std::vector<CDDDefinition> methodsOf(const CDDDefinitionList* actions) {
    std::vector<CDDDefinition> methods;
    if (actions) methods.assign(actions->items().begin(), actions->items().end());
    return methods;
}

}  // namespace

// Only collects; nothing is set, run or sent here. The value is kept in the plan for runActions to
// set.
ActionPlan editPlan(Session& session, const CDDDefinition& variable, const CDDCommonVariant& value, bool write) {
    const CDDVariable filled = session.variable(variable);
    // Null when no write is wanted and also when no command writes the variable; in both cases the
    // plan ends with the edit's own actions, and the actions after a write are left out with it.
    const CDDDefinition* command = write ? session.host().commandFor(variable.name().str(), true) : nullptr;
    ActionPlan plan;
    plan.methods = methodsOf(filled.getPostEditActions());
    plan.edited = value;
    plan.variable = variable.name().str();
    if (command) {
        plan.writeCommand = command->name().str();
        plan.afterWrite = methodsOf(filled.getPostWriteActions());
    }
    return plan;
}

ActionPlan readPlan(Session& session, const CDDDefinition& variable) {
    const CDDDefinition* command = session.host().commandFor(variable.name().str(), false);
    // Reading is the whole purpose of this plan, so a variable without a read command is refused
    // here and not passed over, as editPlan does for a write.
    if (!command) {
        throw Refusal(Refusal::Kind::NotNow, "\"" + latin1ToUtf8(variable.name().str()) + "\" is read by no command");
    }
    // Neither variable nor edited value is set, and by that runActions knows there is no edit to
    // make or take back.
    ActionPlan plan;
    plan.readCommand = command->name().str();
    plan.methods = methodsOf(session.variable(variable).getPostReadActions());
    return plan;
}

// The order is fixed: read, set the edited value, run the actions, write, then run the actions
// after the write. Each stage depends on the one before, and the observer hears of the result as
// it stands after each command and each method.
ActionResult runActions(Session& session, const ActionPlan& plan, const RunOptions& options,
                        const std::function<void(const ActionResult&)>& observer) {
    refhost::ReferenceHost& host = session.host();
    ActionResult out;
    const auto tell = [&] {
        if (observer) observer(out);
    };
    // Attaches the device for this one command. The command is copied out of the host's record
    // before the calls are cleared again for the next step.
    const auto send = [&](const std::string& command, bool write) {
        const AttachedDevice attached(host, options.device);
        host.clearCalls();
        host.sendCommand(command, write);
        session.changed();
        refhost::SentCommand sent = host.sentCommands().back();
        host.clearCalls();
        return sent;
    };
    // The caller's options are copied so that the plan's value can go in; Asker then answers the
    // methods' calls for the edited value with it.
    RunOptions withEdited = options;
    withEdited.edited = plan.edited;
    const auto run = [&](const std::vector<CDDDefinition>& list) {
        for (const CDDDefinition& method : list) {
            // A refused step changes neither side: the device refused it,
            // and the values the method set go back as they were.
            const DataSet before = session.dataSet();
            // The values are saved per method, so a refused write takes back what this method set
            // and not what earlier ones did.
            out.runs.push_back(runMethod(session, method, withEdited));
            if (out.runs.back().refusedWrite) session.load(before);
            // One entry per run, also when there were no reports, so errors[i] belongs to runs[i].
            out.errors.push_back(session.takeErrors());
            tell();
            // Any result but 0 ends the list, and the methods after it do not run.
            if (out.runs.back().result != 0) return false;
        }
        return true;
    };
    if (!plan.readCommand.empty()) {
        out.read = send(plan.readCommand, false);
        tell();
    }
    // The edit takes its value for its actions; it keeps it only when they
    // all end normally.
    const bool editing = !plan.variable.empty() && plan.edited;
    // Must be read before the new value is set; an empty one records that the variable had no
    // value.
    const std::optional<CDDCommonVariant> had = editing ? session.value(plan.variable) : std::nullopt;
    if (editing) session.set(plan.variable, *plan.edited);
    if (!run(plan.methods)) {
        // Puts back the edited variable alone: its former value if it had one, else none at all.
        // Returning here also keeps the write from being sent.
        if (editing && had) session.set(plan.variable, *had);
        if (editing && !had) session.unset(plan.variable);
        return out;
    }
    if (plan.writeCommand.empty()) return out;
    out.write = send(plan.writeCommand, true);
    tell();
    // Actions after a write assume the device took it, so a refused one skips them. Their outcome
    // stands in out.runs, and the write is not taken back if one fails.
    if (!out.write->refused) run(plan.afterWrite);
    return out;
}

// Looks at the plan's own write and at the writes its methods sent. One acting value among a
// command's data is enough, and reads do not count.
bool carriedActs(const ActionResult& result) {
    const auto acts = [](const refhost::SentCommand& command) {
        return command.write && std::any_of(command.data.begin(), command.data.end(), [](const auto& carried) {
                   return actsOnDevice(carried.first, carried.second);
               });
    };
    if (result.write && acts(*result.write)) return true;
    return std::any_of(result.runs.begin(), result.runs.end(),
                       [&](const MethodResult& run) { return std::any_of(run.sent.begin(), run.sent.end(), acts); });
}

namespace {

// Keeps the order of first appearance, which decides the order of the names a person is later
// shown.
void addOnce(std::vector<std::string>& to, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (std::find(to.begin(), to.end(), name) == to.end()) to.push_back(name);
    }
}

// The variables a write command carries, once each.
std::vector<std::string> carriedBy(Session& session, const std::string& command) {
    std::vector<std::string> out;
    for (const refhost::Relation& relation : session.host().requestRelations()) {
        // A command can stand in more than one relation, so the loop goes on after a match, and
        // addOnce drops variables that repeat.
        if (command != relation.key.name().ptr()) continue;  // no copy of each relation's name
        for (const CDDDefinition& variable : relation.items) addOnce(out, {variable.name().str()});
    }
    return out;
}

// The variables of a write command that have no value in the data set, or
// one without the unit it goes with (roles.h): never sent.
std::vector<std::string> unsetOf(Session& session, const DataSet& values, const std::string& command) {
    std::vector<std::string> out = carriedBy(session, command);
    // Starts from all the variables carried and removes those fit to send: with a value and not
    // without their unit. What is left is the reason not to send, and an empty result means the
    // command can go.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const std::string& name) {
                                 return values.find(name) != nullptr && !heldWithoutUnit(session, values, name);
                             }),
              out.end());
    return out;
}

// The write commands of the upload list's entries in the present state,
// once each in the list's order (Latin-1 names).
std::vector<std::string> uploadCommands(Session& session) {
    std::vector<std::string> out;
    const std::unique_ptr<ModuleInformationInterface> information(session.module().getInformation());
    const CDDObject* list =
        information ? session.find(refhost::transferListName(*information, refhost::TransferDirection::Upload))
                    : nullptr;
    // No information object, no list of that name, or one that is no menu gives no commands, the
    // same as an empty list.
    if (!list || list->getcDefinition()->getKind() != DD_OBJECT_MENU) return out;
    const auto filled = quietFill(session, *list->getcDefinition());
    const auto* menu = dynamic_cast<const CDDMenu*>(filled.get());
    if (!menu || !menu->getMenuItems()) return out;
    // Several entries may be written by the same command: three entries, two of them sharing one,
    // give two commands. An entry without a write command is passed over.
    for (const CDDMenuItem& entry : menu->getMenuItems()->items()) {
        const CDDDefinition* command = session.host().commandFor(entry.getDefinition().name().str(), true);
        if (command) addOnce(out, {command->name().str()});
    }
    return out;
}

// Why the device refused the write of the run's stopping step: asked of the
// device as it stands when the step ends.
TransferStop stopOf(const refhost::TransferRun& run, const Device& device) {
    // stoppedAt counts from one, so a run stopped at 3 finds its step at steps[2].
    const refhost::TransferStep& step = run.steps[run.stoppedAt - 1];
    TransferStop out = refusalOf(device);
    out.step = run.stoppedAt;
    out.variable = step.variable;
    out.method = step.method;
    return out;
}

}  // namespace

// Asks the device's state in order: write locking comes first, as it is reported whatever the
// access; access is named only when writing is allowed. With both in order the reason stays as
// TransferStop sets it by default.
TransferStop refusalOf(const Device& device) {
    TransferStop out;
    const auto value = [&device](const char* name) {
        const auto it = device.values().find(name);
        // A value the device does not hold is read as 0.
        return it == device.values().end() ? 0.0 : it->second.toDouble();
    };
    out.accessState = value(facts::kAccessState);
    if (value(facts::kWriteLocking) != facts::kWritingAllowed)
        out.reason = TransferStop::Reason::WriteLocking;
    else if (out.accessState != facts::kServiceAccess)
        out.reason = TransferStop::Reason::Access;
    return out;
}

// Foretells what an upload started now would leave out, from the same unsetOf that runTransfer
// uses, without running any action.
std::vector<std::string> unsetForUpload(Session& session) {
    std::vector<std::string> out;
    const DataSet values = session.dataSet();
    for (const std::string& command : uploadCommands(session)) addOnce(out, unsetOf(session, values, command));
    return out;
}

TransferResult runTransfer(Session& session, refhost::TransferDirection direction, const RunOptions& options,
                           const refhost::TransferObserver& observer) {
    // Refused before anything is attached or cleared, so the session stays as it was.
    if (!options.device) throw Refusal(Refusal::Kind::Failed, "a transfer needs a device");
    const std::unique_ptr<ModuleInformationInterface> information(session.module().getInformation());
    if (!information) throw Refusal(Refusal::Kind::Failed, "the module made no information object");
    refhost::ReferenceHost& host = session.host();
    const bool upload = direction == refhost::TransferDirection::Upload;
    // Serves twice: to judge which variables are unset, and to put the session back after an
    // upload.
    const DataSet before = session.dataSet();
    TransferResult out;
    out.direction = direction;
    {
        // The block ends the script and lets go of the device before the session's values are put
        // back below.
        const AttachedDevice attached(host, options.device);
        Asker asker(session, options);
        const RunEnd end{session};
        host.scriptMethods(asker.script());
        // Judged by the values from before the transfer, so what an action sets on the way does
        // not make an unset variable count as set.
        const refhost::UnsetVariables unset = [&session, &before](const std::string& command) {
            return unsetOf(session, before, command);
        };
        const refhost::TransferObserver watch = [&](const refhost::TransferRun& run, bool ended) {
            // Taken when the stopping step ends, while the device is still in the state that
            // refused, and once at most. The caller's observer is told afterwards.
            if (ended && run.stoppedAt == run.steps.size() && !out.stop) out.stop = stopOf(run, *options.device);
            if (observer) observer(run, ended);
        };
        try {
            out.run = refhost::runTransfer(session.calculation(), host, *information, session.context(), direction,
                                           watch, upload ? unset : refhost::UnsetVariables());
        } catch (const AnswerRefused&) {
            // The person gave up on an answer, so the transfer counts as aborted; the calls,
            // commands and refusal up to then are still collected.
            out.run.aborted = true;
        }
        out.calls = host.builtinCalls();
        out.sent = host.sentCommands();
        out.refusal = asker.refusal();
    }
    // A download is meant to change the session, so its values stay.
    if (!upload) return out;
    // Steps can name the same unset variable more than once; it is reported once.
    for (const refhost::TransferStep& step : out.run.steps) addOnce(out.skipped, step.unset);
    session.load(before);  // the upload moved values to the device, not back
    return out;
}

// Finds out what an upload would write by running it against a copy of the device, so the real one
// is not written to.
UploadPlan plannedUpload(Session& session, const Device& device) {
    // Starts from the device's present values, so the copy's locking and access are the real ones
    // at this moment.
    Device copy(session.module(), session.context(), device.values());
    const refhost::ReferenceHost::GatedWrites unasked(session.host(), nullptr);  // the copy is no one's device
    // No person is set, so the trial run puts no question to anyone.
    RunOptions options;
    options.device = &copy;
    const TransferResult run = runTransfer(session, refhost::TransferDirection::Upload, options);
    session.takeErrors();  // the reports of a run no one sees
    UploadPlan out;
    out.stop = run.stop;
    for (const refhost::TransferStep& step : run.run.steps) {
        // Walks each step's own range of commands to pair every write with the kind and method of
        // the step that sent it; reads are left out.
        for (std::size_t c = step.firstCommand; c < step.endCommand && c < run.sent.size(); ++c) {
            if (run.sent[c].write) out.writes.push_back(PlannedWrite{run.sent[c], step.kind, step.method});
        }
    }
    return out;
}

const char* directionName(refhost::TransferDirection direction) {
    // The cases come from words.def, which directionNamed reads too, so both ways of converting
    // share one set of names.
    switch (direction) {
        // clang-format off
#define DDM_DIRECTION(symbol, name) case refhost::TransferDirection::symbol: return name;
#include "host/words.def"
        // clang-format on
    }
    return "";
}

std::optional<refhost::TransferDirection> directionNamed(std::string_view name) {
// An exact comparison: another case or added spaces do not match, and the result is then empty.
#define DDM_DIRECTION(symbol, name_) \
    if (name == name_) return refhost::TransferDirection::symbol;
#include "host/words.def"
    return std::nullopt;
}

Refusal directionRefused(std::string_view name, Language language) {
    const Language says = messageLanguage(language);
    const std::vector<std::string>& names = directionNames();
    std::string choices;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined by the language's word for \"or\", the ones before it by commas.
        // With three names, i = 1 takes a comma, as 2 < 3, and i = 2 takes the \"or\".
        if (i > 0) choices += i + 1 < names.size() ? ", " : refusalText(RefusalText::RangeOr, says);
        choices += names[i];
    }
    return Refusal(Refusal::Kind::BadValue, RefusalText::NoDirection, {choices, quotedText(name)}, says);
}

// For callers that need a direction: an unknown name ends in a thrown Refusal listing the choices,
// where directionNamed gives an empty result.
refhost::TransferDirection transferDirection(std::string_view name, Language language) {
    if (const auto named = directionNamed(name)) return *named;
    throw directionRefused(name, language);
}

}  // namespace ddm::host
