// The module files ddhost loads. `diff --against-module` with the path of
// the module the request runs on, when another file was put at the path or
// the file's status change time moved since it was loaded, loads a second
// module, and the first one (whose session the diff still asks) stays loaded
// until the request is over: it was unloaded mid-request, and the diff
// faulted in the first session's calls. A crafted module file is refused by
// every route that loads one, before anything is hashed.
#if !defined(_WIN32)

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/built_files.h"
#include "support/damaged_module.h"
#include "support/program_run.h"
#include "support/system_call_faults.h"
#include "tools/ddhost/command_line.h"
#include "tools/ddhost/reply.h"

namespace ddhost {
namespace {

namespace fs = std::filesystem;

using ddm::test::loadedModuleFiles;

fs::path modulesPath, modulesOther;
void (*modulesChange)() = nullptr;
int loadedBefore = 0, loadedAtSecond = -1, loads = 0;
// Called as each load hands its checked file to the dynamic loader: the
// first changes the file once; the second counts the modules loaded (the
// first one among them).
void changeOnFirstLoad(const char* file, int mode) {
    if (!file || std::string(file).rfind("/proc/self/fd/", 0) != 0 || (mode & RTLD_NOLOAD) != 0) return;
    if (++loads == 1) {
        loadedBefore = loadedModuleFiles();
        modulesChange();
    } else if (loads == 2) {
        loadedAtSecond = loadedModuleFiles();
    }
}

TEST(DdhostModules, DiffAgainstTheSameModuleKeepsTheFirstLoadedWhileItsSessionIsAsked) {
    if (!ddm::test::systemCallsWrapped()) GTEST_SKIP() << "the test program's system calls are not wrapped here";
    const ddm::test::TemporaryFolder folder;
    std::ostringstream bytes;
    bytes << std::ifstream(ddm::test::builtModule(), std::ios::binary).rdbuf();
    struct Row {
        const char* what;
        void (*change)();
    };
    // clang-format off
    const Row rows[] = {
        {"another copy renamed over the path", [] { fs::rename(modulesOther, modulesPath); }},
        {"a link made (the status change time moved)", [] {
             ::link(modulesPath.c_str(), (modulesPath.string() + ".link").c_str()); }},
    };
    // clang-format on
    for (const Row& row : rows) {
        modulesPath = folder.path() / "module.so";
        modulesOther = folder.path() / "other.so";
        fs::remove(modulesPath.string() + ".link");
        std::ofstream(modulesPath, std::ios::binary) << bytes.str();
        std::ofstream(modulesOther, std::ios::binary) << bytes.str();
        modulesChange = row.change;
        ddm::test::beforeDlopen = changeOnFirstLoad;
        loadedAtSecond = -1;
        loads = 0;
        Modules modules;
        {
            const Reply reply = replyTo(
                parseCommandLine({"--module", modulesPath.string(), "diff", "--against-module", modulesPath.string()}),
                modules);
            ddm::test::beforeDlopen = nullptr;
            ASSERT_TRUE(reply.answer) << row.what << ": " << reply.trouble.message;
            EXPECT_EQ(reply.answer->status, 0) << row.what;  // the same module: no difference
            EXPECT_EQ(reply.answer->json.at("items").size(), 0u) << row.what;
            EXPECT_EQ(loadedAtSecond, loadedBefore + 1) << row.what << ": the first module was unloaded";
        }
        modules.endOfRequest();
        // The module at the path now answers the next request.
        const Reply next = replyTo(parseCommandLine({"--module", modulesPath.string(), "describe", "1"}), modules);
        EXPECT_TRUE(next.answer) << row.what << ": " << next.trouble.message;
    }
}

// A crafted module file, 65,535 load segments over the whole file (the check
// hashed 254 GB of it before it refused it as carrying no digest), is
// refused by every route that loads a module, before anything is hashed:
// status 2, nothing on stdout, one line that says what is wrong.
TEST(DdhostModules, RefusesACraftedModuleFileByEveryRoute) {
    const ddm::test::TemporaryFolder folder;
    const std::string module = ddm::test::contents(ddm::test::builtModule());
    ElfW(Phdr) whole{};
    whole.p_type = PT_LOAD;
    whole.p_flags = PF_R | PF_X;
    whole.p_filesz = whole.p_memsz = module.size() + 65535 * sizeof whole;
    whole.p_align = 4096;
    const fs::path crafted = folder.path() / "crafted.so";
    std::ofstream(crafted, std::ios::binary)
        << ddm::test::withProgramHeaders(module, std::vector<ElfW(Phdr)>(65535, whole));
    const std::vector<std::string> routes[] = {
        {"--module", crafted.string(), "info"},
        {"--unchecked-module", "--module", crafted.string(), "info"},
        {"diff", "--against-module", crafted.string()},
        {"--module", crafted.string(), "serve", "--port", "0"},
    };
    for (const auto& args : routes) {
        const std::string what = args[args.size() - 2] + " " + args.back();
        const ddm::test::Result r = ddm::test::ddhost(args);
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_TRUE(r.out.empty()) << what << ": " << r.out;
        ddm::test::expectOneErrorLine(r, what);
        EXPECT_NE(r.err.find("cannot load module " + crafted.string() + ": damaged: it has 65535 program headers"),
                  std::string::npos)
            << what << ": " << r.err;
    }
}

// Without /proc (a mount namespace of the test's own, /proc covered by an
// empty folder) the loader cannot load the file it checked by its name in
// /proc/self/fd, and ddhost cannot find the module beside it by its own file
// in /proc/self/exe: each says so, in one line, with status 2. Every load
// failed with "cannot open shared object file: No such file or directory",
// naming a file that was there; and the module beside ddhost with status 1.
TEST(DdhostModules, SaysThatALoadNeedsProc) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a program built with AddressSanitizer needs /proc for its own runtime";
#endif
    const std::string withoutProc = "mount -t tmpfs none /proc && exec \"$0\" \"$@\"";
    const ddm::test::Result probe = ddm::test::run("unshare", {"-rm", "sh", "-c", withoutProc, "true"});
    if (probe.status != 0) GTEST_SKIP() << "no mount namespace of the test's own here: " << probe.err;
    const std::string module = ddm::test::builtModule();
    struct Row {
        std::vector<std::string> args;
        std::string says;
    };
    const Row rows[] = {
        {{"--module", module, "info"},
         "cannot load module " + module +
             ": /proc/self/fd is not there (No such file or directory): the loader loads the file it checked by its "
             "name there, so /proc must be mounted"},
        {{"info"},
         "cannot load module " + fs::path(module).filename().string() +
             " beside ddhost: /proc/self/exe is not there (No such file or directory): ddhost finds its own folder by "
             "it, so /proc must be mounted"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"-rm", "sh", "-c", withoutProc, ddm::test::builtDdhost()};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const ddm::test::Result r = ddm::test::run("unshare", args);
        EXPECT_EQ(r.status, 2) << row.args.front();
        EXPECT_TRUE(r.out.empty()) << r.out;
        ddm::test::expectOneErrorLine(r, "without /proc");
        EXPECT_EQ(r.err, "ddhost: " + row.says + "\n");
    }
}

}  // namespace
}  // namespace ddhost

#endif
