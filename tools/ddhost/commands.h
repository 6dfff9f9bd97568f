// ddhost's subcommands: each adds its own options to its part of the command
// line and gives back what it does once the module is loaded. A new
// subcommand is one more such function, in a file of its own under
// commands/, and one more row of the table in main.cpp.
#pragma once

#include "tools/ddhost/options.h"

namespace ddhost {

Action catalogueCommand(CLI::App& command);
Action describeCommand(CLI::App& command);
Action validityCommand(CLI::App& command);
Action runCommand(CLI::App& command);
Action transferCommand(CLI::App& command);
Action infoCommand(CLI::App& command);
Action registerCommand(CLI::App& command);
Action unregisterCommand(CLI::App& command);
Action paramsCommand(CLI::App& command);
Action findCommand(CLI::App& command);
Action diffCommand(CLI::App& command);
Action datasetCommand(CLI::App& command);
// Adds nothing: main runs the batch itself (runBatch, reply.h), before any
// module is loaded; its action is never called.
Action batchCommand(CLI::App& command);
#ifdef DDHOST_SERVE
Action serveCommand(CLI::App& command);
#endif

}  // namespace ddhost
