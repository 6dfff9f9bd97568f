/// \file
/// The module loader's trial load: the module file loaded and used in a
/// child process, as a host uses it, so that a file that takes a process
/// down takes down the child alone (see moduleFileRefusal in
/// host/module_loader.h).
#pragma once

#if !defined(_WIN32)

#include <chrono>
#include <optional>
#include <string>

namespace refhost {
class LoadedModule;
}  // namespace refhost

namespace refhost::loader {

/// What the trial does with the module once it is loaded: the module used
/// as the hosts use it, on the reference host: a session (the calculation
/// object attached, its items registered and copied), the description's
/// defaults taken, every item described (filled, and a variable's value
/// formatted with its unit) and its validity asked through its kind's
/// switch, then each method started, with no one to answer, and stopped at
/// its first abort test. Throws what the host's work throws. (In this
/// process for the benchmark of its cost.)
void useAsTheHostsDo(const LoadedModule& module);

/// Loads the library at `path` in a child process of a process group of its
/// own and uses it there as a host does; why the file must not be loaded
/// (how the child ended, what it said, or that it took more than
/// `cpuLimit` of CPU time or was blocked or asleep for `idleLimit`),
/// nothing when the child answered that every step passed. The child is
/// always reaped, its group ended, and no descriptor is left open.
std::optional<std::string> trialLoad(const std::string& path, std::chrono::milliseconds cpuLimit,
                                     std::chrono::milliseconds idleLimit);

}  // namespace refhost::loader

#endif
