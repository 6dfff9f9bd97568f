// ddhost's subcommands: each declares its own options in an OptionList (the
// parser stays in main.cpp) and gives back what it does once the module is
// loaded. A new subcommand is one more such function, in a file of its own
// under commands/, and one more row of the table in main.cpp.
#pragma once

#include "tools/ddhost/options.h"

namespace ddhost {

Action catalogueCommand(OptionList& command);
Action describeCommand(OptionList& command);
Action validityCommand(OptionList& command);
Action runCommand(OptionList& command);
Action transferCommand(OptionList& command);
Action infoCommand(OptionList& command);
Action registerCommand(OptionList& command);
Action unregisterCommand(OptionList& command);
Action paramsCommand(OptionList& command);
Action findCommand(OptionList& command);
Action diffCommand(OptionList& command);
Action datasetCommand(OptionList& command);
// Declares no option: main runs the batch itself (runBatch, reply.h), before any
// module is loaded; its action is never called.
Action batchCommand(OptionList& command);
#ifdef DDHOST_SERVE
Action serveCommand(OptionList& command);
#endif

}  // namespace ddhost
