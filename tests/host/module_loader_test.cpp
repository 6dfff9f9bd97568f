// The module loader's check of a module file, by its bytes. What is no
// regular file, a cut-short copy and a copy whose loaded bytes were changed
// are refused with a ModuleLoadError that names the file and says why,
// before any code of the file runs; a file with no digest is refused unless
// it is loaded unchecked. The process that asks keeps its children, its
// signals and its descriptors: the loader starts no process, and keeps one
// descriptor for each module file loaded, from any number of threads. (A
// plugin that loads the module inside the system's loader, beside another
// thread: loader_lock_host.cpp.)
#if !defined(_WIN32)

#include "host/module_loader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/built_files.h"
#include "support/damaged_module.h"
#include "support/small_disk.h"
#include "support/system_call_faults.h"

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
std::optional<std::string> loadRefusal(const fs::path& file, ModuleCheck check = ModuleCheck::digest) {
    try {
        const LoadedModule module(file, check);
        return std::nullopt;
    } catch (const ModuleLoadError& e) {
        return std::string(e.what());
    }
}

// Each test leaves no child process (a zombie among them) and holds the
// descriptors it held before.
class ModuleFileCheck : public ::testing::Test {
protected:
    void TearDown() override {
        errno = 0;
        EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child process is left";
        EXPECT_EQ(errno, ECHILD);
        EXPECT_EQ(openDescriptors(), descriptors_);
    }

    // A copy whose first program header's type is changed: a second dynamic
    // section that the dynamic loader would read from where the file has
    // none.
    fs::path damagedCopy() {
        return written(folder.path() / "damaged.so", ddm::test::withByte(moduleBytes(), 64, 0x02));
    }

    TemporaryFolder folder;

private:
    const std::size_t descriptors_ = openDescriptors();
};

TEST_F(ModuleFileCheck, LoadsTheModuleAsBuilt) {
    for (const ModuleCheck check : {ModuleCheck::digest, ModuleCheck::unchecked}) {
        EXPECT_EQ(moduleFileRefusal(ddm::test::builtModule(), check), std::nullopt);
        EXPECT_EQ(loadRefusal(ddm::test::builtModule(), check), std::nullopt);
    }
}

// Refused before anything reads them: a FIFO would keep the loader waiting
// for a writer, a device would never end.
TEST_F(ModuleFileCheck, RefusesWhatIsNoRegularFileUnread) {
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
        for (const ModuleCheck check : {ModuleCheck::digest, ModuleCheck::unchecked}) {
            EXPECT_EQ(loadRefusal(file, check), "cannot load module " + file.string() + ": " + row.says) << row.what;
        }
    }
}

constexpr char kMismatch[] =
    "its loaded bytes do not match the digest it carries (damaged, or changed since it was built)";

// Where the module's digest lies in its file: the description of its note
// (owner "DDM", type 1, 32 bytes).
std::size_t digestOffset(const std::string& module) {
    const std::string note("\x04\0\0\0\x20\0\0\0\x01\0\0\0DDM\0", 16);
    const std::size_t at = module.find(note);
    return at == std::string::npos ? 0 : at + note.size();
}

// A change to a byte that is loaded is refused, named as the mismatch it is;
// the file's form is judged first (also in an unchecked load), so that the
// message says what is wrong. What no load reads may change.
TEST_F(ModuleFileCheck, RefusesDamagedAndCutShortCopiesOfTheModule) {
    const std::string& module = moduleBytes();
    const std::size_t mapped = ddm::test::mappedBytes(module);
    const std::size_t digest = digestOffset(module);
    ASSERT_GT(mapped, 65536u);
    ASSERT_GT(digest, 64u);
    const auto code = ddm::test::symbolAddress(module, "_ZN3ddm20AttributeCalculation13registerItemsEv");
    ASSERT_TRUE(code);
    const auto codeAt = ddm::test::fileOffsetOf(module, *code);
    ASSERT_TRUE(codeAt);
    const std::string mismatch = kMismatch;
    struct Row {
        std::string name;
        std::string bytes;
        std::string says;        // how the refusal starts; empty: it loads
        bool unchecked = false;  // also refused when unchecked
    };
    // clang-format off
    const Row rows[] = {
        {"byte-64.so",      ddm::test::withByte(module, 64, 0x02),                    mismatch},
        {"code.so",         ddm::test::withByte(module, *codeAt, 0xCC),               mismatch},
        {"digest.so",       ddm::test::withByte(module, digest + 5,
                                                static_cast<unsigned char>(module[digest + 5] ^ 1)), mismatch},
        {"cut-64.so",       module.substr(0, 64),                 "cut short or damaged: its program headers lie beyond its end", true},
        {"cut-4096.so",     module.substr(0, 4096),               "cut short or damaged: it holds 4096 bytes, a segment ends at byte ", true},
        {"cut-mapped.so",   module.substr(0, mapped - 1),         "cut short or damaged: it holds " + std::to_string(mapped - 1), true},
        {"empty.so",        "",                                   "not a shared library (no ELF header)", true},
        // What no load reads: the section headers' place (strip moves them), the symbols after the loaded bytes.
        {"section-headers.so", ddm::test::withByte(module, offsetof(ElfW(Ehdr), e_shoff) + 1, 0x7F), ""},
        {"last-byte.so",    ddm::test::withByte(module, module.size() - 1,
                                                static_cast<unsigned char>(module.back() ^ 1)), ""},
        {"mapped.so",       module.substr(0, mapped),                                  ""},
    };
    // clang-format on
    for (const Row& row : rows) {
        const fs::path file = written(folder.path() / row.name, row.bytes);
        const auto refusal = loadRefusal(file);
        if (row.says.empty()) {
            EXPECT_EQ(refusal, std::nullopt) << row.name;
            continue;
        }
        ASSERT_TRUE(refusal) << row.name;
        EXPECT_EQ(refusal->rfind("cannot load module " + file.string() + ": " + row.says, 0), 0u) << *refusal;
        if (row.unchecked) {
            EXPECT_EQ(loadRefusal(file, ModuleCheck::unchecked), refusal) << row.name;
        }
    }
}

// A load segment over `size` bytes from the file's start.
ElfW(Phdr) loadedFromTheStart(std::uint64_t size) {
    ElfW(Phdr) segment{};
    segment.p_type = PT_LOAD;
    segment.p_flags = PF_R;
    segment.p_filesz = segment.p_memsz = size;
    segment.p_align = 4096;
    return segment;
}

// Crafted files whose program headers had the check read far more than the
// file holds (65,535 load segments over the whole file: 254 GB hashed before
// it was refused): each is refused for what is wrong with its form, in an
// unchecked load too, having read its headers alone; a file that carries no
// digest is refused before anything is hashed. 64 program headers are taken.
TEST_F(ModuleFileCheck, RefusesCraftedHeadersHavingReadLittleOfTheFile) {
    const std::string& module = moduleBytes();
    const std::vector<ElfW(Phdr)> own = ddm::test::programHeaders(module);
    ASSERT_FALSE(own.empty());
    const auto first = [&own](std::uint32_t type) {
        return static_cast<std::size_t>(
            std::find_if(own.begin(), own.end(), [type](const ElfW(Phdr) & s) { return s.p_type == type; }) -
            own.begin());
    };
    const std::size_t load = first(PT_LOAD), note = first(PT_NOTE);
    ASSERT_LT(note, own.size());
    ASSERT_LT(load + 1, own.size());
    ASSERT_EQ(own[load + 1].p_type, PT_LOAD);
    const auto size = [&module](std::size_t headers) {
        return std::to_string(module.size() + headers * sizeof(ElfW(Phdr)));
    };
    const auto count = [](std::size_t headers) {
        return "damaged: it has " + std::to_string(headers) +
               " program headers, where a shared library has a dozen (at most 64 are taken)";
    };
    // Its own headers with one changed, one added, or padded with empty ones.
    const auto changed = [&own](std::size_t at, auto change) {
        std::vector<ElfW(Phdr)> headers = own;
        change(headers[at]);
        return headers;
    };
    const auto padded = [&own](std::size_t to) {
        std::vector<ElfW(Phdr)> headers = own;
        headers.resize(to, ElfW(Phdr){});
        return headers;
    };
    std::vector<ElfW(Phdr)> overlapping = own;
    overlapping[load + 1].p_offset = own[load].p_filesz - 16;
    const std::string overlapsFrom = std::to_string(own[load].p_filesz - 16);
    std::string undigested = module;
    undigested[digestOffset(module) - 2] = 'X';  // "DDX": a module built without a digest
    // Program headers of another machine's size, the file whole.
    const unsigned char otherSize = sizeof(ElfW(Phdr)) == 32 ? 56 : 32;
    const std::string otherSized = ddm::test::withByte(module, offsetof(ElfW(Ehdr), e_phentsize), otherSize);
    struct Row {
        std::string name;
        std::string bytes;
        std::vector<ModuleCheck> checks;
        std::optional<std::string> says;  // none: it loads
    };
    const std::vector<ModuleCheck> both = {ModuleCheck::digest, ModuleCheck::unchecked};
    // clang-format off
    const Row rows[] = {
        {"65535-over-all.so", ddm::test::withProgramHeaders(
             module, std::vector<ElfW(Phdr)>(65535, loadedFromTheStart(module.size() + 65535 * sizeof(ElfW(Phdr))))),
         both, count(65535)},
        {"65535-small.so",    ddm::test::withProgramHeaders(module.substr(0, 4096), {}, 65535), both, count(65535)},
        {"65-headers.so",     ddm::test::withProgramHeaders(module, padded(65)), both, count(65)},
        {"no-headers.so",     ddm::test::withProgramHeaders(module, {}), both,
         "damaged: it has no program headers, where a shared library has a dozen"},
        {"header-size.so",    otherSized, both,
         "damaged: its program headers are " + std::to_string(otherSize) + " bytes each, where a shared library "
             "for this machine has " + std::to_string(sizeof(ElfW(Phdr))) + "-byte ones"},
        {"64-over-all.so",    ddm::test::withProgramHeaders(
             module, std::vector<ElfW(Phdr)>(64, loadedFromTheStart(module.size() + 64 * sizeof(ElfW(Phdr))))),
         both, "damaged: two of its loaded segments overlap (bytes 0 to " + size(64) + " and 0 to " + size(64) + ")"},
        {"overlapping.so",    ddm::test::withProgramHeaders(module, overlapping), both,
         "damaged: two of its loaded segments overlap (bytes 0 to " + std::to_string(own[load].p_filesz) + " and " +
             overlapsFrom + " to " + std::to_string(own[load].p_filesz - 16 + own[load + 1].p_filesz) + ")"},
        {"beyond-the-end.so", ddm::test::withProgramHeaders(module, changed(load + 1, [&](ElfW(Phdr)& s) {
             s.p_filesz = module.size() + own.size() * sizeof(ElfW(Phdr)) + 1 - s.p_offset; })), both,
         "cut short or damaged: it holds " + size(own.size()) + " bytes, a segment ends at byte " +
             std::to_string(module.size() + own.size() * sizeof(ElfW(Phdr)) + 1)},
        {"end-past-64-bits.so", ddm::test::withProgramHeaders(module, changed(load + 1, [](ElfW(Phdr)& s) {
             s.p_offset = UINT64_MAX - 15;
             s.p_filesz = 32; })), both,
         "cut short or damaged: it holds " + size(own.size()) + " bytes, a segment ends past byte " +
             std::to_string(UINT64_MAX)},
        {"note-beyond.so",    ddm::test::withProgramHeaders(module, changed(note, [&](ElfW(Phdr)& s) {
             s.p_offset = module.size() + own.size() * sizeof(ElfW(Phdr)); })), both,
         "cut short or damaged: it holds " + size(own.size()) + " bytes, a segment ends at byte " +
             std::to_string(module.size() + own.size() * sizeof(ElfW(Phdr)) + own[note].p_filesz)},
        {"undigested.so",     undigested, {ModuleCheck::digest},
         "it carries no digest of its loaded bytes (built without one, or its digest's note damaged): load it "
         "unchecked only if you trust the file as it was built"},
        {"64-headers.so",     ddm::test::withProgramHeaders(module, padded(64)), {ModuleCheck::unchecked}, std::nullopt},
    };
    // clang-format on
    for (const Row& row : rows) {
        const fs::path file = written(folder.path() / row.name, row.bytes);
        for (const ModuleCheck check : row.checks) {
            const std::string what = row.name + (check == ModuleCheck::digest ? " checked" : " unchecked");
            const auto before = ddm::test::bytesRead();
            const auto refusal = loadRefusal(file, check);
            const auto after = ddm::test::bytesRead();
            ASSERT_TRUE(before && after) << "no count of the bytes read in /proc/thread-self/io";
            const std::uint64_t read = *after - *before;
            EXPECT_EQ(refusal, row.says ? "cannot load module " + file.string() + ": " + *row.says : row.says) << what;
            if (refusal) {
                EXPECT_LT(read, 65536u) << what;
            }
        }
        fs::remove(file);
    }
}

// Copies with 1 to 8 of their loaded bytes changed at random, the same ones
// every time: every one is refused, and no code of it runs. The module and a
// module whose initialisation leaves a mark (tests/host/marker_module.cpp),
// which an intact copy does leave.
TEST_F(ModuleFileCheck, RefusesEveryRandomDamageToTheLoadedBytesBeforeAnyOfItsCodeRuns) {
    const fs::path mark = folder.path() / "mark";
    ::setenv("DDM_MARKER_MODULE_FILE", mark.c_str(), 1);
    std::ostringstream read;
    read << std::ifstream(DDM_MARKER_MODULE_PATH, std::ios::binary).rdbuf();
    const std::string marker = read.str();
    // The intact marker module is checked, loaded and marks (it exports none of the entry points).
    const fs::path intact = written(folder.path() / "marker.so", marker);
    EXPECT_EQ(moduleFileRefusal(intact), std::nullopt);
    const auto intactRefusal = loadRefusal(intact);
    ASSERT_TRUE(intactRefusal);
    EXPECT_NE(intactRefusal->find("does not export"), std::string::npos) << *intactRefusal;
    EXPECT_TRUE(fs::exists(mark));
    fs::remove(mark);

    std::mt19937 random(20240615);
    int mismatches = 0;
    for (const std::string* bytes : {&marker, &moduleBytes()}) {
        for (int copy = 0; copy < 40; ++copy) {
            const fs::path file = written(folder.path() / ("random-" + std::to_string(copy) + ".so"),
                                          ddm::test::randomlyDamaged(*bytes, random));
            const auto refusal = loadRefusal(file);
            ASSERT_TRUE(refusal) << file;
            EXPECT_EQ(refusal->rfind("cannot load module " + file.string() + ": ", 0), 0u) << *refusal;
            if (refusal->find(kMismatch) != std::string::npos) ++mismatches;
            EXPECT_FALSE(fs::exists(mark)) << "code of " << file << " ran: " << *refusal;
        }
    }
    ::unsetenv("DDM_MARKER_MODULE_FILE");
    RecordProperty("mismatches", mismatches);
}

// A file that carries no digest (its note's owner changed: a module built
// without one) is refused, unless it is loaded unchecked; so is a bare file
// name, which the system's search would resolve.
TEST_F(ModuleFileCheck, RefusesAFileWithoutADigestUnlessItIsLoadedUnchecked) {
    std::string bytes = moduleBytes();
    const std::size_t digest = digestOffset(bytes);
    ASSERT_GT(digest, 64u);
    bytes[digest - 2] = 'X';  // "DDX"
    const fs::path undigested = written(folder.path() / "undigested.so", bytes);
    const fs::path bare = fs::path(ddm::test::builtModule()).filename();
    struct Row {
        fs::path file;
        ModuleCheck check;
        std::optional<std::string> says;
    };
    const Row rows[] = {
        {undigested, ModuleCheck::digest,
         "it carries no digest of its loaded bytes (built without one, or its digest's note damaged): load it "
         "unchecked only if you trust the file as it was built"},
        {undigested, ModuleCheck::unchecked, std::nullopt},
        {bare, ModuleCheck::digest,
         "a bare file name leaves the file to the system's search for libraries, which cannot be checked: give its "
         "path (./NAME for one in the current folder), or load it unchecked"},
    };
    for (const Row& row : rows) {
        const std::string what = row.file.string() + (row.check == ModuleCheck::digest ? " checked" : " unchecked");
        const auto refusal = loadRefusal(row.file, row.check);
        EXPECT_EQ(refusal, row.says ? "cannot load module " + row.file.string() + ": " + *row.says : row.says) << what;
        EXPECT_EQ(moduleFileRefusal(row.file, row.check), row.says) << what;
    }
}

// A file written in place while it is checked, right after the check has
// read its headers and judged them (its two reads: the ELF header, the
// program headers): what the check goes on to read is what those headers
// said, however the file's new headers read. The new ones had the digest
// hash 65,533 load segments of 4 KiB each (256 MiB, from a 7 MiB file) before
// the change was seen.
fs::path rewrittenFile;
std::string rewrittenAs;
int readsBeforeTheRewrite = 0;

TEST_F(ModuleFileCheck, ReadsWhatTheHeadersItJudgedSayWhenTheyChangeMeanwhile) {
    if (!ddm::test::systemCallsWrapped()) GTEST_SKIP() << "the test program's system calls are not wrapped here";
    const std::string& module = moduleBytes();
    const std::vector<ElfW(Phdr)> own = ddm::test::programHeaders(module);
    const auto note = std::find_if(own.begin(), own.end(), [](const ElfW(Phdr) & s) { return s.p_type == PT_NOTE; });
    ASSERT_NE(note, own.end());
    std::vector<ElfW(Phdr)> crafted(65535, loadedFromTheStart(4096));
    crafted[0] = *note;  // the digest found: the load segments are hashed
    rewrittenAs = ddm::test::withProgramHeaders(module, crafted);
    rewrittenFile = written(folder.path() / "module.so", module);
    readsBeforeTheRewrite = 2;
    ddm::test::afterPread = [](int) {
        if (readsBeforeTheRewrite > 0 && --readsBeforeTheRewrite == 0)
            std::ofstream(rewrittenFile, std::ios::binary) << rewrittenAs;
    };
    const auto before = ddm::test::bytesRead();
    const auto refusal = loadRefusal(rewrittenFile);
    const auto after = ddm::test::bytesRead();
    ddm::test::afterPread = nullptr;
    ASSERT_TRUE(before && after) << "no count of the bytes read in /proc/thread-self/io";
    EXPECT_EQ(readsBeforeTheRewrite, 0);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->rfind("cannot load module " + rewrittenFile.string() + ": " + kMismatch, 0), 0u) << *refusal;
    EXPECT_LT(*after - *before, module.size() + rewrittenAs.size());
}

// Loads of one module file alive at once, ended in any order, and of two
// files: while any load of a file lives, one descriptor is open for it (a
// second load of a file loaded already is made by the name the first gave
// it); once every load has ended, the descriptors and the loaded libraries
// are as they were. A descriptor was kept for every load that ended while
// another load of its file lived, and never closed.
TEST_F(ModuleFileCheck, GivesBackEveryDescriptorOnceEveryLoadOfAFileHasEnded) {
    const fs::path files[] = {ddm::test::builtModule(), written(folder.path() / "copy.so", moduleBytes())};
    struct Step {
        int load;  // which of the loads below
        int file;  // of `files`, when it starts; -1: it ends
    };
    struct Row {
        const char* what;
        std::vector<Step> steps;
    };
    // clang-format off
    const Row rows[] = {
        {"two, ended as they began",   {{0, 0}, {1, 0}, {0, -1}, {1, -1}}},
        {"two, the later ended first", {{0, 0}, {1, 0}, {1, -1}, {0, -1}}},
        {"three interleaved",          {{0, 0}, {1, 0}, {0, -1}, {2, 0}, {1, -1}, {0, 0}, {2, -1}, {0, -1}}},
        {"two files, two loads each",  {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {0, -1}, {3, -1}, {2, -1}, {1, -1}}},
    };
    // clang-format on
    const std::size_t descriptors = openDescriptors();
    const int libraries = ddm::test::loadedModuleFiles();
    for (const Row& row : rows) {
        std::unique_ptr<LoadedModule> loads[4];
        int fileOf[4] = {-1, -1, -1, -1};  // of each load alive
        std::string done;
        for (const Step& step : row.steps) {
            done += " " + std::to_string(step.load) + (step.file < 0 ? "-" : "+");
            if (step.file < 0) {
                loads[step.load].reset();
            } else {
                ASSERT_NO_THROW(loads[step.load] = std::make_unique<LoadedModule>(files[step.file])) << row.what;
            }
            fileOf[step.load] = step.file;
            std::set<int> filesAlive(std::begin(fileOf), std::end(fileOf));
            filesAlive.erase(-1);
            EXPECT_EQ(openDescriptors(), descriptors + filesAlive.size()) << row.what << ", after" << done;
        }
        EXPECT_EQ(openDescriptors(), descriptors) << row.what;
        EXPECT_EQ(ddm::test::loadedModuleFiles(), libraries) << row.what;
    }
}

// The descriptors of the module files loaded whose library has their name
// (/proc/self/fd/N) and yet are closed: such a name leads nowhere, or to
// the next file opened as N.
std::vector<std::string> namesLeadingNowhere() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.rfind("/proc/self/fd/", 0) == 0 && ::fcntl(std::stoi(name.substr(14)), F_GETFD) == -1)
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &names);
    return names;
}

// Ends the test program when what it waits for has not come: a thread
// stuck on a lock cannot be joined, so the test would hang.
void unlessStuck(bool came, const char* what) {
    if (came) return;
    std::fprintf(stderr, "%s: the test program ends\n", what);
    std::_Exit(1);
}

// Loads of module files made from 8 threads at once, the first of each file
// among them, and ended at once: while they live, one descriptor is open for
// each file, whose name each library has; once they have ended, the
// descriptors and the loaded libraries are as they were.
TEST_F(ModuleFileCheck, LoadsFromManyThreadsAtOnceByOneDescriptorForEachFile) {
    constexpr int kThreads = 8;
    const std::size_t descriptors = openDescriptors();
    const int libraries = ddm::test::loadedModuleFiles();
    for (const std::size_t files : {1, 2}) {
        std::vector<fs::path> paths;
        for (std::size_t file = 0; file < files; ++file)
            paths.push_back(written(folder.path() / ("copy-" + std::to_string(file) + ".so"), moduleBytes()));
        std::mutex mutex;
        std::condition_variable changed;
        bool start = false, end = false;
        int loaded = 0;
        std::vector<std::string> refusals;
        std::vector<std::thread> threads;
        for (int thread = 0; thread < kThreads; ++thread) {
            threads.emplace_back([&, path = paths[thread % files]] {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return start; });
                lock.unlock();
                std::unique_ptr<LoadedModule> module;
                std::string refusal;
                try {
                    module = std::make_unique<LoadedModule>(path);
                } catch (const ModuleLoadError& e) {
                    refusal = e.what();
                }
                lock.lock();
                if (!refusal.empty()) refusals.push_back(refusal);
                ++loaded;
                changed.notify_all();
                changed.wait(lock, [&] { return end; });
                lock.unlock();
                module.reset();
            });
        }
        {
            std::unique_lock<std::mutex> lock(mutex);
            start = true;
            changed.notify_all();
            unlessStuck(changed.wait_for(lock, std::chrono::minutes(2), [&] { return loaded == kThreads; }),
                        "the loads from 8 threads did not end");
            EXPECT_TRUE(refusals.empty()) << refusals.front();
            EXPECT_EQ(openDescriptors(), descriptors + files) << files << " files";
            EXPECT_EQ(ddm::test::loadedModuleFiles(), libraries + static_cast<int>(files)) << files << " files";
            EXPECT_EQ(namesLeadingNowhere(), std::vector<std::string>()) << files << " files";
            end = true;
            changed.notify_all();
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(openDescriptors(), descriptors) << files << " files";
        EXPECT_EQ(ddm::test::loadedModuleFiles(), libraries) << files << " files";
    }
}

// A load of a file that the system's loader does not load (a library whose
// symbols this program lacks: the loader's lock host's plugin, loaded
// unchecked) leaves no descriptor, and names the file by its path.
TEST_F(ModuleFileCheck, AFileTheSystemsLoaderRefusesLeavesNoDescriptor) {
    const auto refusal = loadRefusal(DDM_LOCK_LIBRARY_PATH, ModuleCheck::unchecked);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->rfind(std::string("cannot load module ") + DDM_LOCK_LIBRARY_PATH + ": " + DDM_LOCK_LIBRARY_PATH +
                                 ": undefined symbol: ",
                             0),
              0u)
        << *refusal;
    EXPECT_EQ(refusal->find("/proc/self/fd/"), std::string::npos) << *refusal;
}

// A load of a file that comes while the end of the file's last load asks
// the system's loader whether its library is loaded still (and hears that
// it is not): the descriptor stays open while the new load's library has its
// name, and is closed once that load ends. The new load is made from
// another thread while the asking thread waits inside the system's dlopen
// (as a library's constructor or destructor would): no lock of the loader is
// held there.
fs::path askedAbout;
std::unique_ptr<LoadedModule> cameMeanwhile;
std::string cameMeanwhileRefusal;

TEST_F(ModuleFileCheck, KeepsTheDescriptorOfAFileLoadedWhileItsLastLoadEnds) {
    if (!ddm::test::systemCallsWrapped()) GTEST_SKIP() << "the test program's system calls are not wrapped here";
    const std::size_t descriptors = openDescriptors();
    askedAbout = written(folder.path() / "module.so", moduleBytes());
    auto first = std::make_unique<LoadedModule>(askedAbout);
    ddm::test::afterDlopen = [](const char*, int mode, void* handle) {
        if ((mode & RTLD_NOLOAD) == 0 || handle || cameMeanwhile || !cameMeanwhileRefusal.empty()) return;
        auto load = std::async(std::launch::async, [] {
            try {
                cameMeanwhile = std::make_unique<LoadedModule>(askedAbout);
            } catch (const ModuleLoadError& e) {
                cameMeanwhileRefusal = e.what();
            }
        });
        unlessStuck(load.wait_for(std::chrono::minutes(2)) == std::future_status::ready,
                    "a load made while the last load's end asks the system's loader did not end");
    };
    first.reset();
    ddm::test::afterDlopen = nullptr;
    ASSERT_TRUE(cameMeanwhile) << cameMeanwhileRefusal;
    EXPECT_NE(cameMeanwhile->getInformation, nullptr);
    EXPECT_EQ(openDescriptors(), descriptors + 1);
    EXPECT_EQ(namesLeadingNowhere(), std::vector<std::string>());
    cameMeanwhile.reset();
    EXPECT_EQ(openDescriptors(), descriptors);
}

// A host with other threads: one loads and unloads a library again and again
// (as an import of an extension does) while this one loads the module; every
// load is checked and made, none waits for the other thread.
TEST_F(ModuleFileCheck, LoadsWhileAnotherThreadLoadsAndUnloadsALibrary) {
    std::atomic<bool> stop{false};
    std::atomic<int> loops{0};
    std::thread other([&] {
        while (!stop) {
            void* library = dlopen(DDM_MARKER_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
            if (library) dlclose(library);
            ++loops;
        }
    });
    while (loops == 0) std::this_thread::yield();
    for (int load = 0; load < 20; ++load) EXPECT_EQ(loadRefusal(ddm::test::builtModule()), std::nullopt) << load;
    stop = true;
    other.join();
}

// A host that reaps its own children (a SIGCHLD handler that waits for any)
// sees no child and no SIGCHLD from a load, whether it is made or refused.
std::atomic<int> childSignals{0};
void reapEveryChild(int) {
    const int saved = errno;
    ++childSignals;
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {}
    errno = saved;
}

TEST_F(ModuleFileCheck, AHostThatReapsItsChildrenSeesNone) {
    struct sigaction set {
    }, saved{};
    set.sa_handler = reapEveryChild;
    sigemptyset(&set.sa_mask);
    set.sa_flags = SA_RESTART;
    ASSERT_EQ(::sigaction(SIGCHLD, &set, &saved), 0);
    childSignals = 0;
    EXPECT_EQ(loadRefusal(ddm::test::builtModule()), std::nullopt);
    EXPECT_TRUE(loadRefusal(damagedCopy()));
    ::sigaction(SIGCHLD, &saved, nullptr);
    EXPECT_EQ(childSignals, 0);
}

// --- the file checked is the file loaded

// Whether a dlopen is the loader's load of a module file it checked: by the
// name of its open file, not asking alone whether a library is loaded.
bool loadsAModuleFile(const char* file, int mode) {
    return file && std::string(file).rfind("/proc/self/fd/", 0) == 0 && (mode & RTLD_NOLOAD) == 0;
}

// Another file put at the path after the check, as the loader hands the file
// to the dynamic loader (a damaged copy), is not what is loaded: the open
// file is.
fs::path swapPath, swapIn;

TEST_F(ModuleFileCheck, LoadsTheFileItCheckedWhateverIsPutAtThePathMeanwhile) {
    if (!ddm::test::systemCallsWrapped()) GTEST_SKIP() << "the test program's system calls are not wrapped here";
    swapPath = written(folder.path() / "module.so", moduleBytes());
    swapIn = damagedCopy();
    ddm::test::beforeDlopen = [](const char* file, int mode) {
        if (loadsAModuleFile(file, mode) && fs::exists(swapIn)) fs::rename(swapIn, swapPath);
    };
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
    ddm::test::beforeDlopen = nullptr;
    EXPECT_EQ(refusal, std::nullopt);
    EXPECT_FALSE(deviceName.empty());
    EXPECT_FALSE(fs::exists(swapIn));  // the swap was made
    // The module names the file it was loaded from by its path, not its descriptor.
    EXPECT_EQ(modulePath.rfind(folder.path().string(), 0), 0u) << modulePath;
}

// The open file is loaded only while it is the file checked: one written or
// touched right after the check's last read of it (the check read it as it
// was) is refused; another file renamed over its path leaves it whole
// (above). Also where the file system's times step by the coarse clock's
// tick (a ramfs), the file written just before the load, so that a write
// in the same tick would leave its times as they were: the loader takes
// the identity it checks once a write would move them. Before, a ramfs
// loaded 31 of 40 such copies.
fs::path changedFile;
void (*changeTheFile)(const fs::path& file) = nullptr;
int readsLeft = 0;

TEST_F(ModuleFileCheck, RefusesAFileWrittenBetweenItsCheckAndItsLoad) {
    if (!ddm::test::systemCallsWrapped()) GTEST_SKIP() << "the test program's system calls are not wrapped here";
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
        {"a byte written in place",                    [](const fs::path& f) {
             std::fstream(f, std::ios::in | std::ios::out | std::ios::binary).seekp(64).put('\x02'); }},
        {"cut short in place",                          [](const fs::path& f) { fs::resize_file(f, 4096); }},
        {"its modification time changed",              [](const fs::path& f) {
             fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(1)); }},
    };
    // clang-format on
    const ddm::test::SmallDisk ramfs(folder.path() / "ramfs", "0", "ramfs");
    std::vector<fs::path> folders = {folder.path()};
    if (ramfs.mounted()) {
        folders.push_back(ramfs.path());
    } else {
        std::cerr << "not on a ramfs: " << ramfs.why() << "\n";
    }
    for (const fs::path& in : folders) {
        // How many reads the check of the file makes (every one of them the
        // check's: the dynamic loader's own reads pass no wrapper).
        changedFile = written(in / "module.so", moduleBytes());
        readsLeft = 0;
        ddm::test::afterPread = [](int) { ++readsLeft; };
        ASSERT_EQ(loadRefusal(changedFile), std::nullopt);
        ddm::test::afterPread = nullptr;
        const int reads = readsLeft;
        ASSERT_GT(reads, 1);
        for (const Row& row : rows) {
            for (int round = 0; round < 3; ++round) {
                changedFile = written(in / "module.so", moduleBytes());
                changeTheFile = row.change;
                readsLeft = reads;
                ddm::test::afterPread = [](int) {
                    if (--readsLeft == 0) changeTheFile(changedFile);
                };
                EXPECT_EQ(loadRefusal(changedFile),
                          "cannot load module " + changedFile.string() +
                              ": it changed while it was checked (its size or times moved): what was checked is not "
                              "what would be loaded; load it again once it is written whole")
                    << row.what << " in " << in;
                ddm::test::afterPread = nullptr;
                EXPECT_EQ(readsLeft, 0) << row.what;
                fs::remove(changedFile);
            }
        }
        EXPECT_EQ(loadRefusal(written(in / "module.so", moduleBytes())), std::nullopt);
        fs::remove(changedFile);
    }
}

}  // namespace
}  // namespace refhost

#endif
