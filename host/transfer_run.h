/// \file
/// A whole transfer as a host makes it: the list found by its menu name, its
/// pre-actions run through executeMethod, every entry's command sent to the
/// device in order with the entry variable's own actions after it, then the
/// list's post-actions. An abort (a method that ends aborted, or the host's
/// abort request, asked after each entry) stops the transfer where it is; the
/// abort methods the runs registered then run once each.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host/reference_host.h"
#include "module/module_information_interface.h"

namespace refhost {

enum class TransferDirection { Upload, Download };

struct TransferStep {
    enum Kind { PreAction, Entry, EntryAction, PostAction, AbortMethod };
    Kind kind = Entry;
    std::size_t position = 0;                      // Entry, EntryAction: the entry's position, from 1
    std::string variable;                          // Entry, EntryAction: the entry's variable
    std::string command;                           // Entry: the command sent; empty when the variable has none
    bool refused = false;                          // Entry: the device refused the command
    std::string method;                            // the actions: the method run
    int result = 0;                                // the actions: what executeMethod returned
    std::size_t firstCall = 0, endCall = 0;        // the host's builtin calls of the step
    std::size_t firstCommand = 0, endCommand = 0;  // the host's sent commands of the step
};

struct TransferRun {
    std::string list;  // the list's menu name
    DDLong listId = 0;
    bool aborted = false;
    bool refused = false;     // the device refused a command of the run (an entry's or an action's)
    std::size_t entries = 0;  // the list's entries
    std::vector<TransferStep> steps;
};

/// Told of the run so far as each step begins (its last step, whose calls and
/// commands are not counted yet) and as it ends; called on the thread that
/// runs the transfer.
using TransferObserver = std::function<void(const TransferRun& run, bool stepEnded)>;

/// Runs the transfer on a host that serves the module with its catalogue
/// registered and a device attached; the host's calls are cleared first and
/// hold the run's builtin calls and sent commands afterwards. Throws
/// std::runtime_error when the module names no list for the direction.
///
/// Actions and entry actions run with ignoreAbort false; the post-actions and
/// the abort methods, which leave the device as the transfer found it, run with
/// ignoreAbort true, the abort methods after the host's abort requests are
/// withdrawn.
TransferRun runTransfer(AttributeCalculationInterface& module, ReferenceHost& host,
                        const ModuleInformationInterface& information, Context context, TransferDirection direction,
                        const TransferObserver& observer = {});

const char* kindName(TransferStep::Kind kind);

}  // namespace refhost
