// Fuzz target: the device panel's server (tools/serve.h, tools/serve_api.h)
// as a local process reaches it: sequences of HTTP requests in one input,
// each with the method, path, headers and body the input chooses, among them
// runs started, answered and aborted. The server runs in this process on a
// free port of 127.0.0.1 with the module as the fuzz build made it; each
// request goes on a connection of its own, sent whole before the answer is
// read.
//
// The input is lines of words (%XX in a word or body: any byte); a line that
// means nothing is skipped. Each of these sends a request:
//
//   METHOD PATH [BODY]     any method in capitals (GET, POST, PUT, ...), the
//                          path as sent (/api/values, /, ...) and the body
//   info | catalogue | values | state | reset     GET info, GET catalogue,
//                          GET values, GET run, POST reset
//   describe ITEM...       POST describe {"items", "lang"}
//   validity [variable|menu|method] ITEM...   POST validity {"items", "switch"}
//   set NAME VALUE         POST values {"name", "value", "lang"}
//   code access|private VALUE   the same for HMIACCESSCODE or HMIPRIVATECODE
//   run METHOD | read NAME POST run {"method"}, POST read {"name"}
//   upload | download [step]    POST transfer {"direction", "stepwise"}
//   answer [VALUE]         POST run/answer {"question": the one asked now,
//                          "value"}
//   continue               POST run/answer {"question", "continue": true}
//   abort                  POST run/abort
//
// and these shape the next request: `header NAME VALUE` (a header more, or
// one of the defaults changed: Host 127.0.0.1:PORT, for a body Content-Type
// application/json and Content-Length), `header NAME` (a default left out),
// `chunked` (the body in chunks), `lang CODE` (the language the requests
// above carry from now on). A VALUE is JSON when it is JSON, else a text.
//
// Before the input: POST reset, when an earlier input may have changed the
// values. An input sends at most 64 requests, two of them transfers. After
// each request whose run goes on without asking, the run's state is asked
// (GET run) until it asks or has ended, so that the next request finds it as
// it would at a person's pace; after the input the run is aborted and waited
// for.
//
// Invariants, checked on every answer:
// - no crash, leak or sanitizer report; the server answers (within a
//   minute: a stall) with a status line, a length that is the body's and a
//   body of at most 2 MiB (twice the largest the page asks: every item
//   described once); bytes after a request's body are answered as requests
//   of their own;
// - no answer is a 500 (a host failure): every refusal is a 4xx (or 501 for
//   a transfer coding) with {"error": message};
// - an API answer is JSON (UTF-8);
// - no answer holds a value given for the access or private code (a number
//   of four digits or more, which neither the panel nor the rest of the
//   input shows), nor the service code (unless the input holds it).
// After each input: the run has ended.
//
// DDM_FUZZ_TRACE=1 build-fuzz/fuzz/fuzz_panel FILE shows each request of an
// input and its answer.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
#include <vector>

#include "engine/catalogue.h"
#include "fuzz/fuzz_support.h"
#include "host/device_facts.h"
#include "host/module_loader.h"
#include "tools/serve.h"

namespace ddm::fuzz {
namespace {

using Json = ddhost::Json;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxAnswer = 2u << 20;
constexpr auto kAnswerWithin = std::chrono::seconds(60);
// What one input may send: requests, and transfers among them (a transfer
// takes a second or two in this build).
constexpr std::size_t kMaxRequests = 64;
constexpr std::size_t kMaxTransfers = 2;
// A code's value is looked for in the answers when its digits are at least
// this many: shorter numbers are everywhere.
constexpr std::size_t kMarkerDigits = 4;

// The server, made once, serving until the process ends.
struct Served {
    refhost::LoadedModule module{DDM_MODULE_PATH};
    ddhost::Panel panel{module};
    ddhost::PanelServer server{panel, 0};
    std::thread thread{[this] { server.run(); }};
    std::set<std::string> shown;  // numbers of four digits or more the panel shows by itself
    bool changed = false;         // the values may differ from the defaults
};

struct Answer {
    int status = 0;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    Json json;  // the body's JSON, when it is JSON
};

// --- the client side of a connection

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    require(fd >= 0, "a socket for the client");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    require(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
            "the client connects to the server");
    return fd;
}

// Sends the request whole, ends the connection's sending side and reads the
// answer to its end.
std::string roundTrip(int port, const std::string& request) {
    const int fd = connectTo(port);
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may close early on a request it refuses
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string answer;
    const auto deadline = Clock::now() + kAnswerWithin;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        require(left > 0, "the server answers within a minute");
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
        require(answer.size() <= kMaxAnswer + 4096, "an answer is at most 2 MiB");
    }
    ::close(fd);
    return answer;
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The answers the server wrote on a connection, one after the other: the
// request's, then one for each request the bytes after its body made (a
// body longer than the length it gave).
std::vector<Answer> parsed(const std::string& raw, bool api) {
    std::vector<Answer> answers;
    for (std::size_t start = 0; start < raw.size() || answers.empty();) {
        Answer a;
        const std::size_t headEnd = raw.find("\r\n\r\n", start);
        require(raw.compare(start, 9, "HTTP/1.1 ") == 0 && headEnd != std::string::npos,
                "the server answers with a status line and headers: " + raw.substr(start, 200));
        a.status = std::atoi(raw.substr(start + 9, 3).c_str());
        for (std::size_t at = raw.find("\r\n", start) + 2; at < headEnd;) {
            const std::size_t end = raw.find("\r\n", at);
            const std::string line = raw.substr(at, end - at);
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                const std::size_t value = std::min(line.find_first_not_of(' ', colon + 1), line.size());
                a.headers[lowerCase(line.substr(0, colon))] = line.substr(value);
            }
            at = end + 2;
        }
        const std::string length = a.headers["content-length"];
        const std::size_t size = std::strtoull(length.c_str(), nullptr, 10);
        require(!length.empty() && size <= raw.size() - headEnd - 4,
                "an answer gives its body's length: " + raw.substr(start, 400));
        require(size <= kMaxAnswer, "an answer is at most 2 MiB, not " + length);
        a.body = raw.substr(headEnd + 4, size);
        start = headEnd + 4 + size;
        if (a.headers["content-type"].rfind("application/json", 0) == 0) {
            a.json = Json::parse(a.body, nullptr, false);
            require(!a.json.is_discarded(), "a JSON answer is JSON (UTF-8): " + a.body.substr(0, 200));
        } else {
            require(a.status == 200 && (!api || !answers.empty()), "an answer of the API, and every refusal, is JSON");
        }
        answers.push_back(std::move(a));
    }
    return answers;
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
        if (served_.changed) request("POST", "/api/reset", "{}");
        served_.changed = false;
        for (std::size_t at = 0; at < input_.size() && sent_ < kMaxRequests;) {
            const std::size_t end = std::min(input_.find('\n', at), input_.size());
            line(input_.substr(at, end - at));
            at = end + 1;
        }
        request("POST", "/api/run/abort", "{}");
        const auto ended = waitForRun(true);
        require(ended, "the run ends once it is asked to stop");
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
        if (op == "header" && w.size() >= 2) {
            headers_[unescape(w[1])] = w.size() >= 3 ? std::optional<std::string>(unescape(rest(2))) : std::nullopt;
        } else if (op == "chunked") {
            chunked_ = true;
        } else if (op == "lang" && w.size() >= 2) {
            language_ = unescape(w[1]);
        } else if (isMethodWord(op) && w.size() >= 2) {
            request(std::string(op), unescape(w[1]), unescape(rest(2)));
        } else if (op == "info" || op == "catalogue" || op == "values") {
            request("GET", "/api/" + std::string(op), "");
        } else if (op == "state") {
            request("GET", "/api/run", "");
        } else if (op == "reset") {
            request("POST", "/api/reset", "{}");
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
            api("transfer", Json{{"direction", std::string(op)}, {"stepwise", w.size() >= 2 && w[1] == "step"}});
        } else if (op == "answer") {
            Json body{{"question", question_}};
            if (w.size() >= 2) {
                body["value"] = valueOf(rest(1));
                if (askedForCode_) secret(rest(1));
            }
            api("run/answer", body);
        } else if (op == "continue") {
            api("run/answer", Json{{"question", question_}, {"continue", true}});
        } else if (op == "abort") {
            api("run/abort", Json::object());
        }
    }

    void api(const std::string& route, Json body) {
        if (!language_.empty()) body["lang"] = language_;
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

    void request(const std::string& method, const std::string& path, const std::string& body) {
        if (path == "/api/transfer" && ++transfers_ > kMaxTransfers) return;
        const int port = served_.server.port();
        std::map<std::string, std::optional<std::string>> headers{{"Host", "127.0.0.1:" + std::to_string(port)}};
        if (method != "GET" || !body.empty()) {
            headers["Content-Type"] = std::string("application/json");
            if (!chunked_) headers["Content-Length"] = std::to_string(body.size());
            if (chunked_) headers["Transfer-Encoding"] = std::string("chunked");
        }
        for (const auto& [name, value] : headers_) headers[name] = value;
        std::string raw = method + " " + path + " HTTP/1.1\r\n";
        for (const auto& [name, value] : headers) {
            if (value) raw += name + ": " + *value + "\r\n";
        }
        raw += "\r\n";
        if (chunked_) {
            for (std::size_t at = 0; at < body.size(); at += 1000) {
                const std::string piece = body.substr(at, 1000);
                char size[16];
                std::snprintf(size, sizeof size, "%zx", piece.size());
                raw += size + std::string("\r\n") + piece + "\r\n";
            }
            raw += "0\r\n\r\n";
        } else {
            raw += body;
        }
        headers_.clear();
        chunked_ = false;
        ++sent_;
        // What may change the values (a run only once it was started).
        if (method != "GET" && path != "/api/describe" && path != "/api/validity" && path != "/api/run/answer" &&
            path != "/api/run/abort") {
            served_.changed = true;
        }
        const bool api = path.rfind("/api/", 0) == 0;
        const auto started = Clock::now();
        const std::vector<Answer> answers = parsed(roundTrip(port, raw), api);
        const Answer& answer = answers.front();
        if (tracing()) {
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
            std::fprintf(stderr, "%s %s %s -> %d, %zu bytes, %lld ms: %.200s\n", method.c_str(), path.c_str(),
                         body.substr(0, 200).c_str(), answer.status, answer.body.size(), static_cast<long long>(took),
                         answer.body.c_str());
        }
        for (const Answer& each : answers) check(each, method + " " + path);
        // A run's state, or an edit's answer that carries it.
        if (answer.json.is_object()) {
            const auto edit = answer.json.find("run");
            follow(edit != answer.json.end() && edit->is_object() ? *edit : answer.json);
        }
        // A run that goes on without asking is waited for.
        if (running_) waitForRun(false);
    }

    void check(const Answer& answer, const std::string& what) {
        require(answer.status != 500, what + ": the host failed: " + answer.body.substr(0, 300));
        require(answer.status == 200 || (answer.status >= 400 && answer.status < 500) || answer.status == 501,
                what + ": answered " + std::to_string(answer.status));
        if (answer.status != 200 && answer.json.is_object()) {
            require(answer.json.size() == 1 && answer.json.contains("error") && answer.json["error"].is_string(),
                    what + ": a refusal is {\"error\": message}: " + answer.body.substr(0, 300));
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
        if (now != "asking" || !state.contains("question") || !state["question"].is_object()) return;
        const Json& question = state["question"];
        if (question.contains("id") && question["id"].is_number_unsigned()) question_ = question["id"];
        // The variable a prompt or an edited value goes into.
        const auto item = question.find("item");
        if (item != question.end() && item->is_object() && item->contains("name") && (*item)["name"].is_string()) {
            askedForCode_ = host::facts::isSecret((*item)["name"].get<std::string>());
        }
    }

    // Asks the run's state until it asks or (`toTheEnd`) has ended; false
    // when it did not within the time.
    bool waitForRun(bool toTheEnd) {
        const auto deadline = Clock::now() + kAnswerWithin;
        while (Clock::now() < deadline) {
            const Answer answer =
                parsed(roundTrip(served_.server.port(), "GET /api/run HTTP/1.1\r\nHost: 127.0.0.1:" +
                                                            std::to_string(served_.server.port()) + "\r\n\r\n"),
                       true)
                    .front();
            check(answer, "GET /api/run");
            follow(answer.json);
            const std::string state = answer.json.value("state", "");
            if (state == "done" || state == "none" || (!toTheEnd && state == "asking")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        require(false, "a run asks or ends within a minute");
        return false;
    }

    Served& served_;
    const std::string_view input_;
    std::size_t sent_ = 0, transfers_ = 0;
    std::map<std::string, std::optional<std::string>> headers_;
    bool chunked_ = false;
    std::string language_;
    std::uint64_t question_ = 0;
    bool running_ = false;
    bool askedForCode_ = false;
    std::map<std::string, std::size_t> givenTimes_;
    std::set<std::string> codes_;
};

Served& served() {
    static Served* made = [] {
        auto* s = new Served;
        while (!s->server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Before the module's own statics go (they were made first): the
        // server stops, its thread ends.
        std::atexit([] {
            served().server.stop();
            served().thread.join();
        });
        // The numbers the panel shows by itself: no code's value to look for.
        const auto ask = [s](const std::string& method, const std::string& path, const Json& body) {
            const std::string text = body.is_null() ? "" : body.dump();
            std::string raw =
                method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(s->server.port()) + "\r\n";
            if (!text.empty()) {
                raw += "Content-Type: application/json\r\nContent-Length: " + std::to_string(text.size()) + "\r\n";
            }
            for (const std::string& digits : digitRuns(roundTrip(s->server.port(), raw + "\r\n" + text))) {
                if (digits.size() >= kMarkerDigits) s->shown.insert(digits);
            }
        };
        Json every = Json::array();
        for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) every.push_back(id);
        ask("GET", "/api/info", nullptr);
        ask("GET", "/api/catalogue", nullptr);
        ask("GET", "/api/values", nullptr);
        ask("POST", "/api/describe", Json{{"items", every}});
        ask("POST", "/api/validity", Json{{"items", every}});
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
