// Fuzz target: the device panel's request handler (tools/serve/panel_gate.h
// PanelGate::answer, the one the server calls for every API request, over
// the Panel of tools/serve/panel.h) in this process, without sockets:
// sequences of requests in one input, each with the method, path and body
// the input chooses, among them runs started, answered and aborted, codes
// guessed, and the data set saved, loaded and compared with the device.
// What HTTP carries around a request (Host, Origin, the token, lengths,
// chunks) is the server's and its tests'.
//
// The input is lines of words (%XX in a word or body: any byte); a line that
// means nothing is skipped. Each of these sends a request:
//
//   METHOD PATH [BODY]     any method in capitals (GET, POST, PUT, ...), the
//                          path below /api/ as given (/api/values, ...; any
//                          other path is skipped) and the body
//   info | catalogue | values | device | changes | state | save | reset
//                          GET info, GET catalogue, GET values, GET device,
//                          GET changes, GET run, GET dataset, POST reset
//                          {"dropChanges": true}
//   export | compare       POST export, POST compare
//   journal [restore|discard]   GET journal, POST journal/restore|discard
//   describe ITEM...       POST describe {"items"}
//   validity [variable|menu|method] ITEM...   POST validity {"items", "switch"}
//   page [MENU] [notree|VERSION]   POST page {"menu", "tree", "treeVersion"}
//   search TEXT            POST search {"text"}
//   set NAME VALUE         POST values {"name", "value"}
//   code access|private VALUE   the same for HMIACCESSCODE or HMIPRIVATECODE
//   run METHOD | read NAME POST run {"method"}, POST read {"name"}
//   upload | download [step] [unset]   POST transfer {"direction",
//                          "stepwise", "writeUnset"}
//   load [FILE]            POST dataset {"file": the file, else the one the
//                          last `save` answered, "dropChanges": true}
//   take NAME dataSet|device   POST compare/take {"name", "to"}
//   answer [VALUE]         POST run/answer {"question": the one asked now,
//                          "value"}
//   continue               POST run/answer {"question", "continue": true}
//   confirm                POST run/answer {"question", "confirm": true}
//                          (an upload's question before its first write)
//   abort                  POST run/abort
//
// and these shape the requests above from now on: `lang CODE` (their
// "lang"), `mode online|offline|WORD` (their "mode"). A VALUE is JSON when it is JSON, else a text.
//
// Each input starts from a new panel: an input that may have changed the
// data set or the lasting device ends by putting a new panel and gate in
// place of the ones it reached (an input that only read keeps them for the
// next). At the input's own end, so that what the input made is freed within
// it: libFuzzer runs an input a second time, to look for a leak, whenever it
// ends with more blocks allocated than freed. An input sends at most 64
// requests, two of them transfers. After each request whose run goes on
// without asking, the run is waited for as the page waits (its summary
// polled with GET changes until it asks or has ended, then its whole state
// read with GET run once, unless the state last answered was that one), so
// that the next request finds it as it would at a person's pace; after the
// input a run still going is aborted and waited for. (After a transfer the
// whole state is some 200 KB, which the page reads once, not at each poll.)
//
// Invariants, checked on every answer:
// - no crash, leak or sanitizer report; the handler answers (a run asks or
//   ends within a minute) with JSON of at most 2 MiB (twice the largest the
//   page asks: every item described once);
// - no answer is a 500 (a host failure): every refusal is a 4xx with
//   {"error": message} (a code's wait also with "retryAfter");
// - no answer holds a value given for the access or private code (a number
//   of four digits or more, which neither the panel nor the rest of the
//   input shows; also a code's value in a data-set file to load), nor the
//   service code (unless the input holds it).
// After each input: the run has ended.
//
// DDM_FUZZ_TRACE=1 build-fuzz/fuzz/fuzz_panel FILE shows each request of an
// input and its answer.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/catalogue.h"
#include "fuzz/fuzz_support.h"
#include "host/device_facts.h"
#include "host/module_loader.h"
#include "tools/serve/clock.h"
#include "tools/serve/code_wait.h"
#include "tools/serve/panel_server.h"

namespace ddm::fuzz {
namespace {

using Json = ddhost::Json;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxAnswer = 2u << 20;
constexpr auto kAnswerWithin = std::chrono::seconds(60);
// What one input may send: requests, and transfers among them (a transfer
// takes 40 to 50 ms in this build).
constexpr std::size_t kMaxRequests = 64;
constexpr std::size_t kMaxTransfers = 2;
// A code's value is looked for in the answers when its digits are at least
// this many: shorter numbers are everywhere.
constexpr std::size_t kMarkerDigits = 4;
// The POST routes that change neither the data set nor the device (a run's
// answer and abort: only once the run was started).
constexpr std::string_view kReadOnlyPosts[] = {"/api/describe", "/api/validity", "/api/page",       "/api/search",
                                               "/api/export",   "/api/compare",  "/api/run/answer", "/api/run/abort"};

// A panel (the data set at its defaults, a new device, the wait after wrong
// codes) and its gate, as the server holds them.
struct Live {
    explicit Live(const refhost::LoadedModule& module)
        : panel(module, ddhost::kAnswerTimeout, &ddhost::Clock::steady(), &codeWait), gate(panel) {}
    ddhost::CodeWait codeWait;
    ddhost::Panel panel;
    ddhost::PanelGate gate;
};

// The module, loaded once, and the panel the present input reaches.
struct Served {
    refhost::LoadedModule module{DDM_MODULE_PATH};
    std::unique_ptr<Live> live = std::make_unique<Live>(module);
    // A new panel and gate in place of the present ones (those go first).
    void anew() {
        live.reset();
        live = std::make_unique<Live>(module);
    }
    std::set<std::string> shown;  // numbers of four digits or more the panel shows by itself
    bool changed = false;         // the data set or the device may differ from a new panel's
};

struct Answer {
    int status = 0;
    std::string body;  // as the server sends it
    ddhost::ApiReply reply;
    const Json& json() const { return reply.body(); }
};

// The handler's answer, as the server would send it.
Answer answerOf(Live& live, const std::string& method, const std::string& path, const std::string& body) {
    ddhost::ApiReply reply = live.gate.answer(method, path, body);
    Answer a{reply.status, ddhost::jsonText(reply.body()), std::move(reply)};
    require(a.body.size() <= kMaxAnswer, "an answer is at most 2 MiB, not " + std::to_string(a.body.size()));
    return a;
}

// --- the numbers an answer must not hold

// DDM_FUZZ_TRACE=1: each request and its answer, shortened, on stderr.
bool tracing() {
    static const bool on = std::getenv("DDM_FUZZ_TRACE") != nullptr;
    return on;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The runs of digits of a text.
std::vector<std::string> digitRuns(std::string_view text) {
    std::vector<std::string> runs;
    for (std::size_t at = 0; at < text.size();) {
        if (!isDigit(text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        runs.emplace_back(text.substr(start, at - start));
    }
    return runs;
}

// Whether the text holds the digits as a number of their own (no digit on
// either side).
bool holdsNumber(std::string_view text, std::string_view digits) {
    for (std::size_t at = text.find(digits); at != std::string_view::npos; at = text.find(digits, at + 1)) {
        const bool before = at > 0 && isDigit(text[at - 1]);
        const bool after = at + digits.size() < text.size() && isDigit(text[at + digits.size()]);
        if (!before && !after) return true;
    }
    return false;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// --- the input

Json valueOf(std::string_view text) {
    const std::string value = unescape(text);
    Json json = Json::parse(value, nullptr, false);
    return json.is_discarded() ? Json(value) : json;
}

bool isMethodWord(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// One input's requests, sent one after the other.
class Requests {
public:
    Requests(Served& served, std::string_view input) : served_(served), input_(input) {}

    void run() {
        for (std::size_t at = 0; at < input_.size() && sent_ < kMaxRequests;) {
            const std::size_t end = std::min(input_.find('\n', at), input_.size());
            line(input_.substr(at, end - at));
            at = end + 1;
        }
        const std::string left = runSummary().value("state", "");
        if (left == "running" || left == "asking") request("POST", "/api/run/abort", "{}");
        const auto ended = waitForRun(true);
        require(ended, "the run ends once it is asked to stop");
        if (served_.changed) {
            const auto started = Clock::now();
            served_.anew();
            if (tracing()) {
                const std::chrono::duration<double, std::milli> took = Clock::now() - started;
                std::fprintf(stderr, "a new panel: %.2f ms\n", took.count());
            }
        }
        served_.changed = false;
    }

private:
    void line(std::string_view text) {
        const auto w = words(text);
        if (w.empty()) return;
        const std::string_view op = w[0];
        const auto rest = [&](std::size_t index) {
            return index < w.size() ? text.substr(static_cast<std::size_t>(w[index].data() - text.data()))
                                    : std::string_view();
        };
        const auto items = [&](std::size_t from) {
            Json list = Json::array();
            for (std::size_t i = from; i < w.size(); ++i) {
                const std::string item = unescape(w[i]);
                const bool id = !item.empty() && std::all_of(item.begin(), item.end(), isDigit) && item.size() < 10;
                list.push_back(id ? Json(std::stoll(item)) : Json(item));
            }
            return list;
        };
        if (op == "lang" && w.size() >= 2) {
            language_ = unescape(w[1]);
        } else if (op == "mode" && w.size() >= 2) {
            mode_ = unescape(w[1]);
        } else if (isMethodWord(op) && w.size() >= 2) {
            request(std::string(op), unescape(w[1]), unescape(rest(2)));
        } else if (op == "info" || op == "catalogue" || op == "values" || op == "device" || op == "changes") {
            request("GET", "/api/" + std::string(op), "");
        } else if (op == "state") {
            request("GET", "/api/run", "");
        } else if (op == "save") {
            Answer answer = request("GET", "/api/dataset", "");
            if (answer.json().is_object()) saved_ = std::move(answer.reply);
        } else if (op == "journal") {
            if (w.size() >= 2)
                api("journal/" + unescape(w[1]), Json::object());
            else
                request("GET", "/api/journal", "");
        } else if (op == "reset" || op == "export" || op == "compare") {
            // A reset or a load drops what is not saved, as a person who chose
            // to does (METHOD lines reach the refusal).
            api(std::string(op), op == "reset" ? Json{{"dropChanges", true}} : Json::object());
        } else if (op == "load") {
            const Json given = w.size() >= 2 ? valueOf(rest(1)) : Json();
            const Json& file = w.size() >= 2 ? given : saved_.body();
            // A code's value in the file is looked for like one entered.
            const auto values = file.is_object() ? file.find("values") : file.end();
            if (values != file.end() && values->is_object()) {
                for (const char* code : {host::facts::kAccessCode, host::facts::kPrivateCode}) {
                    if (values->contains(code)) secret((*values)[code].dump());
                }
            }
            api("dataset", Json{{"file", file}, {"dropChanges", true}});
        } else if (op == "take" && w.size() >= 3) {
            api("compare/take", Json{{"name", unescape(w[1])}, {"to", unescape(w[2])}});
        } else if (op == "page") {
            Json body = Json::object();
            if (w.size() >= 2) body["menu"] = unescape(w[1]);
            if (w.size() >= 3 && w[2] == "notree") body["tree"] = false;
            if (w.size() >= 3 && w[2] != "notree") body["treeVersion"] = valueOf(w[2]);
            api("page", body);
        } else if (op == "search") {
            api("search", Json{{"text", unescape(rest(1))}});
        } else if (op == "describe") {
            api("describe", Json{{"items", items(1)}});
        } else if (op == "validity") {
            const bool kind = w.size() >= 2 && (w[1] == "variable" || w[1] == "menu" || w[1] == "method");
            Json body{{"items", items(kind ? 2 : 1)}};
            if (kind) body["switch"] = std::string(w[1]);
            api("validity", body);
        } else if (op == "set" && w.size() >= 3) {
            api("values", Json{{"name", unescape(w[1])}, {"value", valueOf(rest(2))}});
        } else if (op == "code" && w.size() >= 3) {
            const char* name = w[1] == "private" ? host::facts::kPrivateCode : host::facts::kAccessCode;
            secret(rest(2));
            api("values", Json{{"name", name}, {"value", valueOf(rest(2))}});
        } else if (op == "run" && w.size() >= 2) {
            api("run", Json{{"method", unescape(w[1])}});
        } else if (op == "read" && w.size() >= 2) {
            api("read", Json{{"name", unescape(w[1])}});
        } else if (op == "upload" || op == "download") {
            const auto given = [&](std::string_view word) {
                return std::find(w.begin() + 1, w.end(), word) != w.end();
            };
            api("transfer",
                Json{{"direction", std::string(op)}, {"stepwise", given("step")}, {"writeUnset", given("unset")}});
        } else if (op == "answer") {
            Json body{{"question", question_}};
            if (w.size() >= 2) {
                body["value"] = valueOf(rest(1));
                if (askedForCode_) secret(rest(1));
            }
            api("run/answer", body);
        } else if (op == "continue") {
            api("run/answer", Json{{"question", question_}, {"continue", true}});
        } else if (op == "confirm") {
            api("run/answer", Json{{"question", question_}, {"confirm", true}});
        } else if (op == "abort") {
            api("run/abort", Json::object());
        }
    }

    void api(const std::string& route, Json body) {
        if (!language_.empty()) body["lang"] = language_;
        if (!mode_.empty()) body["mode"] = mode_;
        request("POST", "/api/" + route, body.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

    // A value given for a code: its numbers of four digits or more, where
    // nothing else in the input or in what the panel shows by itself holds
    // them, are looked for in every answer from now on.
    void secret(std::string_view given) {
        for (const std::string& digits : digitRuns(unescape(given))) {
            if (digits.size() < kMarkerDigits || digits[0] == '0' || served_.shown.count(digits)) continue;
            // Looked for once every time the input holds it is a code's.
            if (++givenTimes_[digits] < occurrences(input_, digits)) continue;
            codes_.insert(digits);
        }
    }

    // The request's answer (none for a transfer past the limit or a path
    // outside the API).
    Answer request(const std::string& method, const std::string& path, const std::string& body) {
        if (path == "/api/transfer" && ++transfers_ > kMaxTransfers) return {};
        if (path.rfind("/api/", 0) != 0) return {};
        ++sent_;
        // What may change the data set or the device (a run only once it
        // was started).
        if (method != "GET" &&
            std::find(std::begin(kReadOnlyPosts), std::end(kReadOnlyPosts), path) == std::end(kReadOnlyPosts)) {
            served_.changed = true;
        }
        const auto started = Clock::now();
        Answer answer = answerOf(*served_.live, method, path.substr(5), body);
        if (tracing()) {
            const std::chrono::duration<double, std::milli> took = Clock::now() - started;
            std::fprintf(stderr, "%s %s %s -> %d, %zu bytes, %.2f ms: %.200s\n", method.c_str(), path.c_str(),
                         body.substr(0, 200).c_str(), answer.status, answer.body.size(), took.count(),
                         answer.body.c_str());
        }
        check(answer, method + " " + path);
        // A run's state, or an edit's answer that carries it.
        if (answer.json().is_object()) {
            const auto edit = answer.json().find("run");
            follow(edit != answer.json().end() && edit->is_object() ? *edit : answer.json());
        }
        // A run that goes on without asking is waited for.
        if (running_) waitForRun(false);
        return answer;
    }

    void check(const Answer& answer, const std::string& what) {
        require(answer.status != 500, what + ": the host failed: " + answer.body.substr(0, 300));
        require(answer.status == 200 || (answer.status >= 400 && answer.status < 500),
                what + ": answered " + std::to_string(answer.status));
        if (answer.status != 200) {
            // Beside the message only what the API names: its code, a
            // wait, and a data-set file's refused values, each its key,
            // the variable it names and why. The page acts on a
            // refusal's code, never on its words.
            std::size_t more = answer.status == 429 && answer.json().contains("retryAfter") ? 1 : 0;
            if (answer.json().contains("code") && answer.json()["code"].is_string()) ++more;
            if (answer.json().contains("refused")) {
                const Json& refused = answer.json()["refused"];
                require(answer.status == 400 && refused.is_array() && !refused.empty(),
                        what + ": values refused are a list beside a 400: " + answer.body.substr(0, 300));
                for (const Json& value : refused) {
                    require(value.is_object() && value.size() == 3 && value.value("key", Json()).is_string() &&
                                (value.value("name", Json()).is_string() || value.value("name", Json(0)).is_null()) &&
                                value.value("why", Json()).is_string(),
                            what + ": a refused value is {key, name, why}: " + value.dump());
                }
                ++more;
            }
            require(answer.json().size() == 1 + more && answer.json().contains("error") &&
                        answer.json()["error"].is_string(),
                    what + ": a refusal is {\"error\": message} and its code: " + answer.body.substr(0, 300));
        }
        for (const std::string& code : codes_) {
            require(!holdsNumber(answer.body, code), what + ": an answer shows a code's value " + code);
        }
        if (!holdsServiceCode(input_)) {
            require(!holdsServiceCode(answer.body), what + ": an answer holds the service code");
        }
    }

    // Takes the run's state from an answer: whether it goes on without
    // asking, and the question it asks.
    void follow(const Json& state) {
        if (!state.is_object() || !state.contains("state") || !state["state"].is_string()) return;
        const std::string now = state["state"];
        running_ = now == "running";
        askedForCode_ = false;
        followed_ = Followed{state.value("run", Json()), now, Json()};
        if (now != "asking" || !state.contains("question") || !state["question"].is_object()) return;
        const Json& question = state["question"];
        followed_.question = question.value("id", Json());
        if (question.contains("id") && question["id"].is_number_unsigned()) question_ = question["id"];
        // The variable a prompt or an edited value goes into.
        const auto item = question.find("item");
        if (item != question.end() && item->is_object() && item->contains("name") && (*item)["name"].is_string()) {
            askedForCode_ = host::facts::isSecret((*item)["name"].get<std::string>());
        }
    }

    // The run's summary ({"run", "state", "question": its id}), as the page
    // polls it.
    Json runSummary() {
        const Answer answer = answerOf(*served_.live, "GET", "changes", "");
        check(answer, "GET /api/changes");
        return answer.json().value("run", Json::object());
    }

    // Waits as the page does until the run asks or (`toTheEnd`) has ended,
    // and follows its state; false when it did not within the time.
    bool waitForRun(bool toTheEnd) {
        const auto started = Clock::now();
        const auto deadline = started + kAnswerWithin;
        for (int asked = 1; Clock::now() < deadline; ++asked) {
            const Json summary = runSummary();
            const std::string state = summary.value("state", "");
            if (state == "done" || state == "none" || (!toTheEnd && state == "asking")) {
                // The whole state once the run moved on from the one followed.
                if (state != followed_.state || summary.value("run", Json()) != followed_.run ||
                    summary.value("question", Json()) != followed_.question) {
                    const Answer answer = answerOf(*served_.live, "GET", "run", "");
                    check(answer, "GET /api/run");
                    follow(answer.json());
                }
                if (tracing()) {
                    const std::chrono::duration<double, std::milli> took = Clock::now() - started;
                    std::fprintf(stderr, "GET changes asked %d times until \"%s\": %.2f ms\n", asked, state.c_str(),
                                 took.count());
                }
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        require(false, "a run asks or ends within a minute");
        return false;
    }

    Served& served_;
    const std::string_view input_;
    std::size_t sent_ = 0, transfers_ = 0;
    std::string language_, mode_;
    ddhost::ApiReply saved_{200, Json::object()};  // its body: the data-set file the last `save` answered
    std::uint64_t question_ = 0;
    bool running_ = false;
    bool askedForCode_ = false;
    // The run's state last followed, as its summary shows it.
    struct Followed {
        Json run;
        std::string state;
        Json question;
    } followed_;
    std::map<std::string, std::size_t> givenTimes_;
    std::set<std::string> codes_;
};

Served& served() {
    static Served* made = [] {
        auto* s = new Served;
        // Before the module's own statics go (they were made first): the
        // panel ends, and its run.
        std::atexit([] { served().live.reset(); });
        // The numbers the panel shows by itself: no code's value to look for.
        const auto ask = [s](const std::string& method, const std::string& path, const Json& body) {
            const Answer answer = answerOf(*s->live, method, path.substr(5), body.is_null() ? "" : body.dump());
            for (const std::string& digits : digitRuns(answer.body)) {
                if (digits.size() >= kMarkerDigits) s->shown.insert(digits);
            }
            return answer.json();
        };
        Json every = Json::array();
        for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) every.push_back(id);
        ask("GET", "/api/info", nullptr);
        ask("GET", "/api/catalogue", nullptr);
        ask("GET", "/api/values", nullptr);
        ask("POST", "/api/describe", Json{{"items", every}});
        ask("POST", "/api/validity", Json{{"items", every}});
        for (const char* route : {"/api/device", "/api/dataset", "/api/changes"}) ask("GET", route, nullptr);
        for (const char* route : {"/api/export", "/api/compare"}) ask("POST", route, Json::object());
        // Every root menu's page, in either mode, and the tree.
        const Json roots = ask("GET", "/api/info", nullptr)["roots"];
        require(roots.is_array() && !roots.empty(), "the panel names its root menus");
        for (const char* mode : {"offline", "online"}) {
            for (const Json& root : roots) ask("POST", "/api/page", Json{{"menu", root["menu"]}, {"mode", mode}});
        }
        return s;
    }();
    return *made;
}

}  // namespace
}  // namespace ddm::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ddm::fuzz::served();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ddm::fuzz;
    Requests(served(), std::string_view(reinterpret_cast<const char*>(data), size)).run();
    return 0;
}
