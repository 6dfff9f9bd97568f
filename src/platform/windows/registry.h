// The registry operations self-registration needs, and the reading a
// registration tool needs to show what a key holds. On Windows they are the
// system registry's; elsewhere a file-backed store stands in for it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ddm::platform {

// An open key, valid until closeKey.
using RegistryKey = std::uintptr_t;

// Value types, with the system's codes.
constexpr std::uint32_t kRegistryText = 1;   // REG_SZ
constexpr std::uint32_t kRegistryDword = 4;  // REG_DWORD

enum class RegistryAccess { read, write };

struct RegistryValue {
    std::string name;
    std::uint32_t type = 0;
    std::vector<unsigned char> data;
};

class Registry {
public:
    virtual ~Registry() = default;

    // HKEY_LOCAL_MACHINE of the local machine.
    virtual std::optional<RegistryKey> connectLocalMachine() = 0;
    // Creates or opens the key at path below parent (components separated by
    // backslashes), creating missing keys along the path; opened for writing.
    virtual std::optional<RegistryKey> createKey(RegistryKey parent, const char* path) = 0;
    virtual std::optional<RegistryKey> openKey(RegistryKey parent, const char* path, RegistryAccess access) = 0;
    virtual bool setValue(RegistryKey key, const char* name, std::uint32_t type, const void* data,
                          std::uint32_t length) = 0;
    // Deletes the sub-key of key named subKey; a key that has sub-keys of its
    // own stays.
    virtual bool deleteKey(RegistryKey key, const char* subKey) = 0;
    virtual void closeKey(RegistryKey key) = 0;
    // Every value of key, in the registry's order.
    virtual std::optional<std::vector<RegistryValue>> readValues(RegistryKey key) = 0;
};

// Closes the key it holds when it goes.
class OpenRegistryKey {
public:
    OpenRegistryKey(Registry& registry, std::optional<RegistryKey> key) : registry_(registry), key_(key) {}
    ~OpenRegistryKey() {
        if (key_) registry_.closeKey(*key_);
    }
    OpenRegistryKey(const OpenRegistryKey&) = delete;
    OpenRegistryKey& operator=(const OpenRegistryKey&) = delete;

    explicit operator bool() const { return key_.has_value(); }
    RegistryKey operator*() const { return *key_; }

private:
    Registry& registry_;
    std::optional<RegistryKey> key_;
};

// The values of the key at path below HKEY_LOCAL_MACHINE; nothing when the
// key cannot be opened or read.
std::optional<std::vector<RegistryValue>> readLocalMachineKey(Registry& registry, const char* path);

// The machine's registry: the system registry on Windows, the file store of
// registryStoreLocation() elsewhere.
std::unique_ptr<Registry> machineRegistry();

// Why the machine's registry would refuse to create, change or delete the key
// at path below HKEY_LOCAL_MACHINE, found without changing anything; nothing
// when no obstacle shows. Registration reports nothing itself: a registration
// tool asks this to tell its user why the registry stayed as it was.
std::optional<std::string> localMachineWriteObstacle(const char* path);

}  // namespace ddm::platform
