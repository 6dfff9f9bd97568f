// What ddhost asks the system about its own run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ddhost {

// The command line's arguments after the program's name, in UTF-8 (on
// Windows read as the system keeps them, not in the ANSI code page).
std::vector<std::string> arguments(int argc, char** argv);

// What arguments() read (empty before): the hand-over to the panel's server
// gives it the same command line.
const std::vector<std::string>& givenArguments();

// The program: the exit status of ddhost run with these arguments (main.cpp).
int main(int argc, char** argv);

// The folder that holds the running program file. Outside Windows it is
// found in /proc/self/exe: without it, throws std::system_error.
std::filesystem::path programFolder();

// Puts the null device in place of a standard stream that was closed, so
// that no file the run opens takes its place, and holds the three streams'
// files as the program's own to its end (platform/held_file.h: a save
// refuses its input, its output and its error output, by any path); answers
// whether stdout was closed (whatever is written to it is lost).
bool reserveStandardStreams();

// Closes again the streams reserveStandardStreams found closed: before the
// program hands over to another, which then finds them as ddhost did.
void closeReservedStreams();

// What reserveStandardStreams found: whether stdout was closed.
bool standardOutputClosed();

}  // namespace ddhost
