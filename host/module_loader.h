/// \file
/// Loads the module library as a host does (dlopen, or LoadLibrary on
/// Windows) and resolves its exports. Outside Windows the file is proved
/// first (moduleFileRefusal), so that a damaged file is refused instead of
/// taking the process down.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "module/exports.h"

namespace refhost {

namespace loader {
struct Adopted;  // host/module/trial_load.cpp
}  // namespace loader

/// The failure to load a module file: why, in its message.
class ModuleLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#if !defined(_WIN32)
/// What a trial load (below) may take before the file is refused, counted so
/// that a busy machine does not stretch it: this much of the child's CPU
/// time (every thread's; a sound trial takes tens of milliseconds, about
/// half a second under the sanitizers)...
inline constexpr std::chrono::milliseconds kTrialLoadLimit{5000};
/// ...or this much time that the child was neither running nor ready to run
/// (blocked or asleep: what a busy machine makes it wait for a processor
/// does not count).
inline constexpr std::chrono::milliseconds kTrialLoadIdleLimit{10000};

/// Why the module file must not be loaded into this process, found without
/// loading it here; nothing when it may be. The steps, each taken once the one
/// before passed:
/// - the file: one that opens and is a regular file (a FIFO, folder or device
///   is refused unread); its identity taken (device, inode, size,
///   modification and status change time);
/// - its form (host/module/elf_check): a shared library for this machine
///   whose program headers and segments lie within the file (no cut-short
///   file);
/// - a trial load in a child process (host/module/trial_load): dlopen;
///   GetInformation and every getter of what it returns, and the table of
///   GetAttributeCalcDataCategory; then the module used as the hosts use it,
///   on the reference host: a session (the calculation object attached, its
///   items registered and copied), the description's defaults taken, every
///   item described (filled, a variable's value formatted with its unit) and
///   its validity asked, each method started and stopped at its first abort
///   test; the session ended, dlclose, _exit. A child that ends any other way
///   (a fault, the dynamic loader's own check failing, an exception out of
///   the host's work) or does not answer within `limit` of its CPU time, or
///   is blocked or asleep for `idleLimit` before it answers, refuses the
///   file; the child is always reaped (killed first when it did not answer)
///   and no descriptor is left open;
/// - the file's identity taken again: a file written or touched while it
///   was proved is refused.
/// What the proof cannot see: damage that only other values reach (an item
/// described in a state other than the defaults, a method past its first
/// abort test, a transfer), and a file written in place after its last check
/// (the kernel lets a loaded library's file be written).
/// A path without a folder goes to the trial load alone: the system's
/// search for libraries finds the file. Otherwise the file is opened once
/// and the trial loads that open file. The child runs in a process group of
/// its own, which is ended as a whole after the trial (a process the module
/// started goes with it), and ends with the process that asked. Thread-safe;
/// the child does nothing but the trial, with the signals' default actions.
std::optional<std::string> moduleFileRefusal(const std::filesystem::path& file,
                                             std::chrono::milliseconds limit = kTrialLoadLimit,
                                             std::chrono::milliseconds idleLimit = kTrialLoadIdleLimit);
/// The first two steps alone, in this process (the trial load's fast first
/// check).
std::optional<std::string> moduleFormRefusal(const std::filesystem::path& file);

/// The trial loads this process has made.
unsigned moduleTrialLoads();
/// Keeps the files proven in a memory of this user's as well, `file` (none
/// when empty, the default): LoadedModule looks a file up there before its
/// trial load and adds it after one, so that a file proven by an earlier
/// process is not tried again while its device, inode, size, modification
/// time and status change time stay the same, under this version of the
/// proof. The
/// memory is trusted only as the user's own: its folder (made with mode 0700
/// when missing) and the file (mode 0600) owned by the user, written by no
/// one else, neither a symbolic link; otherwise it is neither read nor
/// written. It keeps the newest 256 files.
void keepProofsIn(const std::filesystem::path& file);
/// This user's memory of proven files: $XDG_CACHE_HOME/ddhost/proven-modules,
/// else ~/.cache/ddhost/proven-modules; empty when neither folder is known.
std::filesystem::path userProofMemory();
/// For tests: forgets the files proven in this process (a memory kept by
/// keepProofsIn stays).
void forgetProofs();
/// For tests: called by LoadedModule once the open file is proven, before its
/// identity is taken again and it is loaded; null by default.
extern void (*beforeModuleLoad)(const std::filesystem::path& file);
#endif

/// What tells the file at `file` from another put at its path later, as text
/// to compare: the fields a proof is remembered by (device, inode, size,
/// modification and status change time); on Windows, where a loaded file
/// cannot be written but can be renamed, its size and modification time.
/// Empty when the path names nothing.
std::string fileIdentity(const std::filesystem::path& file);

/// A module library loaded into this process, with its exports resolved; unloaded when
/// it ends. What the exports make is the caller's and must end before it.
class LoadedModule {
public:
    /// Loads the file at path as it stands: a path without a folder is left to
    /// the system's search for libraries, so callers that mean a file in the
    /// current folder make the path absolute first. Throws ModuleLoadError when
    /// the file does not load, lacks an export or (outside Windows) is refused
    /// by moduleFileRefusal's steps.
    ///
    /// Outside Windows a path with a folder is opened once, and that open file
    /// is proven and loaded (through /proc/self/fd), so that another file put
    /// at the path meanwhile is neither; the open file is loaded only while its
    /// identity is the one it had before it was proven (a file written or
    /// touched meanwhile is refused). A file proven once in this process is
    /// not given a trial load again while its device, inode, size,
    /// modification time and status change time stay the same (the kernel
    /// sets the last at every change of content or times, and nothing sets it
    /// back); nor is one proven by an earlier process, when a memory is kept
    /// (keepProofsIn).
    explicit LoadedModule(const std::filesystem::path& path);
    /// Unloads the library.
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    /// The module's GetAttributeCalculation.
    GetAttributeCalculationFunction getAttributeCalculation = nullptr;
    /// The module's GetAttributeCalcDataCategory.
    GetAttributeCalcDataCategoryFunction getAttributeCalcDataCategory = nullptr;
    /// The module's GetInformation.
    GetInformationFunction getInformation = nullptr;
    /// The module's DllRegisterServer.
    RegistrationFunction dllRegisterServer = nullptr;
    /// The module's DllUnregisterServer.
    RegistrationFunction dllUnregisterServer = nullptr;

private:
    friend struct loader::Adopted;
    /// A library loaded already, unproven (the trial's own, in its child):
    /// its exports resolved; unloaded when this ends.
    LoadedModule(void* handle, const std::string& path);
    void resolveExports(const std::string& path);
    void unload();

    void* handle_ = nullptr;
    int file_ = -1;  // the open file loaded (outside Windows)
};

}  // namespace refhost
