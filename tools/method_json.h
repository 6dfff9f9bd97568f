// How ddhost shows what method runs and transfers did: builtin calls, the
// host's values, the commands sent to the device. The values of the access
// codes are never shown: "***" stands in their place.
#pragma once

#include <map>
#include <set>
#include <string>

#include "host/reference_host.h"
#include "tools/output.h"

namespace ddhost {

// What is shown in place of a secret value.
inline constexpr char kMasked[] = "***";

// Whether ddhost never shows the variable's value (an access code).
bool secretVariable(const std::string& variable);

// The variables whose values ddhost never shows, and the methods run when
// they are edited (their edited values are the same secrets).
struct Secrets {
    std::set<std::string> variables;
    std::set<std::string> editActions;

    bool holds(const std::string& variable) const { return variables.count(variable) != 0; }
};

// The access codes, and the edit actions the module gives them.
Secrets secretsOf(AttributeCalculationInterface& module, refhost::ReferenceHost& host, Context context);

// A builtin call: "op", its arguments by name, "locals" for a hand-over,
// "answer". A value put, entered or answered for a secret variable, and the
// value just edited in an edit action of one, are masked.
Json callJson(const refhost::BuiltinCall& call, const Secrets& secrets, const std::string& method);

// Values by variable name in the value form of describe; secrets masked.
Json valuesJson(const std::map<std::string, CDDCommonVariant>& values, const Secrets& secrets);

// A command sent to the device: "command", "kind" (read or write), "data"
// (variable to value, secrets masked) and, for a write the device refused,
// "refused".
Json commandJson(const refhost::SentCommand& command, const Secrets& secrets);

}  // namespace ddhost
