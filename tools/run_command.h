// The subcommand that runs one of the module's methods as a host does,
// against the reference host's recording builtins: the user's answers and the
// host's abort requests are scripted, every builtin call is shown.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/item_commands.h"

namespace ddhost {

struct RunOptions {
    DeviceState state;
    std::string method;                // a name or an id
    std::vector<std::string> answers;  // in the order the run asks for them
    std::size_t abortAfter = 0;        // shouldAbort answers true from its N-th call on; 0: never
    bool ignoreAbort = false;          // executeMethod's ignoreAbort
    // A person in place of the answers (see refhost::MethodScript::ask):
    // handed each call that shows or asks something, as "calls" shows it;
    // what it returns is taken as an answer is (nothing: no answer).
    std::function<std::optional<std::string>(const Json& call)> ask;
    // Asked by every abort test besides abortAfter: whether the user asked to
    // stop.
    std::function<bool()> stopRequested;
};

// {"method", "id", "result", "calls", "values", "errors"}: the run's result,
// each builtin call with its arguments by name and its answer, the value of
// every variable the host holds afterwards and the error reports. The access
// codes' values are masked. Fails for an item that is no method; notes
// answers the run never asked for.
Answer runMethod(const refhost::LoadedModule& module, const RunOptions& options);
// The same from a session in its present state: runs the method with the
// script, its commands sent to the device (none: recorded only), and shows the
// run as runMethod does.
Json runIn(Session& session, const CDDDefinition& method, refhost::MethodScript script, bool ignoreAbort,
           refhost::ReferenceDevice* device = nullptr);

}  // namespace ddhost
