// Self-registration: the device's registry key below HKEY_LOCAL_MACHINE, with
// the module's path, its descriptions and two settings.
#pragma once

#include "platform/windows/registry.h"

namespace ddm {

// The key that holds one sub-key per registered device, named by the device.
inline constexpr char kDeviceKeysPath[] = "SOFTWARE\\Quillgen\\PB\\DTMs\\E15";

// Creates or opens the device's key and writes its five values; a value that
// cannot be written does not stop the others. Reports nothing.
void registerModule(platform::Registry& registry);
// Deletes the device's key; the keys above it stay. Reports nothing.
void unregisterModule(platform::Registry& registry);

}  // namespace ddm
