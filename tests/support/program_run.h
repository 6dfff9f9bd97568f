// Running a program of the build (ddhost) as a shell runs it, and what it
// printed and answered.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ddm::test {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program with the arguments, in the folder given (else the current
// one), and keeps its status, stdout and stderr; `redirect` is added to the
// command line (where stdout goes instead).
Result run(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& folder = {},
           const std::string& redirect = "");

// The build's ddhost, run with the arguments.
Result ddhost(const std::vector<std::string>& args);

#if !defined(_WIN32)
// The command (its program first) as /bin/sh runs it, with a file size limit
// (ulimit -f) of one block: a write into a file that pastFileSizeLimit made
// gets nothing in (SIGXFSZ and EFBIG).
std::vector<std::string> underFileSizeLimit(const std::vector<std::string>& command);
// Makes the file (4 KiB of blanks) longer than the limit underFileSizeLimit
// sets.
void pastFileSizeLimit(const std::filesystem::path& file);

// In a child a test forked: the signal's default action, and the signal not
// held back, whatever the test program was started with (a shell's
// background job ignores SIGINT and SIGQUIT, nohup SIGHUP).
void defaultAction(int signalNumber);
#endif

// A file's bytes (nothing when it cannot be read).
std::string contents(const std::filesystem::path& file);

// The stderr of a failed run holds exactly one line of valid UTF-8 that
// begins with "ddhost: " (a JSON text refuses malformed UTF-8 when it is
// written out).
void expectOneErrorLine(const Result& r, const std::string& what);

// Whether a run that ends on a refused answer can end in ddhost: the refusal
// leaves the person's builtin as an exception, which unwinds through the
// module's method code back to ddhost. Not in the 32-bit Windows build:
// MinGW's i686 compilers unwind by DWARF tables that each DLL registers with
// its own copy of the static GCC runtime (the module imports only system
// DLLs), so ddhost.exe's unwinder cannot pass the module's frames and the
// program ends in std::terminate (docs/windows.md).
constexpr bool kRefusedAnswersEndRuns =
#if defined(_WIN32) && !defined(_WIN64)
    false;
#else
    true;
#endif

}  // namespace ddm::test
