/*
 * Writes and deletes the device's registry key through the registry object passed in. Both ways
 * first connect to the machine's root and then open a key below it, and return early when either
 * handle is missing. The root is declared first, so it outlives the handles opened from it.
 */
#include "module/registration.h"

#include <cstdint>

#include "module/module_state.h"

namespace ddm {
namespace {

using platform::OpenRegistryKey;

void setText(platform::Registry& registry, platform::RegistryKey key, const char* name, const CStrPP& text) {
    // The size counts the terminating zero: "Flow (Vortex)" has 13 characters and is written as 14
    // bytes.
    registry.setValue(key, name, platform::kRegistryText, text.ptr(), static_cast<std::uint32_t>(text.Length()) + 1);
}

void setDword(platform::Registry& registry, platform::RegistryKey key, const char* name, std::uint32_t value) {
    registry.setValue(key, name, platform::kRegistryDword, &value, sizeof value);
}

}  // namespace

void registerModule(platform::Registry& registry) {
    const OpenRegistryKey root(registry, registry.connectLocalMachine());
    if (!root) return;
    // The slashes in the device's name do not split the key, because the registry separates keys
    // by backslashes alone.
    const CStrPP path = CStrPP(kDeviceKeysPath) + "\\" + kDeviceName;
    const OpenRegistryKey device(registry, registry.createKey(*root, path.ptr()));
    if (!device) return;
    setText(registry, *device, "DLLPATH", modulePath);
    setText(registry, *device, "Description", kDeviceTypeText);
    setText(registry, *device, "TechnicalDescription", kTechnicalDescription);
    setDword(registry, *device, "BottomBarStyle", 1);
    setDword(registry, *device, "WriteNotAvailableVariablesToDevice", 1);
}

void unregisterModule(platform::Registry& registry) {
    const OpenRegistryKey root(registry, registry.connectLocalMachine());
    if (!root) return;
    // The parent key is opened, not created, so unregistering a device that was never registered
    // adds nothing to the registry.
    const OpenRegistryKey devices(registry, registry.openKey(*root, kDeviceKeysPath, platform::RegistryAccess::write));
    if (devices) registry.deleteKey(*devices, kDeviceName.ptr());
}

}  // namespace ddm
