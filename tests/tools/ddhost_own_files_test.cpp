// ddhost's saves and its own process, as a person meets them: a save never
// writes over the running program, and a signal that ends ddhost midway
// through a save leaves nothing behind, also where the temporary has a name
// (a file system that makes no unnamed file), which ddhost's handler of the
// signal removes before the signal ends it.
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
using ddm::test::contents;
using ddm::test::expectOneErrorLine;
using ddm::test::TemporaryFolder;

// `dataset save` onto the running ddhost (a copy of it, run from its folder)
// by each of its names: refused with status 2 and one line that names the
// file, the program as it was.
TEST(DdhostOwnFiles, ASaveNeverWritesOverTheRunningProgram) {
    const TemporaryFolder folder;
    const fs::path program = folder.path() / "ddhost";
    fs::copy_file(ddm::test::builtDdhost(), program);
    fs::create_hard_link(program, folder.path() / "second-name");
    const std::string before = contents(program);
    struct Row {
        const char* what;
        std::string path;
        std::string says;
    };
    const std::string runsFrom = "this program runs code from that file (" + program.string() + ":";
    const Row rows[] = {
        {"its path", "./ddhost", runsFrom},
        {"a second hard link", "second-name", runsFrom},
        {"/proc/self/exe", "/proc/self/exe", "it is reached through a process's open descriptor or program"},
    };
    for (const Row& row : rows) {
        const auto r = ddm::test::run(
            program.string(), {"--module", ddm::test::builtModule(), "dataset", "save", row.path}, folder.path());
        EXPECT_EQ(r.status, 2) << row.what << ": " << r.err;
        expectOneErrorLine(r, row.what);
        EXPECT_NE(r.err.find("dataset save \"" + row.path + "\": the data set cannot be written there: " + row.says),
                  std::string::npos)
            << row.what << ": " << r.err;
        struct stat status {};
        ASSERT_EQ(::stat(program.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0755u) << row.what;
        EXPECT_TRUE(contents(program) == before) << row.what;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// `dataset save` replaces only a data-set file or an empty one: a file of
// another kind (the server program beside ddhost, a script, text, other
// JSON, an archive, other data) is refused with status 2 and one line, in
// the language asked for, that names what it holds, the file as it was.
TEST(DdhostOwnFiles, ASaveReplacesOnlyADataSetFileOrAnEmptyOne) {
    const TemporaryFolder folder;
    const fs::path server = fs::path(ddm::test::builtDdhost()).parent_path() / "ddhost-serve";
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder.path() / name, std::ios::binary) << text;
        return text;
    };
    fs::copy_file(server, folder.path() / "ddhost-serve");
    const auto saved = ddm::test::run(ddm::test::builtDdhost(), {"--module", ddm::test::builtModule(), "dataset",
                                                                 "save", (folder.path() / "saved.json").string()});
    ASSERT_EQ(saved.status, 0) << saved.err;
    struct Row {
        const char* file;
        std::string text;  // what it holds (empty: as copied or saved above)
        const char* lang;
        const char* says;  // empty: it is replaced
    };
    const std::string program =
        "the data set cannot be written there: it holds a program or library, not a file of "
        "this kind, and is never written over";
    const Row rows[] = {
        {"ddhost-serve", "", "en", program.c_str()},
        {"ddhost-serve", "", "de",
         u8"der Datensatz kann dort nicht geschrieben werden: die Datei enth\u00e4lt ein "
         u8"Programm oder eine Bibliothek, keine Datei dieser Art, und wird nie \u00fcberschrieben"},
        {"script", "#!/bin/sh\necho hello\n", "en", "it holds a script,"},
        {"notes.txt", "notes to keep\n", "en", "it holds text,"},
        {"other.json", R"({"format": "another-format", "values": {}})", "fr", u8"il contient du JSON d'un autre type,"},
        {"packed.gz", std::string("\x1f\x8b\x08\0\0\0\0\0", 8), "en", "it holds an archive or compressed data,"},
        {"data.bin", std::string("\x01\x02\0\xff", 4), "en", "it holds data of another kind,"},
        {"empty.json", "", "en", ""},
        {"saved.json", "", "en", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " " + row.lang);
        const fs::path file = folder.path() / row.file;
        if (!row.text.empty() || !fs::exists(file)) write(row.file, row.text);
        const std::string before = contents(file);
        const auto r = ddm::test::run(ddm::test::builtDdhost(), {"--module", ddm::test::builtModule(), "--lang",
                                                                 row.lang, "dataset", "save", file.string()});
        if (*row.says == '\0') {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(contents(file).find("\"format\": \"vortex-flowmeter-data-set\""), std::string::npos);
            continue;
        }
        EXPECT_EQ(r.status, 2) << r.err;
        expectOneErrorLine(r, row.file);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
        EXPECT_TRUE(contents(file) == before) << "the file as it was";
    }
}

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
            ddm::test::defaultAction(row.signal);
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
