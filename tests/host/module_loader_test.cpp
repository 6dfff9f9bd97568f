// The module loader's proof of a module file. What is no regular file, a
// damaged or cut-short copy of the module and a module whose load never ends
// are refused with a ModuleLoadError that names the file and says why; the
// process that asks lives on, whatever its signal handling, with no child
// process and no descriptor left behind.
#if !defined(_WIN32)

#include "host/module_loader.h"

#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/built_files.h"
#include "support/damaged_module.h"

namespace refhost {
namespace {

namespace fs = std::filesystem;
using ddm::test::TemporaryFolder;

const std::string& moduleBytes() {
    static const std::string bytes = [] {
        std::ifstream in(ddm::test::builtModule(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }();
    return bytes;
}

fs::path written(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::size_t openDescriptors() {
    const auto all = fs::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(fs::begin(all), fs::end(all)));
}

// What loading the file says: the ModuleLoadError's message, nothing when it
// loads (and is unloaded again).
std::optional<std::string> loadRefusal(const fs::path& file) {
    try {
        const LoadedModule module(file);
        return std::nullopt;
    } catch (const ModuleLoadError& e) {
        return std::string(e.what());
    }
}

// Each test leaves no child process (a zombie among them) and holds the
// descriptors it held before.
class ModuleFileProof : public ::testing::Test {
protected:
    void TearDown() override {
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child process is left";
        EXPECT_EQ(errno, ECHILD);
        EXPECT_EQ(openDescriptors(), descriptors_);
    }

    // A copy that the trial load refuses: its first program header's type
    // changed.
    fs::path damagedCopy() {
        return written(folder.path() / "damaged.so", ddm::test::withByte(moduleBytes(), 64, 0x02));
    }

    TemporaryFolder folder;

private:
    const std::size_t descriptors_ = openDescriptors();
};

TEST_F(ModuleFileProof, LoadsTheModuleAsBuilt) {
    EXPECT_EQ(moduleFileRefusal(ddm::test::builtModule()), std::nullopt);
    EXPECT_EQ(loadRefusal(ddm::test::builtModule()), std::nullopt);
}

// Refused before anything reads them: a FIFO would keep the loader waiting
// for a writer, a device would never end.
TEST_F(ModuleFileProof, RefusesWhatIsNoRegularFileUnread) {
    struct Row {
        const char* what;
        fs::path (*make)(const fs::path& folder);
        const char* says;
    };
    // clang-format off
    const Row rows[] = {
        {"a FIFO",    [](const fs::path& f) { ::mkfifo((f / "fifo.so").c_str(), 0600); return f / "fifo.so"; },
                      "not a regular file: it is a FIFO"},
        {"a folder",  [](const fs::path& f) { fs::create_directory(f / "folder.so"); return f / "folder.so"; },
                      "not a regular file: it is a folder"},
        {"a device",  [](const fs::path&) { return fs::path("/dev/zero"); },
                      "not a regular file: it is a device"},
        {"no file",   [](const fs::path& f) { return f / "missing.so"; },
                      "cannot open it: No such file or directory"},
    };
    // clang-format on
    for (const Row& row : rows) {
        const fs::path file = row.make(folder.path());
        EXPECT_EQ(loadRefusal(file), "cannot load module " + file.string() + ": " + row.says) << row.what;
    }
}

TEST_F(ModuleFileProof, RefusesDamagedAndCutShortCopiesOfTheModule) {
    const std::string& module = moduleBytes();
    const std::size_t mapped = ddm::test::mappedBytes(module);
    ASSERT_GT(mapped, 65536u);
    struct Row {
        std::string name;
        std::string bytes;
        std::string says;
    };
    // clang-format off
    const Row rows[] = {
        // The first program header's type: a second dynamic section that
        // the dynamic loader reads from where the file has none.
        {"byte-64.so",      ddm::test::withByte(module, 64, 0x02),    "its trial load in a child process ended by signal "},
        {"cut-64.so",       module.substr(0, 64),                     "cut short or damaged: its program headers lie beyond its end"},
        {"cut-4096.so",     module.substr(0, 4096),                   "cut short or damaged: it holds 4096 bytes, a segment ends at byte "},
        {"cut-mapped.so",   module.substr(0, mapped - 1),             "cut short or damaged: it holds " + std::to_string(mapped - 1)},
        {"empty.so",        "",                                       "not a shared library (no ELF header)"},
    };
    // clang-format on
    for (const Row& row : rows) {
        const fs::path file = written(folder.path() / row.name, row.bytes);
        const auto refusal = loadRefusal(file);
        ASSERT_TRUE(refusal) << row.name;
        EXPECT_EQ(refusal->rfind("cannot load module " + file.string() + ": " + row.says, 0), 0u) << *refusal;
    }
}

// A byte in a relocation: a store far outside the module, or none, as the
// build's layout puts it there; never a crash of the process that asks.
TEST_F(ModuleFileProof, RefusesOrLoadsACopyWithAByteChangedInItsRelocations) {
    const fs::path file = written(folder.path() / "byte-28638.so", ddm::test::withByte(moduleBytes(), 28638, 0x07));
    const auto refusal = loadRefusal(file);
    if (refusal) {
        EXPECT_EQ(refusal->rfind("cannot load module " + file.string() + ": ", 0), 0u) << *refusal;
    }
}

// Copies with 1 to 8 of their mapped bytes changed at random, the same ones
// every time: each is refused, or loads whole and unloads again. The copies
// end with their mapped bytes: the sections after them (debugging
// information, the section headers) are read by no load.
TEST_F(ModuleFileProof, RefusesOrLoadsRandomlyDamagedCopiesWithoutHarm) {
    const std::string mapped = moduleBytes().substr(0, ddm::test::mappedBytes(moduleBytes()));
    ASSERT_EQ(loadRefusal(written(folder.path() / "mapped.so", mapped)), std::nullopt);
    std::mt19937 random(20240615);
    int refused = 0;
    constexpr int kCopies = 40;
    for (int copy = 0; copy < kCopies; ++copy) {
        const fs::path file = written(folder.path() / ("random-" + std::to_string(copy) + ".so"),
                                      ddm::test::randomlyDamaged(mapped, random));
        const auto refusal = loadRefusal(file);
        if (!refusal) continue;
        ++refused;
        EXPECT_EQ(refusal->rfind("cannot load module " + file.string() + ": ", 0), 0u) << *refusal;
    }
    RecordProperty("refused", refused);
}

// Damage that only a registration reaches: such a copy answered its
// information, and then took the process down at its first registration
// (ddhost catalogue crashed on 89 of 1080 copies with random bytes changed,
// at such places among others), before the trial load registered the items
// on a host of its own. Each row puts its damage where the build placed what
// it names, so that it means the same in every build.
TEST_F(ModuleFileProof, RefusesACopyThatOnlyARegistrationTakesDown) {
    struct Row {
        const char* what;
        const char* symbol;  // its mangled name
        std::size_t at;      // bytes into it
        bool relocation;     // the byte at `at` of the relocation entry that writes the symbol's address plus `at`
        unsigned char value;
    };
    // The catalogue's entries: {id (4 bytes and padding), name, kind, type, classes}.
    constexpr std::size_t kEntry = 32, kSomeVariable = 500 * kEntry;
    constexpr unsigned char kTrap = 0xCC;
    // clang-format off
    const Row rows[] = {
        {"a trap at the start of the registration",
         "_ZN3ddm20AttributeCalculation13registerItemsEv",                   0,                  false, kTrap},
        {"a trap at the start of attaching a host (which binds every item's functions)",
         "_ZN3ddm20AttributeCalculation10attachHostEP15CalculationHost",     0,                  false, kTrap},
        {"a trap in a unit's copy, which only the host's copy of what is registered makes",
         "_ZNK7CDDUnit5cloneEv",                                             0,                  false, kTrap},
        {"an item's id in the catalogue far beyond every table",
         "_ZN3ddm10kCatalogueE",                                             kSomeVariable + 3,  false, 0x40},
        // The entry's address as the relocation gives it: byte 4 of its addend (an Elf64_Rela's third member).
        {"an item's name, as the dynamic loader relocates it, far outside the module",
         "_ZN3ddm10kCatalogueE",                                             kSomeVariable + 8,  true,  0x10},
    };
    // clang-format on
    const std::string& module = moduleBytes();
    for (const Row& row : rows) {
        const auto symbol = ddm::test::symbolAddress(module, row.symbol);
        ASSERT_TRUE(symbol) << row.what << ": the module file has no symbol " << row.symbol;
        const auto at = row.relocation ? ddm::test::relocationOf(module, *symbol + row.at)
                                       : ddm::test::fileOffsetOf(module, *symbol + row.at);
        ASSERT_TRUE(at) << row.what << ": no byte of the file to change";
        const std::size_t offset = row.relocation ? *at + offsetof(ElfW(Rela), r_addend) + 4 : *at;
        const fs::path file =
            written(folder.path() / (std::to_string(offset) + ".so"), ddm::test::withByte(module, offset, row.value));
        const auto refusal = loadRefusal(file);
        if (!refusal) {
            ADD_FAILURE() << row.what << ": loaded";
            continue;
        }
        EXPECT_EQ(
            refusal->rfind("cannot load module " + file.string() + ": its trial load in a child process ended ", 0), 0u)
            << row.what << ": " << *refusal;
    }
}

// Damage that only a host's questions reach: such a copy loaded and
// registered its items, and then took the process down at its first
// description (ddhost describe 1 crashed with no message on one copy of 315
// with random bytes changed: a byte in the fill of the unit relations, which
// the unit of a variable's value asks for), before the trial described every
// item, asked its validity and started each method. Each row puts a trap at
// the entry point that reaches what it names, where the build placed it.
TEST_F(ModuleFileProof, RefusesACopyThatOnlyAHostsQuestionsTakeDown) {
    struct Row {
        const char* what;
        const char* symbol;  // its mangled name
    };
    // clang-format off
    const Row rows[] = {
        {"a unit relation's attributes (a variable's unit)",
                                            "_ZN3ddm20AttributeCalculation23calculateUnitAttributesEiP9CDDObject"},
        {"a menu's attributes",             "_ZN3ddm20AttributeCalculation23calculateMenuAttributesEiP9CDDObject"},
        {"a variable's validity",           "_ZN3ddm20AttributeCalculation25calculateVariableValidityEiP9CDDObject"},
        {"a method's start",                "_ZN3ddm20AttributeCalculation13executeMethodEiP9CDDObjectib"},
    };
    // clang-format on
    constexpr unsigned char kTrap = 0xCC;
    const std::string& module = moduleBytes();
    for (const Row& row : rows) {
        const auto symbol = ddm::test::symbolAddress(module, row.symbol);
        ASSERT_TRUE(symbol) << row.what << ": the module file has no symbol " << row.symbol;
        const auto at = ddm::test::fileOffsetOf(module, *symbol);
        ASSERT_TRUE(at) << row.what << ": no byte of the file to change";
        const fs::path file =
            written(folder.path() / (std::to_string(*at) + ".so"), ddm::test::withByte(module, *at, kTrap));
        EXPECT_EQ(loadRefusal(file),
                  "cannot load module " + file.string() +
                      ": its trial load in a child process ended by signal 5 (Trace/breakpoint trap)")
            << row.what;
    }
}

// The module's load as DDM_HANGING_MODULE says (tests/host/hanging_module.cpp), while it lasts.
class HangingModule {
public:
    explicit HangingModule(const char* how) {
        if (how) ::setenv("DDM_HANGING_MODULE", how, 1);
    }
    ~HangingModule() { ::unsetenv("DDM_HANGING_MODULE"); }
    HangingModule(const HangingModule&) = delete;
    HangingModule& operator=(const HangingModule&) = delete;
};

// A trial load that does not answer is stopped by what it takes of the
// machine, whatever time passes meanwhile: its CPU time while it runs, the
// time it is blocked or asleep while it waits. One limit is short in each
// row; the other is the default, which the module cannot reach first.
TEST_F(ModuleFileProof, StopsAndReapsATrialLoadThatDoesNotAnswer) {
    using std::chrono::milliseconds;
    struct Row {
        const char* what;
        const char* how;
        milliseconds limit, idleLimit;
        const char* refusal;
    };
    const char* asleep =
        "its trial load in a child process did not answer and was blocked or asleep for 300 ms (stopped)";
    // clang-format off
    const Row rows[] = {
        {"asleep for ever",                   nullptr,  kTrialLoadLimit,   milliseconds(300),   asleep},
        {"waking each millisecond, for ever", "naps",   kTrialLoadLimit,   milliseconds(300),   asleep},
        {"in an endless loop",                "spins",  milliseconds(300), kTrialLoadIdleLimit,
         "its trial load in a child process did not answer within 300 ms of CPU time (stopped)"},
    };
    // clang-format on
    for (const Row& row : rows) {
        const HangingModule hanging(row.how);
        EXPECT_EQ(moduleFileRefusal(DDM_HANGING_MODULE_PATH, row.limit, row.idleLimit), row.refusal) << row.what;
    }
}

// A busy machine does not stretch the limits: a trial that needs 150 ms of
// CPU time is not stopped by limits of 400 ms while four threads that never
// wait share its processor (it answers only after a second or more).
TEST_F(ModuleFileProof, ABusyMachineDoesNotStretchTheTrialsLimits) {
    // This thread (whose processors the trial's child inherits) and the
    // others on one processor of those it may use.
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int processor = 0;
    while (!CPU_ISSET(processor, &allowed)) ++processor;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (int i = 0; i < 4; ++i) {
        busy.emplace_back([&stop] {
            while (!stop) {}
        });
    }
    std::optional<std::string> refusal = "not tried";
    {
        const HangingModule spinning("spins 150");
        refusal =
            moduleFileRefusal(DDM_HANGING_MODULE_PATH, std::chrono::milliseconds(400), std::chrono::milliseconds(400));
    }
    stop = true;
    for (std::thread& thread : busy) thread.join();
    ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(refusal, std::nullopt);
}

// The program's own signal handling: the child of a trial load ends by its
// fault whatever handler the program set, and the answer stands when the
// program reaps children itself (or lets the system do it).
void reapEveryChild(int) {
    const int saved = errno;
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {}
    errno = saved;
}
void returnAtOnce(int) {}

TEST_F(ModuleFileProof, AnswersAlikeWhateverTheProgramsSignalHandling) {
    struct Row {
        const char* what;
        int signal;
        void (*handler)(int);
    };
    // clang-format off
    const Row rows[] = {
        {"SIGCHLD ignored",                         SIGCHLD, SIG_IGN},
        {"a SIGCHLD handler that reaps every child", SIGCHLD, reapEveryChild},
        {"a SIGSEGV handler that returns",          SIGSEGV, returnAtOnce},
    };
    // clang-format on
    const fs::path damaged = damagedCopy();
    for (const Row& row : rows) {
        struct sigaction set {
        }, saved{};
        set.sa_handler = row.handler;
        sigemptyset(&set.sa_mask);
        set.sa_flags = SA_RESTART;
        ASSERT_EQ(::sigaction(row.signal, &set, &saved), 0) << row.what;
        EXPECT_EQ(moduleFileRefusal(ddm::test::builtModule()), std::nullopt) << row.what;
        const auto refusal = moduleFileRefusal(damaged);
        ::sigaction(row.signal, &saved, nullptr);
        ASSERT_TRUE(refusal) << row.what;
        EXPECT_EQ(refusal->rfind("its trial load in a child process ended ", 0), 0u) << row.what << ": " << *refusal;
    }
}

// Other threads allocate while the trial loads fork: the child's allocations
// and the dynamic loader's find their locks free.
TEST_F(ModuleFileProof, ProvesWhileOtherThreadsAllocate) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "this compiler's sanitizer allocator does not prepare for fork: a lock another thread holds "
                    "stays taken in the child";
#endif
    const fs::path damaged = damagedCopy();
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&stop] {
            while (!stop) {
                std::vector<std::string> texts(64, std::string(100, 'x'));
                texts.clear();
            }
        });
    }
    for (int trial = 0; trial < 10; ++trial) {
        EXPECT_EQ(moduleFileRefusal(ddm::test::builtModule()), std::nullopt) << trial;
        EXPECT_TRUE(moduleFileRefusal(damaged)) << trial;
    }
    stop = true;
    for (auto& thread : threads) thread.join();
}

// --- the file proven is the file loaded

// Another file put at the path between the proof and the load (a copy that
// takes the process down) is not what is loaded: the open file is.
fs::path swapPath, swapIn;
void swapTheFile(const fs::path&) { fs::rename(swapIn, swapPath); }

TEST_F(ModuleFileProof, LoadsTheFileItProvedWhateverIsPutAtThePathMeanwhile) {
    swapPath = written(folder.path() / "module.so", moduleBytes());
    swapIn = damagedCopy();
    beforeModuleLoad = swapTheFile;
    std::optional<std::string> refusal;
    std::string deviceName, modulePath;
    try {
        const LoadedModule module(swapPath);
        const std::unique_ptr<ModuleInformationInterface> information(module.getInformation());
        deviceName = information->getDeviceName().str();
        modulePath = information->getModulePath().str();
    } catch (const ModuleLoadError& e) {
        refusal = e.what();
    }
    beforeModuleLoad = nullptr;
    EXPECT_EQ(refusal, std::nullopt);
    EXPECT_FALSE(deviceName.empty());
    EXPECT_FALSE(fs::exists(swapIn));  // the swap was made
    // The module names the file it was loaded from by its path, not its descriptor.
    EXPECT_EQ(modulePath.rfind(folder.path().string(), 0), 0u) << modulePath;
}

// The open file is loaded only while it is the file proven: one written or
// touched between its trial and its load is refused (and not remembered as
// proven); another file renamed over its path leaves it whole (above).
fs::path changedFile;
void (*changeTheFile)(const fs::path& file) = nullptr;
void changeOnce(const fs::path& file) {
    beforeModuleLoad = nullptr;
    changeTheFile(file);
}

TEST_F(ModuleFileProof, RefusesAFileWrittenBetweenItsTrialAndItsLoad) {
    struct Row {
        const char* what;
        void (*change)(const fs::path& file);
    };
    // clang-format off
    const Row rows[] = {
        {"a byte written in place, its time put back", [](const fs::path& f) {
             const auto time = fs::last_write_time(f);
             std::fstream(f, std::ios::in | std::ios::out | std::ios::binary).seekp(64).put('\x02');
             fs::last_write_time(f, time); }},
        {"cut short in place",                          [](const fs::path& f) { fs::resize_file(f, 4096); }},
        {"its modification time changed",              [](const fs::path& f) {
             fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(1)); }},
    };
    // clang-format on
    for (const Row& row : rows) {
        const fs::path file = written(folder.path() / "module.so", moduleBytes());
        changeTheFile = row.change;
        beforeModuleLoad = changeOnce;
        const unsigned before = moduleTrialLoads();
        EXPECT_EQ(loadRefusal(file), "cannot load module " + file.string() +
                                         ": it changed while it was proved (its size or times moved): what was proved "
                                         "is not what would be loaded; load it again once it is written whole")
            << row.what;
        beforeModuleLoad = nullptr;
        EXPECT_EQ(moduleTrialLoads() - before, 1u) << row.what;
        // Not remembered: the file as it stands now is tried again.
        fs::remove(file);
    }
    const fs::path file = written(folder.path() / "module.so", moduleBytes());
    const unsigned before = moduleTrialLoads();
    EXPECT_EQ(loadRefusal(file), std::nullopt);
    EXPECT_EQ(moduleTrialLoads() - before, 1u);
}

// A file proven once in the process is not tried again while it stays the
// same; a change of its content or time is tried again.
TEST_F(ModuleFileProof, ProvesAFileOnceWhileItStaysTheSame) {
    const fs::path file = written(folder.path() / "module.so", moduleBytes());
    struct Row {
        const char* what;
        void (*change)(const fs::path& file);
        unsigned trials;
    };
    // clang-format off
    const Row rows[] = {
        {"the first load",                     [](const fs::path&) {},                                        1},
        {"a second load",                      [](const fs::path&) {},                                        0},
        {"a third load",                       [](const fs::path&) {},                                        0},
        {"its modification time changed",      [](const fs::path& f) {
             fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(1)); },                      1},
        {"a byte beyond what is loaded changed, the time put back", [](const fs::path& f) {
             const auto time = fs::last_write_time(f);
             std::string bytes = moduleBytes();
             bytes.back() = static_cast<char>(bytes.back() ^ 1);
             written(f, bytes);
             fs::last_write_time(f, time); },                                                                 1},
    };
    // clang-format on
    for (const Row& row : rows) {
        row.change(file);
        const unsigned before = moduleTrialLoads();
        EXPECT_EQ(loadRefusal(file), std::nullopt) << row.what;
        EXPECT_EQ(moduleTrialLoads() - before, row.trials) << row.what;
    }
}

// A file proven by an earlier process of the user's is taken from the
// user's memory while it stays the same; a memory that someone else could
// have written, or one written under another version of the proof, vouches
// for nothing. (A later process is played by forgetting this one's proofs.)
TEST_F(ModuleFileProof, TakesAProofFromTheUsersMemoryOnlyWhileItIsTheUsersOwn) {
    const fs::path file = written(folder.path() / "module.so", moduleBytes());
    static fs::path memory;
    memory = folder.path() / "cache" / "ddhost" / "proven-modules";
    struct Kept {
        Kept() {
            forgetProofs();
            keepProofsIn(memory);
        }
        ~Kept() {
            keepProofsIn({});
            forgetProofs();
        }
    } kept;
    struct Row {
        const char* what;
        void (*change)(const fs::path& file);
        unsigned trials;
    };
    // clang-format off
    const Row rows[] = {
        {"the first process",                              [](const fs::path&) {},                          1},
        {"a later process",                                [](const fs::path&) {},                          0},
        {"its time changed and put back",                  [](const fs::path& f) {
             const auto time = fs::last_write_time(f);
             fs::last_write_time(f, time - std::chrono::hours(1));
             fs::last_write_time(f, time); },                                                              1},
        {"a later process again",                          [](const fs::path&) {},                          0},
        {"the memory writable by its group",               [](const fs::path&) {
             fs::permissions(memory, fs::perms::group_write, fs::perm_options::add); },                    1},
        {"the memory's folder writable by others",         [](const fs::path&) {
             fs::permissions(memory, fs::perms::group_write, fs::perm_options::remove);
             fs::permissions(memory.parent_path(), fs::perms::others_write, fs::perm_options::add); },     1},
        {"the memory a symbolic link to a copy of itself", [](const fs::path&) {
             fs::permissions(memory.parent_path(), fs::perms::others_write, fs::perm_options::remove);
             fs::copy_file(memory, memory.string() + ".copy");
             fs::remove(memory);
             fs::create_symlink(memory.string() + ".copy", memory); },                                    1},
        {"the memory written by another proof",            [](const fs::path&) {
             fs::remove(memory);
             std::string text;
             std::getline(std::ifstream(memory.string() + ".copy"), text);
             written(memory, text.replace(0, text.find('/'), "proof-0") + "\n"); },                   1},
        {"the memory the user's own once more",            [](const fs::path&) {
             fs::copy_file(memory.string() + ".copy", memory, fs::copy_options::overwrite_existing); },    0},
    };
    // clang-format on
    for (const Row& row : rows) {
        forgetProofs();
        row.change(file);
        const unsigned before = moduleTrialLoads();
        EXPECT_EQ(loadRefusal(file), std::nullopt) << row.what;
        EXPECT_EQ(moduleTrialLoads() - before, row.trials) << row.what;
        if (&row == rows) {
            // Made for the user alone.
            struct stat status {};
            ASSERT_EQ(::stat(memory.parent_path().c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0700u);
            ASSERT_EQ(::stat(memory.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0600u);
        }
    }
}

// A module that starts a process while it is loaded: the trial's process
// group is ended with the trial, that process with it.
TEST_F(ModuleFileProof, EndsWhatTheModuleStartedInItsTrial) {
    const fs::path pidFile = folder.path() / "started";
    ::setenv("DDM_FORKING_MODULE_PID_FILE", pidFile.c_str(), 1);
    // Limits no trial reaches: a proof kept waiting by the process that
    // holds the pipes would not end.
    const auto refusal = moduleFileRefusal(DDM_FORKING_MODULE_PATH, std::chrono::hours(1), std::chrono::hours(1));
    ::unsetenv("DDM_FORKING_MODULE_PID_FILE");
    EXPECT_EQ(refusal, std::nullopt);
    int pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    // Ended: gone, or a zombie that no parent of ours reaps.
    const auto ended = [pid] {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string number, name, state;
        return !(stat >> number >> name >> state) || state == "Z";
    };
    // (A bound only for a test gone wrong: the kill takes effect at once.)
    for (int wait = 0; wait < 12'000 && !ended(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ended()) << "process " << pid << " runs on";
    if (!ended()) ::kill(pid, SIGKILL);
}

}  // namespace
}  // namespace refhost

#endif
