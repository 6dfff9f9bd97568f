// What one ddhost invocation answers, made without writing it anywhere: the
// program writes it on stdout and stderr (main.cpp), a batch as one line of
// its answers (commands/batch.cpp). Both take it from replyTo, so that a
// request of a batch answers as the same invocation on its own.
#pragma once

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/module_loader.h"
#include "tools/ddhost/command_line.h"
#include "tools/ddhost/output.h"

namespace ddhost {

// The module files a run loads, each once, kept until it ends. A file is
// taken from here while it stays the one loaded (refhost::fileIdentity);
// another file at its path (or the same file written or touched) is loaded
// anew. A module loaded before stays loaded as long as a session of the
// request may call into it: `diff --against-module` with the path of the
// module the request runs on loads a second copy while the first one's
// session is still asked.
class Modules {
public:
    Modules();
    ~Modules();
    Modules(const Modules&) = delete;
    Modules& operator=(const Modules&) = delete;

    // The module at `file` (an absolute path), checked as `check` says;
    // throws ModuleLoadError when it does not load (then nothing is kept, and
    // the next call tries again).
    const refhost::LoadedModule& load(const std::filesystem::path& file,
                                      refhost::ModuleCheck check = refhost::ModuleCheck::digest);
    // Unloads the modules that another load at their path replaced: only
    // once the request is over and no session made from them lives (a
    // batch calls it between requests).
    void endOfRequest();

private:
    struct Loaded;
    std::map<std::filesystem::path, std::unique_ptr<Loaded>> loaded_;
    std::vector<std::unique_ptr<Loaded>> replaced_;  // still loaded until endOfRequest
};

// An error that ended an invocation: its exit status and the message of its
// error line (without "ddhost: ").
struct Trouble {
    int status = 1;
    std::string message;
};

// How ddhost reports an exception: bad input (UsageError, a module that does
// not load) exits with status 2, a Refusal as its kind says, anything else 1.
Trouble troubleOf(const std::exception& error);

// What one invocation answers.
struct Reply {
    // The subcommand's answer (--help and --version: their text); none when
    // it failed, and then why.
    std::optional<Answer> answer;
    Trouble trouble;
    bool compact = false;  // --compact
    // The sessions the answer was made in, kept with it: a program that ends
    // once the answer is written need not take them down.
    std::vector<std::unique_ptr<ddm::host::Session>> sessions;
};

// Runs what the command line asks, its module taken from `modules`; never
// throws for what the command line or the module does.
Reply replyTo(const CommandLineRequest& line, Modules& modules);

// How an invocation ends once its answer is written: the exit status, and
// the lines for stderr (without "ddhost: "): the notice first, then why it
// failed. `lost` says why the answer could not be written, if it could not.
struct Ending {
    int status = 0;
    std::vector<std::string> lines;
};
Ending endingOf(const Answer& answer, const std::optional<std::string>& lost);

// The subcommand that answers many invocations in one run.
inline constexpr char kBatch[] = "batch";

// `ddhost batch` (commands/batch.cpp): reads requests from stdin and answers
// each on stdout; the exit status. Run in place of the subcommand's action,
// before any module is loaded.
int runBatch(const CommandLineRequest& line, bool stdoutClosed);

}  // namespace ddhost
