// The registry's file store, where there is no system registry.
#if !defined(_WIN32)

#include "platform/windows/file_registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "module/module_state.h"
#include "module/registration.h"
#include "support/built_files.h"

namespace ddm::platform {
namespace {

using test::TemporaryFolder;

// A file that cannot be opened gives an empty string, the same as an empty file, so a comparison
// with expected text also fails when the file is gone.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Looks at the folder itself, not below it. Returning a set lets tests compare the whole listing
// regardless of directory order, so a stray temporary file or a lock in the wrong place fails
// them.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class FileRegistryTest : public ::testing::Test {
protected:
    // The order of these three members matters: store is built from folder, and registry from
    // store. The store file itself is not created here; a test starts with an empty folder.
    TemporaryFolder folder;
    const std::filesystem::path store = folder.path() / "registry";
    FileRegistry registry{store.string()};

    // Empty when the key cannot be read, while a key without values gives an empty vector, which
    // still counts as true. The registry is a parameter so that a test can read through a second
    // object on the same file.
    static std::optional<std::vector<RegistryValue>> valuesOf(FileRegistry& r, const char* path) {
        return readLocalMachineKey(r, path);
    }

    // Creates the parent keys on the way and opens its handles anew for each call. The data goes
    // in with its length and no added terminator, so zero bytes in it count; the name is passed as
    // a C string and would end at its first zero byte.
    bool put(FileRegistry& r, const char* path, const std::string& name, const std::string& data) {
        const OpenRegistryKey root(r, r.connectLocalMachine());
        if (!root) return false;
        const OpenRegistryKey key(r, r.createKey(*root, path));
        return key &&
               r.setValue(*key, name.c_str(), kRegistryText, data.data(), static_cast<std::uint32_t>(data.size()));
    }

    static std::string deviceKey() { return std::string(kDeviceKeysPath) + "\\" + kDeviceName.ptr(); }
};

TEST_F(FileRegistryTest, KeepsKeyNamesOutOfTheFileSystem) {
    registerModule(registry);
    // The key path holds backslashes and other characters that would show up as folders or odd
    // file names if keys were mapped to paths. Only the store and its lock may appear.
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"registry", "registry.lock"}));
    const auto values = valuesOf(registry, deviceKey().c_str());
    ASSERT_TRUE(values);
    // Tied to the number of values registerModule writes under the device key; it has to change
    // along with them.
    EXPECT_EQ(values->size(), 5u);
    // The name's slashes and dots are the key's own, so are blanks.
    EXPECT_FALSE(valuesOf(registry, "SOFTWARE\\Quillgen\\PB\\DTMs\\E15\\Kestrum "));
    EXPECT_FALSE(valuesOf(registry, "SOFTWARE\\Quillgen\\PB\\DTMs\\E15\\Kestrum / 31"));
}

TEST_F(FileRegistryTest, StoresAnyNameAndBytesAndReadsThemBack) {
    struct Row {
        const char* what;
        std::string name;
        std::string data;
    };
    // clang-format off
    const Row rows[] = {
        {"empty name and data", "", ""},
        {"blanks, percent signs, backslashes, equals signs", "a %20 \\ = b", "=%%\\ \\\\"},
        {"line ends and zero bytes", "line\nend", std::string("a\0b\r\n", 5)},
        {"bytes above 127", "\xE4\xF6\xFC", "\xFF\x80\x7F"},
    };
    // clang-format on
    for (const auto& row : rows) {
        // The %41 is part of the key's name. Were it taken for an escape and turned into a letter,
        // the lookup below, which spells it out again in other case, would find a different name.
        ASSERT_TRUE(put(registry, "SOFTWARE\\Odd / Key...\\x%41", row.name, row.data)) << row.what;
        // A second object on the same file, so the values read have been through the stored form
        // and do not come from the memory of the object that wrote them.
        FileRegistry fresh(store.string());
        const auto values = valuesOf(fresh, "software\\odd / key...\\X%41");
        ASSERT_TRUE(values) << row.what;
        const auto value =
            std::find_if(values->begin(), values->end(), [&](const auto& v) { return v.name == row.name; });
        ASSERT_NE(value, values->end()) << row.what;
        // Compared as strings with a length, so in the row with "a\0b\r\n" all five bytes count,
        // including those after the zero.
        EXPECT_EQ(std::string(value->data.begin(), value->data.end()), row.data) << row.what;
        EXPECT_EQ(value->type, kRegistryText) << row.what;
    }
    // All rows went into one key under different names, so four values must be there. Fewer would
    // mean that two names had become the same in the store.
    EXPECT_EQ(valuesOf(registry, "SOFTWARE\\Odd / Key...\\x%41")->size(), std::size(rows));
}

TEST_F(FileRegistryTest, NamesCompareWithoutRegardToCase) {
    ASSERT_TRUE(put(registry, "SOFTWARE\\Key", "Value", "one"));
    ASSERT_TRUE(put(registry, "software\\KEY", "VALUE", "two"));
    const auto values = valuesOf(registry, "Software\\key");
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 1u);
    // The second write replaced the data but kept the spelling the value was first stored with.
    EXPECT_EQ((*values)[0].name, "Value");
    EXPECT_EQ(std::string((*values)[0].data.begin(), (*values)[0].data.end()), "two");
}

TEST_F(FileRegistryTest, DeletesOnlyKeysWithoutSubKeys) {
    ASSERT_TRUE(put(registry, "SOFTWARE\\A\\B", "v", "x"));
    const OpenRegistryKey root(registry, registry.connectLocalMachine());
    const OpenRegistryKey software(registry, registry.openKey(*root, "SOFTWARE", RegistryAccess::write));
    ASSERT_TRUE(software);
    // Refused because B still lies below A. Once A\B is deleted further down, the same call
    // succeeds, so the order of these checks is part of the test.
    EXPECT_FALSE(registry.deleteKey(*software, "A"));
    EXPECT_FALSE(registry.deleteKey(*software, "missing"));
    EXPECT_FALSE(registry.deleteKey(*software, ""));
    EXPECT_TRUE(registry.deleteKey(*software, "A\\B"));
    EXPECT_TRUE(registry.deleteKey(*software, "A"));
    EXPECT_FALSE(valuesOf(registry, "SOFTWARE\\A"));
    // SOFTWARE was created only as a parent and has no values or sub keys left, yet it stays:
    // deleting a key does not clear away its parents.
    EXPECT_TRUE(valuesOf(registry, "SOFTWARE"));
}

TEST_F(FileRegistryTest, RejectsEmptyPathComponentsAndUnknownKeys) {
    const OpenRegistryKey root(registry, registry.connectLocalMachine());
    ASSERT_TRUE(root);
    // One path each with the empty component at the start, in the middle and at the end.
    for (const char* path : {"\\SOFTWARE", "SOFTWARE\\\\A", "SOFTWARE\\"}) {
        EXPECT_FALSE(registry.createKey(*root, path)) << path;
    }
    // The refused path SOFTWARE\\A must not have created its valid first part before failing.
    EXPECT_FALSE(registry.openKey(*root, "SOFTWARE", RegistryAccess::read));
    // 12345 is a handle this registry never gave out; writing and reading through it must fail
    // rather than reach some key.
    EXPECT_FALSE(registry.setValue(12345, "v", kRegistryText, "x", 2));
    EXPECT_FALSE(registry.readValues(12345));
    // Neither connecting nor the refused calls write anything, so the store file does not come
    // into being.
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST_F(FileRegistryTest, ReplacesTheFileAsAWholeAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(put(registry, "SOFTWARE\\Key", "v", "old"));
    const std::string before = contents(store);
    // The old file, as it was opened, held by another process (a save
    // refuses a file its own process holds open), read after the write.
    int opened[2], written[2];
    // Two pipes keep parent and child in step. The child sends a byte through opened once it has
    // the old file open, and later that file's bytes; the parent sends a byte through written once
    // the new store is saved.
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(written), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // If this open fails, the reads below fail too and the child sends no bytes, so the
        // parent's comparison with the earlier contents fails.
        const int old = ::open(store.c_str(), O_RDONLY);
        char go = 0;
        // Blocks until the parent has saved. The child leaves through _exit throughout, which
        // skips destructors and exit handlers, so it does not run the fixture's cleanup or the
        // test framework's a second time.
        if (::write(opened[1], &go, 1) != 1 || ::read(written[0], &go, 1) != 1) ::_exit(1);
        char buffer[4096];
        // Reads through the descriptor opened before the save. After a rename over the name it
        // still leads to the old file; after a write in place it would give the new bytes.
        for (ssize_t n; (n = ::read(old, buffer, sizeof buffer)) > 0;) {
            if (::write(opened[1], buffer, static_cast<std::size_t>(n)) != n) ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(opened[1]);
    ::close(written[0]);
    char ready = 0;
    // Waits for the child's byte. Without it the save could come before the child's open, and the
    // child would hold the new file.
    ASSERT_EQ(::read(opened[0], &ready, 1), 1);
    ASSERT_TRUE(put(registry, "SOFTWARE\\Key", "v", "new"));
    ASSERT_EQ(::write(written[1], &ready, 1), 1);
    ::close(written[1]);
    std::string old;
    char buffer[4096];
    // Ends when the child has exited. That works only because the parent closed its own write end
    // of this pipe above; with it open, the last read would wait forever.
    for (ssize_t n; (n = ::read(opened[0], buffer, sizeof buffer)) > 0;)
        old.append(buffer, static_cast<std::size_t>(n));
    ::close(opened[0]);
    int status = 0;
    ::waitpid(holder, &status, 0);
    // The old file was never written to: a crash during the write would have
    // left it whole.
    EXPECT_EQ(old, before);
    EXPECT_NE(contents(store), before);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"registry", "registry.lock"}));
    // A store with a second hard link is written in place: the link stays one.
    const auto link = folder.path() / "other name";
    std::filesystem::create_hard_link(store, link);
    // Replacing by rename would give the store's name a new file and leave the other name with the
    // old contents. The equal contents and the link count of 2 below rule that out.
    ASSERT_TRUE(put(registry, "SOFTWARE\\Key", "v", "newer"));
    EXPECT_EQ(contents(link), contents(store));
    EXPECT_EQ(std::filesystem::hard_link_count(store), 2u);
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"registry", "registry.lock", "other name"}));
}

// Eight threads write ten values each into one file. If a writer saved from a state read before
// another's save, it would drop the other's values, and a count below ten would show it.
TEST_F(FileRegistryTest, ConcurrentWritersLoseNothing) {
    constexpr int kWriters = 8, kValues = 10;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([this, w] {
            // Each thread has its own object, so the writers must exclude each other through
            // something the objects share, not through a member of one of them.
            FileRegistry own(store.string());
            for (int v = 0; v < kValues; ++v)
                put(own, ("SOFTWARE\\Writer " + std::to_string(w)).c_str(), std::to_string(v), "x");
        });
    }
    for (auto& t : writers) t.join();
    for (int w = 0; w < kWriters; ++w) {
        const auto values = valuesOf(registry, ("SOFTWARE\\Writer " + std::to_string(w)).c_str());
        ASSERT_TRUE(values) << w;
        EXPECT_EQ(values->size(), static_cast<std::size_t>(kValues)) << w;
    }
}

// A store that cannot be read or written: registration changes nothing.
TEST_F(FileRegistryTest, RegistrationLeavesAStoreItCannotUseAsItIs) {
    struct Row {
        const char* what;
        // "A line cut off" lacks just its final line end: the key looks complete but could be the
        // start of a longer name. In "a key twice", A and a are one key because case does not
        // count. 4294967296 is 2^32, one more than 32 bits hold.
        std::string content;  // written to the store file
    };
    // clang-format off
    const Row rows[] = {
        {"not a store", "hello\n"},
        {"a line cut off", "ddm-registry 1\nkey HKEY_LOCAL_MACHINE\\SOFTWARE"},
        {"a bad escape", "ddm-registry 1\nkey HKEY_LOCAL_MACHINE\\SOF%ZZ\n"},
        {"a value without key", "ddm-registry 1\nvalue =a 1 =b\n"},
        {"a key twice", "ddm-registry 1\nkey HKEY_LOCAL_MACHINE\\A\nkey HKEY_LOCAL_MACHINE\\a\n"},
        {"a key outside the root", "ddm-registry 1\nkey HKEY_CURRENT_USER\\A\n"},
        {"a type out of range", "ddm-registry 1\nkey HKEY_LOCAL_MACHINE\\A\nvalue =a 4294967296 =b\n"},
    };
    // clang-format on
    for (const auto& row : rows) {
        // The temporary stream closes at the end of this statement, so the content is in the file
        // before registration reads it.
        std::ofstream(store, std::ios::binary | std::ios::trunc) << row.content;
        registerModule(registry);
        unregisterModule(registry);
        EXPECT_EQ(contents(store), row.content) << row.what;
        // The damage shows on connecting already, so no caller gets a root handle to write
        // through.
        EXPECT_FALSE(registry.connectLocalMachine()) << row.what;
    }
}

TEST(FileRegistry, RegistrationWithoutAUsableLocationChangesNothing) {
    const TemporaryFolder folder;
    // A regular file used as a parent folder: nothing can be created below it.
    const auto blocker = folder.path() / "file";
    std::ofstream(blocker) << "x";
    std::filesystem::create_directory(folder.path() / "folder");
    struct Row {
        const char* what;
        std::string store;
    };
    // clang-format off
    const Row rows[] = {
        {"below a file", (blocker / "registry").string()},
        {"a folder in the store's place", (folder.path() / "folder").string()},
        {"no location", ""},
    };
    // clang-format on
    for (const auto& row : rows) {
        FileRegistry registry(row.store);
        registerModule(registry);
        EXPECT_FALSE(registry.connectLocalMachine()) << row.what;
    }
    EXPECT_EQ(contents(blocker), "x");
    // Neither a store nor a temporary file may have been put inside the folder that stands in the
    // store's place.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "folder"));
}

// Only a regular file of at most 1 MiB is read: anything else is refused
// unread (a device or FIFO would never end or never start), named in the
// reason, and left as it is.
TEST(FileRegistry, ReadsOnlyARegularFileOfAtMostOneMebibyte) {
    const TemporaryFolder folder;
    // The row contents continue this line with a key name of many A's, sized to hit the limit.
    // "Whole" takes one A fewer than "over" to make room for the line end: 1,048,576 bytes against
    // 1,048,577. Both are well formed, so only the size decides.
    const std::string key = "ddm-registry 1\nkey HKEY_LOCAL_MACHINE\\";
    constexpr std::size_t kMebibyte = 1 << 20;
    struct Row {
        const char* what;
        std::string store;
        std::string content;  // written to it unless empty
        std::string says;     // after "cannot read the registry store STORE: "; empty: it is read
    };
    // clang-format off
    const Row rows[] = {
        {"a device",            "/dev/zero",                               "", "it is not a regular file"},
        {"a FIFO",              (folder.path() / "fifo").string(),         "", "it is not a regular file"},
        {"a link to a device",  (folder.path() / "link-to-zero").string(), "", "/dev/zero is not a regular file"},
        {"1 MiB and a byte",    (folder.path() / "over").string(),
                                key + std::string(kMebibyte - key.size(), 'A') + "\n", "it holds more than the 1 MiB a store may hold"},
        {"1 MiB",               (folder.path() / "whole").string(),
                                key + std::string(kMebibyte - key.size() - 1, 'A') + "\n", ""},
    };
    // clang-format on
    ::mkfifo((folder.path() / "fifo").c_str(), 0600);
    std::filesystem::create_symlink("/dev/zero", folder.path() / "link-to-zero");
    for (const Row& row : rows) {
        // The device and FIFO rows must not be opened here: opening a FIFO for writing waits for a
        // reader. The same goes for the contents check below, since reading /dev/zero would never
        // end.
        if (!row.content.empty()) std::ofstream(row.store, std::ios::binary) << row.content;
        FileRegistry registry(row.store);
        EXPECT_EQ(registry.connectLocalMachine().has_value(), row.says.empty()) << row.what;
        // Registering would make even the store of 1 MiB larger: none is written.
        registerModule(registry);
        if (!row.content.empty()) {
            EXPECT_EQ(contents(row.store), row.content) << row.what;
        }
        const auto why = registry.writeObstacle();
        if (row.says.empty()) continue;
        ASSERT_TRUE(why) << row.what;
        EXPECT_EQ(*why, "cannot read the registry store " + row.store + ": " + row.says) << row.what;
    }
    // A save by rename could have put a regular file in the FIFO's place.
    EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "fifo"));
}

// A store that is a symbolic link stays one: the file it leads to is read
// and replaced as a whole, with the lock beside it, and no temporary file is
// left in either folder.
TEST(FileRegistry, KeepsALinkAndReplacesTheFileItLeadsTo) {
    struct Row {
        const char* what;
        // Relative targets resolve from the link's own folder, so "second" is a neighbour in links
        // and "../stores/registry" leads to the other folder.
        std::vector<std::pair<const char*, const char*>> links;  // name in the link folder -> target
        const char* target;                                      // in the target folder
        bool before;                                             // the target exists before
    };
    // clang-format off
    const Row rows[] = {
        {"a link to a store",          {{"registry", "../stores/registry"}},                          "registry", true},
        {"a link to a link to a store", {{"registry", "second"}, {"second", "../stores/registry"}},   "registry", true},
        {"a link to no store yet",     {{"registry", "../stores/registry"}},                          "registry", false},
    };
    // clang-format on
    for (const Row& row : rows) {
        // A new folder for each row, so locks and stores of one row cannot satisfy the checks of
        // the next.
        const TemporaryFolder folder;
        const auto links = folder.path() / "links", stores = folder.path() / "stores";
        std::filesystem::create_directories(links);
        std::filesystem::create_directories(stores);
        // The header line alone is a valid store without keys.
        if (row.before) std::ofstream(stores / row.target) << "ddm-registry 1\n";
        // A link may be created before its target exists, so the order of the links does not
        // matter, and the row without a store starts with a dangling link.
        for (const auto& [name, target] : row.links) std::filesystem::create_symlink(target, links / name);
        FileRegistry registry((links / "registry").string());
        registerModule(registry);
        EXPECT_FALSE(registry.writeObstacle()) << row.what;
        for (const auto& [name, target] : row.links) {
            ASSERT_TRUE(std::filesystem::is_symlink(links / name)) << row.what;
            EXPECT_EQ(std::filesystem::read_symlink(links / name), target) << row.what;
        }
        // symlink_status does not follow links, so the target itself must be a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(stores / row.target)));
        EXPECT_NE(contents(stores / row.target).find("key HKEY_LOCAL_MACHINE"), std::string::npos) << row.what;
        EXPECT_TRUE(readLocalMachineKey(registry, (std::string(kDeviceKeysPath) + "\\" + kDeviceName.ptr()).c_str()))
            << row.what;
        EXPECT_EQ(namesIn(stores), (std::set<std::string>{"registry", "registry.lock"})) << row.what;
        std::set<std::string> linkNames;
        for (const auto& link : row.links) linkNames.insert(link.first);
        EXPECT_EQ(namesIn(links), linkNames) << row.what;
    }
}

// Restores an environment variable when it goes.
class SavedVariable {
public:
    // Copies the value, because the pointer from getenv may no longer hold it after a later setenv
    // or unsetenv. A variable that was not set leaves value_ empty, and the destructor then unsets
    // it instead of setting it to an empty text.
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Null unsets the variable, which is not the same as setting it to an empty text.
    void set(const char* value) {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> value_;
};

// The store variable wins, then the configuration folder, then .config in the home folder. A
// relative configuration folder is passed over: with "relative" and /home/u the result is
// /home/u/.config/ddm/registry.
TEST(FileRegistry, FindsItsStoreThroughTheEnvironment) {
    struct Row {
        const char* store;
        const char* config;
        const char* home;
        const char* expected;
    };
    // clang-format off
    const Row rows[] = {
        {"/srv/registry", "/cfg", "/home/u", "/srv/registry"},
        {"", "/cfg", "/home/u", "/cfg/ddm/registry"},
        {nullptr, "/cfg", "/home/u", "/cfg/ddm/registry"},
        {nullptr, "relative", "/home/u", "/home/u/.config/ddm/registry"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/ddm/registry"},
    };
    // clang-format on
    SavedVariable store(kRegistryStoreVariable), config("XDG_CONFIG_HOME"), home("HOME");
    // Each row sets or unsets all three variables, so neither the row before nor the user's own
    // environment affects the result.
    for (const auto& row : rows) {
        store.set(row.store);
        config.set(row.config);
        home.set(row.home);
        EXPECT_EQ(registryStoreLocation(), row.expected) << (row.store ? row.store : "(unset)");
    }
}

}  // namespace
}  // namespace ddm::platform

#endif
