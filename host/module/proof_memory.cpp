#include "host/module/proof_memory.h"

#if !defined(_WIN32)

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "host/module_loader.h"
#include "module/version.h"
#include "platform/safe_file.h"

namespace refhost {
namespace loader {
namespace {

std::mutex provenLock;
std::vector<FileIdentity> provenFiles;  // guarded by provenLock

// --- the files this user's earlier processes proved

// The memory's file (keepProofsIn), a line per file proven:
// "<rule> <device> <inode> <size> <modified> <changed>", the times as seconds
// and nanoseconds. The rule names the proof and the program's version, so
// that a program that proves otherwise asks again (proof-3: the trial also
// describes every item and asks its validity in the default state, and
// starts each method).
constexpr char kProofRule[] = "proof-3/" DDM_VERSION_TEXT;
constexpr std::size_t kMemoryLimit = 256 * 1024;
constexpr std::size_t kMemoryLines = 256;  // the newest kept
std::filesystem::path proofMemory;         // guarded by provenLock

std::string memoryLine(const FileIdentity& identity) { return kProofRule + fieldsOf(identity); }

// Whether `path` is this user's own: a folder or regular file (no link to
// one) owned by the user, which no one else may write. A memory anyone else
// could write would let them vouch for a file.
bool ownedByUser(const std::filesystem::path& path, bool folder) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return false;
    const bool kind = folder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode);
    return kind && status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The memory's text; empty when there is none or it is not the user's own.
std::string memoryText(const std::filesystem::path& file) {
    std::string text;
    if (!ownedByUser(file.parent_path(), true) || !ownedByUser(file, false)) return text;
    if (ddm::platform::readRegularFile(file.string(), kMemoryLimit, text)) text.clear();
    return text;
}

}  // namespace

std::optional<FileIdentity> identify(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim, status.st_nlink};
}

bool writtenSince(const FileIdentity& before, const FileIdentity& now) {
    if (before == now) return false;
    FileIdentity relinked = now;
    relinked.changed = before.changed;
    return !(before == relinked) || before.links == now.links;
}

std::string fieldsOf(const FileIdentity& identity) {
    std::string text;
    for (const long long field :
         {static_cast<long long>(identity.device), static_cast<long long>(identity.inode),
          static_cast<long long>(identity.size), static_cast<long long>(identity.modified.tv_sec),
          static_cast<long long>(identity.modified.tv_nsec), static_cast<long long>(identity.changed.tv_sec),
          static_cast<long long>(identity.changed.tv_nsec)}) {
        text += ' ' + std::to_string(field);
    }
    return text;
}

bool proven(const FileIdentity& identity) {
    const std::lock_guard<std::mutex> held(provenLock);
    return std::find(provenFiles.begin(), provenFiles.end(), identity) != provenFiles.end();
}

void remember(const FileIdentity& identity) {
    const std::lock_guard<std::mutex> held(provenLock);
    provenFiles.push_back(identity);
}

bool provenForUser(const FileIdentity& identity) {
    const std::filesystem::path file = [] {
        const std::lock_guard<std::mutex> held(provenLock);
        return proofMemory;
    }();
    if (file.empty()) return false;
    const std::string text = "\n" + memoryText(file);
    return text.find("\n" + memoryLine(identity) + "\n") != std::string::npos;
}

void rememberForUser(const FileIdentity& identity) {
    const std::lock_guard<std::mutex> held(provenLock);
    if (proofMemory.empty()) return;
    const std::filesystem::path folder = proofMemory.parent_path();
    // Each missing folder made for the user alone (no umask change: other
    // threads may be making files meanwhile).
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        ::mkdir(made.c_str(), 0700);
    }
    if (!ownedByUser(folder, true)) return;
    struct stat status {};
    if (::lstat(proofMemory.c_str(), &status) == 0 && !ownedByUser(proofMemory, false)) return;
    std::string kept = memoryText(proofMemory);
    std::size_t lines = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), '\n'));
    std::size_t from = 0;
    for (; lines >= kMemoryLines; --lines) from = kept.find('\n', from) + 1;
    kept = kept.substr(from) + memoryLine(identity) + '\n';
    ddm::platform::saveWhole(proofMemory.string(), kept, 0600);
}

}  // namespace loader

void keepProofsIn(const std::filesystem::path& file) {
    const std::lock_guard<std::mutex> held(loader::provenLock);
    loader::proofMemory = file;
}

std::filesystem::path userProofMemory() {
    std::filesystem::path folder;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        folder = cache;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        folder = std::filesystem::path(home) / ".cache";
    } else {
        return {};
    }
    return folder / "ddhost" / "proven-modules";
}

void forgetProofs() {
    const std::lock_guard<std::mutex> held(loader::provenLock);
    loader::provenFiles.clear();
}

}  // namespace refhost

#endif
