/*
 * Checks how registering and unregistering the module act on a registry, in two layers. The first
 * runs both operations against a registry that only records, and compares the exact sequence of
 * calls, also when a call fails or throws; this shows the order of the steps and the closing of
 * keys. The second loads the built module, calls its exports and reads the machine's registry
 * back, which shows what is stored and that neighbouring keys and values stay.
 */
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "module/module_state.h"
#include "module/registration.h"
#include "support/machine_registry.h"

namespace ddm {
namespace {

using platform::RegistryKey;

// A registry that writes down every call, hands out keys 1, 2, ... and fails
// or throws at the call whose record begins with a given text.
class RecordingRegistry final : public platform::Registry {
public:
    RecordingRegistry(std::string failAt, std::string throwAt)
        : failAt_(std::move(failAt)), throwAt_(std::move(throwAt)) {}

    std::optional<RegistryKey> connectLocalMachine() override { return key("connect"); }
    std::optional<RegistryKey> createKey(RegistryKey parent, const char* path) override {
        return key("create " + std::to_string(parent) + " " + path);
    }
    std::optional<RegistryKey> openKey(RegistryKey parent, const char* path, platform::RegistryAccess access) override {
        return key("open " + std::to_string(parent) + " " + path +
                   (access == platform::RegistryAccess::write ? " write" : " read"));
    }
    bool setValue(RegistryKey key, const char* name, std::uint32_t type, const void* data,
                  std::uint32_t length) override {
        const auto* bytes = static_cast<const char*>(data);
        std::string shown;
        // A dword of the proper length is recorded as its number, copied out with memcpy because
        // the void pointer promises no alignment. With a wrong length it falls to the byte form
        // below and so does not match the expected record.
        if (type == platform::kRegistryDword && length == 4) {
            std::uint32_t value = 0;
            std::memcpy(&value, data, 4);
            shown = std::to_string(value);
        } else {
            // Zero bytes are written out as \0, so the record shows whether the terminator was
            // stored and counted: Flow (Vortex) has 13 characters and is set with length 14.
            for (std::uint32_t i = 0; i < length; ++i) shown += bytes[i] ? std::string(1, bytes[i]) : "\\0";
        }
        return record("set " + std::to_string(key) + " " + name + " " + std::to_string(type) + " " +
                      std::to_string(length) + " " + shown);
    }
    bool deleteKey(RegistryKey key, const char* subKey) override {
        return record("delete " + std::to_string(key) + " " + subKey);
    }
    // Written down without going through record, so a close can neither fail nor throw here,
    // whatever text the test gives.
    void closeKey(RegistryKey key) override { calls.push_back("close " + std::to_string(key)); }
    std::optional<std::vector<platform::RegistryValue>> readValues(RegistryKey) override { return std::nullopt; }

    std::vector<std::string> calls;

private:
    bool record(const std::string& call) {
        // Recorded before the outcome is decided, so a call that fails or throws is still in the
        // list. The texts match as prefixes: "set 2 Description" picks out one value, "delete" the
        // deletion of whatever key. An empty text has to be ruled out first, because it would be a
        // prefix of every call.
        calls.push_back(call);
        if (!throwAt_.empty() && call.rfind(throwAt_, 0) == 0) throw std::runtime_error("registry failure");
        return failAt_.empty() || call.rfind(failAt_, 0) != 0;
    }
    std::optional<RegistryKey> key(const std::string& call) {
        if (!record(call)) return std::nullopt;
        // Counts up only on success, so the numbers in the records follow the order of the keys
        // handed out: the connection is 1 and the key created or opened under it is 2.
        return ++handed_;
    }

    std::string failAt_, throwAt_;
    RegistryKey handed_ = 0;
};

constexpr char kPath[] = "C:\\Program Files\\Quillgen\\QGNVHPB153B0101.dll";
const std::string kCreate = "create 1 SOFTWARE\\Quillgen\\PB\\DTMs\\E15\\Kestrum / 31 / PA / V1.00.00...V1.01.00";
// clang-format off
const std::vector<std::string> kValues = {
    "set 2 DLLPATH 1 46 C:\\Program Files\\Quillgen\\QGNVHPB153B0101.dll\\0",
    "set 2 Description 1 14 Flow (Vortex)\\0",
    "set 2 TechnicalDescription 1 14 1:17;5435,1,1\\0",
    "set 2 BottomBarStyle 4 4 1",
    "set 2 WriteNotAvailableVariablesToDevice 4 4 1",
};
// clang-format on
const std::string kOpen = "open 1 SOFTWARE\\Quillgen\\PB\\DTMs\\E15 write";
// Here 2 is the parent key opened for writing, and the device's key is named as its child; in the
// records of a registration 2 is the device's key itself.
const std::string kDelete = "delete 2 Kestrum / 31 / PA / V1.00.00...V1.01.00";

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct RegistrationCase {
    const char* what;
    void (*operation)(platform::Registry&);
    std::string failAt;
    std::vector<std::string> calls;
};

// Sets modulePath for the test and puts the module's own back afterwards.
class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { modulePath = kPath; }
    void TearDown() override { modulePath = saved_; }

private:
    // Initialised when the fixture is constructed, which comes before SetUp, so it holds the path
    // from before the test's own is set.
    CStrPP saved_ = modulePath;
};

// A value that cannot be set does not stop registration: the other values are still tried and both
// keys closed, just as in the case without failure. Without a connection there is nothing to
// close; without the second key only key 1 is closed. Keys are closed in the reverse order of
// opening.
TEST_F(RegistrationTest, CallsTheRegistryInTheOrderOfTheKeyAndItsValues) {
    // clang-format off
    const std::vector<RegistrationCase> cases = {
        {"register", &registerModule, "", join({{"connect", kCreate}, kValues, {"close 2", "close 1"}})},
        {"register, no connection", &registerModule, "connect", {"connect"}},
        {"register, no key", &registerModule, "create", {"connect", kCreate, "close 1"}},
        {"register, one value fails", &registerModule, "set 2 Description",
         join({{"connect", kCreate}, kValues, {"close 2", "close 1"}})},
        {"unregister", &unregisterModule, "", {"connect", kOpen, kDelete, "close 2", "close 1"}},
        {"unregister, no connection", &unregisterModule, "connect", {"connect"}},
        {"unregister, no parent key", &unregisterModule, "open", {"connect", kOpen, "close 1"}},
        {"unregister, no device key", &unregisterModule, "delete", {"connect", kOpen, kDelete, "close 2", "close 1"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A new registry for each case, so the key numbers start again at 1 and no calls are
        // carried over.
        RecordingRegistry registry(c.failAt, "");
        c.operation(registry);
        EXPECT_EQ(registry.calls, c.calls) << c.what;
    }
}

TEST_F(RegistrationTest, ClosesEveryKeyWhenTheRegistryThrows) {
    // Throwing differs from failing: the exception at the second value ends the run, so only two
    // of the five values are recorded, but both keys are still closed on the way out.
    RecordingRegistry registering("", "set 2 Description");
    EXPECT_THROW(registerModule(registering), std::runtime_error);
    EXPECT_EQ(registering.calls, join({{"connect", kCreate}, {kValues[0], kValues[1]}, {"close 2", "close 1"}}));
    RecordingRegistry unregistering("", "delete");
    EXPECT_THROW(unregisterModule(unregistering), std::runtime_error);
    EXPECT_EQ(unregistering.calls, (std::vector<std::string>{"connect", kOpen, kDelete, "close 2", "close 1"}));
}

// --- the module's exports on the machine's registry

using test::MachineRegistryTest;

// Takes the stored bytes whole, the terminating zero included, which is why the texts it is
// compared with have '\0' added.
std::string text(const platform::RegistryValue& value) { return std::string(value.data.begin(), value.data.end()); }

// Data of another size gives 0 instead of being read past its end, and 0 differs from the 1 that
// both dword values must have.
std::uint32_t dword(const platform::RegistryValue& value) {
    std::uint32_t number = 0;
    if (value.data.size() == 4) std::memcpy(&number, value.data.data(), 4);
    return number;
}

class MachineRegistryModule : public MachineRegistryTest {
protected:
    refhost::LoadedModule module{test::builtModule()};
};

TEST_F(MachineRegistryModule, RegistersExactlyTheFiveValuesAndUnregistersTheKeyAlone) {
    // The key must be absent at the start; otherwise values left from before could pass for those
    // written by the registration.
    ASSERT_FALSE(exists(deviceKey()));
    EXPECT_EQ(module.dllRegisterServer(), 0);
    const auto values = MachineRegistryTest::values(deviceKey());
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 5u);
    const std::unique_ptr<ModuleInformationInterface> info(module.getInformation());
    // Asked of the loaded module, since that is the path its own registration writes; the fixed
    // path of the tests above belongs to the recorded calls.
    const std::string path = info->getModulePath().str();
    ASSERT_FALSE(path.empty());
    struct Expected {
        const char* name;
        std::uint32_t type;
        std::string text;  // REG_SZ: with its terminating zero
        std::uint32_t number;
    };
    // clang-format off
    const Expected expected[] = {
        {"DLLPATH", platform::kRegistryText, path + '\0', 0},
        {"Description", platform::kRegistryText, std::string("Flow (Vortex)") + '\0', 0},
        {"TechnicalDescription", platform::kRegistryText, std::string("1:17;5435,1,1") + '\0', 0},
        {"BottomBarStyle", platform::kRegistryDword, "", 1},
        {"WriteNotAvailableVariablesToDevice", platform::kRegistryDword, "", 1},
    };
    // clang-format on
    for (const auto& e : expected) {
        // Searched by name, so the order in which the registry lists its values does not matter.
        // Together with the count of five this rules out extra values.
        const auto value =
            std::find_if(values->begin(), values->end(), [&](const auto& v) { return v.name == e.name; });
        ASSERT_NE(value, values->end()) << e.name;
        EXPECT_EQ(value->type, e.type) << e.name;
        if (e.type == platform::kRegistryText) {
            EXPECT_EQ(text(*value), e.text) << e.name;
        } else {
            EXPECT_EQ(value->data.size(), 4u) << e.name;
            EXPECT_EQ(dword(*value), e.number) << e.name;
        }
    }

    EXPECT_EQ(module.dllUnregisterServer(), 0);
    EXPECT_FALSE(exists(deviceKey()));
    for (const char* parent :
         {"SOFTWARE\\Quillgen\\PB\\DTMs\\E15", "SOFTWARE\\Quillgen\\PB\\DTMs", "SOFTWARE\\Quillgen"}) {
        EXPECT_TRUE(exists(parent)) << parent;
    }
}

TEST_F(MachineRegistryModule, KeepsOtherValuesOfAnExistingKeyAndRegistersTwiceAlike) {
    // Puts a foreign value under the device's key before registering. The six values expected
    // below are this one and the five of the registration, so an existing key must be reused and
    // not emptied.
    putText(deviceKey(), "Other", "kept");
    EXPECT_EQ(module.dllRegisterServer(), 0);
    const auto once = values(deviceKey());
    EXPECT_EQ(module.dllRegisterServer(), 0);
    const auto twice = values(deviceKey());
    ASSERT_TRUE(once && twice);
    EXPECT_EQ(once->size(), 6u);
    ASSERT_EQ(twice->size(), once->size());
    // Compares position by position, so both readings must list the values in the same order; the
    // sizes were asserted equal first, which keeps the index within both.
    for (std::size_t i = 0; i < once->size(); ++i) {
        EXPECT_EQ((*twice)[i].name, (*once)[i].name);
        EXPECT_EQ((*twice)[i].data, (*once)[i].data);
    }
    const auto other = std::find_if(once->begin(), once->end(), [](const auto& v) { return v.name == "Other"; });
    ASSERT_NE(other, once->end());
    EXPECT_EQ(text(*other), std::string("kept") + '\0');
}

TEST_F(MachineRegistryModule, UnregisteringWithoutRegistrationChangesNothing) {
    // A sibling key makes the parent exist while the device's key does not, so unregistering finds
    // nothing to delete. It must still return 0 and leave the sibling alone.
    putText("SOFTWARE\\Quillgen\\PB\\DTMs\\E15\\Another device", "DLLPATH", "elsewhere");
    EXPECT_EQ(module.dllUnregisterServer(), 0);
    EXPECT_FALSE(exists(deviceKey()));
    const auto other = values("SOFTWARE\\Quillgen\\PB\\DTMs\\E15\\Another device");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->size(), 1u);
    // Removes the sibling again. The registry is declared first and so outlives the two key
    // holders, which are destroyed in reverse order, the inner key before the root.
    const auto registry = platform::machineRegistry();
    const platform::OpenRegistryKey root(*registry, registry->connectLocalMachine());
    const platform::OpenRegistryKey devices(*registry,
                                            registry->openKey(*root, kDeviceKeysPath, platform::RegistryAccess::write));
    ASSERT_TRUE(devices);
    EXPECT_TRUE(registry->deleteKey(*devices, "Another device"));
}

}  // namespace
}  // namespace ddm
