// Tests of the machine's registry: on Windows the system registry (the
// suites' names begin with MachineRegistry, which keeps them from running at
// the same time), elsewhere a fresh store in a temporary folder, placed
// through its environment setting so that the module and ddhost use it too.
// The device's key is gone before and after each test.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/windows/registry.h"
#include "support/built_files.h"

namespace ddm::test {

class MachineRegistryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The values of the key at path below HKEY_LOCAL_MACHINE; nothing when
    // the key does not exist.
    std::optional<std::vector<platform::RegistryValue>> values(const std::string& path);
    bool exists(const std::string& path) { return values(path).has_value(); }
    void putText(const std::string& path, const char* name, const std::string& text);
    void removeDeviceKey();

    // The device's key below HKEY_LOCAL_MACHINE.
    static std::string deviceKey();

    std::unique_ptr<TemporaryFolder> folder_;  // the store's folder, outside Windows
    std::optional<std::string> savedSetting_;
};

}  // namespace ddm::test
