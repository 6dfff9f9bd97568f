// The system registry.
#include "platform/windows/registry.h"

#include <windows.h>

#include <string>

namespace ddm::platform {
namespace {

// RegistryKey is an integer wide enough for a pointer, so a system handle passes through it
// unchanged and no table of open keys is needed.
HKEY handle(RegistryKey key) { return reinterpret_cast<HKEY>(key); }
RegistryKey key(HKEY handle) { return reinterpret_cast<RegistryKey>(handle); }

// Each call goes straight to the system and holds no state here; any failure code becomes an empty
// result or false, so the reason is lost. A key opened for writing lacks the right to query
// values, so readValues needs one opened with read access.
class Win32Registry final : public Registry {
public:
    std::optional<RegistryKey> connectLocalMachine() override {
        HKEY root = nullptr;
        // A null machine name means the local computer. The root handle is closed through closeKey
        // like any other key.
        if (RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &root) != ERROR_SUCCESS) return std::nullopt;
        return key(root);
    }

    std::optional<RegistryKey> createKey(RegistryKey parent, const char* path) override {
        HKEY created = nullptr;
        // The null last argument drops the word on whether the key was new, so callers cannot tell
        // creating from opening.
        if (RegCreateKeyExA(handle(parent), path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &created,
                            nullptr) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return key(created);
    }

    std::optional<RegistryKey> openKey(RegistryKey parent, const char* path, RegistryAccess access) override {
        HKEY opened = nullptr;
        const REGSAM rights = access == RegistryAccess::write ? KEY_WRITE : KEY_READ;
        if (RegOpenKeyExA(handle(parent), path, 0, rights, &opened) != ERROR_SUCCESS) return std::nullopt;
        return key(opened);
    }

    bool setValue(RegistryKey key, const char* name, std::uint32_t type, const void* data,
                  std::uint32_t length) override {
        // The length counts bytes, and for text the system expects it to include the terminating
        // null.
        return RegSetValueExA(handle(key), name, 0, type, static_cast<const BYTE*>(data), length) == ERROR_SUCCESS;
    }

    bool deleteKey(RegistryKey key, const char* subKey) override {
        return RegDeleteKeyA(handle(key), subKey) == ERROR_SUCCESS;
    }

    void closeKey(RegistryKey key) override { RegCloseKey(handle(key)); }

    // Asks for the number of values and the largest sizes first, then fetches the values by index
    // into buffers of those sizes. One failed fetch discards the whole list, so a caller never
    // gets part of a key.
    std::optional<std::vector<RegistryValue>> readValues(RegistryKey key) override {
        DWORD count = 0, longestName = 0, longestData = 0;
        if (RegQueryInfoKeyA(handle(key), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                             &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::vector<RegistryValue> values;
        // The reported longest name leaves out the terminating null, which the fetch needs room
        // for: a longest name of 11 takes 12 characters.
        std::vector<char> name(longestName + 1);
        for (DWORD index = 0; index < count; ++index) {
            RegistryValue value;
            value.data.resize(longestData);
            // The call overwrites both lengths with the sizes it stored, so they are set to the
            // full capacity again for each value.
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD type = 0;
            DWORD dataLength = longestData;
            if (RegEnumValueA(handle(key), index, name.data(), &nameLength, nullptr, &type, value.data.data(),
                              &dataLength) != ERROR_SUCCESS) {
                return std::nullopt;
            }
            value.name.assign(name.data(), nameLength);
            value.type = type;
            // Cuts the buffer from the largest size in the key down to this value's own bytes.
            value.data.resize(dataLength);
            values.push_back(std::move(value));
        }
        return values;
    }
};

// Code 5 gives "access denied (system error 5)"; code 2 gives just "system error 2".
std::string systemError(LONG code) {
    const std::string number = "system error " + std::to_string(code);
    return code == ERROR_ACCESS_DENIED ? "access denied (" + number + ")" : number;
}

}  // namespace

std::unique_ptr<Registry> machineRegistry() { return std::make_unique<Win32Registry>(); }

std::optional<std::string> localMachineWriteObstacle(const char* path) {
    HKEY root = nullptr;
    if (const LONG error = RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &root); error != ERROR_SUCCESS) {
        return "cannot connect to HKEY_LOCAL_MACHINE: " + systemError(error);
    }
    // The nearest key along the path that exists is the one a change opens
    // for writing: to create the keys below it, to set values or to delete.
    std::string existing = path ? path : "";
    // Captures by reference, so a message names the key the search has reached, not the path asked
    // for.
    const auto shown = [&] { return "HKEY_LOCAL_MACHINE" + (existing.empty() ? std::string() : "\\" + existing); };
    std::optional<std::string> obstacle;
    while (true) {
        HKEY key = nullptr;
        const LONG error = RegOpenKeyExA(root, existing.c_str(), 0, KEY_READ, &key);
        if (error == ERROR_SUCCESS) {
            RegCloseKey(key);
            break;
        }
        // Only a missing key sends the search upwards. Another error is itself the obstacle, and
        // an empty path, the root, has no parent left to try.
        if (error != ERROR_FILE_NOT_FOUND || existing.empty()) {
            obstacle = "cannot read " + shown() + ": " + systemError(error);
            break;
        }
        // Drops the last component: if only SOFTWARE exists, SOFTWARE\A\B is tried first, then
        // SOFTWARE\A, then SOFTWARE. Without a backslash the path becomes empty, which opens the
        // root itself.
        const std::size_t cut = existing.rfind('\\');
        existing.resize(cut == std::string::npos ? 0 : cut);
    }
    if (!obstacle) {
        HKEY key = nullptr;
        // Opening for writing makes the system check the rights without changing anything.
        const LONG error = RegOpenKeyExA(root, existing.c_str(), 0, KEY_WRITE, &key);
        if (error == ERROR_SUCCESS)
            RegCloseKey(key);
        else
            obstacle = "cannot write " + shown() + ": " + systemError(error);
    }
    RegCloseKey(root);
    return obstacle;
}

}  // namespace ddm::platform
