// The system registry.
#include "platform/windows/registry.h"

#include <windows.h>

namespace ddm::platform {
namespace {

HKEY handle(RegistryKey key) { return reinterpret_cast<HKEY>(key); }
RegistryKey key(HKEY handle) { return reinterpret_cast<RegistryKey>(handle); }

class Win32Registry final : public Registry {
public:
    std::optional<RegistryKey> connectLocalMachine() override {
        HKEY root = nullptr;
        if (RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &root) != ERROR_SUCCESS) return std::nullopt;
        return key(root);
    }

    std::optional<RegistryKey> createKey(RegistryKey parent, const char* path) override {
        HKEY created = nullptr;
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
        return RegSetValueExA(handle(key), name, 0, type, static_cast<const BYTE*>(data), length) == ERROR_SUCCESS;
    }

    bool deleteKey(RegistryKey key, const char* subKey) override {
        return RegDeleteKeyA(handle(key), subKey) == ERROR_SUCCESS;
    }

    void closeKey(RegistryKey key) override { RegCloseKey(handle(key)); }

    std::optional<std::vector<RegistryValue>> readValues(RegistryKey key) override {
        DWORD count = 0, longestName = 0, longestData = 0;
        if (RegQueryInfoKeyA(handle(key), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                             &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::vector<RegistryValue> values;
        std::vector<char> name(longestName + 1);
        for (DWORD index = 0; index < count; ++index) {
            RegistryValue value;
            value.data.resize(longestData);
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD type = 0;
            DWORD dataLength = longestData;
            if (RegEnumValueA(handle(key), index, name.data(), &nameLength, nullptr, &type, value.data.data(),
                              &dataLength) != ERROR_SUCCESS) {
                return std::nullopt;
            }
            value.name.assign(name.data(), nameLength);
            value.type = type;
            value.data.resize(dataLength);
            values.push_back(std::move(value));
        }
        return values;
    }
};

}  // namespace

std::unique_ptr<Registry> machineRegistry() { return std::make_unique<Win32Registry>(); }

}  // namespace ddm::platform
