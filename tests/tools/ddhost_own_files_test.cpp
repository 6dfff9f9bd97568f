// ddhost's saves and its own process, as a person meets them: a signal that
// ends ddhost midway through a save leaves nothing behind, also where the
// temporary has a name (a file system that makes no unnamed file), which
// ddhost's handler of the signal removes before the signal ends it.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/built_files.h"
#include "support/no_unnamed_files.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using ddm::test::TemporaryFolder;

// The temporaries in the folder.
std::vector<std::string> temporaries(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".part-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

// Whether the signal waits in the process, held back or ignored (its masks
// in /proc/PID/status).
bool signalWaits(pid_t process, int signal) {
    std::ifstream in("/proc/" + std::to_string(process) + "/status");
    unsigned long long blocked = 0, pending = 0, ignored = 0;
    for (std::string line; std::getline(in, line);) {
        const auto mask = [&line] { return std::stoull(line.substr(line.find(':') + 1), nullptr, 16); };
        if (line.rfind("SigBlk:", 0) == 0) blocked = mask();
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) pending |= mask();
        if (line.rfind("SigIgn:", 0) == 0) ignored = mask();
    }
    const unsigned long long bit = 1ull << (signal - 1);
    return (ignored & bit) || ((blocked & bit) && (pending & bit));
}

// ddhost saves a new data set where no unnamed file is made, and stops as
// it puts the file in place; a signal comes while its named temporary is
// there. A signal that ends a program ends ddhost (by that signal, as a
// shell sees it) and removes the temporary first; one ddhost was started to
// ignore (nohup's SIGHUP) stays ignored, and the save ends.
TEST(DdhostOwnFiles, ASignalMidwayThroughASaveLeavesNoTemporary) {
    struct Row {
        int signal;
        bool ignoredAtStart = false;
    };
    const Row rows[] = {{SIGTERM}, {SIGINT}, {SIGHUP}, {SIGQUIT}, {SIGHUP, true}};
    for (const Row& row : rows) {
        const std::string what = std::string(strsignal(row.signal)) + (row.ignoredAtStart ? ", ignored at start" : "");
        const TemporaryFolder folder;
        const std::string saved = (folder.path() / "values.json").string();
        const std::string ddhost = ddm::test::builtDdhost(), module = ddm::test::builtModule();
        const char* argv[] = {ddhost.c_str(), "--module", module.c_str(), "dataset", "save", saved.c_str(), nullptr};
        int channel[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            if (row.ignoredAtStart) ::signal(row.signal, SIG_IGN);
            std::string why;
            int listener = -1;
            if (ddm::test::refuseUnnamedFiles(EOPNOTSUPP, why, true, &listener) != 0) ::_exit(100);
            ddm::test::sendDescriptor(channel[1], listener);
            ::close(listener);
            ::execv(ddhost.c_str(), const_cast<char* const*>(argv));
            ::_exit(101);
        }
        ::close(channel[1]);
        const int listener = ddm::test::receiveDescriptor(channel[0]);
        ::close(channel[0]);
        if (listener < 0) {
            ::waitpid(child, nullptr, 0);
            GTEST_SKIP() << "no seccomp filter with a listener can be set here";
        }
        // Each file put in place stops ddhost (the proof of a module it
        // loaded, kept for later runs, too): the signal comes at the one
        // whose temporary is in the folder, and cuts that stop short, unless
        // it is held back or ignored (then ddhost goes on).
        bool signalled = false;
        for (unsigned long long stop = 0; !signalled && ddm::test::awaitStop(listener, stop);) {
            if (temporaries(folder.path()).empty()) {
                ddm::test::letGoOn(listener, stop);
                continue;
            }
            ::kill(child, row.signal);
            signalled = true;
            while (ddm::test::stillStopped(listener, stop)) {
                if (signalWaits(child, row.signal)) {
                    ddm::test::letGoOn(listener, stop);
                    break;
                }
                ::sched_yield();
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(listener);
        EXPECT_TRUE(signalled) << what << ": no named temporary was seen";
        if (row.ignoredAtStart) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": status " << status;
            EXPECT_TRUE(fs::exists(saved)) << what;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal) << what << ": status " << status;
            EXPECT_FALSE(fs::exists(saved)) << what;
        }
        EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>()) << what;
    }
}

}  // namespace

#endif
