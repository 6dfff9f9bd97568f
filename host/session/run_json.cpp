/*
 * Turns the records of method runs, transfers and device refusals into JSON and into sentences a
 * person reads. Helpers in the unnamed namespace shape single calls, acts and error reports;
 * callsJson, commandJson and transferStepJson build on them, and methodRunJson and transferJson
 * assemble the full results. Masking a call needs the method it ran in, so callsJson replays the
 * record from its beginning before callJson decides what to hide. Module texts follow the language
 * passed in, while the host's own messages use the one messageLanguage picks. Variable, method and
 * command names leave here converted from Latin-1 to UTF-8.
 */
#include "host/session/run_json.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/device_facts.h"
#include "host/json/item_json.h"
#include "host/json/json.h"
#include "host/session/acting.h"
#include "host/session/answers.h"
#include "host/session/labels.h"
#include "host/session/menus.h"
#include "host/session/values.h"
#include "host/text.h"

namespace ddm::host {
namespace {

using refhost::BuiltinCall;

// The arguments that hold values, not the module's texts.
bool holdsValue(const std::string& argument) { return argument == "value" || argument == "entered"; }

// Whether the call's values are a code's: it names a code's variable, or it
// asks for the value just edited in an edit action of one.
bool carriesSecret(Session& session, const BuiltinCall& call, const std::string& method) {
    // These calls are judged by the method they run in: the variable comes from session.editedBy,
    // and a method that edits no known variable gives null, which counts as no secret.
    if (call.operation == "getEditedIntValue" || call.operation == "getEditedLongValue") {
        const CDDDefinition* edited = session.editedBy(method);
        return edited && isCode(edited->name().str());
    }
    // Any other call is judged by its \"variable\" argument, which counts when it holds text; a
    // call without one carries no secret.
    for (const auto& [name, value] : call.arguments) {
        if (name == "variable" && value.kind() == CDDCommonVariant::Text && isCode(value.toText().str())) {
            return true;
        }
    }
    return false;
}

// The order of the tests matters: a secret value is masked before its kind is looked at, and a
// text argument is reduced to one language unless it holds a value. So a text under \"entered\"
// goes through plainJson as it is, while one under any other name goes through textIn.
Json callJson(const BuiltinCall& call, bool secret, Language language) {
    Json out{{"op", call.operation}};
    for (const auto& [name, value] : call.arguments) {
        if (secret && holdsValue(name)) {
            out[name] = facts::kMasked;
        } else if (!holdsValue(name) && value.kind() == CDDCommonVariant::Text) {
            out[name] = textIn(value.toText(), language);
        } else {
            out[name] = plainJson(value);
        }
    }
    // A hand-over's values lie in call.locals and not among the arguments, so they need a member
    // of their own; it is there, empty, even when nothing was handed over.
    if (call.operation == "setLocalVariables") {
        Json& locals = out["locals"] = Json::object();
        for (const auto& [name, value] : call.locals) locals[latin1ToUtf8(name)] = taggedJson(value);
    }
    if (call.answer) {
        // A Bool tells that a call succeeded and nothing of the code, so it stays readable for a
        // secret call; an answer of any other kind is masked there.
        const bool bare = call.answer->kind() == CDDCommonVariant::Bool;  // a put's success
        out["answer"] = secret && !bare ? Json(facts::kMasked) : plainJson(*call.answer);
    }
    return out;
}

// The writes among a write command's data that make the device act, as the
// question before them names them; empty for any other command.
Json actsJson(Session& session, const refhost::SentCommand& command) {
    Json out = Json::array();
    // A read also has data, but what comes back from the device makes nothing act, so it must not
    // reach actingWrites.
    if (!command.write) return out;
    for (const ActingWrite& write : actingWrites(session, command.data)) {
        Json act{
            {"name", latin1ToUtf8(write.name)}, {"code", write.code}, {"label", write.label}, {"action", write.action}};
        // The effect is optional: the member is left out when empty, so a reader of the JSON has
        // to test for it.
        if (!write.effect.empty()) act["effect"] = write.effect;
        out.push_back(std::move(act));
    }
    return out;
}

// The name of why a write was held back, as the JSON gives it.
const char* heldBackReason(refhost::HeldBack::Why why) {
    switch (why) {
        // Unconfirmed leaves the switch for the return below, which also serves a value outside
        // the enumeration, so the result is never null.
        case refhost::HeldBack::Why::Unconfirmed: break;
        case refhost::HeldBack::Why::NoValue: return "noValue";
        case refhost::HeldBack::Why::NoOption: return "noOption";
    }
    return "unconfirmed";
}

// Why a write was held back, in the session's language: "not sent: not
// confirmed"; the variable by its label, the code as written.
std::string heldBackText(Session& session, const refhost::SentCommand& command) {
    // Label and sentence both use this one language, so that a label holding several languages
    // does not bring them all into the message.
    const Language says = messageLanguage(session.language());
    const refhost::HeldBack& held = command.heldBack;
    const std::string label = inLanguage(itemLabel(session, held.variable), says);
    switch (held.why) {
        case refhost::HeldBack::Why::Unconfirmed: break;
        case refhost::HeldBack::Why::NoValue: return refusalText(RefusalText::HeldNoValue, says, {label});
        case refhost::HeldBack::Why::NoOption: {
            // The refused code is looked up in the command's own data by the variable's name. It
            // stays an empty text when the variable is not among the data or its value is not
            // numeric.
            std::string code;
            for (const auto& [name, value] : command.data) {
                if (name == held.variable && value.isNumeric()) code = shortestNumber(value.toDouble());
            }
            return refusalText(RefusalText::HeldNoOption, says, {label, code});
        }
    }
    return refusalText(RefusalText::HeldUnconfirmed, says);
}

// Whether the builtin call sends a command to the device.
bool sends(const BuiltinCall& call) {
    return call.operation == "sendWriteCommand" || call.operation == "sendReadCommand";
}

// An entry of a transfer as a person reads it, in the language (`says`):
// its position, its variable's label (a phrase where it has none of its
// own) and what became of its command, as it is about to be sent or once it
// was; an entry without a command by that alone.
std::string entryText(Session& session, const refhost::TransferStep& step, bool upload, bool ended, Language says) {
    const std::string position = std::to_string(step.position);
    // No command and nothing unset means the entry has nothing to send, so its position is all
    // there is to say. An entry with unset variables goes on, even without a command, to be named
    // with its label.
    if (step.command.empty() && step.unset.empty()) return refusalText(RefusalText::EntryNoCommand, says, {position});
    // A label equal to the variable's own name counts as none: the person then reads the general
    // phrase and not an internal name.
    const std::string label = itemLabel(session, step.variable);
    const std::string named = label.empty() || label == latin1ToUtf8(step.variable)
                                  ? refusalText(RefusalText::EntryWithoutLabel, says)
                                  : inLanguage(label, says);
    // Missing values come first, as such an entry is not sent in either direction's wording.
    // Otherwise direction and progress choose among four: an upload not yet ended gives
    // EntryToWrite, a download that has ended gives EntryRead.
    const RefusalText text = !step.unset.empty() ? RefusalText::EntryNoValue
                             : upload            ? (ended ? RefusalText::EntrySent : RefusalText::EntryToWrite)
                                                 : (ended ? RefusalText::EntryRead : RefusalText::EntryToRead);
    return refusalText(text, says, {position, named});
}

// Keeps the reports in the order they were made; each is reduced to the language on its own.
Json errorsJson(const std::vector<std::string>& errors, Language language) {
    Json out = Json::array();
    for (const std::string& error : errors) out.push_back(textIn(CStrPP(error), language));
    return out;
}

}  // namespace

// Why the device refused a write (an upload's stop, a method's write, a
// value taken to it), with the words a person reads in the session's
// language: {"reason", "step", "variable", "method", "label", "value",
// "message"}. "label" and "value" name what refused: the write locking and
// its value, or the entry.
Json stopJson(Session& session, const TransferStop& stop, const Device& device) {
    // The step is present for every reason, while \"variable\" and \"method\" appear when the stop
    // names them.
    Json out{{"step", stop.step}};
    if (!stop.variable.empty()) out["variable"] = latin1ToUtf8(stop.variable);
    if (!stop.method.empty()) out["method"] = latin1ToUtf8(stop.method);
    // The variable takes precedence: the method's label is used when the stop names no variable,
    // as for a write a method sent by itself.
    const std::string entry =
        stop.variable.empty() ? itemLabel(session, stop.method) : itemLabel(session, stop.variable);
    // The message speaks one language: the session's, else English (never
    // the module's text of every language).
    const Language says = messageLanguage(session.language());
    const auto in = [says](const std::string& text) { return inLanguage(text, says); };
    switch (stop.reason) {
        case TransferStop::Reason::WriteLocking: {
            const std::string label = itemLabel(session, facts::kWriteLocking);
            // The definition comes from the session but the value from the device, since it is the
            // device's own locking that refused. The value stays empty when the module has no such
            // variable or the device holds none.
            const CDDObject* item = session.find(facts::kWriteLocking);
            const auto held = device.values().find(facts::kWriteLocking);
            const std::string value = item && held != device.values().end()
                                          ? shownValue(session, *item->getcDefinition(), held->second)
                                          : std::string();
            out["reason"] = "writeLocking";
            out["label"] = label;
            out["value"] = value;
            out["message"] = refusalText(RefusalText::StopWriteLocking, says, {in(label), in(value)});
            break;
        }
        case TransferStop::Reason::Access: {
            // Customer access that was still refused calls for the service code; any other state
            // calls for a code first. So a stop at kCustomerAccess gives \"serviceCode\", and one
            // at kLocked gives \"code\".
            const bool locked = stop.accessState != facts::kCustomerAccess;
            out["reason"] = "access";
            out["label"] = entry;
            out["needs"] = locked ? "code" : "serviceCode";
            out["message"] = locked ? refusalText(RefusalText::StopLocked, says)
                                    : refusalText(RefusalText::StopNeedsService, says, {in(entry)});
            break;
        }
        // Here neither locking nor access explains the refusal, so the message can name just the
        // entry.
        case TransferStop::Reason::Refused:
            out["reason"] = "refused";
            out["label"] = entry;
            out["message"] = refusalText(RefusalText::StopRefused, says, {in(entry)});
            break;
    }
    return out;
}

// Judges the entry by the state the side holds afterwards, not by comparing the code with known
// ones; the locking code is the one exception, compared so that a deliberate lock can be told from
// a wrong guess.
Json codeEntryJson(const std::map<std::string, CDDCommonVariant>& values, const CDDCommonVariant& entered,
                   bool device) {
    const auto held = values.find(facts::kAccessState);
    // A side that holds no access state is taken as locked, and so is a state that is neither
    // service nor customer, which makes \"accepted\" false.
    const double state = held == values.end() ? facts::kLocked : held->second.toDouble();
    const char* name = state == facts::kServiceAccess    ? "service"
                       : state == facts::kCustomerAccess ? "customer"
                                                         : "locked";
    // The entered number loses its fraction before it is compared, so a value with decimals
    // matches the locking code by its whole part.
    return Json{{"side", device ? "device" : "dataSet"},
                {"accepted", state == facts::kServiceAccess || state == facts::kCustomerAccess},
                {"state", name},
                {"locking", std::trunc(entered.toDouble()) == facts::kLockingCode}};
}

// The map is already ordered by name and holds each name once, so the members are appended in that
// order with room reserved beforehand.
Json valuesJson(const std::map<std::string, CDDCommonVariant>& values) {
    Json out = Json::object();
    reserveMembers(out, values.size());
    for (const auto& [name, value] : values) appendMember(out, latin1ToUtf8(name), shownJson(name, value));
    return out;
}

// Needs no session, so it can give names and values but no labels or acts; the overload below adds
// those to this result.
Json commandJson(const refhost::SentCommand& command) {
    Json out{{"command", latin1ToUtf8(command.command)}, {"kind", command.write ? "write" : "read"}};
    Json& data = out["data"] = Json::object();
    // Masking is left to shownJson, which is given the variable's name as the host holds it,
    // before the conversion to UTF-8.
    for (const auto& [name, value] : command.data) data[latin1ToUtf8(name)] = shownJson(name, value);
    if (command.refused) out["refused"] = true;
    if (command.withheld) {
        // Held back by the host's confirmation policy: it never reached the device.
        out["withheld"] = true;
        Json held{{"reason", heldBackReason(command.heldBack.why)}};
        // A write held back as unconfirmed may concern no single variable; the member is then left
        // out.
        if (!command.heldBack.variable.empty()) held["variable"] = latin1ToUtf8(command.heldBack.variable);
        out["heldBack"] = std::move(held);
    }
    return out;
}

// Extends the plain form above and relies on it: \"heldBack\" must already be there as an object
// for a withheld command before its message is added.
Json commandJson(Session& session, const refhost::SentCommand& command) {
    Json out = commandJson(command);
    // A write held back for want of a value or an option was never asked
    // about: it names no act (a code no option names is none).
    const bool unsendable = command.withheld && command.heldBack.why != refhost::HeldBack::Why::Unconfirmed;
    Json acts = unsendable ? Json::array() : actsJson(session, command);
    // An empty list is left out, so the presence of \"acts\" alone tells that the write makes the
    // device act.
    if (!acts.empty()) out["acts"] = std::move(acts);
    if (command.withheld) out["heldBack"]["message"] = heldBackText(session, command);
    return out;
}

// Acts come first, in the order actingWrites gives them, then the other variables in the order of
// the data. Two acts with the same wording appear once, since repeats are dropped by text and not
// by variable.
std::string writtenText(Session& session, const refhost::SentCommand& command) {
    const Language says = messageLanguage(session.language());
    std::vector<std::string> parts;
    const auto add = [&parts](std::string part) {
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(std::move(part));
    };
    for (const ActingWrite& write : actingWrites(session, command.data)) add(write.action);
    for (const auto& [name, value] : command.data) {
        // Already said by its act above; without this the same value would appear a second time as
        // label and value.
        if (actsOnDevice(name, value)) continue;
        const CDDObject* item = session.find(latin1ToUtf8(name));
        // Names the module does not know, or that are no variables, have no definition to show a
        // value by and are passed over.
        if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) continue;
        // The mask is chosen before shownValue is called, so a code's value is not even formatted.
        const std::string shown =
            facts::isSecret(name) ? std::string(facts::kMasked) : shownValue(session, *item->getcDefinition(), value);
        add(refusalText(RefusalText::Colon, says,
                        {inLanguage(itemLabel(session, name), says), inLanguage(shown, says)}));
    }
    std::string out;
    // The separator goes before each part but the first: \"Warm start\" and \"Totalizer Value:
    // Totalize\" give \"Warm start, Totalizer Value: Totalize\", and no parts give an empty text.
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

Json callsJson(Session& session, const std::vector<BuiltinCall>& calls, std::size_t first, std::size_t end,
               Language language) {
    Json out = Json::array();
    // The method each call belongs to: the one begun last and not yet ended.
    std::vector<std::string> running;
    // Starts at 0 and not at `first`: a step's calls may lie inside a method begun earlier, and
    // the stack is right only when every call before them is replayed. An `end` past the record is
    // cut to its size.
    for (std::size_t i = 0; i < end && i < calls.size(); ++i) {
        const BuiltinCall& call = calls[i];
        if (call.operation == "beginMethod") {
            const auto method = std::find_if(call.arguments.begin(), call.arguments.end(),
                                             [](const auto& a) { return a.first == "method"; });
            // Pushed before the call is written out, so a beginMethod belongs to the method it
            // begins. A call without the argument still pushes an empty name, which keeps the
            // stack level with its endMethod.
            running.push_back(method == call.arguments.end() ? std::string() : method->second.toText().str());
        }
        if (i >= first) {
            const std::string& method = running.empty() ? std::string() : running.back();
            out.push_back(callJson(call, carriesSecret(session, call, method), language));
        }
        // Popped after the call is written out, so endMethod still belongs to the method it ends.
        // For begin A, begin B, end B, the next call finds A on top again.
        if (call.operation == "endMethod" && !running.empty()) running.pop_back();
    }
    return out;
}

// The question must carry its call, which is dereferenced at once. Its secret flag was set when
// the question was made, so no replay of the calls is needed here.
Json questionJson(Session& session, const Question& question, Language language) {
    Json out = callJson(*question.call, question.secret, language);
    out.erase("answer");
    if (question.variable) {
        // Filled without a trace in the host's calls: the run goes on.
        const CDDVariable filled = session.variable(*question.variable);
        const VariableState state = session.stateOf(filled);
        out["item"] = itemJson(filled, language, &state);
    }
    if (question.refused) out["error"] = question.refused->what();
    if (question.destructive) out["destructive"] = true;
    return out;
}

// Builds commands and calls apart, then ties them together by order, as neither record points to
// the other.
Json methodRunJson(Session& session, const MethodResult& run, const std::vector<std::string>& errors, Language language,
                   bool withValues) {
    Json sent = Json::array();
    for (const refhost::SentCommand& command : run.sent) sent.push_back(commandJson(session, command));
    // The whole record is converted from 0, so calls[i] in the JSON is run.calls[i]; the loop
    // below relies on the two indexes agreeing.
    Json calls = callsJson(session, run.calls, 0, run.calls.size(), language);
    // Each call that sent a command is the command sent, in order: the acts
    // it carried beside it too.
    const auto sending = std::count_if(run.calls.begin(), run.calls.end(), sends);
    // Pairing by order holds only when both records count the same. With a different count an act
    // could land beside the wrong call, so nothing is copied and the acts stand under \"sent\"
    // alone.
    if (static_cast<std::size_t>(sending) == run.sent.size()) {
        std::size_t next = 0;
        for (std::size_t i = 0; i < run.calls.size(); ++i) {
            if (!sends(run.calls[i])) continue;
            // With the calls beginMethod, sendWriteCommand, sendReadCommand and two commands sent,
            // sent[0] goes to calls[1] and sent[1] to calls[2]; `next` moves on only at calls that
            // send.
            const Json& command = sent[next++];
            for (const char* member : {"acts", "heldBack"}) {
                if (command.contains(member)) calls[i][member] = command[member];
            }
        }
    }
    // Both arrays are moved away here, so the pairing above has to be finished first.
    Json out{{"method", latin1ToUtf8(run.method->name().str())},
             {"id", run.method->getID()},
             {"result", run.result},
             {"calls", std::move(calls)},
             {"sent", std::move(sent)}};
    if (withValues) out["values"] = valuesJson(session.values());
    out["errors"] = errorsJson(errors, language);
    return out;
}

Json transferStepJson(Session& session, const refhost::TransferStep& step, const std::vector<BuiltinCall>& calls,
                      Language language, refhost::TransferDirection direction, bool ended) {
    Json out{{"step", refhost::kindName(step.kind)}};
    // Entries and their actions belong to a place in the list; the other kinds of step have
    // neither position nor variable.
    if (step.kind == refhost::TransferStep::Entry || step.kind == refhost::TransferStep::EntryAction) {
        out["position"] = step.position;
        out["variable"] = latin1ToUtf8(step.variable);
    }
    if (step.kind == refhost::TransferStep::Entry) {
        // Null, and not a missing member, marks an entry that has no command.
        out["command"] = step.command.empty() ? Json(nullptr) : Json(latin1ToUtf8(step.command));
        if (step.refused) out["refused"] = true;
        if (!step.unset.empty()) out["unset"] = namesJson(step.unset);
        // Messages need a single language, so the one asked for passes through messageLanguage
        // first, unlike the module's texts in the calls below.
        out["text"] =
            entryText(session, step, direction == refhost::TransferDirection::Upload, ended, messageLanguage(language));
        return out;
    }
    out["method"] = latin1ToUtf8(step.method);
    out["result"] = step.result;
    // firstCall and endCall are positions in the whole transfer's record, which is why all of
    // `calls` is passed along with them.
    out["calls"] = callsJson(session, calls, step.firstCall, step.endCall, language);
    return out;
}

Json transferJson(Session& session, const TransferResult& transfer, const Device& device,
                  const std::vector<std::string>& errors, Language language) {
    const refhost::TransferRun& run = transfer.run;
    Json steps = Json::array();
    Json commands = Json::array();
    for (std::size_t s = 0; s < run.steps.size(); ++s) {
        const refhost::TransferStep& step = run.steps[s];
        steps.push_back(transferStepJson(session, step, transfer.calls, language, transfer.direction));
        // Each step owns the half-open range from firstCommand to endCommand of the one list of
        // commands sent; the range is cut at the list's size.
        for (std::size_t c = step.firstCommand; c < step.endCommand && c < transfer.sent.size(); ++c) {
            // Steps are counted from one for the reader: a command of run.steps[0] gets \"step\":
            // 1, the same count as \"step\" in \"stop\".
            Json command{{"step", s + 1}};
            command.update(commandJson(session, transfer.sent[c]));
            commands.push_back(std::move(command));
        }
    }
    Json skipped = Json::array();
    for (const std::string& name : transfer.skipped) skipped.push_back(Json{{"variable", latin1ToUtf8(name)}});
    // The first match decides the result: a recorded stop is \"failed\" even if the run also
    // counts as aborted, and a refusal without a stop is \"failed\" too. \"writes\" counts the
    // write commands not refused, so it can differ from \"written\", which the run itself counts.
    Json out{{"transfer", directionName(transfer.direction)},
             {"list", latin1ToUtf8(run.list)},
             {"id", run.listId},
             {"result", transfer.stop ? "failed"
                        : run.aborted ? "aborted"
                        : run.refused ? "failed"
                                      : "done"},
             {"entries", run.entries},
             {"written", run.written},
             {"writes", std::count_if(transfer.sent.begin(), transfer.sent.end(),
                                      [](const refhost::SentCommand& c) { return c.write && !c.refused; })},
             {"skipped", std::move(skipped)},
             {"steps", std::move(steps)},
             {"commands", std::move(commands)},
             {"values", valuesJson(session.values())},
             {"device", valuesJson(device.values())},
             {"errors", errorsJson(errors, language)}};
    // Added last and only when there is a stop, so its presence tells a stopped upload from other
    // failures.
    if (transfer.stop) out["stop"] = stopJson(session, *transfer.stop, device);
    return out;
}

}  // namespace ddm::host
