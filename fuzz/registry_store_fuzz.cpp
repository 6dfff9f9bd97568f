// Fuzz target: the registry store's reader, and self-registration on a store
// whose bytes are the input.
//
// The input is written as the store file; the module then registers,
// registers again and unregisters through the store, as DllRegisterServer and
// DllUnregisterServer do outside Windows.
//
// Invariants, checked on every input:
// - no crash, leak or sanitizer report, and no exception out of the
//   registry or the registration;
// - a store that cannot be read is never written: its bytes stay as they
//   were, the device's key cannot be read, and writeObstacle says why;
// - on a store that can be read: writeObstacle finds nothing; registration
//   leaves a store that can be read, with the device's key holding its five
//   values of their types (a name compared without regard to case, as the
//   system registry does: a value stored before keeps its spelling);
//   registering again changes no byte; after unregistering the store can
//   still be read;
// - every temporary file is deleted: the folder holds only the store and its
//   lock file.
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "module/module_state.h"
#include "module/registration.h"
#include "platform/windows/file_registry.h"

namespace ddm::fuzz {
namespace {

namespace fs = std::filesystem;

// A folder of this process's own, removed when it ends.
const fs::path& folder() {
    static const fs::path* made = [] {
        std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path().string();
        std::string pattern = base + "/ddm-fuzz-registry.XXXXXX";
        require(::mkdtemp(pattern.data()) != nullptr, "a folder for the store");
        auto* path = new fs::path(pattern);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder(), ignored);
        });
        return path;
    }();
    return *made;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void requireOnlyStoreAndLock(const fs::path& store) {
    for (const auto& entry : fs::directory_iterator(folder())) {
        const std::string name = entry.path().filename().string();
        require(name == store.filename().string() || name == store.filename().string() + ".lock",
                "a temporary file was left behind: " + name);
    }
}

struct Expected {
    const char* name;
    std::uint32_t type;
};
constexpr Expected kValues[] = {{"DLLPATH", platform::kRegistryText},
                                {"Description", platform::kRegistryText},
                                {"TechnicalDescription", platform::kRegistryText},
                                {"BottomBarStyle", platform::kRegistryDword},
                                {"WriteNotAvailableVariablesToDevice", platform::kRegistryDword}};

}  // namespace
}  // namespace ddm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ddm::fuzz;
    using namespace ddm;
    const fs::path store = folder() / "registry";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(store, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        require(out.good(), "the store written");
    }
    const std::string deviceKey = std::string(kDeviceKeysPath) + "\\" + kDeviceName.str();
    const Outcome thrown = outcomeOf([&] {
        platform::FileRegistry registry(store.string());
        const bool readable = registry.connectLocalMachine().has_value();
        require(registry.writeObstacle().has_value() != readable,
                "writeObstacle speaks exactly of a store that cannot be read");
        registerModule(registry);
        requireOnlyStoreAndLock(store);
        if (!readable) {
            require(readFile(store) == bytes, "a store that cannot be read was changed");
            require(!platform::readLocalMachineKey(registry, deviceKey.c_str()), "a key read from an unreadable store");
            unregisterModule(registry);
            require(readFile(store) == bytes, "a store that cannot be read was changed by unregistering");
            requireOnlyStoreAndLock(store);
            return;
        }
        const auto values = platform::readLocalMachineKey(registry, deviceKey.c_str());
        require(values.has_value(), "the registered key cannot be read");
        for (const Expected& e : kValues) {
            bool found = false;
            for (const platform::RegistryValue& v : *values) {
                found = found || (::strcasecmp(v.name.c_str(), e.name) == 0 && v.type == e.type);
            }
            require(found, std::string("the registered key lacks ") + e.name);
        }
        const std::string registered = readFile(store);
        registerModule(registry);
        require(readFile(store) == registered, "registering twice changed the store");
        unregisterModule(registry);
        require(registry.connectLocalMachine().has_value(), "unregistering left a store that cannot be read");
        requireOnlyStoreAndLock(store);
    });
    require(thrown == Outcome::returned, std::string("the registry passed out ") + outcomeName(thrown));
    return 0;
}
