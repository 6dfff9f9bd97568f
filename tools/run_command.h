// The subcommand that runs one of the module's methods as a host does,
// against the reference host's recording builtins: the user's answers and the
// host's abort requests are scripted, every builtin call is shown.
#pragma once

#include <cstddef>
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
};

// {"method", "id", "result", "calls", "values", "errors"}: the run's result,
// each builtin call with its arguments by name and its answer, the value of
// every variable the host holds afterwards and the error reports. The access
// codes' values are masked. Fails for an item that is no method; notes
// answers the run never asked for.
Answer runMethod(const refhost::LoadedModule& module, const RunOptions& options);

}  // namespace ddhost
