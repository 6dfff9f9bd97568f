// The subcommand that makes a whole transfer as a host does: the upload or
// download list taken by its menu name, its actions run, every entry written
// to or read from the reference host's device in order.
#pragma once

#include <cstddef>
#include <string>

#include "host/transfer_run.h"
#include "tools/item_commands.h"
#include "tools/method_json.h"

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

// The same from a session in its present state: the transfer in the direction
// (upload or download) with the device attached for the run and the script
// for the methods and the host's abort questions; the observer follows the
// run (see refhost::TransferObserver). Shown as transfer shows it.
Json transferIn(const refhost::LoadedModule& module, Session& session, const std::string& direction,
                refhost::ReferenceDevice& device, refhost::MethodScript script,
                const refhost::TransferObserver& observer = {});

// One step of a transfer as transfer shows it: an entry with its position,
// variable and command (refused when the device refused it), an action with
// its method, result and builtin calls.
Json transferStepJson(const refhost::TransferStep& step, const refhost::ReferenceHost& host, const Secrets& secrets);

}  // namespace ddhost
