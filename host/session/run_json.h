/// \file
/// How every face shows what method runs and transfers did: builtin calls,
/// the host's values, the commands sent to the device. The access codes'
/// values are never shown: "***" stands in their place, also for an answer
/// entering one and the value just edited in an edit action of one. The
/// module's texts come in the language asked for.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "host/json/value_json.h"
#include "host/language.h"
#include "host/session/runs.h"

namespace ddm::host {

/// Values by variable name in the tagged form; the codes masked.
Json valuesJson(const std::map<std::string, CDDCommonVariant>& values);

/// A command sent to the device: "command", "kind" (read or write), "data"
/// (variable to value, the codes masked) and, for a write the device
/// refused, "refused"; for one the host's confirmation policy held back
/// (it never reached the device), "refused", "withheld" and "heldBack":
/// {"reason": "unconfirmed", "noValue" or "noOption", "variable" (the one
/// without a value or whose code is no option)}.
Json commandJson(const refhost::SentCommand& command);
/// commandJson's, and for a write that carries values that make the device
/// act (host/session/acting.def), "acts": each as the question before it
/// names it, [{"name", "code", "label", "action"}] (acting.h's ActingWrite:
/// "action" the act, "Warm start"), but for a write held back for want of a
/// value or an option (never asked about); a write held back has its
/// "heldBack"'s "message" in the session's language ("not sent: not
/// confirmed").
Json commandJson(Session& session, const refhost::SentCommand& command);

/// What a write carried as a person reads it, in the language a message of
/// the session speaks: a value that makes the device act by its act ("Warm
/// start", "Reset"), any other by its variable's label and its value as
/// shown ("Totalizer Value: Totalize"), a code's value masked; each once.
std::string writtenText(Session& session, const refhost::SentCommand& command);

/// The builtin calls [first, end) of a run: each "op", its arguments by name,
/// "locals" for a hand-over, "answer".
Json callsJson(Session& session, const std::vector<refhost::BuiltinCall>& calls, std::size_t first, std::size_t end,
               Language language);

/// A question a run asks, as a person is shown it: the call (as callsJson
/// gives it, without its answer) and, for a prompt or the value just edited,
/// "item": the variable described now with its value; "error": why the last
/// answer was refused; "destructive": true where it leads to what cannot be
/// undone (Question::destructive).
Json questionJson(Session& session, const Question& question, Language language);

/// What an access code entered did to the side it reached (the data set or
/// the device), by the access state that side holds now: {"side":
/// "dataSet" or "device", "accepted": it opened customer or service access,
/// "state": "locked", "customer" or "service", "locking": the code entered
/// was the one that locks (no guess)}. Never the code.
Json codeEntryJson(const std::map<std::string, CDDCommonVariant>& values, const CDDCommonVariant& entered, bool device);

/// {"method", "id", "result", "calls", "sent", "values", "errors"}: the run's
/// result, each builtin call, each command it sent (as commandJson gives it
/// with the session: what it wrote to the device and read from it, and the
/// acts a write carried; empty: nothing needed sending), the value of every
/// variable the host holds afterwards (left out where `withValues` is false)
/// and the error reports made meanwhile. A call that sent a command carrying
/// acts has them beside it ("acts").
Json methodRunJson(Session& session, const MethodResult& run, const std::vector<std::string>& errors, Language language,
                   bool withValues = true);

/// One step of a transfer: an entry with its position, variable and command
/// (refused when the device refused it) and "text", the entry as a person
/// reads it in the language (English where none is chosen): its position,
/// its variable's label (a phrase where it has none of its own) and what
/// its command does, said as about to be sent (`ended` false: the step has
/// begun) or as sent; an action with its method, result and builtin calls.
Json transferStepJson(Session& session, const refhost::TransferStep& step,
                      const std::vector<refhost::BuiltinCall>& calls, Language language,
                      refhost::TransferDirection direction, bool ended = true);

/// Why the device refused a write: {"reason": "writeLocking", "access"
/// (with "needs": "code" or "serviceCode") or "refused", "step", "variable"
/// or "method", "label" (and "value") the person is told of, "message"}.
Json stopJson(Session& session, const TransferStop& stop, const Device& device);

/// {"transfer", "list", "id", "result", "entries", "written", "writes",
/// "skipped", "steps", "commands", "values", "device", "errors", and "stop"
/// where an upload stopped}: "done", "aborted" or "failed" (the device
/// refused a command); the list's entries and how many the device took;
/// how many writes the device took, the list's actions' too; the variables
/// without a value whose entries an upload left out ({"variable"}); each
/// step; every command sent in order, with the step that sent it; the host's
/// and the device's values at the end; the error reports. "stop": why the
/// device refused ("reason": "writeLocking", "access" with "needs": "code" or
/// "serviceCode", or "refused"), the step, its "variable" or "method", the
/// "label" (and "value") the person is told of, and the "message" in the
/// session's language for a program to show.
Json transferJson(Session& session, const TransferResult& transfer, const Device& device,
                  const std::vector<std::string>& errors, Language language);

}  // namespace ddm::host
