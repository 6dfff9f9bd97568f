/// \file
/// A whole transfer as a host makes it: the list found by its menu name, its
/// pre-actions run through executeMethod, every entry's command sent to the
/// device in order with the entry variable's own actions after it, then the
/// list's post-actions. An abort (a method that ends aborted, or the host's
/// abort request, asked after each entry) stops the transfer where it is; a
/// stop the person asks while a step is shown as the next one (the observer
/// told of its beginning) stops before that step sends anything; the
/// abort methods the runs registered then run once each. An upload also stops
/// at the first write the device refuses, as an abort does; an entry whose
/// command would carry a variable without a value is left out, its command
/// never sent and its own actions not run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host/reference_host.h"
#include "module/module_information_interface.h"

namespace refhost {

/// Which way a transfer moves values: from the device (upload) or to it (download).
enum class TransferDirection { Upload, Download };

/// One step of a transfer run.
struct TransferStep {
    /// What the step is: a list pre-action, an entry's command, an entry variable's own action,
    /// a list post-action or an abort method.
    enum Kind { PreAction, Entry, EntryAction, PostAction, AbortMethod };
    /// What the step is.
    Kind kind = Entry;
    /// Entry, EntryAction: the entry's position, from 1.
    std::size_t position = 0;
    /// Entry, EntryAction: the entry's variable.
    std::string variable;
    /// Entry: the command sent; empty when the variable has none.
    std::string command;
    /// Entry: whether the device refused the command.
    bool refused = false;
    /// Entry: the variables without a value the command would have carried;
    /// when there are any, the command was not sent.
    std::vector<std::string> unset;
    /// The actions: the method run.
    std::string method;
    /// The actions: what executeMethod returned.
    int result = 0;
    /// The step's builtin calls: ReferenceHost::builtinCalls from firstCall to before endCall.
    std::size_t firstCall = 0, endCall = 0;  ///< endCall: see firstCall.
    /// The step's commands: ReferenceHost::sentCommands from firstCommand to before
    /// endCommand.
    std::size_t firstCommand = 0, endCommand = 0;  ///< endCommand: see firstCommand.
};

/// What a transfer did.
struct TransferRun {
    /// The list's menu name.
    std::string list;
    /// The list's item id.
    DDLong listId = 0;
    /// Whether the transfer was aborted.
    bool aborted = false;
    /// Whether the device refused a command of the run (an entry's or an action's).
    bool refused = false;
    /// The number of the list's entries.
    std::size_t entries = 0;
    /// The number of entries whose command the device took.
    std::size_t written = 0;
    /// An upload stopped by a refused write: the step that sent it, from 1; 0: none.
    std::size_t stoppedAt = 0;
    /// The steps, in the order they ran.
    std::vector<TransferStep> steps;
};

/// Told of the run so far as each step begins (its last step, whose calls and
/// commands are not counted yet) and as it ends; called on the thread that
/// runs the transfer.
using TransferObserver = std::function<void(const TransferRun& run, bool stepEnded)>;

/// Asked before an entry's command is sent: the variables without a value
/// it would carry (the entry is then left out); empty: the entry is sent.
using UnsetVariables = std::function<std::vector<std::string>(const std::string& command)>;

/// The menu name of the direction's list, as the module information object gives it.
std::string transferListName(const ModuleInformationInterface& information, TransferDirection direction);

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
                        const TransferObserver& observer = {}, const UnsetVariables& unset = {});

/// The name of a step's kind ("pre-action", "entry", "entry action", "post-action",
/// "abort method").
const char* kindName(TransferStep::Kind kind);

}  // namespace refhost
