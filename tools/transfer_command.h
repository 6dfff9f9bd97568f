// The subcommand that makes a whole transfer as a host does: the upload or
// download list taken by its menu name, its actions run, every entry written
// to or read from the reference host's device in order.
#pragma once

#include <cstddef>
#include <string>

#include "tools/item_commands.h"

namespace ddhost {

struct TransferOptions {
    DeviceState state;           // the host's values; the device starts as a copy of them
    std::string direction;       // upload or download
    std::size_t abortAfter = 0;  // the host asks to stop from its N-th abort question on; 0: never
};

// {"transfer", "list", "id", "result", "steps", "commands", "values",
// "device", "errors"}: "done" or "aborted"; each step (an action with its
// result and builtin calls, an entry with its position, variable and
// command); every command sent to the device in order, with the step that
// sent it and its data; the host's and the device's values at the end; the
// error reports. The access codes' values are masked.
Json transfer(const refhost::LoadedModule& module, const TransferOptions& options);

}  // namespace ddhost
