// ddhost register and unregister: the module's self-registration, and what
// the registry then holds for the device's key.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "host/text.h"
#include "module/registration.h"
#include "platform/windows/registry.h"
#include "tools/ddhost/commands.h"
#if !defined(_WIN32)
#include "platform/windows/file_registry.h"
#endif

namespace ddhost {
namespace {

std::unique_ptr<ModuleInformationInterface> informationObject(const refhost::LoadedModule& module) {
    std::unique_ptr<ModuleInformationInterface> info(module.getInformation());
    if (!info) throw std::runtime_error("the module made no information object");
    return info;
}

Json valueJson(const ddm::platform::RegistryValue& value) {
    const std::string bytes(value.data.begin(), value.data.end());
    Json type = value.type;
    Json data;
    if (value.type == ddm::platform::kRegistryText) {
        type = "REG_SZ";
        data = ddm::host::latin1ToUtf8(bytes.substr(0, bytes.find('\0')));
    } else if (value.type == ddm::platform::kRegistryDword && bytes.size() == 4) {
        std::uint32_t number = 0;
        std::memcpy(&number, bytes.data(), 4);
        type = "REG_DWORD";
        data = number;
    } else {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (const unsigned char b : bytes) hex += {digits[b >> 4], digits[b & 15]};
        data = hex;
    }
    return Json{
        {"name", ddm::host::latin1ToUtf8(value.name)}, {"type", type}, {"length", bytes.size()}, {"data", data}};
}

// What the device's key holds after a registration: the module's file, its
// descriptions and two settings.
std::vector<ddm::platform::RegistryValue> wholeKey(ModuleInformationInterface& info) {
    const auto text = [](const char* name, const CStrPP& value) {
        const std::string bytes = value.str();
        std::vector<unsigned char> data(bytes.begin(), bytes.end());
        data.push_back(0);
        return ddm::platform::RegistryValue{name, ddm::platform::kRegistryText, data};
    };
    const auto dword = [](const char* name, std::uint32_t value) {
        std::vector<unsigned char> data(4);
        std::memcpy(data.data(), &value, 4);
        return ddm::platform::RegistryValue{name, ddm::platform::kRegistryDword, data};
    };
    return {text("DLLPATH", info.getModulePath()), text("Description", info.getDeviceTypeText()),
            text("TechnicalDescription", info.getTechnicalDescription()), dword("BottomBarStyle", 1),
            dword("WriteNotAvailableVariablesToDevice", 1)};
}

// The values of the whole key that the key read back lacks or holds with
// other contents, by name; empty when it is whole.
std::string missingValues(const std::vector<ddm::platform::RegistryValue>& whole,
                          const std::vector<ddm::platform::RegistryValue>& held) {
    std::string out;
    for (const auto& value : whole) {
        const bool there = std::any_of(held.begin(), held.end(), [&](const ddm::platform::RegistryValue& v) {
            return v.name == value.name && v.type == value.type && v.data == value.data;
        });
        if (!there) out += (out.empty() ? "" : ", ") + value.name;
    }
    return out;
}

// Whether the machine's registry can be read at all.
bool readable(ddm::platform::Registry& registry) {
    const ddm::platform::OpenRegistryKey root(registry, registry.connectLocalMachine());
    return static_cast<bool>(root);
}

// Calls DllRegisterServer (registering) or DllUnregisterServer and answers
// the export's status and what the registry then holds for the device's key;
// a failure when the registry stayed as it was, saying why.
Answer registration(const refhost::LoadedModule& module, bool registering) {
    const RegistrationStatus status = registering ? module.dllRegisterServer() : module.dllUnregisterServer();
    const auto info = informationObject(module);
    const std::string key = std::string(ddm::kDeviceKeysPath) + "\\" + info->getDeviceName().str();

    // The exports report nothing: whether the registry changed shows in what
    // it holds afterwards.
    const auto registry = ddm::platform::machineRegistry();
    const bool canRead = readable(*registry);
    const auto values = ddm::platform::readLocalMachineKey(*registry, key.c_str());

    Json out{{"status", status}, {"key", ddm::host::latin1ToUtf8("HKEY_LOCAL_MACHINE\\" + key)}};
#if !defined(_WIN32)
    out["store"] = ddm::platform::registryStoreLocation();
#endif
    out["exists"] = values.has_value();
    Json list = Json::array();
    if (values) {
        for (const auto& value : *values) list.push_back(valueJson(value));
    }
    out["values"] = list;

    // Registering fails when the key is missing or incomplete afterwards
    // (another process may be deleting it meanwhile) or could not be written
    // (an old key may still be there); unregistering when the key is still
    // there. A key that was never there needs no deleting.
    const auto obstacle = [&] { return ddm::platform::localMachineWriteObstacle(key.c_str()); };
    const std::string missing = values ? missingValues(wholeKey(*info), *values) : std::string();
    std::optional<std::string> failure;
    if (!canRead)
        failure = obstacle().value_or("the registry cannot be read");
    else if (registering && !values)
        failure = obstacle().value_or("the device's key is not there afterwards");
    else if (registering && !missing.empty())
        failure = obstacle().value_or("the device's key is not whole afterwards: it lacks " + missing);
    else if (registering)
        failure = obstacle();
    else if (values)
        failure = obstacle().value_or("the device's key is still there");
    if (!failure) return out;
    return Answer(
        out, std::string(registering ? "DllRegisterServer" : "DllUnregisterServer") + " changed nothing: " + *failure);
}

}  // namespace

Action registerCommand(OptionList&) {
    return [](const Invocation& invocation) { return registration(invocation.module, true); };
}

Action unregisterCommand(OptionList&) {
    return [](const Invocation& invocation) { return registration(invocation.module, false); };
}

}  // namespace ddhost
