// What ddhost asks the system about its own run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ddhost {

// The command line's arguments after the program's name, in UTF-8 (on
// Windows read as the system keeps them, not in the ANSI code page).
std::vector<std::string> arguments(int argc, char** argv);

// The folder that holds the running program file.
std::filesystem::path programFolder();

}  // namespace ddhost
