// The registry's stand-in where there is no system registry: one store file
// holding every key and value.
//
// Keys are named by their path inside the file and never become file-system
// paths, so key names may hold slashes and dots. Every change reads the
// store, changes it and replaces the file as a whole (a temporary file
// renamed over it) while holding a lock beside it: a crash leaves the old or
// the new store, never a torn one, and concurrent writers never lose each
// other's changes. A store that cannot be read is never overwritten: every
// operation on it fails and changes nothing. Only a regular file of at most
// 1 MiB is read (a FIFO, device or folder is refused unread, and so is a
// larger file), and no store larger than that is written. A store that is a
// symbolic link stays one: its target is what is read and replaced (the
// temporary file and the lock beside the target).
#pragma once

#include <map>
#include <string>

#include "platform/windows/registry.h"

namespace ddm::platform {

// The environment variable that places the store file.
inline constexpr char kRegistryStoreVariable[] = "DDM_REGISTRY_STORE";

// The store file: $DDM_REGISTRY_STORE, else $XDG_CONFIG_HOME/ddm/registry,
// else ~/.config/ddm/registry; empty when none of them can be found.
std::string registryStoreLocation();

class FileRegistry final : public Registry {
public:
    // An empty storeFile gives a registry that cannot be connected.
    explicit FileRegistry(std::string storeFile);

    std::optional<RegistryKey> connectLocalMachine() override;
    std::optional<RegistryKey> createKey(RegistryKey parent, const char* path) override;
    std::optional<RegistryKey> openKey(RegistryKey parent, const char* path, RegistryAccess access) override;
    bool setValue(RegistryKey key, const char* name, std::uint32_t type, const void* data,
                  std::uint32_t length) override;
    bool deleteKey(RegistryKey key, const char* subKey) override;
    void closeKey(RegistryKey key) override;
    std::optional<std::vector<RegistryValue>> readValues(RegistryKey key) override;

    const std::string& storeFile() const { return storeFile_; }
    // Why a change to the store would fail (no place for it, a file that
    // cannot be read or is not a store, a folder we may not write in, a new
    // store that cannot be written beside it), found without changing
    // anything; nothing when no obstacle shows.
    std::optional<std::string> writeObstacle() const;

private:
    using KeyPath = std::vector<std::string>;

    std::optional<KeyPath> pathBelow(RegistryKey parent, const char* path) const;
    RegistryKey open(KeyPath path);

    std::string storeFile_;
    std::map<RegistryKey, KeyPath> open_;
    RegistryKey next_ = 1;
};

}  // namespace ddm::platform
