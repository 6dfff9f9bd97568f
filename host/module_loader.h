/// \file
/// Loads the module library as a host does (dlopen, or LoadLibrary on
/// Windows) and resolves its exports. Outside Windows the file is checked
/// first, by its bytes and without running any of its code
/// (moduleFileRefusal), so that a damaged file is refused instead of taking
/// the process down.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "module/exports.h"

namespace refhost {

/// The failure to load a module file: why, in its message.
class ModuleLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How a module file is checked before it is loaded (outside Windows: on
/// Windows the system's LoadLibrary loads it as it is, either way).
enum class ModuleCheck {
    /// By the digest of its loaded bytes that the build wrote into it: a file
    /// whose loaded bytes do not match its digest is refused, and so is one
    /// that carries no digest (the default).
    digest,
    /// An unchecked load: the digest is neither asked for nor read (a module
    /// built without one, or changed on purpose). The file's form is still
    /// checked (below), and the file is trusted as it stands.
    unchecked,
};

#if !defined(_WIN32)
/// Why the module file must not be loaded into this process, found without
/// loading it or running any of its code; nothing when it may be. The steps,
/// each taken once the one before passed:
/// - the file: one that opens and is a regular file (a FIFO, folder or device
///   is refused unread);
/// - its form (host/module/elf_check): a shared library for this machine
///   with 1 to 64 program headers of this machine's size, which lie within
///   the file with its segments (no cut-short file), and whose loaded
///   segments overlap nowhere in the file;
/// - with ModuleCheck::digest, its digest (host/module/module_digest): its
///   digest note is found first (a file that carries none is refused
///   unhashed), then the SHA-256 of its loaded bytes (the ELF header and
///   program headers, and every loaded segment), computed on the open file,
///   equals the one the build wrote into it.
/// The work is bounded by the file's size: each loaded byte is read once.
/// What the check cannot see: a module built from other sources (its digest
/// is its own: such a file is trusted as it was built), and a file written in
/// place after it was checked (the kernel lets a loaded library's file be
/// written). A path without a folder is left to the system's search for
/// libraries, whose file cannot be checked: refused unless unchecked.
/// Thread-safe; starts no process and takes no signal.
std::optional<std::string> moduleFileRefusal(const std::filesystem::path& file,
                                             ModuleCheck check = ModuleCheck::digest);
#endif

/// What tells the file at `file` from another put at its path later, as text
/// to compare: its device, inode, size, modification and status change time;
/// on Windows, where a loaded file cannot be written but can be renamed, its
/// size and modification time.
/// Empty when the path names nothing.
std::string fileIdentity(const std::filesystem::path& file);

/// A module library loaded into this process, with its exports resolved; unloaded when
/// it ends. What the exports make is the caller's and must end before it.
class LoadedModule {
public:
    /// Loads the file at path as it stands, checked as `check` says: a path
    /// without a folder is left to the system's search for libraries (only in
    /// an unchecked load: see moduleFileRefusal), so callers that mean a file
    /// in the current folder make the path absolute first. Throws
    /// ModuleLoadError when the file does not load, lacks an export or
    /// (outside Windows) is refused by moduleFileRefusal's steps; no code of a
    /// file so refused has run.
    ///
    /// Outside Windows a path with a folder is opened once, and that open file
    /// is checked and loaded (by its name in /proc/self/fd: without /proc
    /// mounted no such load is made, and the refusal says so), so that another
    /// file put at the path meanwhile is neither; the open file is loaded only
    /// while its identity is the one it had before it was checked: a write
    /// that moves its size or times meanwhile is refused (a write through a
    /// shared mapping of a page already written moves none, and is not seen).
    /// That identity is taken once a write would move the file's times: a
    /// file changed within the step of its file system's times (a tick of
    /// the coarse clock; a second or two where they step by seconds) is
    /// loaded after a wait for that step to pass (loader::identifyOnceStampsMove;
    /// a file system whose times another machine stamps, as NFS, is not
    /// known so).
    /// One descriptor stays open for each module file (device and inode) this
    /// process has loaded so, until its library is unloaded; a second load of
    /// a file loaded already adds none, also when the two are made at once.
    ///
    /// Thread-safe, and no lock of the loader is held while the system's
    /// loader runs (dlopen, dlclose): a library's constructor or destructor,
    /// which the system's loader runs holding its own lock, may load or
    /// release a module while other threads load one. Where the last load of
    /// a file ends inside the system's dlclose of another library (a plugin's
    /// destructor), its descriptor is closed at a later load's end: that
    /// dlclose unloads the module only after the destructor.
    explicit LoadedModule(const std::filesystem::path& path, ModuleCheck check = ModuleCheck::digest);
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
    void resolveExports(const std::string& path);
    void unload();

    void* handle_ = nullptr;
    int file_ = -1;  // the descriptor whose name it was loaded by (outside Windows)
};

}  // namespace refhost
