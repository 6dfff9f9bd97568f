// ddhost batch: many invocations answered in one run. The requests come on
// stdin, one a line, each a JSON array of strings: the arguments of one
// ddhost invocation, its own options included. Each is answered by the
// invocation's own code path (replyTo) with one line on stdout:
//
//   {"status": 0, "answer": {...}, "error": ""}
//
// `status` the invocation's exit status, `answer` the JSON it prints (null:
// none, or a text), `error` its error lines without "ddhost: " (joined by a
// line break when there are two: an unused answer's notice, then a failure),
// and `text` beside them for a text printed instead of JSON (--help,
// --version, params --format csv or md). Each module file is loaded once
// (Modules) and its sessions are taken down after each request.
//
// What a request may not do within a batch is answered with status 2 and the
// batch goes on: a line that is no JSON array of strings (or holds a NUL,
// which no command line can), one longer than kLineLimit, a nested batch,
// serve (it serves until stopped, in the place of the process), and naming the
// file the answers go to (dataset save would replace it); the one writer
// refuses a save of any file the batch holds besides (its input kept aside,
// its error output, by any path: ddhost holds its standard streams as its
// own, program.h). While the batch runs
// its stdin and stdout are kept aside: a request reads the null device and
// what it might write to stdout goes to stderr, never between the answers.
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "host/json/json.h"
#include "host/json/json_parse.h"
#include "host/system.h"
#include "tools/ddhost/commands.h"
#include "tools/ddhost/reply.h"

namespace ddhost {
namespace {

constexpr std::size_t kLineLimit = std::size_t{1} << 20;  // bytes of a request's line, its line break not counted
constexpr char kPrefix[] = "ddhost: ";

#if defined(_WIN32)
int duplicate(int fd) {
    const int copy = _dup(fd);
    if (copy >= 0) _setmode(copy, _O_BINARY);
    return copy;
}
int nullForReading() { return _open("NUL", _O_RDONLY); }
int replace(int fd, int by) { return _dup2(by, fd); }
void closeFile(int fd) { _close(fd); }
long readSome(int fd, char* to, std::size_t size) { return _read(fd, to, static_cast<unsigned>(size)); }
#else
int duplicate(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 3); }
int nullForReading() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }
int replace(int fd, int by) { return ::dup2(by, fd); }
void closeFile(int fd) { ::close(fd); }
long readSome(int fd, char* to, std::size_t size) { return ::read(fd, to, size); }
#endif

using ddm::host::systemError;

// The batch's stdin and stdout, kept aside while it runs (see the file's
// notes) and put back at its end.
class Streams {
public:
    enum class Read { Line, TooLong, End, Failed };

    Streams() : in_(duplicate(0)), out_(duplicate(1)) {
        if (in_ < 0 || out_ < 0) {
            const std::runtime_error error(systemError("cannot keep the batch's input and output aside"));
            putBack();
            throw error;
        }
        const int null = nullForReading();
        if (null >= 0) {
            replace(0, null);
            closeFile(null);
        }
        replace(1, 2);
#if !defined(_WIN32)
        struct stat status {};
        if (::fstat(out_, &status) == 0 && S_ISREG(status.st_mode)) output_ = status;
#endif
    }
    ~Streams() { putBack(); }
    Streams(const Streams&) = delete;
    Streams& operator=(const Streams&) = delete;

    // The next line, without its line break; TooLong (its bytes skipped to
    // its end) for one longer than kLineLimit. A last line without a line
    // break is a line too.
    Read readLine(std::string& line) {
        line.clear();
        bool any = false, tooLong = false;
        while (true) {
            if (at_ == end_ && !fill()) {
                if (failed_) return Read::Failed;
                if (!any) return Read::End;
                break;
            }
            any = true;
            const char* from = buffer_.data() + at_;
            const auto* stop = static_cast<const char*>(std::memchr(from, '\n', end_ - at_));
            const std::size_t piece = stop ? static_cast<std::size_t>(stop - from) : end_ - at_;
            if (!tooLong && line.size() + piece > kLineLimit) {
                tooLong = true;
                line.clear();
                line.shrink_to_fit();
            }
            if (!tooLong) line.append(from, piece);
            at_ += piece;
            if (stop) {
                ++at_;
                break;
            }
        }
        return tooLong ? Read::TooLong : Read::Line;
    }

    // Why the input could not be read (after Read::Failed).
    const std::string& failure() const { return failure_; }

    // Writes the text whole; false (errno says why) when it cannot.
    bool write(const std::string& text) { return ddm::host::writeAll(out_, text); }

    // Whether the argument (or the value of an --option=VALUE) names the
    // regular file the answers are written to.
    bool namesTheOutput(const std::string& arg) const {
#if !defined(_WIN32)
        if (!output_) return false;
        const auto eq = arg.find('=');
        for (const std::string& path :
             {arg, arg.rfind("--", 0) == 0 && eq != std::string::npos ? arg.substr(eq + 1) : std::string()}) {
            struct stat status {};
            if (!path.empty() && ::stat(path.c_str(), &status) == 0 && status.st_dev == output_->st_dev &&
                status.st_ino == output_->st_ino)
                return true;
        }
#else
        (void)arg;
#endif
        return false;
    }

private:
    bool fill() {
        if (ended_) return false;
        while (true) {
            const long n = readSome(in_, buffer_.data(), buffer_.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failure_ = std::strerror(errno), failed_ = true;
            if (n <= 0) {
                ended_ = true;
                return false;
            }
            at_ = 0;
            end_ = static_cast<std::size_t>(n);
            return true;
        }
    }

    void putBack() {
        if (in_ >= 0) replace(0, in_), closeFile(in_);
        if (out_ >= 0) replace(1, out_), closeFile(out_);
        in_ = out_ = -1;
    }

    int in_, out_;
#if !defined(_WIN32)
    std::optional<struct stat> output_;  // the output's file, when it is a regular one
#endif
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
    std::size_t at_ = 0, end_ = 0;
    bool ended_ = false, failed_ = false;
    std::string failure_;
};

// The message as its error line shows it, without "ddhost: ".
std::string shown(const std::string& message) { return errorLine(kPrefix + message).substr(sizeof kPrefix - 1); }

void appendValue(std::string& out, const ddm::host::JsonTape& tape) {
    ddm::host::appendJsonText(out, tape, ddm::host::JsonLayout::OneLine);
}

template <class T>
void appendValue(std::string& out, const T& value) {
    ddm::host::JsonTape tape;
    tape.value(value);
    appendValue(out, tape);
}

// One request's answer line (its line break included).
std::string answerLine(int status, const Answer* answer, const std::vector<std::string>& errors) {
    std::string out = "{\"status\":" + std::to_string(status) + ",\"answer\":";
    if (!answer || answer->text)
        out += "null";
    else if (!answer->written.empty())
        appendValue(out, answer->written);
    else
        appendValue(out, answer->json);
    std::string error;
    for (const std::string& line : errors) error += (error.empty() ? "" : "\n") + shown(line);
    out += ",\"error\":";
    appendValue(out, error);
    if (answer && answer->text) {
        out += ",\"text\":";
        appendValue(out, *answer->text);
    }
    return out + "}\n";
}

std::string refusedLine(const std::string& why) { return answerLine(2, nullptr, {why}); }

// A JSON value's type as a request's refusal names it: "an object", "null".
std::string kindOf(const Json& value) {
    const std::string type = value.type_name();
    if (value.is_null()) return type;
    return (type.find_first_of("aeiou") == 0 ? "an " : "a ") + type;
}

// The request's arguments; or nothing, and why the line is no request.
std::optional<std::vector<std::string>> argumentsOf(const std::string& line, std::string& why) {
    const std::string form = "batch: a request is a JSON array of strings on one line, the arguments of one invocation";
    std::string fault;
    const std::optional<Json> parsed = ddm::host::parseJson(line, &fault);
    if (!parsed) {
        why = form + "; this line is no JSON text: it holds " + fault;
        return std::nullopt;
    }
    const Json& request = *parsed;
    if (!request.is_array()) {
        why = form + ", not " + kindOf(request);
        return std::nullopt;
    }
    std::vector<std::string> args;
    for (const Json& arg : request) {
        const std::string which = "; its member " + std::to_string(args.size() + 1);
        if (!arg.is_string()) {
            why = form + which + " is " + kindOf(arg);
            return std::nullopt;
        }
        args.push_back(arg.get<std::string>());
        if (args.back().find('\0') != std::string::npos) {
            why = form + which + " holds a NUL character, which no argument can";
            return std::nullopt;
        }
    }
    return args;
}

// The answer line of one request's line.
std::string answerTo(const std::string& text, Modules& modules, const Streams& streams) {
    std::string why;
    const auto args = argumentsOf(text, why);
    if (!args) return refusedLine(why);
    const CommandLineRequest line = parseCommandLine(*args);
    if (!line.status && line.subcommand == kBatch) return refusedLine("batch: a request cannot be a batch of its own");
    if (!line.status && line.subcommand == "serve") {
        return refusedLine(
            "batch: serve cannot run within a batch (it serves until stopped); run ddhost serve on "
            "its own");
    }
    for (const std::string& arg : *args) {
        if (streams.namesTheOutput(arg))
            return refusedLine("batch: " + inQuotes(arg) + " is the file the batch writes its answers to");
    }
    std::string answer;
    {
        const Reply reply = replyTo(line, modules);
        if (!reply.answer) {
            answer = answerLine(reply.trouble.status, nullptr, {reply.trouble.message});
        } else {
            const Ending ending = endingOf(*reply.answer, std::nullopt);
            answer = answerLine(ending.status, &*reply.answer, ending.lines);
        }
    }  // the request's sessions ended
    modules.endOfRequest();
    return answer;
}

}  // namespace

Action batchCommand(OptionList&) {
    return [](const Invocation&) -> Answer { throw std::logic_error("batch is run before any module is loaded"); };
}

int runBatch(const CommandLineRequest& line, bool stdoutClosed) {
    if (!line.module.empty() || line.compact || !line.language.empty() || line.fromDefaults ||
        !line.valuesFile.empty() || line.uncheckedModule) {
        throw UsageError(
            "batch takes no options of its own: each request gives its own (--module, --unchecked-module, "
            "--compact, --lang, --from-defaults, --values)");
    }
    if (stdoutClosed) throw std::runtime_error("cannot write the output: standard output is closed");
    Streams streams;
    Modules modules;
    std::string text;
    while (true) {
        const Streams::Read read = streams.readLine(text);
        if (read == Streams::Read::End) return 0;
        if (read == Streams::Read::Failed) throw std::runtime_error("cannot read the requests: " + streams.failure());
        const std::string answer =
            read == Streams::Read::TooLong
                ? refusedLine("batch: a request is at most " + std::to_string(kLineLimit) + " bytes long")
                : answerTo(text, modules, streams);
        if (!streams.write(answer)) throw std::runtime_error(systemError("cannot write the output"));
    }
}

}  // namespace ddhost
