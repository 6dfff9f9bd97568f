/*
 * Reads one key's values through the registry passed in; the guards close the key, then the root,
 * after the result has been made.
 */
#include "platform/windows/registry.h"

namespace ddm::platform {

std::optional<std::vector<RegistryValue>> readLocalMachineKey(Registry& registry, const char* path) {
    const OpenRegistryKey root(registry, registry.connectLocalMachine());
    if (!root) return std::nullopt;
    const OpenRegistryKey key(registry, registry.openKey(*root, path, RegistryAccess::read));
    if (!key) return std::nullopt;
    return registry.readValues(*key);
}

}  // namespace ddm::platform
