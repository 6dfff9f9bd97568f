// ddhost's command line as main.cpp reads it, by its table of subcommands,
// without running anything: what the program's run starts from, and what
// the fuzz target over the command line asks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/ddhost/options.h"

namespace ddhost {

// What a command line asks for.
struct CommandLineRequest {
    // The exit status when the command line ends the run by itself: 0 for
    // --help (`help`: the text for stdout), 2 for a command line ddhost
    // refuses (`refusal`: why, for the one error line). Nothing when the
    // subcommand is to run.
    std::optional<int> status;
    std::string help;
    std::string refusal;

    // The subcommand chosen, its action (with its options) and ddhost's own
    // options.
    std::string subcommand;
    Action action;
    std::string module;
    bool compact = false;
    std::string language;
    bool fromDefaults = false;
    std::string valuesFile;
    bool uncheckedModule = false;  // --unchecked-module
};

// Reads the arguments after the program's name; never throws for what they
// say.
CommandLineRequest parseCommandLine(std::vector<std::string> args);

}  // namespace ddhost
