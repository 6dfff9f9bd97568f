/*
 * Runs a program through the system's shell and gathers its status and both outputs. run builds
 * the command line and sends stderr to a scratch file, while runOnce reads stdout from the pipe,
 * which keeps the two apart. The other functions prepare commands and forked children for limits
 * and signals, and check the form of an error line.
 */
#include "support/program_run.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/wait.h>
#endif

#include "support/built_files.h"

namespace ddm::test {
namespace {

namespace fs = std::filesystem;

#if defined(_WIN32)
std::string shellWord(const std::string& word) {
    return word.empty() || word.find_first_of(" \t") != std::string::npos ? '"' + word + '"' : word;
}
std::string inFolder(const fs::path& folder) { return "cd /d " + shellWord(folder.string()) + " && "; }
FILE* openPipe(const std::string& command) { return _popen(command.c_str(), "r"); }
int exitStatus(FILE* pipe) { return _pclose(pipe); }
// cmd's status when it could not start the program. Under Wine a start
// now and then fails while many tests start processes at once; the
// program never ran, so the run is tried again.
constexpr int kRuns = 3;
bool notStarted(int status) { return status == 9009; }
#else
std::string shellWord(const std::string& word) {
    std::string out = "'";
    // Within single quotes sh takes everything literally but the quote itself, so each one closes
    // the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
std::string inFolder(const fs::path& folder) { return "cd " + shellWord(folder.string()) + " && "; }
FILE* openPipe(const std::string& command) { return popen(command.c_str(), "r"); }
int exitStatus(FILE* pipe) {
    const int status = pclose(pipe);
    // An end by a signal has no exit status and is given as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
constexpr int kRuns = 1;
bool notStarted(int) { return false; }
#endif

Result runOnce(const std::string& command, const fs::path& errors) {
    Result r;
    FILE* pipe = openPipe(command);
    // Without a pipe the result keeps its status of -1 and empty texts.
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    // Waiting comes after stdout is read to its end, since a program blocked on a full pipe would
    // not finish. The error file is read last, once the program has written it.
    r.status = exitStatus(pipe);
    r.err = contents(errors);
    return r;
}

}  // namespace

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

Result run(const std::string& program, const std::vector<std::string>& args, const fs::path& folder,
           const std::string& redirect) {
    const TemporaryFolder scratch;
    const fs::path errors = scratch.path() / "stderr";
    // The folder change runs in the same shell, joined by &&, so the program does not start when
    // the change fails.
    std::string command = folder.empty() ? std::string() : inFolder(folder);
    command += shellWord(program);
    for (const std::string& arg : args) command += " " + shellWord(arg);
    // redirect is added unquoted, so that the shell reads it as syntax and not as an argument.
    command += " 2>" + shellWord(errors.string()) + redirect;
    Result r = runOnce(command, errors);
    // The first run counts as a try: with kRuns at 3 there are at most two more, with 1 none.
    for (int tried = 1; tried < kRuns && notStarted(r.status); ++tried) r = runOnce(command, errors);
    return r;
}

Result ddhost(const std::vector<std::string>& args) { return run(builtDdhost(), args); }

#if !defined(_WIN32)
std::vector<std::string> underFileSizeLimit(const std::vector<std::string>& command) {
    // After the script, sh takes the first word as $0 and the rest as $@, so the command's words
    // arrive unchanged. exec puts the program in the shell's place, under the same limit.
    std::vector<std::string> line{"/bin/sh", "-c", "ulimit -f 1 && exec \"$0\" \"$@\""};
    line.insert(line.end(), command.begin(), command.end());
    return line;
}

void pastFileSizeLimit(const fs::path& file) { std::ofstream(file, std::ios::binary) << std::string(4096, ' '); }

void defaultAction(int signalNumber) {
    ::signal(signalNumber, SIG_DFL);
    sigset_t held;
    ::sigemptyset(&held);
    ::sigaddset(&held, signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &held, nullptr);
}
#endif

void expectOneErrorLine(const Result& r, const std::string& what) {
    // For stderr that is empty or only line ends, find_last_not_of gives npos, and npos + 1 is 0:
    // line is then empty and fails the prefix check below.
    const std::string line = r.err.substr(0, r.err.find_last_not_of("\r\n") + 1);
    EXPECT_EQ(line.find('\n'), std::string::npos) << what << ": " << r.err;
    EXPECT_TRUE(r.err.substr(line.size()) == "\n" || r.err.substr(line.size()) == "\r\n") << what << ": " << r.err;
    EXPECT_EQ(line.rfind("ddhost: ", 0), 0u) << what << ": " << r.err;
    EXPECT_NO_THROW(nlohmann::json(line).dump()) << what << ": " << r.err;
}

}  // namespace ddm::test
