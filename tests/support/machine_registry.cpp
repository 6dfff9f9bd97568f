/*
 * Gives each registry test a removed device key to start from and, outside Windows, a store of its
 * own. SetUp points the environment setting at a path in a new temporary folder before it first
 * touches the registry. TearDown removes the key before it puts the setting back, so that the
 * removal still reaches the test's store.
 */
#include "support/machine_registry.h"

#include <cstdlib>

#include "module/module_state.h"
#include "module/registration.h"

#if !defined(_WIN32)
#include "platform/windows/file_registry.h"
#endif

namespace ddm::test {

using platform::OpenRegistryKey;

std::string MachineRegistryTest::deviceKey() { return std::string(kDeviceKeysPath) + "\\" + kDeviceName.ptr(); }

void MachineRegistryTest::SetUp() {
#if !defined(_WIN32)
    // The text is copied, since setenv may overwrite what getenv's pointer refers to. An unset
    // variable leaves savedSetting_ without a value, which TearDown answers with unsetenv.
    if (const char* saved = std::getenv(platform::kRegistryStoreVariable)) savedSetting_ = saved;
    folder_ = std::make_unique<TemporaryFolder>();
    setenv(platform::kRegistryStoreVariable, (folder_->path() / "registry").c_str(), 1);
#endif
    removeDeviceKey();
}

void MachineRegistryTest::TearDown() {
    removeDeviceKey();
#if !defined(_WIN32)
    if (savedSetting_)
        setenv(platform::kRegistryStoreVariable, savedSetting_->c_str(), 1);
    else
        unsetenv(platform::kRegistryStoreVariable);
#endif
}

std::optional<std::vector<platform::RegistryValue>> MachineRegistryTest::values(const std::string& path) {
    return platform::readLocalMachineKey(*platform::machineRegistry(), path.c_str());
}

void MachineRegistryTest::putText(const std::string& path, const char* name, const std::string& text) {
    const auto registry = platform::machineRegistry();
    const OpenRegistryKey root(*registry, registry->connectLocalMachine());
    ASSERT_TRUE(root);
    const OpenRegistryKey key(*registry, registry->createKey(*root, path.c_str()));
    ASSERT_TRUE(key);
    // The size counts the terminating null: "abc" is written as 4 bytes.
    ASSERT_TRUE(registry->setValue(*key, name, platform::kRegistryText, text.c_str(),
                                   static_cast<std::uint32_t>(text.size() + 1)));
}

void MachineRegistryTest::removeDeviceKey() { unregisterModule(*platform::machineRegistry()); }

}  // namespace ddm::test
