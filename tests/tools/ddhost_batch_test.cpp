// ddhost batch: each request answers with one line, as the same invocation
// answers on its own (status, JSON or text, error lines); what a request may
// not do within a batch is answered with status 2 and the batch goes on.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/built_files.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using ddm::test::builtDdhost;
using ddm::test::contents;
using ddm::test::ddhost;
using ddm::test::expectOneErrorLine;
using ddm::test::Result;
using ddm::test::TemporaryFolder;
using Json = nlohmann::ordered_json;  // members in the order written

std::string inShell(const fs::path& file) {
#if defined(_WIN32)
    return '"' + file.string() + '"';
#else
    return "'" + file.string() + "'";
#endif
}

// Windows writes some texts in text mode: its line ends compared as LF.
std::string lineEnds(std::string text) {
#if defined(_WIN32)
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
#endif
    return text;
}

// A batch over the lines (each ended by a line break, unless `lastEnded` is
// false), its stdout to `redirect` when one is given; `command` runs it
// (underFileSizeLimit, say).
Result batchOver(const TemporaryFolder& folder, const std::vector<std::string>& lines, bool lastEnded = true,
                 const std::string& redirect = "",
                 std::vector<std::string> (*command)(const std::vector<std::string>&) = nullptr) {
    const fs::path requests = folder.path() / "requests";
    {
        std::ofstream out(requests, std::ios::binary);
        for (std::size_t i = 0; i < lines.size(); ++i)
            out << lines[i] << (i + 1 < lines.size() || lastEnded ? "\n" : "");
    }
    std::vector<std::string> batch{builtDdhost(), "batch"};
    if (command) batch = command(batch);
    return ddm::test::run(batch[0], {batch.begin() + 1, batch.end()}, {}, " <" + inShell(requests) + redirect);
}

std::string requestLine(const std::vector<std::string>& args) { return Json(args).dump(); }

// The batch's answers, one a line.
std::vector<Json> answersIn(const std::string& out) {
    std::vector<Json> all;
    std::size_t at = 0;
    for (std::size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        all.push_back(Json::parse(out.substr(at, end - at)));
    EXPECT_EQ(at, out.size()) << "the output ends with a whole line";
    return all;
}

// What the invocation alone printed, as a batch's line gives it.
Json lineOf(const Result& alone, bool text) {
    std::string error, err = lineEnds(alone.err);
    for (std::size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = err.substr(at, end - at);
        EXPECT_EQ(line.rfind("ddhost: ", 0), 0u) << line;
        error += (error.empty() ? "" : "\n") + line.substr(8);
    }
    Json out{{"status", alone.status},
             {"answer", text || alone.out.empty() ? Json() : Json::parse(alone.out)},
             {"error", error}};
    if (text) out["text"] = alone.out;
    return out;
}

// A line as compared: a text's line ends as LF (Windows writes --help in
// text mode, CSV with CR LF).
std::string comparable(Json line) {
    if (line.contains("text")) line["text"] = lineEnds(line["text"].get<std::string>());
    return line.dump();
}

// Requests of every subcommand and of each way an invocation ends: done,
// done with a notice, failed with its whole answer, diff's 1, bad input,
// help and texts; the same module named by --module and --against-module.
TEST(DdhostBatch, AnswersEachRequestAsTheInvocationAloneDoes) {
    const TemporaryFolder folder;
    const std::string saved = (folder.path() / "saved.json").string();
    const std::string missing = (folder.path() / "no-such-module").string();
#if defined(_WIN32)
    const std::string kControl;  // cmd passes no control character on
#else
    const std::string kControl = "\x01";
#endif
    struct Row {
        std::vector<std::string> args;
        bool text = false;  // it prints a text, not JSON
    };
    // clang-format off
    const Row rows[] = {
        {{"catalogue", "--kind", "method"}},
        {{"--compact", "describe", "HMIFORMAT", "89", "--set", "HMIASSIGNLINE=61456"}},
        {{"--lang", "de", "validity", "HMIFORMAT", "89", "--set", "HMIASSIGNLINE=61456"}},
        {{"describe", "phys_tag_desc", "--set", "phys_write_locking=Off", "--module", ddm::test::builtModule()}},
        {{"run", "SetNodeAddress", "--answer=17"}},
        {{"run", "func2_TOT_set_tot_post_edit", "--answer", "1", "--answer", "2", "--answer", "3", "--answer", "4"}},
        {{"run", "phys_tag_desc"}},
        {{"--from-defaults", "transfer", "upload"}},
        {{"transfer", "upload"}},
        {{"--lang", "de", "params", "--block", "transducer_block_1", "--format", "csv"}, true},
        {{"params", "--menu", "Comm_Menu1", "--format", "md"}, true},
        {{"--lang", "fr", "params", "--menu", "Comm_Menu1"}},
        {{"find", "schleich"}},
        {{"find", "--reads", "PROCPARAASSIGNLOWFLOW"}},
        {{"diff", "--set", "HMIASSIGNLINE=61457", "--against", "HMIASSIGNLINE=61440"}},
        {{"diff", "phys_tag_desc", "--against-module", ddm::test::builtModule()}},
        {{"--from-defaults", "dataset", "save", saved, "--text", "phys_tag_desc=FT-7"}},
        {{"--values", saved, "describe", "phys_tag_desc"}},
        {{"--values", saved, "dataset", "save", "-"}},
        {{"info"}},
        {{"describe", "no_such_item"}},
        {{"describe", std::string(500, 'x') + kControl}},
        {{"frobnicate"}},
        {{}},
        {{"validity", "HMIFORMAT", "--set", "X"}},
        {{"--lang", "nl", "info"}},
        {{"--module", missing, "info"}},
        {{"diff"}},
        {{"--help"}, true},
        {{"describe", "--help"}, true},
        {{"batch", "--help"}, true},
        {{"--version"}, true},
    };
    // clang-format on
    std::vector<Json> expected;
    std::vector<std::string> lines;
    for (const Row& row : rows) {
        expected.push_back(lineOf(ddhost(row.args), row.text));
        lines.push_back(requestLine(row.args));
    }
    const Result r = batchOver(folder, lines);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<Json> got = answersIn(r.out);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Compared as text: the members in the same order too.
        EXPECT_EQ(comparable(got[i]), comparable(expected[i])) << lines[i];
    }
}

// A line that is no request, and each request a batch cannot run, answers
// with status 2 and a line that says why; the batch goes on to the next line
// and a last line without its line break, and ends with status 0.
TEST(DdhostBatch, AnswersWhatIsNoRequestWithStatusTwoAndGoesOn) {
    const TemporaryFolder folder;
    struct Row {
        std::string line;
        std::string says;  // a piece of the error
    };
    const std::string form = "batch: a request is a JSON array of strings on one line";
#ifdef DDHOST_SERVE
    const std::string kServe = "batch: serve cannot run within a batch";
#else
    const std::string kServe = "unknown subcommand \"serve\"";  // the panel is not built here
#endif
    // clang-format off
    const Row rows[] = {
        {"", form + ", the arguments of one invocation; this line is no JSON text"},
        {"describe 1", "this line is no JSON text"},
        {"[\"describe\", \"1\"", "this line is no JSON text"},
        {"[\"describe\"] [\"1\"]", "this line is no JSON text"},
        {"{\"args\": [\"info\"]}", ", not an object"},
        {"\"info\"", ", not a string"},
        {"null", ", not null"},
        {"[\"describe\", 1]", "its member 2 is a number"},
        {"[[\"info\"]]", "its member 1 is an array"},
        {"[\"describe\", \"a\\u0000b\"]", "its member 2 holds a NUL character"},
        {std::string(400000, '[') + std::string(400000, ']'), "no JSON text: it holds arrays and objects nested deeper than 64"},
        {std::string("[\"info\"]\0 ]]]", 13), "no JSON text: it holds a NUL character at byte 9"},
        {"[{\"a\": 1, \"a\": 2}]", "no JSON text: it holds the name \"a\" twice in one object"},
        {"[\"info\", \"\xFF\"]", "this line is no JSON text"},
        {std::string((1u << 20) + 1, ' '), "batch: a request is at most 1048576 bytes long"},
        {"[\"batch\"]", "batch: a request cannot be a batch of its own"},
        {"[\"--lang\", \"en\", \"batch\"]", "batch: a request cannot be a batch of its own"},
        {"[\"serve\", \"--port\", \"0\"]", kServe},
        // An empty path names no file: never "no data set", never the defaults.
        {"[\"--values\", \"\", \"info\"]", "--values: names no file"},
        {"[\"--from-defaults\", \"--values\", \"\", \"transfer\", \"upload\"]", "--values: names no file"},
        {"[\"diff\", \"1\", \"--against-values\", \"\"]", "--against-values: names no file"},
    };
    // clang-format on
    std::vector<std::string> lines;
    for (const Row& row : rows) {
        lines.push_back(row.line);
        lines.push_back(requestLine({"--lang", "en", "describe", "1"}));
    }
    lines.emplace_back(" [\"info\"]\r");  // blanks around it, and the CR of a CR LF
    lines.emplace_back(requestLine({"describe", "phys_tag_desc"}));
    const Result r = batchOver(folder, lines, false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<Json> got = answersIn(r.out);
    ASSERT_EQ(got.size(), lines.size());
    const Json described = Json::parse(ddhost({"--lang", "en", "describe", "1"}).out);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Json& refused = got[2 * i];
        EXPECT_EQ(refused["status"], 2) << rows[i].line.substr(0, 40);
        EXPECT_TRUE(refused["answer"].is_null());
        EXPECT_NE(refused["error"].get<std::string>().find(rows[i].says), std::string::npos) << refused["error"];
        EXPECT_EQ(got[2 * i + 1]["answer"], described) << "after " << rows[i].line.substr(0, 40);
    }
    EXPECT_EQ(got[got.size() - 2]["answer"], Json::parse(ddhost({"info"}).out));
    EXPECT_EQ(got.back()["answer"][0]["name"], "phys_tag_desc");
}

// The batch itself takes no options, and ends with status 0 at once on an
// empty input.
TEST(DdhostBatch, TakesItsOptionsFromEachRequestAlone) {
    const TemporaryFolder folder;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--lang", "en", "batch"}, std::vector<std::string>{"batch", "--compact"},
          std::vector<std::string>{"batch", "--from-defaults"}}) {
        const Result r = ddm::test::run(builtDdhost(), args, {}, " <" + inShell(builtDdhost()));
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "");
        expectOneErrorLine(r, args[0]);
        EXPECT_NE(r.err.find("batch takes no options of its own"), std::string::npos) << r.err;
    }
    // Its help says so, and offers none of them.
    const Result help = ddm::test::run(builtDdhost(), {"batch", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("batch itself takes none of ddhost's own options"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("may stand before or after the subcommand"), std::string::npos) << help.out;
    const Result empty = batchOver(folder, {}, false);
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "");
}

#if !defined(_WIN32)

// Nothing a request names comes between the answers or takes the batch's
// input: a request that names the file the answers go to (by any path, or as
// an --option=VALUE) is refused, for dataset save would replace it; /dev/stdin
// reads the null device. The answers go on in the same file.
TEST(DdhostBatch, KeepsItsInputAndOutputFromTheRequests) {
    const TemporaryFolder folder;
    const fs::path output = folder.path() / "answers";
    const std::vector<std::string> lines{
        requestLine({"info"}),
        requestLine({"dataset", "save", folder.path().string() + "/./answers"}),
        requestLine({"--values=" + output.string(), "describe", "1"}),
        requestLine({"--values", "/dev/stdin", "describe", "1"}),
        requestLine({"describe", "1"}),
    };
    const Result r = batchOver(folder, lines, true, " >" + inShell(output));
    EXPECT_EQ(r.status, 0);
    const std::vector<Json> got = answersIn(contents(output));
    ASSERT_EQ(got.size(), lines.size());
    EXPECT_EQ(got[0]["status"], 0);
    for (const std::size_t i : {1, 2}) {
        EXPECT_EQ(got[i]["status"], 2) << lines[i];
        EXPECT_NE(got[i]["error"].get<std::string>().find("is the file the batch writes its answers to"),
                  std::string::npos)
            << got[i];
    }
    // stdin is the null device: no regular file, refused unread.
    EXPECT_EQ(got[3]["status"], 2);
    EXPECT_NE(got[3]["error"].get<std::string>().find("it is a device, not a regular file"), std::string::npos)
        << got[3];
    EXPECT_EQ(got[4]["status"], 0);
}

// An answer that cannot be written ends the batch with status 1 and one line
// that says why, as it ends ddhost alone; also past the file size limit.
TEST(DdhostBatch, FailsWhenAnAnswerCannotBeWritten) {
    const TemporaryFolder folder;
    struct Row {
        std::string redirect, says;
        bool limited = false;  // run under the file size limit, stdout a file past it
    };
    const fs::path pastTheLimit = folder.path() / "past-the-limit";
    const Row rows[] = {{" >/dev/full", "cannot write the output: No space left on device"},
                        {" >&-", "cannot write the output: standard output is closed"},
                        {" >>" + inShell(pastTheLimit), "cannot write the output: File too large", true}};
    for (const Row& row : rows) {
        if (row.limited) ddm::test::pastFileSizeLimit(pastTheLimit);
        const Result r = batchOver(folder, {requestLine({"info"}), requestLine({"info"})}, true, row.redirect,
                                   row.limited ? ddm::test::underFileSizeLimit : nullptr);
        EXPECT_EQ(r.status, 1) << row.redirect;
        expectOneErrorLine(r, row.redirect);
        EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    }
}

// A module file taken from the batch's memory while it is the file loaded;
// once another file stands at its path, the next request loads that one, as
// an invocation alone would (here: no module at all). The batch reads its
// requests from a FIFO: the file is replaced once the first two requests are
// answered (a request cannot replace it: a save never writes the module the
// batch holds open).
TEST(DdhostBatch, LoadsAModuleFileAgainOnceItChanged) {
    const TemporaryFolder folder;
    const fs::path module = folder.path() / fs::path(ddm::test::builtModule()).filename();
    fs::copy_file(ddm::test::builtModule(), module);
    const std::vector<std::string> lines{
        requestLine({"--module", module.string(), "info"}),
        requestLine({"--module", module.string(), "describe", "1"}),
        requestLine({"--module", module.string(), "info"}),
    };
    const std::string script =
        "cd \"$1\" && mkfifo in out && { \"$2\" batch <in >out & } && exec 3>in 4<out && "
        "printf '%s\\n' \"$3\" \"$4\" >&3 && IFS= read -r a <&4 && IFS= read -r b <&4 && "
        "printf 'no module\\n' >\"$6.new\" && mv \"$6.new\" \"$6\" && printf '%s\\n' \"$5\" >&3 && exec 3>&- && "
        "IFS= read -r c <&4 && printf '%s\\n' \"$a\" \"$b\" \"$c\" && wait";
    const Result r = ddm::test::run("/bin/sh", {"-c", script, "sh", folder.path().string(), builtDdhost(), lines[0],
                                                lines[1], lines[2], module.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<Json> got = answersIn(r.out);
    ASSERT_EQ(got.size(), lines.size());
    EXPECT_EQ(got[0]["status"], 0);
    EXPECT_EQ(got[1]["status"], 0);
    EXPECT_EQ(got[2]["status"], 2);
    EXPECT_EQ(got[2], lineOf(ddhost({"--module", module.string(), "info"}), false));
}

// A request's save never writes a file the batch holds: its input (kept
// aside), its answers or its error output, named by any path, nor a new file
// among a process's descriptors; each is refused with status 2 and the batch
// goes on, every file as it was.
TEST(DdhostBatch, SavesNoFileTheBatchHoldsOpen) {
    const TemporaryFolder folder;
    const fs::path requests = folder.path() / "requests", answers = folder.path() / "answers",
                   errors = folder.path() / "errors";
    std::vector<std::string> targets{"/dev/stdin", "/dev/stdout", "/dev/stderr", requests.string(), errors.string()};
    for (int fd = 0; fd < 8; ++fd) {
        targets.push_back("/proc/self/fd/" + std::to_string(fd));
        targets.push_back("/dev/fd/" + std::to_string(fd));
    }
    std::string lines;
    for (const std::string& target : targets) lines += requestLine({"dataset", "save", target}) + "\n";
    lines += requestLine({"describe", "1"}) + "\n";
    std::ofstream(requests, std::ios::binary) << lines;
    std::ofstream(errors, std::ios::binary) << "";
    const Result r = ddm::test::run(builtDdhost(), {"batch"}, {},
                                    " <" + inShell(requests) + " >" + inShell(answers) + " 2>>" + inShell(errors));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(contents(requests), lines);
    EXPECT_EQ(contents(errors), "");
    const std::vector<Json> got = answersIn(contents(answers));
    ASSERT_EQ(got.size(), targets.size() + 1);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(got[i]["status"], 2) << targets[i] << ": " << got[i];
        const std::string error = got[i]["error"];
        EXPECT_TRUE(error.find("the data set cannot be written there") != std::string::npos ||
                    error.find("is the file the batch writes its answers to") != std::string::npos)
            << error;
    }
    EXPECT_EQ(got.back()["status"], 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
}

#endif

}  // namespace
