// The device panel's server at the HTTP level: what keeps it local (its
// token, Host and Origin, body size, no CORS, JSON only), its errors, the
// access codes that no answer shows and the wait after wrong ones. A server
// runs in this process on a free port. And the panel's gate without HTTP:
// the wait on a clock the test moves, the journal.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "host/module_loader.h"
#include "host/session/roles.h"
#include "host/session/session.h"
#include "host/session/values.h"
#include "support/standing_clock.h"
#include "support/waits.h"
#include "tools/serve/code_wait.h"
#include "tools/serve/journal.h"
#include "tools/serve/panel.h"
#include "tools/serve/panel_gate.h"
#include "tools/serve/panel_run.h"
#include "tools/serve/panel_server.h"
#include "tools/serve/token.h"

namespace {

using nlohmann::json;

const std::string kServerToken = "0123456789abcdef0123456789abcdef";

// A panel whose runs' clock stands still: an edit (a run of its actions), a
// run or a transfer is answered once it has asked or ended, however long
// that takes on a busy machine. (No test moves that clock.) Its code entries
// meet the wait given (none: none).
ddhost::Panel standingPanel(const refhost::LoadedModule& module, ddhost::CodeWait* codeWait = nullptr) {
    static const ddm::test::StandingClock standing;
    return ddhost::Panel(module, ddhost::kAnswerTimeout, &standing, codeWait);
}

class PanelServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        module_ = new refhost::LoadedModule(DDM_MODULE_PATH);
        panel_ = new ddhost::Panel(standingPanel(*module_));
        server_ = new ddhost::PanelServer(*panel_, 0, kServerToken);
        thread_ = new std::thread([] { server_->run(); });
    }
    static void TearDownTestSuite() {
        server_->stop();
        thread_->join();
        delete thread_;
        delete server_;
        delete panel_;
        delete module_;
    }
    void SetUp() override { ASSERT_EQ(post("reset", R"({"dropChanges": true})")->status, 200); }

    static std::string self() { return "127.0.0.1:" + std::to_string(server_->port()); }
    static httplib::Client client() {
        httplib::Client out("127.0.0.1", server_->port());
        out.set_bearer_token_auth(kServerToken);
        return out;
    }
    // A client that sends no token of its own.
    static httplib::Client stranger() { return httplib::Client("127.0.0.1", server_->port()); }
    static httplib::Result get(const std::string& path, httplib::Headers headers = {}) {
        return client().Get(("/api/" + path).c_str(), headers);
    }
    static httplib::Result post(const std::string& path, const std::string& body, httplib::Headers headers = {},
                                const char* type = "application/json") {
        return client().Post(("/api/" + path).c_str(), headers, body, type);
    }
    static json body(const httplib::Result& result) { return json::parse(result->body); }

    static refhost::LoadedModule* module_;
    static ddhost::Panel* panel_;
    static ddhost::PanelServer* server_;
    static std::thread* thread_;
};

refhost::LoadedModule* PanelServerTest::module_ = nullptr;
ddhost::Panel* PanelServerTest::panel_ = nullptr;
ddhost::PanelServer* PanelServerTest::server_ = nullptr;
std::thread* PanelServerTest::thread_ = nullptr;

// The API answers only the token's holder, by its header; no cookie carries
// the token (a cookie goes to every port of the host: another server's would
// count here), the page loads without it, and the address carries it only
// in its fragment, which no request holds.
TEST_F(PanelServerTest, AnswersOnlyTheHolderOfItsToken) {
    struct Case {
        const char* what;
        httplib::Headers headers;
        int status;
    };
    const std::string wrong = kServerToken.substr(0, kServerToken.size() - 1) + "0";
    // clang-format off
    const Case cases[] = {
        {"no token",                 {},                                                          401},
        {"its token",                {{"Authorization", "Bearer " + kServerToken}},               200},
        {"its token, scheme in lower case", {{"Authorization", "bearer " + kServerToken}},        200},
        {"another token",            {{"Authorization", "Bearer " + wrong}},                      403},
        {"the token cut short",      {{"Authorization", "Bearer " + kServerToken.substr(0, 8)}},  403},
        {"no scheme",                {{"Authorization", kServerToken + "0"}},                     403},
        {"its token as a cookie",    {{"Cookie", "a=1; ddhost_token=" + kServerToken}},           401},
        {"another cookie",           {{"Cookie", "ddhost_token=" + wrong}},                       401},
        {"a cookie of another name", {{"Cookie", "token=" + kServerToken}},                       401},
        {"its token in the query",   {},                                                          401},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string query = std::string(c.what) == "its token in the query" ? "?token=" + kServerToken : "";
        for (const bool isPost : {false, true}) {
            const auto result = isPost ? stranger().Post(("/api/validity" + query).c_str(), c.headers,
                                                         R"({"items": ["HMIFORMAT"]})", "application/json")
                                       : stranger().Get(("/api/values" + query).c_str(), c.headers);
            ASSERT_TRUE(result) << c.what;
            EXPECT_EQ(result->status, c.status) << c.what << (isPost ? " (POST)" : " (GET)");
            // A refusal says nothing of why.
            if (c.status != 200) {
                EXPECT_EQ(result->body.find(kServerToken.substr(0, 8)), std::string::npos) << c.what;
            }
        }
    }
    // The page and its files load without it; no answer sets a cookie, the
    // address with the token in a query neither.
    for (const std::string& path : {std::string("/"), std::string("/js/main.js"), "/?token=" + kServerToken}) {
        const auto loaded = stranger().Get(path.c_str());
        ASSERT_TRUE(loaded) << path;
        EXPECT_EQ(loaded->status, 200) << path;
        EXPECT_FALSE(loaded->has_header("Set-Cookie")) << path;
    }
    EXPECT_FALSE(get("values")->has_header("Set-Cookie"));
    EXPECT_EQ(server_->addressToOpen(), server_->address() + "#token=" + kServerToken);
}

TEST(PanelToken, IsRandomAndComparedWhole) {
    const std::string one = ddhost::newToken();
    const std::string two = ddhost::newToken();
    EXPECT_EQ(one.size(), 48u);  // 192 bits
    EXPECT_NE(one, two);
    EXPECT_EQ(one.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(ddhost::sameSecret(one, one));
    EXPECT_FALSE(ddhost::sameSecret(one, one + "0"));
    EXPECT_FALSE(ddhost::sameSecret(one, one.substr(1)));
    EXPECT_FALSE(ddhost::sameSecret(one, ""));
    EXPECT_FALSE(ddhost::sameSecret(one, two));
}

TEST_F(PanelServerTest, AnswersOnlyRequestsForItsOwnLoopbackAddress) {
    struct Case {
        std::string host;
        int status;
    };
    const std::string port = std::to_string(server_->port());
    // clang-format off
    const Case cases[] = {
        {"127.0.0.1:" + port,            200},
        {"localhost:" + port,            403},  // a name, which another site's DNS can also give
        {"attacker.example:" + port,     403},
        {"127.0.0.1",                    403},
        {"127.0.0.1:" + port + "0",      403},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto result = get("values", {{"Host", c.host}});
        ASSERT_TRUE(result) << c.host;
        EXPECT_EQ(result->status, c.status) << c.host;
        if (c.status != 200) {
            EXPECT_NE(body(result)["error"].get<std::string>().find(self()), std::string::npos);
        }
    }
}

TEST_F(PanelServerTest, RefusesAnotherOriginAndFormsAndSendsNoCorsHeaders) {
    struct Case {
        const char* what;
        std::string method;
        httplib::Headers headers;
        const char* type;
        int status;
    };
    // clang-format off
    const Case cases[] = {
        {"its own origin",           "POST",    {{"Origin", "http://" + self()}},        "application/json", 200},
        {"another origin",           "POST",    {{"Origin", "http://attacker.example"}}, "application/json", 403},
        {"another origin's GET",     "GET",     {{"Origin", "http://attacker.example"}}, "",                 403},
        {"a form's body",            "POST",    {},                                      "text/plain",       415},
        {"a preflight",              "OPTIONS", {{"Origin", "http://" + self()},
                                                 {"Access-Control-Request-Method", "POST"}}, "",             405},
    };
    // clang-format on
    for (const Case& c : cases) {
        httplib::Result result = c.method == "GET" ? get("values", c.headers)
                                 : c.method == "OPTIONS"
                                     ? client().Options("/api/values", c.headers)
                                     : post("validity", R"({"items": ["HMIFORMAT"]})", c.headers, c.type);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        for (const auto& [name, value] : result->headers)
            EXPECT_NE(name.rfind("Access-Control-", 0), 0u) << c.what << ": " << name;
    }
}

TEST_F(PanelServerTest, LimitsTheRequestBody) {
    const std::string items = R"({"items": ["HMIFORMAT"])";
    const std::string blanks(ddhost::kMaxBody - items.size() - 1, ' ');
    const auto within = post("validity", items + blanks + "}");
    ASSERT_TRUE(within);
    EXPECT_EQ(within->status, 200);
    const auto over = post("validity", items + blanks + " }");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413);
    EXPECT_EQ(body(over)["error"], "the request is larger than 65536 bytes");
}

TEST_F(PanelServerTest, RefusesWhatItCannotTakeWithAMessage) {
    struct Case {
        const char* path;
        const char* body;
        int status;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing",  "{}",                                              404, R"(the API has no "nothing")"},
        {"values",   "[1]",                                             400, "the request body is not a JSON object"},
        {"describe", R"({"items": "HMIFORMAT"})",                       400, R"(the request names no "items" (a list))"},
        // No item: refused as ddhost and Python refuse it, in the language asked for.
        {"describe", "{}",                                              400, R"(describe needs an item: "items": [NAME_OR_ID, ...])"},
        {"validity", R"({"items": [], "lang": "de"})",                  400, R"(validity braucht ein Element: "items": [NAME_OR_ID, ...])"},
        {"describe", R"({"items": ["HMIFORMAT"], "lang": "xx"})",       400, R"(no language has the code "xx")"},
        // An item named twice, by its name and its id (the answer of a list
        // that named one large item thousands of times grew to gigabytes).
        {"describe", R"({"items": ["func1_AI_out_unit", 311]})",        400, R"(the request names the item "311" more than once (each item at most once))"},
        {"validity", R"({"items": ["HMIFORMAT", "0636"]})",             400, R"(the request names the item "0636" more than once (each item at most once))"},
        {"values",   R"({"name": "no_such_item", "value": 1})",         404, R"(unknown item "no_such_item")"},
        {"values",   R"({"name": "DTM_online_menu", "value": 1})",      404, R"("DTM_online_menu" is no variable)"},
        {"values",   R"({"name": "DTM_online_menu", "value": 1, "lang": "fr"})", 404, R"("DTM_online_menu" n'est pas une variable)"},
        {"values",   R"({"name": "HMISTATELOCKING", "value": 61956})",  409, "STATUS ACCESS (HMISTATELOCKING) is read-only in the present state"},
        {"values",   R"({"name": "HMIFORMAT", "value": 12345})",        400, "FORMAT (HMIFORMAT) is a 2-byte enumeration: it takes one of its values, not \"12345\""},
        {"values",   R"({"name": "HMIACCESSCODE", "value": "29x"})",    400, "ACCESS CODE (HMIACCESSCODE) is a code: it takes whole numbers from 0 to 9999, written in decimal"},
        {"values",   R"({"name": "HMIACCESSCODE", "value": 4294970213})", 400, "ACCESS CODE (HMIACCESSCODE) is a code: it takes whole numbers from 0 to 9999"},
        // One reader for every JSON text: a name twice is no guess of which counts.
        {"values",   R"({"name": "HMIFORMAT", "value": 1, "name": "HMIACCESSCODE"})", 400, R"(the request body is no JSON: it holds the name "name" twice in one object)"},
        {"dataset",  R"({"file": {"values": {}, "values": {}}})",      400, R"(the request body is no JSON: it holds the name "values" twice in one object)"},
        {"values",   R"({"name": "phys_tag_desc", "value": "AB\u0000CD"})", 400, R"(TAG (phys_tag_desc) is a text of at most 32 characters: it holds no control characters (such as NUL, tab or a line break), not "AB\0CD")"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto result = post(c.path, c.body);
        ASSERT_TRUE(result) << c.body;
        EXPECT_EQ(result->status, c.status) << c.body;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        EXPECT_EQ(body(result)["error"], c.error) << c.body;
    }
    // A NUL ends no text: what follows it is read, and refused.
    const auto nul = post("values", std::string(R"({"name": "HMIFORMAT", "value": 1})") + '\0' + "}}} anything");
    ASSERT_TRUE(nul);
    EXPECT_EQ(nul->status, 400);
    EXPECT_EQ(body(nul)["error"], "the request body is no JSON: it holds a NUL character at byte 34");
}

TEST_F(PanelServerTest, NeverShowsTheAccessCodes) {
    // Customer access with a private code, then the service code entered:
    // the edit action runs and sets the access state.
    ASSERT_EQ(post("values", R"({"name": "HMIPRIVATECODE", "value": 4711})")->status, 200);
    const auto entered = post("values", R"({"name": "HMIACCESSCODE", "value": 2917})");
    ASSERT_EQ(entered->status, 200);
    const json answer = body(entered);
    EXPECT_EQ(answer["run"]["result"]["runs"][0]["method"], "UpdateAccessCode");
    EXPECT_EQ(body(get("values"))["values"]["HMISTATELOCKING"], json({{"long", 61956}}));
    const auto refused = post("values", R"({"name": "HMIACCESSCODE", "value": 29170})");
    ASSERT_EQ(refused->status, 400);

    const std::string answers[] = {
        entered->body,
        refused->body,
        get("values")->body,
        post("describe", R"({"items": ["HMIACCESSCODE", "HMIPRIVATECODE"]})")->body,
        post("validity", R"({"items": ["HMIACCESSCODE", "HMIPRIVATECODE"]})")->body,
    };
    for (const std::string& answer : answers) {
        EXPECT_EQ(answer.find("4711"), std::string::npos) << answer;
        EXPECT_EQ(answer.find("2917"), std::string::npos) << answer;
    }
    const json values = body(get("values"))["values"];
    EXPECT_EQ(values["HMIACCESSCODE"], "***");
    EXPECT_EQ(values["HMIPRIVATECODE"], "***");
}

// What is shown as the device's comes from the device. The tag edited in
// the data set alone (the device holds none): every answer that shows the
// device has no tag, where the page reads "no value"; the data set's shows
// the edit. One row an answer: the request, where the tag stands in it (a
// JSON pointer, or an entry of the page by its name), and its value there.
TEST_F(PanelServerTest, ShowsTheDevicesSideFromTheDeviceAlone) {
    ASSERT_EQ(post("values", R"({"name": "phys_tag_desc", "value": "FT-202", "mode": "offline"})")->status, 200);
    ASSERT_FALSE(body(get("device"))["values"].contains("phys_tag_desc")) << "the device holds no tag";
    struct Row {
        const char* route;
        const char* request;
        const char* where;  // a JSON pointer, or "entry" (the page's entry of the tag)
        json shown;
    };
    const json none;
    const json edited{{"text", "FT-202"}};
    const Row rows[] = {
        // The header: each side's own.
        {"page", R"({"tree": false})", "/sides/device/tag/value", none},
        {"page", R"({"tree": false, "lang": "de"})", "/sides/device/tag/value", none},
        {"page", R"({"tree": false})", "/sides/dataSet/tag/value", "FT-202"},
        // An online page, and the tag a question names on either side's page.
        {"page", R"({"tree": false, "menu": "Comm_Menu1", "mode": "online"})", "entry", none},
        {"page", R"({"tree": false, "menu": "Comm_Menu1", "mode": "online"})", "/tag/value", none},
        {"page", R"({"tree": false, "menu": "Comm_Menu1_OFFLINE", "mode": "offline"})", "entry", edited},
        {"page", R"({"tree": false, "menu": "Comm_Menu1_OFFLINE", "mode": "offline"})", "/tag/value", none},
        // The item as the device's side describes it.
        {"describe", R"({"items": ["phys_tag_desc"], "mode": "online"})", "/0/value", none},
        {"describe", R"({"items": ["phys_tag_desc"], "mode": "offline"})", "/0/value", edited},
    };
    for (const Row& row : rows) {
        const auto answer = post(row.route, row.request);
        ASSERT_EQ(answer->status, 200) << row.request << ": " << answer->body;
        const json out = body(answer);
        json shown = "(not in the answer)";
        if (std::string(row.where) == "entry") {
            for (const json& entry : out["entries"]) {
                if (entry["name"] == "phys_tag_desc") shown = entry["value"];
            }
        } else {
            shown = out.at(json::json_pointer(row.where));
        }
        EXPECT_EQ(shown, row.shown) << row.route << " " << row.request << " " << row.where;
    }
}

// The page is ES modules: each one the page and the modules import is
// served, as JavaScript (no module may be missing from the build).
TEST_F(PanelServerTest, ServesThePageAndEveryModuleItImports) {
    const auto page = client().Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find(R"(<script type="module" src="js/main.js"></script>)"), std::string::npos);
    std::vector<std::string> wanted{"js/main.js"};
    std::set<std::string> served;
    const std::regex imports(R"re(from '(\.{1,2}/[^']+\.js)')re");
    while (!wanted.empty()) {
        const std::string path = wanted.back();
        wanted.pop_back();
        if (!served.insert(path).second) continue;
        const auto module = client().Get(("/" + path).c_str());
        ASSERT_TRUE(module) << path;
        ASSERT_EQ(module->status, 200) << path;
        EXPECT_EQ(module->get_header_value("Content-Type"), "text/javascript; charset=utf-8") << path;
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        for (std::sregex_iterator i(module->body.begin(), module->body.end(), imports), end; i != end; ++i) {
            std::string target = folder + (*i)[1].str();
            // "js/views/../api.js" -> "js/api.js", "js/./x.js" -> "js/x.js"
            for (std::size_t at; (at = target.find("/./")) != std::string::npos;) target.erase(at, 2);
            for (std::size_t at; (at = target.find("/../")) != std::string::npos;) {
                const std::size_t up = target.rfind('/', at - 1);
                target.erase(up + 1, at + 4 - up - 1);
            }
            wanted.push_back(target);
        }
    }
    EXPECT_GE(served.size(), 10u);
    EXPECT_EQ(client().Get("/../CMakeLists.txt")->status, 404);
}

}  // namespace

namespace {

// The panel's runs through its API, without HTTP: a method or a transfer on
// its own thread, its questions answered or aborted by the next request. The
// runs' clock stands still: a request waits until the run asks or ends, and a
// question waits for its answer, until a test moves the clock on.
class PanelRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        module_ = new refhost::LoadedModule(DDM_MODULE_PATH);
        panel_ = new ddhost::Panel(*module_, ddhost::kAnswerTimeout, &clock_);
    }
    static void TearDownTestSuite() {
        delete panel_;
        delete module_;
    }
    void SetUp() override { ASSERT_EQ(panel_->answer("POST", "reset", R"({"dropChanges": true})").status, 200); }
    // A run that a failed case left asking ends.
    void TearDown() override {
        ask("POST", "run/abort", "{}");
        if (ask("GET", "run").body()["state"] != "none") ended();
    }

    static ddhost::ApiReply ask(const std::string& method, const std::string& path, const std::string& body = {}) {
        return panel_->answer(method, path, body);
    }
    // Waits for the run to end, as the page polls (a bound far beyond what
    // a busy machine needs: it only stops a test that went wrong).
    static json ended() {
        return ddm::test::pollRun([] { return json::parse(ask("GET", "run").body().dump()); },
                                  ddm::test::RunComesTo::End);
    }

    static refhost::LoadedModule* module_;
    static ddhost::Panel* panel_;
    static const ddm::test::StandingClock clock_;
};

refhost::LoadedModule* PanelRunTest::module_ = nullptr;
ddhost::Panel* PanelRunTest::panel_ = nullptr;
const ddm::test::StandingClock PanelRunTest::clock_;

// What the user does while the run asks.
enum class Act { Answer, Abort, Wait };

struct Reply {
    const char* op;  // the question asked
    Act act;
    const char* body = "";  // the answer's members besides "question"
};

struct RunCase {
    const char* what;
    const char* path;
    const char* start;
    std::vector<Reply> replies;
    std::vector<int> results;  // each method's result; transfers: none
    const char* transfer;      // the transfer's result; methods: null
    const char* variable;      // a value the run left...
    json value;                // ...as the host holds it afterwards (null: as it was before the run)
    bool wrote;                // the run sent write_phys_factory_reset; a transfer: any command
};

// The ops of the calls the run made, over every method's run.
std::string sentWrites(const json& result) {
    std::string out;
    for (const json& run : result.value("runs", json::array())) {
        for (const json& call : run["calls"])
            if (call["op"] == "sendWriteCommand") out += call["command"].get<std::string>() + " ";
    }
    return out;
}

TEST_F(PanelRunTest, RunsAnswerAbortAndTimeOutAsThePersonDoes) {
    const char* reset = R"({"method": "method_phys_factory_reset_params"})";
    // clang-format off
    const RunCase cases[] = {
        // The reset is the device's: the data set keeps no code of it.
        {"a message answered OK", "run", reset,
         {{"showMessage", Act::Answer, R"("confirm": [{"name": "phys_factory_reset", "code": 1}])"}},
         {0}, nullptr, "phys_factory_reset", nullptr, true},
        {"a message aborted", "run", reset, {{"showMessage", Act::Abort}},
         {-2}, nullptr, "phys_factory_reset", nullptr, false},
        {"a message left unanswered past the time-out", "run", reset, {{"showMessage", Act::Wait}},
         {-2}, nullptr, "phys_factory_reset", nullptr, false},
        {"a limit edited out of order: the message, then the shadow value returns", "values",
         R"({"name": "func1_AI_lo_lo_lim_local", "value": 10})", {{"showMessage", Act::Answer}},
         {0, 0}, nullptr, "func1_AI_lo_lo_lim_local", nullptr, false},
        // An upload asks before its first write; only "confirm": true lets it begin.
        {"an upload confirmed, stepped once, then run to its end", "transfer",
         R"({"direction": "upload", "stepwise": true})",
         {{"upload", Act::Answer, R"("confirm": true)"}, {"step", Act::Answer},
          {"step", Act::Answer, R"("continue": true)"}},
         {}, "done", "HMISTATELOCKING", nullptr, true},
        {"an upload confirmed, then aborted after the unlock: the saved access state returns", "transfer",
         R"({"direction": "upload", "stepwise": true})",
         {{"upload", Act::Answer, R"("confirm": true)"}, {"step", Act::Answer}, {"step", Act::Abort}},
         {}, "aborted", "HMISTATELOCKING", nullptr, true},
        {"an upload confirmed, not step by step", "transfer", R"({"direction": "upload"})",
         {{"upload", Act::Answer, R"("confirm": true)"}}, {}, "done", "HMISTATELOCKING", nullptr, true},
        {"an upload whose question is aborted sends nothing", "transfer", R"({"direction": "upload"})",
         {{"upload", Act::Abort}}, {}, "aborted", "HMISTATELOCKING", nullptr, false},
        {"an upload whose question is left unanswered past the time-out sends nothing", "transfer",
         R"({"direction": "upload", "stepwise": true})", {{"upload", Act::Wait}},
         {}, "aborted", "HMISTATELOCKING", nullptr, false},
        {"an answer that confirms nothing is asked again; aborted, nothing is sent", "transfer",
         R"({"direction": "upload", "writeUnset": true})",
         {{"upload", Act::Answer, R"("confirm": "yes")"}, {"upload", Act::Answer}, {"upload", Act::Abort}},
         {}, "aborted", "HMISTATELOCKING", nullptr, false},
    };
    // clang-format on
    const auto valueOf = [](const char* variable) {
        return json::parse(ask("GET", "values").body().dump())["values"][variable];
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ask("POST", "reset", R"({"dropChanges": true})").status, 200);
        const json before = valueOf(c.variable);
        const json after = c.value.is_null() ? before : c.value;
        const json deviceBefore = json::parse(ask("GET", "device").body().dump());
        ddhost::ApiReply reply = ask("POST", c.path, c.start);
        ASSERT_EQ(reply.status, 200) << reply.body().dump();
        json state = json::parse(reply.body().dump());
        if (state["run"].is_object()) state = state["run"];  // an edit's answer
        for (const Reply& r : c.replies) {
            ASSERT_EQ(state["state"], "asking") << state.dump();
            EXPECT_EQ(state["question"]["op"], r.op);
            const std::string id = state["question"]["id"].dump();
            if (r.act == Act::Answer) {
                const std::string extra = *r.body ? std::string(", ") + r.body : "";
                reply = ask("POST", "run/answer", R"({"question": )" + id + extra + "}");
            } else if (r.act == Act::Abort) {
                reply = ask("POST", "run/abort", "{}");
            } else {  // the time-out passes
                clock_.moveOn(ddhost::kAnswerTimeout + std::chrono::seconds(1));
                reply = ask("GET", "run");
            }
            ASSERT_EQ(reply.status, 200) << reply.body().dump();
            state = json::parse(reply.body().dump());
        }
        state = ended();
        const json& result = state["result"];
        if (c.transfer) {
            EXPECT_EQ(result["result"], c.transfer);
            EXPECT_EQ(result["device"][c.variable], after);
            EXPECT_EQ(!result["commands"].empty(), c.wrote) << result["commands"].dump();
            // Not confirmed: held back before its first step, the device as it was.
            EXPECT_EQ(result.value("withheld", false), !c.wrote);
            if (!c.wrote) {
                EXPECT_EQ(result["steps"], json::array());
                EXPECT_EQ(json::parse(ask("GET", "device").body().dump()), deviceBefore);
            }
        } else {
            std::vector<int> results;
            for (const json& run : result["runs"]) results.push_back(run["result"].get<int>());
            EXPECT_EQ(results, c.results);
            EXPECT_EQ(sentWrites(result).find("write_phys_factory_reset") != std::string::npos, c.wrote);
        }
        EXPECT_EQ(valueOf(c.variable), after);
    }
}

TEST_F(PanelRunTest, ReadsAreAnsweredWhileARunAsksAndChangesWait) {
    // What the typed reads give (what a code's judge and the journal read)
    // is what the routes answer, with no run and while one asks: one value
    // as GET values and GET device show it, the change count as GET
    // changes, the data set's file as GET dataset.
    const auto showsOneValueAsAll = [](const char* when) {
        using Mode = ddhost::Panel::Mode;
        for (const auto& [mode, route] : {std::pair{Mode::Offline, "values"}, std::pair{Mode::Online, "device"}}) {
            const ddhost::Json all = ask("GET", route).body()["values"];
            for (const char* variable : {"HMISTATELOCKING", "phys_tag_desc", "HMIACCESSCODE", "no_such_variable"}) {
                const std::optional<CDDCommonVariant> value = panel_->valueNow(mode, variable);
                EXPECT_EQ(value ? ddm::host::shownJson(variable, *value) : ddhost::Json(),
                          all.contains(variable) ? all[variable] : ddhost::Json())
                    << when << ": " << route << " " << variable;
            }
        }
        EXPECT_EQ(panel_->changeCount(), ask("GET", "changes").body()["changes"]) << when;
        EXPECT_EQ(panel_->dataSetFile(), ask("GET", "dataset").body()) << when;
    };
    ASSERT_EQ(ask("POST", "values", R"({"name": "phys_tag_desc", "value": "FT-7"})").status, 200);
    ended();
    showsOneValueAsAll("no run");
    ASSERT_EQ(ask("POST", "run", R"({"method": "method_phys_factory_reset_params"})").status, 200);
    showsOneValueAsAll("a run asks");
    struct Case {
        const char* method;
        const char* path;
        const char* body;
        int status;
        const char* error;
    };
    const char* busy = "a method is running: answer it or abort it first";
    // clang-format off
    const Case cases[] = {
        {"GET",  "info",         "",                                                200, nullptr},
        {"GET",  "values",       "",                                                200, nullptr},
        {"GET",  "device",       "",                                                200, nullptr},
        {"GET",  "catalogue",    "",                                                200, nullptr},
        {"POST", "describe",     R"({"items": ["HMIFORMAT"]})",                     200, nullptr},
        {"POST", "validity",     R"({"items": ["HMIFORMAT"]})",                     200, nullptr},
        {"POST", "page",         R"({"menu": "DTM_write_locking", "mode": "online"})", 200, nullptr},
        {"POST", "search",       R"({"text": "unit"})",                             200, nullptr},
        {"GET",  "dataset",      "",                                                200, nullptr},
        {"POST", "export",       "{}",                                              200, nullptr},
        {"POST", "compare",      "{}",                                              200, nullptr},
        {"GET",  "changes",      "",                                                200, nullptr},
        {"GET",  "run",          "",                                                200, nullptr},
        {"POST", "values",       R"({"name": "HMIFORMAT", "value": 61968})",        409, busy},
        {"POST", "run",          R"({"method": "method_phys_factory_reset_warm"})", 409, busy},
        {"POST", "transfer",     R"({"direction": "upload"})",                     409, busy},
        {"POST", "reset",        "{}",                                              409, busy},
        {"POST", "dataset",      R"({"file": {}})",                                 409, busy},
        {"POST", "dataset/saved", R"({"file": {}})",                                409, busy},
        {"POST", "compare/take", R"({"name": "HMIFORMAT", "to": "device"})",        409, busy},
        {"POST", "run/answer",   R"({"question": 999999})",                         409, "that question is no longer asked"},
        {"POST", "run/answer",   R"({"value": 1})",                                 400, R"(the request names no "question")"},
        {"POST", "run/answer",   R"({"question": 1, "continue": "yes"})",           400, R"("continue" is true or false)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ddhost::ApiReply reply = ask(c.method, c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << c.path << ": " << reply.body().dump();
        if (c.error) {
            EXPECT_EQ(reply.body().value("error", ""), c.error) << c.path;
        }
        // The page knows a change that waits for the run by its code, not by the words.
        if (c.error == busy) {
            EXPECT_EQ(reply.body().value("code", ""), "busy") << c.path;
        }
    }
    EXPECT_EQ(ask("GET", "run").body()["state"], "asking");
    ASSERT_EQ(ask("POST", "run/abort", "{}").status, 200);
    const json state = ended();
    EXPECT_EQ(state["result"]["runs"][0]["result"], -2);
    EXPECT_EQ(ask("GET", "values").status, 200);
}

// The table of value cases every face runs: each edit the page sends is
// taken as the checker takes it (the device at service access, so that each
// variable is writable) or refused with a 400 and the checker's words.
TEST_F(PanelRunTest, JudgesEveryEditOfTheTableAsTheCheckerDoes) {
    ASSERT_EQ(ask("POST", "values", R"({"name": "HMIACCESSCODE", "value": 2917})").status, 200);
    ended();
    std::ifstream file(std::string(DDM_SOURCE_DIR) + "/tests/data/value_cases.json");
    const json table = json::parse(file);
    const json start = ask("GET", "values").body()["values"];
    ddm::host::Session session(*module_);
    const std::set<std::string> acts = ddm::host::actVariables(session);
    for (const json& row : table["cases"]) {
        if (row["source"] != "edit") continue;
        const std::string name = row["variable"];
        // A number as written goes in the body as the script wrote it.
        const std::string given = row.contains("written") ? row["written"].get<std::string>() : row["given"].dump();
        const std::string what = name + " " + given;
        // The panel starts from the defaults, which hold the row's state.
        const json state = row.value("state", json::object());
        for (const auto& [variable, held] : state.items()) {
            ASSERT_EQ(start[variable], (json{{"int", held}})) << what;
        }
        const ddhost::ApiReply reply =
            ask("POST", "values", R"({"name": )" + json(name).dump() + R"(, "value": )" + given + "}");
        if (row.value("readOnly", false)) {
            EXPECT_EQ(reply.status, 409) << what << ": " << reply.body();
            continue;
        }
        if (acts.count(name)) {
            // A one-shot act only the device performs: the data set takes none.
            EXPECT_EQ(reply.status, 409) << what << ": " << reply.body();
            EXPECT_NE(reply.body()["error"].get<std::string>().find("only the device performs"), std::string::npos)
                << what << ": " << reply.body();
            continue;
        }
        if (row.contains("refused")) {
            EXPECT_EQ(reply.status, 400) << what << ": " << reply.body();
            EXPECT_NE(reply.body()["error"].get<std::string>().find(row["refused"].get<std::string>()),
                      std::string::npos)
                << what << ": " << reply.body();
            continue;
        }
        ASSERT_EQ(reply.status, 200) << what << ": " << reply.body();
        ask("POST", "run/abort", "{}");  // the edit's actions may ask
        ended();
        const json value = json::parse(ask("GET", "values").body()["values"][name].dump());
        EXPECT_EQ(value.dump(), row.contains("expect") ? row["expect"].dump() : json("***").dump()) << what;
    }
}

// The change counter only grows: changes between runs that leave the
// values as the last run published them count too, while the next run goes
// on and after it.
TEST_F(PanelRunTest, TheChangeCounterNeverGoesBack) {
    const char* prompt = R"({"method": "method_phys_factory_reset_warm"})";  // it asks first
    const auto changes = [] { return ask("GET", "changes").body()["changes"].get<std::uint64_t>(); };
    std::vector<std::uint64_t> seen{changes()};
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(ask("POST", "run", prompt).status, 200);
        seen.push_back(changes());
        ask("POST", "run/abort", "{}");
        ended();
        seen.push_back(changes());
        for (int i = 0; i < 3; ++i) ASSERT_EQ(ask("POST", "reset", R"({"dropChanges": true})").status, 200);
        seen.push_back(changes());
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << testing::PrintToString(seen);
}

// The run's state follows every kind of change: a start, progress, a step, a
// question, an answer, an abort, the end.
TEST(PanelRunState, FollowsEveryChangeOfTheRun) {
    using Json = ddhost::Json;  // the run keeps its members in order
    ddhost::PanelRun run(std::chrono::minutes(1));
    EXPECT_EQ(run.state(), (Json{{"state", "none"}}));
    run.start(Json{{"kind", "test"}, {"mode", "online"}}, [](ddhost::PanelRun::Hooks& hooks) {
        hooks.progress(Json{{"done", 1}});
        hooks.step(Json{{"step", 1}});
        const auto first = hooks.ask(Json{{"op", "first"}}, std::nullopt, {"HMIACCESSCODE", true});
        hooks.progress(Json{{"done", 2}, {"answered", first ? (*first)["value"] : Json("none")}});
        hooks.step(Json{{"step", 2}});
        const auto second = hooks.ask(Json{{"op", "second"}});
        return Json{{"second", second.has_value()}};
    });
    // What the state is after each change, member by member in its order.
    const auto state = [](const char* name, Json progress, Json steps, bool stop, Json question) {
        Json out{{"run", 1}, {"state", name}, {"kind", "test"}, {"mode", "online"}};
        out.update(progress);
        out["steps"] = std::move(steps);
        out["stopRequested"] = stop;
        if (!question.is_null()) out["question"] = std::move(question);
        return out;
    };
    run.settle(std::chrono::seconds(30));
    const Json first =
        state("asking", {{"done", 1}}, Json::array({{{"step", 1}}}), false, {{"op", "first"}, {"id", 1}});
    EXPECT_EQ(run.state(), first);
    // The question asked, by its id, and the variable its answer is set to.
    const auto asked = run.asked();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->id, 1u);
    EXPECT_EQ(asked->prompted.variable, "HMIACCESSCODE");
    EXPECT_TRUE(asked->prompted.online);
    EXPECT_TRUE(run.settled());
    run.answer(1, Json{{"value", 7}});
    run.settle(std::chrono::seconds(30));
    EXPECT_EQ(run.state(), state("asking", {{"done", 2}, {"answered", 7}}, Json::array({{{"step", 1}}, {{"step", 2}}}),
                                 false, {{"op", "second"}, {"id", 2}}));
    ASSERT_TRUE(run.asked());
    EXPECT_EQ(run.asked()->id, 2u);
    EXPECT_EQ(run.asked()->prompted.variable, "") << "a question that sets no variable";
    run.abort();
    run.settle(std::chrono::seconds(30));
    Json done = state("done", {{"done", 2}, {"answered", 7}}, Json::array({{{"step", 1}}, {{"step", 2}}}), true, {});
    done["result"] = Json{{"second", false}};
    EXPECT_EQ(run.state(), done);
    EXPECT_FALSE(run.asked());
    EXPECT_TRUE(run.settled());
}

// A state asked while the run works, then asked again after one progress or
// one step and nothing else: the second shows it. The run and the test take
// turns, each waiting for the other's word.
TEST(PanelRunState, ShowsEachProgressAndStepAsItComes) {
    using Json = ddhost::Json;
    struct Turn {
        std::promise<void> runDid, testRead;
    };
    Turn turns[3];
    ddhost::PanelRun run(std::chrono::minutes(1));
    run.start(Json{{"kind", "test"}}, [&turns](ddhost::PanelRun::Hooks& hooks) {
        const auto take = [](Turn& turn) {
            turn.runDid.set_value();
            turn.testRead.get_future().wait();
        };
        take(turns[0]);
        hooks.progress(Json{{"done", 1}});
        take(turns[1]);
        hooks.step(Json{{"step", 1}});
        take(turns[2]);
        return Json::object();
    });
    const auto read = [&run](Turn& turn) {
        turn.runDid.get_future().wait();
        const Json state = run.state();
        EXPECT_FALSE(run.settled()) << "working, asking nothing";
        turn.testRead.set_value();
        return state;
    };
    EXPECT_FALSE(read(turns[0]).contains("done"));
    EXPECT_EQ(read(turns[1]).value("done", 0), 1) << "the progress";
    EXPECT_EQ(read(turns[2]).value("steps", Json()), Json::array({{{"step", 1}}})) << "the step";
    run.settle(std::chrono::seconds(30));
    EXPECT_EQ(run.state().value("state", ""), "done");
}

TEST_F(PanelRunTest, RefusesARunItCannotStart) {
    struct Case {
        const char* path;
        const char* body;
        int status;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {"run",      "{}",                                   400, R"(the request names no method ("method"))"},
        {"run",      R"({"method": "HMIFORMAT"})",           400, R"("HMIFORMAT" is no method)"},
        {"run",      R"({"method": "no_such_item"})",        404, R"(unknown item "no_such_item")"},
        {"transfer", R"({"direction": "sideways"})",         400, R"(the transfer's direction is upload or download, not "sideways")"},
        {"read",     R"({"name": "DTM_online_menu"})",       404, R"("DTM_online_menu" is no variable)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ddhost::ApiReply reply = ask("POST", c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << c.body;
        EXPECT_EQ(reply.body()["error"], c.error) << c.body;
    }
}

}  // namespace

namespace {

// The panel's gate and its code entries, without a server: the wait after
// wrong codes on a clock the test moves, the journal.
class PanelGateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = std::make_unique<refhost::LoadedModule>(DDM_MODULE_PATH); }
    static void TearDownTestSuite() { module_.reset(); }

    static std::unique_ptr<refhost::LoadedModule> module_;
};

std::unique_ptr<refhost::LoadedModule> PanelGateTest::module_;

// Each wrong code doubles the wait before the next code is judged, from 1 s
// after the third up to 60 s, whether it is an edit of the data set or a
// write to the device; a right one ends it. Nothing else waits. The wait
// a code leaves is what the next one meets: a code during the wait is
// answered 429 with the seconds left, and not judged.
TEST_F(PanelGateTest, WrongCodesWaitLongerEachTimeAndARightOneEndsTheWait) {
    const ddm::test::StandingClock now;
    ddhost::CodeWait wait(&now);
    ddhost::Panel panel = standingPanel(*module_, &wait);
    ddhost::PanelGate gate(panel);
    const auto code = [&](int value, const char* mode = "offline") {
        return gate.answer("POST", "values",
                           json({{"name", "HMIACCESSCODE"}, {"value", value}, {"mode", mode}}).dump());
    };
    // The seconds a code given now waits (-1: it was judged at once).
    const auto waitMet = [&] {
        const ddhost::ApiReply reply = code(9999);
        return reply.status == 429 ? reply.body()["retryAfter"].get<int>() : -1;
    };
    for (const char* mode : {"offline", "online"}) {
        const std::string privateCode = json({{"name", "HMIPRIVATECODE"}, {"value", 4711}, {"mode", mode}}).dump();
        ASSERT_EQ(gate.answer("POST", "values", privateCode).status, 200) << mode;
    }

    struct Step {
        int code;  // 0: the clock moves on `seconds` instead
        const char* mode;
        int status;
        int seconds;  // a 429's seconds to wait, the clock's step, or the wait the step leaves (0: the next
                      // code is judged, as the next step shows)
    };
    // clang-format off
    const Step steps[] = {
        {1111, "offline", 200, 0},  // the first two wrong ones cost nothing
        {1112, "online",  200, 0},
        {1113, "offline", 200, 1},  // the third: 1 s
        {1114, "offline", 429, 1},
        {0,    nullptr,   0,   1},
        {1115, "online",  200, 2},  // the fourth: 2 s
        {1116, "offline", 429, 2},
        {0,    nullptr,   0,   1},
        {1117, "offline", 429, 1},
        {0,    nullptr,   0,   1},
        {4711, "offline", 200, 0},  // right: the wait ends
        {1118, "offline", 200, 0},
        {1119, "offline", 200, 0},
        {1120, "offline", 200, 1},
        {0,    nullptr,   0,   1},
        {4711, "online",  200, 0},  // right on the device: the wait ends too
        {1121, "online",  200, 0},
        {1122, "offline", 200, 0},
        {1123, "online",  200, 1},
    };
    // clang-format on
    int at = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(at++) + ": " + std::to_string(step.code));
        if (step.code == 0) {
            now.moveOn(std::chrono::seconds(step.seconds));
            continue;
        }
        const ddhost::ApiReply reply = code(step.code, step.mode);
        ASSERT_EQ(reply.status, step.status) << reply.body().dump();
        if (step.status == 429) {
            EXPECT_EQ(reply.body()["retryAfter"], step.seconds);
        } else {
            EXPECT_EQ(wait.secondsLeft(), step.seconds) << "the wait the code left, judged with its request";
            if (step.seconds > 0) {
                EXPECT_EQ(waitMet(), step.seconds);
            }
        }
    }
    // Nothing but a code waits.
    EXPECT_EQ(code(1124).status, 429);
    EXPECT_EQ(gate.answer("GET", "values", "").status, 200);
    EXPECT_EQ(gate.answer("POST", "validity", R"({"items": ["HMIFORMAT"]})").status, 200);
    // The locking code is no guess: it neither waits nor counts.
    EXPECT_EQ(code(0).status, 200);

    // It doubles up to a minute, and stays there.
    std::vector<int> waits;
    for (int i = 0; i < 12; ++i) {
        waits.push_back(waitMet());
        now.moveOn(std::chrono::seconds(waits.back()));
        ASSERT_EQ(code(2000 + i).status, 200);
    }
    EXPECT_EQ(waits, (std::vector<int>{1, 2, 4, 8, 16, 32, 60, 60, 60, 60, 60, 60}));
    EXPECT_EQ(waitMet(), 60);
    EXPECT_EQ(code(4711).status, 429) << "a right code waits too: it is not judged";
}

// A clock on which no wait lasts: a request that waits a moment for its run
// to ask or end comes back at once, most often while the run still works.
class HurriedClock final : public ddhost::Clock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
    std::chrono::milliseconds sleepBefore(time_point) const override { return std::chrono::milliseconds::zero(); }
};

// A code is judged once its run has come to a question or its end: with
// its request where the run got so far by then, else at a later request
// (the panel alone, no gate: it owns its code entries). Whichever way each
// code goes (its request comes back before its run ends on a clock on
// which no wait lasts; a code tried while the last run still works is
// refused as every change is, and tried again), three wrong codes leave
// the wait of 1 s once a request came after their runs ended, and the
// fourth code waits.
TEST_F(PanelGateTest, JudgesACodeWhoseRunWentOnAtALaterRequest) {
    const HurriedClock runs;
    const ddm::test::StandingClock now;
    ddhost::CodeWait wait(&now);
    ddhost::Panel panel(*module_, ddhost::kAnswerTimeout, &runs, &wait);
    const auto code = [&panel](int value) {
        const std::string body = json({{"name", "HMIACCESSCODE"}, {"value", value}}).dump();
        int status = 0;
        ddm::test::eventually(
            [&] {
                status = panel.answer("POST", "values", body).status;
                return status != 409;
            },
            "the last code's run did not end");
        return status;
    };
    const auto ended = [&panel] {
        ddm::test::pollRun([&panel] { return json::parse(panel.answer("GET", "run", "").body().dump()); },
                           ddm::test::RunComesTo::End);
        panel.answer("GET", "changes", "");  // a request after the end: a code not judged yet is judged now
    };
    for (const int value : {1111, 1112, 1113}) ASSERT_EQ(code(value), 200) << value;
    ended();
    EXPECT_EQ(wait.secondsLeft(), 1);
    EXPECT_EQ(code(1114), 429);
}

}  // namespace

namespace {

// Over HTTP the wait is a 429 with Retry-After and the code the page knows
// it by, its message in the language the request asks for (English where it
// asks for none). A request that asks for a language there is not is
// refused for it (400), before any code is looked at. The clock stands
// still: the wait lasts whatever time the steps take.
TEST_F(PanelGateTest, SaysOverHttpHowLongToWaitInThePersonsLanguage) {
    const ddm::test::StandingClock now;
    ddhost::CodeWait wait(&now);
    ddhost::Panel panel = standingPanel(*module_, &wait);
    ddhost::PanelServer server(panel, 0, kServerToken);
    std::thread serving([&] { server.run(); });
    httplib::Client client("127.0.0.1", server.port());
    client.set_bearer_token_auth(kServerToken);
    const auto guess = [&](const json& lang) {
        json request{{"name", "HMIACCESSCODE"}, {"value", 1234}};
        if (!lang.is_null()) request["lang"] = lang;
        return client.Post("/api/values", request.dump(), "application/json");
    };
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) {
        const auto result = guess(nullptr);
        statuses.push_back(result ? result->status : 0);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200}));

    struct Case {
        json lang;
        int status;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {nullptr, 429, "too many wrong codes: the next is judged in 1 s"},
        {"en",    429, "too many wrong codes: the next is judged in 1 s"},
        {"de",    429, "zu viele falsche Codes: der n\xC3\xA4" "chste wird in 1 s gepr\xC3\xBC" "ft"},
        {"fr",    429, "trop de codes erron\xC3\xA9" "s : le prochain sera examin\xC3\xA9 dans 1 s"},
        {"it",    429, "troppi codici errati: il prossimo sar\xC3\xA0 valutato tra 1 s"},
        {"es",    429, "demasiados c\xC3\xB3" "digos incorrectos: el pr\xC3\xB3ximo se comprobar\xC3\xA1 dentro de 1 s"},
        {"xx",    400, "no language has the code \"xx\""},
        {42,      400, "\"lang\" takes a text"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang.dump());
        const auto last = guess(c.lang);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->status, c.status);
        const json answer = json::parse(last->body);
        EXPECT_EQ(answer["error"], c.error);
        if (c.status != 429) {
            EXPECT_FALSE(last->has_header("Retry-After"));
            continue;
        }
        EXPECT_EQ(last->get_header_value("Retry-After"), "1");
        EXPECT_EQ(answer["retryAfter"], 1);
        EXPECT_EQ(answer["code"], "code-wait");
    }
    server.stop();
    serving.join();
}

// "Is this the access code?" is decided on the variable the name resolves
// to: every spelling the panel takes for it (its name, its id, its id with
// zeros before it), offline and online, counts, and so does the answer to a
// run's question for it (the access code's own post-edit action, run by its
// name on the data set: the run says, as it asks, that the answer is set to
// the access code); the fourth wrong code in a row waits. The gate and the
// panel answer in the test's own thread, without a server. The routes that
// cannot enter a code refuse every spelling of it.
TEST_F(PanelGateTest, CountsTheAccessCodeByWhateverNameItIsGiven) {
    struct Case {
        const char* name;  // the variable; for "run/answer": the method that asks for it
        const char* mode;
        const char* route = "values";
    };
    // clang-format off
    const Case cases[] = {
        {"HMIACCESSCODE",    "offline"},
        {"624",              "offline"},
        {"0624",             "offline"},
        {"000624",           "offline"},
        {"HMIACCESSCODE",    "online"},
        {"624",              "online"},
        {"0624",             "online"},
        {"UpdateAccessCode", "offline", "run/answer"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.mode);
        const ddm::test::StandingClock now;
        ddhost::CodeWait wait(&now);
        ddhost::Panel panel = standingPanel(*module_, &wait);
        ddhost::PanelGate gate(panel);
        const auto post = [&gate](const char* path, const json& request) {
            const ddhost::ApiReply reply = gate.answer("POST", path, request.dump());
            return std::make_pair(reply.status, json::parse(reply.body().dump()));
        };
        std::vector<int> statuses;
        for (const int code : {1111, 1112, 1113, 1114}) {
            if (std::string(c.route) == "values") {
                statuses.push_back(
                    post("values", {{"name", c.name}, {"value", std::to_string(code)}, {"mode", c.mode}}).first);
                continue;
            }
            const json asked = post("run", {{"method", c.name}, {"mode", c.mode}}).second;
            ASSERT_EQ(asked["question"]["item"]["name"], "HMIACCESSCODE") << asked.dump();
            statuses.push_back(
                post("run/answer", {{"question", asked["question"]["id"]}, {"value", std::to_string(code)}}).first);
        }
        EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 429}));
        EXPECT_EQ(wait.secondsLeft(), 1);
        post("run/abort", json::object());
        // Neither a data-set file nor compare/take carries a code, by any name.
        const char* name = std::string(c.route) == "values" ? c.name : "HMIACCESSCODE";
        json file = panel.dataSetFile();
        file["values"][name] = {{"float", 2917.0}};
        const auto loaded = post("dataset", {{"file", file}});
        EXPECT_EQ(loaded.first, 400) << loaded.second.dump();
        EXPECT_NE(loaded.second.dump().find("code"), std::string::npos) << loaded.second.dump();
        const auto taken = post("compare/take", {{"name", name}, {"to", "device"}});
        EXPECT_EQ(taken.first, 409) << taken.second.dump();
    }
}

// A code tried while a run works is answered on the server's thread without
// touching the sessions the run holds: refused as every change is while a
// run goes on (409), for the data set's side and the device's, however far
// the run has come, and a read beside it answered from what the run
// published. The runs: the totalizer's reset (its question, then its delay,
// which the test lets pass while it tries codes) and a download that
// changes the data set's units while codes are tried (the runs' clock moves
// on beside it, so that a request waits out the moment it gives a run, as
// real time lets it). Under ThreadSanitizer (scripts/test-threads.sh) it
// runs with no report.
TEST_F(PanelGateTest, ACodeTriedDuringARunTouchesNothingTheRunHolds) {
    const ddm::test::StandingClock runs;
    const ddm::test::StandingClock now;
    ddhost::CodeWait wait(&now);
    ddhost::Panel panel(*module_, ddhost::kAnswerTimeout, &runs, &wait);
    ddhost::PanelGate gate(panel);
    const auto ask = [&gate](const char* method, const char* path, const json& body = nullptr) {
        const ddhost::ApiReply reply = gate.answer(method, path, body.is_null() ? "" : body.dump());
        return std::make_pair(reply.status, json::parse(reply.body().dump()));
    };
    // A wrong code on that side, and a page of that side read beside it:
    // the code's status.
    const auto tryCode = [&ask](const char* mode) {
        const auto [status, body] =
            ask("POST", "values", {{"name", "HMIACCESSCODE"}, {"value", "1111"}, {"mode", mode}});
        if (status == 409) {
            EXPECT_EQ(body["code"], "busy") << body.dump();
        }
        EXPECT_EQ(ask("POST", "page", {{"menu", "DTM_write_locking"}, {"mode", mode}}).first, 200);
        return status;
    };
    // Codes tried on either side until one is not refused as a change while
    // a run goes on: the run has ended.
    const auto tryCodesUntilTheRunEnds = [&tryCode] {
        for (;;) {
            for (const char* mode : {"offline", "online"}) {
                if (tryCode(mode) != 409) return;
            }
        }
    };
    const auto ended = [&ask] {
        return ddm::test::pollRun([&ask] { return ask("GET", "run").second; }, ddm::test::RunComesTo::End);
    };
    const auto value = [&ask](const char* variable) { return ask("GET", "values").second["values"][variable]; };

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The totalizer's reset: its question answered, then its delay.
        json state = ask("POST", "values", {{"name", "func2_TOT_set_tot_local"}, {"value", 1}})
                         .second.value("run", json::object());
        while (state["state"] == "asking" && state["question"]["op"] != "delayWithMessage") {
            // The reset the message names, confirmed by naming it.
            const json& question = state["question"];
            state = ask("POST", "run/answer", {{"question", question["id"]}, {"confirm", question["acts"]}}).second;
        }
        ASSERT_EQ(state["question"]["op"], "delayWithMessage") << state.dump();
        for (const char* mode : {"offline", "online"}) EXPECT_EQ(tryCode(mode), 409) << mode;
        runs.moveOn(std::chrono::seconds(1));  // the delay passes: the run goes on as codes are tried
        tryCodesUntilTheRunEnds();
        ended();
        EXPECT_EQ(value("func2_TOT_set_tot_local"), json()) << "an act: the data set keeps none";

        // A download over a data set whose unit the device does not have.
        ask("POST", "values", {{"name", "func1_AI_out_unit"}, {"value", "1347"}});
        ended();
        const json unit = value("func1_AI_out_unit");
        std::atomic<bool> moving{true};
        std::thread mover([&] {
            while (moving) {
                runs.moveOn(std::chrono::seconds(2));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        ask("POST", "transfer", {{"direction", "download"}, {"dropChanges", true}});
        tryCodesUntilTheRunEnds();
        moving = false;
        mover.join();
        const json download = ended();
        EXPECT_FALSE(download.contains("error")) << download.dump();
        EXPECT_NE(value("func1_AI_out_unit"), unit) << "the device's unit, downloaded";
    }
}

// A folder of the test's own, for the journal (tests run in parallel).
class StateFolder {
public:
    StateFolder() {
        char name[] = "/tmp/ddhost-state-XXXXXX";
        if (!::mkdtemp(name)) throw std::runtime_error("no folder");
        path_ = name;
    }
    ~StateFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The journal holds the data set after each change (no code), 0600; a clean
// end removes it; one left by a run that ended otherwise is offered, and
// restored or discarded.
TEST_F(PanelGateTest, KeepsTheDataSetInAJournalAndOffersOneLeftBehind) {
    const StateFolder folder;
    ddhost::GateOptions options;
    options.journal = folder.path() / "ddhost" / "panel.json";
    const auto edit = [](ddhost::PanelGate& gate, const char* name, const char* value) {
        return gate.answer("POST", "values", json({{"name", name}, {"value", value}}).dump()).status;
    };
    const auto journal = [&] {
        std::ifstream in(options.journal);
        return json::parse(in, nullptr, false);
    };
    json kept;
    {
        ddhost::Panel panel = standingPanel(*module_);
        ddhost::PanelGate gate(panel, options);
        EXPECT_FALSE(std::filesystem::exists(options.journal)) << "nothing changed yet";
        EXPECT_EQ(gate.answer("GET", "journal", "").body()["pending"], false);
        ASSERT_EQ(edit(gate, "HMIPRIVATECODE", "4711"), 200);
        ASSERT_EQ(edit(gate, "PROCPARALOWFLOWCUTHYST", "70"), 200);
        kept = journal();
        ASSERT_TRUE(kept.is_object());
        EXPECT_EQ(kept["values"]["PROCPARALOWFLOWCUTHYST"], json({{"float", 70.0}}));
        EXPECT_FALSE(kept["values"].contains("HMIPRIVATECODE"));
        EXPECT_FALSE(kept["values"].contains("HMIACCESSCODE"));
        EXPECT_EQ(std::filesystem::status(options.journal).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        ASSERT_EQ(edit(gate, "PROCPARALOWFLOWCUTHYST", "75"), 200);
        EXPECT_EQ(journal()["values"]["PROCPARALOWFLOWCUTHYST"], json({{"float", 75.0}})) << "written anew";
        // Saved to a file, as the page saves it.
        const ddhost::ApiReply file = gate.answer("GET", "dataset", "");
        ASSERT_EQ(file.status, 200);
        ASSERT_EQ(gate.answer("POST", "dataset/saved", R"({"file": )" + ddhost::jsonText(file.body()) + "}").status,
                  200);
    }
    EXPECT_FALSE(std::filesystem::exists(options.journal)) << "a clean end removes it";

    // A journal left behind, as a crash leaves it.
    for (const char* choice : {"discard", "restore"}) {
        SCOPED_TRACE(choice);
        {
            std::ofstream out(options.journal);
            out << kept.dump();
        }
        ddhost::Panel panel = standingPanel(*module_);
        ddhost::PanelGate gate(panel, options);
        const json offered = json::parse(gate.answer("GET", "journal", "").body().dump());
        EXPECT_EQ(offered["pending"], true);
        EXPECT_TRUE(offered.contains("writtenAt"));
        EXPECT_EQ(gate.answer("POST", std::string("journal/") + choice, R"({"id": "left"})").status, 200);
        const json values = json::parse(gate.answer("GET", "values", "").body().dump())["values"];
        EXPECT_EQ(values["PROCPARALOWFLOWCUTHYST"] == json({{"float", 70.0}}), std::string(choice) == "restore");
        EXPECT_EQ(gate.answer("GET", "journal", "").body()["pending"], false);
        EXPECT_EQ(gate.answer("POST", "journal/restore", "{}").status, 409) << "nothing left to restore";
    }
}

// Work not saved to a file is replaced (a file loaded, a journal restored,
// the defaults again, the device's values downloaded) only where it is saved
// or the person chose to drop it;
// else nothing changes, and the refusal says why in the person's language.
// "Saved" compares values, whatever language the file's words are in (what
// a load would refuse is named under "leftOut" with a reason in words) and
// whatever language the page asks in afterwards.
TEST_F(PanelGateTest, ReplacesUnsavedWorkOnlyWhenSavedOrDropped) {
    enum class Act { Load, Restore, Reset, Download };
    enum class Saved { No, InEnglish, InGerman };
    struct Case {
        Act act;
        Saved saved;
        bool drop;
        const char* lang;   // the request's
        const char* tag;    // the data set's tag afterwards (null: none)
        bool unsavedAfter;  // the header's mark afterwards
    };
    // clang-format off
    const Case cases[] = {
        {Act::Load,    Saved::No,        false, "de", "WORK",    true},
        {Act::Load,    Saved::No,        true,  "de", "LOADED",  false},
        {Act::Load,    Saved::InEnglish, false, "en", "LOADED",  false},
        {Act::Load,    Saved::InGerman,  false, "fr", "LOADED",  false},
        {Act::Load,    Saved::InGerman,  true,  "en", "LOADED",  false},
        {Act::Restore, Saved::No,        false, "fr", "WORK",    true},
        {Act::Restore, Saved::No,        true,  "en", "JOURNAL", true},
        {Act::Restore, Saved::InEnglish, false, "de", "JOURNAL", true},
        {Act::Restore, Saved::InGerman,  false, "en", "JOURNAL", true},
        {Act::Restore, Saved::InEnglish, true,  "es", "JOURNAL", true},
        {Act::Reset,   Saved::No,        false, "it", "WORK",    true},
        {Act::Reset,   Saved::No,        true,  "en", nullptr,   false},
        {Act::Reset,   Saved::InEnglish, false, "es", nullptr,   true},
        {Act::Reset,   Saved::InGerman,  false, "de", nullptr,   true},
        {Act::Reset,   Saved::InGerman,  true,  "en", nullptr,   true},
        {Act::Download, Saved::No,       false, "es", "WORK",    true},
        {Act::Download, Saved::No,       true,  "en", "DEVICE",  true},
        {Act::Download, Saved::InGerman, false, "de", "DEVICE",  true},
    };
    // clang-format on
    // The refusal in each language the rows ask in.
    const std::map<std::string, std::string> refusals = {
        {"en", "the data set holds changes not saved to a file: save them first, or drop them"},
        {"de",
         "der Datensatz enth\xC3\xA4lt \xC3\x84nderungen, die nicht in einer Datei gespeichert sind: zuerst "
         "speichern oder verwerfen"},
        {"fr",
         "le jeu de donn\xC3\xA9"
         "es contient des modifications non enregistr\xC3\xA9"
         "es dans un fichier : "
         "enregistrez-les d'abord, ou abandonnez-les"},
        {"it", "il set di dati contiene modifiche non salvate in un file: salvarle prima, o scartarle"},
        {"es",
         "el conjunto de datos tiene cambios no guardados en un archivo: gu\xC3\xA1rdelos primero, o "
         "desc\xC3\xA1rtelos"},
    };
    for (const Case& c : cases) {
        const char* acts[] = {"load", "restore", "reset", "download"};
        SCOPED_TRACE(std::string(acts[static_cast<int>(c.act)]) + ", saved " +
                     std::to_string(static_cast<int>(c.saved)) + (c.drop ? ", dropped" : ", kept") + ", " + c.lang);
        const StateFolder folder;
        ddhost::GateOptions options;
        options.journal = folder.path() / "ddhost" / "panel.json";
        const std::filesystem::path offered = folder.path() / "ddhost" / "panel.unsaved.json";
        ddhost::Panel panel = standingPanel(*module_);
        ddhost::PanelServer server(panel, 0, kServerToken, {}, options);
        std::thread serving([&] { server.run(); });
        httplib::Client client("127.0.0.1", server.port());
        client.set_bearer_token_auth(kServerToken);
        const auto ask = [&](const std::string& path, const json& body = nullptr) {
            const auto answer = body.is_null() ? client.Get("/api/" + path)
                                               : client.Post("/api/" + path, body.dump(), "application/json");
            return answer ? std::make_pair(answer->status, json::parse(answer->body)) : std::make_pair(0, json());
        };
        const auto settled = [&] {
            ddm::test::pollRun([&] { return ask("run").second; }, ddm::test::RunComesTo::Settled);
        };
        const auto edit = [&](const char* name, const json& value) {
            ASSERT_EQ(ask("values", {{"name", name}, {"value", value}}).first, 200) << name;
            settled();
        };
        const auto tag = [&] { return ask("values").second["values"].value("phys_tag_desc", json()); };
        const json menu = ask("info").second["roots"][0]["menu"];
        const auto unsavedMark = [&](const char* lang) {
            return ask("page", {{"menu", menu}, {"lang", lang}}).second["sides"]["dataSet"]["unsaved"];
        };
        // The device's tag, which a download reads into the data set.
        ASSERT_EQ(ask("values", {{"name", "phys_tag_desc"}, {"value", "DEVICE"}, {"mode", "online"}}).first, 200);
        settled();
        // Files of other values: one to load, one on offer as a journal.
        edit("phys_tag_desc", "LOADED");
        const json loaded = ask("dataset").second;
        edit("phys_tag_desc", "JOURNAL");
        {
            std::ofstream out(offered);
            out << ask("dataset").second.dump();
        }
        // The work: a value the file leaves out (a unit the channel taken
        // back from the device no longer offers), and the tag.
        edit("func2_TOT_channel_vh", 277);
        ASSERT_EQ(ask("compare/take", {{"name", "func2_TOT_channel_vh"}, {"to", "dataSet"}}).first, 200);
        edit("phys_tag_desc", "WORK");
        ASSERT_EQ(unsavedMark("en"), true);
        if (c.saved != Saved::No) {
            json file = ask("dataset").second;
            ASSERT_TRUE(file.contains("leftOut")) << file.dump();
            if (c.saved == Saved::InGerman) {
                // As a page in German fetched it: the same values, other words.
                for (auto& [name, left] : file["leftOut"].items())
                    left["why"] =
                        name + " ist eine 2-Byte-Aufz\xC3\xA4hlung: erlaubt ist nur einer der angebotenen Werte";
            }
            const auto [status, answer] = ask("dataset/saved", {{"file", file}, {"lang", "de"}});
            ASSERT_EQ(status, 200) << answer;
            EXPECT_EQ(answer["unsaved"], false);
            EXPECT_EQ(unsavedMark("de"), false);
            EXPECT_EQ(unsavedMark("en"), false);
        }
        json body{{"lang", c.lang}};
        if (c.drop) body["dropChanges"] = true;
        std::pair<int, json> answer;
        switch (c.act) {
            case Act::Load:
                body["file"] = loaded;
                answer = ask("dataset", body);
                break;
            case Act::Restore:
                body["id"] = "unsaved";
                answer = ask("journal/restore", body);
                break;
            case Act::Reset: answer = ask("reset", body); break;
            case Act::Download:
                body["direction"] = "download";
                answer = ask("transfer", body);
                settled();
                break;
        }
        const bool replaced = c.drop || c.saved != Saved::No;
        EXPECT_EQ(answer.first, replaced ? 200 : 409) << answer.second;
        if (!replaced) {
            EXPECT_EQ(answer.second["code"], "unsaved");
            EXPECT_EQ(answer.second["error"], refusals.at(c.lang));
        }
        EXPECT_EQ(tag(), c.tag ? json({{"text", c.tag}}) : json());
        EXPECT_EQ(unsavedMark("en"), c.unsavedAfter);
        EXPECT_EQ(unsavedMark("it"), c.unsavedAfter);
        const json journals = ask("journal").second["journals"];
        EXPECT_EQ(journals.size(), c.act == Act::Restore && replaced ? 0u : 1u) << "a journal not restored stays";
        if (!journals.empty()) {
            EXPECT_EQ(journals[0]["tag"], "JOURNAL") << "named by its tag";
        }
        server.stop();
        serving.join();
    }
}

// Every refusal of the journal's routes carries its code, as the API's
// others do: the method and the path in English, what a person meets (none
// waiting, none named, none of that identity, one that cannot be read) in
// the request's language. A request that names no journal acts on none,
// also while one alone waits.
TEST_F(PanelGateTest, EveryJournalRefusalCarriesItsCodeInThePersonsLanguage) {
    enum class Offered { None, Unreadable };
    struct Case {
        Offered offered;
        const char* method;
        const char* path;
        const char* body;
        int status;
        const char* code;
        std::string says;
    };
    // clang-format off
    const Case cases[] = {
        {Offered::None,       "POST", "journal",          "{}",                          405, "not-allowed",
         "\"journal\" does not take POST"},
        {Offered::None,       "GET",  "journal/restore",  "",                            405, "not-allowed",
         "\"journal/restore\" does not take GET"},
        {Offered::None,       "POST", "journal/keep",     "{}",                          404, "unknown",
         "the API has no \"journal/keep\""},
        {Offered::None,       "POST", "journal/restore",  "{}",                          409, "not-now",
         "no journal waits on offer"},
        {Offered::None,       "POST", "journal/restore",  R"({"lang": "de"})",           409, "not-now",
         "es wartet kein Journal"},
        {Offered::None,       "POST", "journal/discard",  R"({"lang": "fr"})",           409, "not-now",
         "aucun journal n'attend"},
        {Offered::Unreadable, "POST", "journal/restore",  R"({"id": "left", "lang": "es"})", 404, "unknown",
         "no espera ning\xC3\xBAn diario \"left\""},
        {Offered::Unreadable, "POST", "journal/restore",  R"({"id": "unsaved", "lang": "it"})", 400, "bad-value",
         "il giornale \"unsaved\" non pu\xC3\xB2 essere letto: il file non \xC3\xA8 JSON: contiene "},
        {Offered::Unreadable, "POST", "journal/restore",  R"({"id": "unsaved"})",        400, "bad-value",
         "the journal \"unsaved\" cannot be read: the file is no JSON: it holds "},
        // One journal waits: a request that names none acts on none.
        {Offered::Unreadable, "POST", "journal/discard",  "",                            400, "bad-value",
         "the request names no journal: give the \"id\" of the one it means"},
        {Offered::Unreadable, "POST", "journal/discard",  "{}",                          400, "bad-value",
         "the request names no journal: give the \"id\" of the one it means"},
        {Offered::Unreadable, "POST", "journal/restore",  R"({"id": "", "lang": "de"})", 400, "bad-value",
         "die Anfrage nennt kein Journal: die \"id\" des gemeinten angeben"},
        {Offered::Unreadable, "POST", "journal/discard",  R"({"id": "", "lang": "fr"})", 400, "bad-value",
         "la requ\xC3\xAAte ne nomme aucun journal : indiquez l'\"id\" de celui qu'elle vise"},
        {Offered::Unreadable, "POST", "journal/restore",  R"({"lang": "it"})",           400, "bad-value",
         "la richiesta non indica alcun giornale: indicare l'\"id\" di quello inteso"},
        {Offered::Unreadable, "POST", "journal/discard",  R"({"id": null, "lang": "es"})", 400, "bad-value",
         "\"id\" takes a text"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.body);
        const StateFolder folder;
        ddhost::GateOptions options;
        options.journal = folder.path() / "ddhost" / "panel.json";
        std::filesystem::create_directories(options.journal.parent_path());
        if (c.offered == Offered::Unreadable)
            std::ofstream(folder.path() / "ddhost" / "panel.unsaved.json") << "{\"values\"";
        ddhost::Panel panel = standingPanel(*module_);
        ddhost::PanelGate gate(panel, options);
        const ddhost::ApiReply reply = gate.answer(c.method, c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << reply.body().dump();
        EXPECT_EQ(reply.body().value("code", ""), c.code) << reply.body().dump();
        EXPECT_EQ(reply.body().value("error", "").rfind(c.says, 0), 0u) << reply.body().dump();
        EXPECT_EQ(gate.answer("GET", "journal", "").body()["journals"].size(),
                  c.offered == Offered::Unreadable ? 1u : 0u)
            << "a refusal removes no journal";
    }
}

// What a person is told on stderr meanwhile (the gate's lines).
class StderrSaid {
public:
    StderrSaid() : before_(std::cerr.rdbuf(said_.rdbuf())) {}
    ~StderrSaid() { std::cerr.rdbuf(before_); }
    StderrSaid(const StderrSaid&) = delete;
    StderrSaid& operator=(const StderrSaid&) = delete;
    // What was said since the last look.
    std::string taken() {
        const std::string out = said_.str();
        said_.str("");
        return out;
    }

private:
    std::ostringstream said_;
    std::streambuf* before_;
};

// With as many journals of crashes and of clean stops on offer as may wait,
// a clean stop with changes not saved to a file loses nothing it could
// keep: a panel that holds its journal leaves them there, and says where
// and when a start offers it; one that holds none (another panel holds the
// journal, or it found a crash's journal it could not offer) says at its
// start that a clean stop cannot keep them, and GET journal says so too
// ("stopKeeps"); its stop says they are lost, and why.
TEST_F(PanelGateTest, SaysWhereUnsavedWorkGoesWhenAsManyJournalsWaitAsMay) {
    const int most = ddhost::kMostOffered;
    struct Case {
        const char* what;
        int crashes;        // journals of crashes on offer
        int unsaved;        // of clean stops
        bool crashLeft;     // the journal itself, left by a crash
        bool second;        // another panel holds the journal
        bool startWarns;    // the start says a clean stop cannot keep the changes
        std::string stops;  // what the stop says, after "ddhost: " (JOURNAL: the journal's path)
        bool inJournal;     // the changes stay in the journal itself
    };
    const std::string full = "1000 journals of clean stops with changes not saved wait on offer beside JOURNAL already";
    const std::string crashesFull =
        "which a start offers once fewer than 1000 journals of runs that did not end cleanly wait (remove the files "
        "of those not needed)";
    // clang-format off
    const Case cases[] = {
        {"both kinds full",                  most, most,     false, false, false,
         "the data set holds changes not saved to a file: they are kept in JOURNAL (" + full + "), " + crashesFull, true},
        {"clean stops' full",                0,    most,     false, false, false,
         "the data set holds changes not saved to a file: they are kept in JOURNAL (" + full +
         "), which the next start offers as a run's that did not end cleanly",                                    true},
        {"both full, a crash's journal left", most, most,    true,  false, true,
         "the data set's changes not saved to a file are lost: " + full,                                         false},
        {"clean stops' full, a second panel", 0,   most,     false, true,  true,
         "the data set's changes not saved to a file are lost: " + full,                                         false},
        {"one more may wait, a second panel", 0,   most - 1, false, true,  false,
         "the data set holds changes not saved to a file: another panel on this module file keeps its journal, "
         "so they are kept in FOLDER/panel.unsaved-1000.json and offered at the next start",                          false},
    };
    // clang-format on
    const auto edit = [](ddhost::PanelGate& gate, const char* tag) {
        return gate.answer("POST", "values", json({{"name", "phys_tag_desc"}, {"value", tag}}).dump()).status;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StateFolder folder;
        ddhost::GateOptions options;
        options.journal = folder.path() / "ddhost" / "panel.json";
        const std::string journal = options.journal.string();
        // The text with the journal's path for JOURNAL, its folder's for FOLDER.
        const auto named = [&](std::string text) {
            const std::pair<std::string, std::string> paths[] = {{"JOURNAL", journal},
                                                                 {"FOLDER", options.journal.parent_path().string()}};
            for (const auto& [word, path] : paths) {
                for (std::size_t at; (at = text.find(word)) != std::string::npos;) text.replace(at, word.size(), path);
            }
            return text;
        };
        std::filesystem::create_directories(options.journal.parent_path());
        const std::string earlier = R"({"format": "vortex-flowmeter-data-set", "values": {}})";
        for (const auto& [part, count] : {std::pair("left", c.crashes), std::pair("unsaved", c.unsaved)}) {
            for (int n = 1; n <= count; ++n) {
                std::filesystem::path file = options.journal;
                file.replace_extension(std::string(".") + part + (n == 1 ? "" : "-" + std::to_string(n)) + ".json");
                std::ofstream(file) << earlier;
            }
        }
        if (c.crashLeft) std::ofstream(options.journal) << earlier;
        // The panel that holds the journal, for a second one.
        std::unique_ptr<ddhost::Panel> firstPanel;
        std::unique_ptr<ddhost::PanelGate> first;
        if (c.second) {
            firstPanel.reset(new ddhost::Panel(standingPanel(*module_)));
            first = std::make_unique<ddhost::PanelGate>(*firstPanel, options);
        }
        StderrSaid said;
        {
            ddhost::Panel panel = standingPanel(*module_);
            ddhost::PanelGate gate(panel, options);
            const std::string start = said.taken();
            EXPECT_EQ(start.find(named("ddhost: warning: " + full +
                                       ": a clean stop of this panel cannot keep its "
                                       "changes not saved to a file (save them to a file before it stops, or remove "
                                       "the files of journals not needed)\n")) != std::string::npos,
                      c.startWarns)
                << start;
            EXPECT_EQ(gate.answer("GET", "journal", "").body()["stopKeeps"], !c.startWarns);
            ASSERT_EQ(edit(gate, "WORK"), 200);
        }
        const std::string stop = said.taken();
        EXPECT_EQ(stop, named("ddhost: " + c.stops + "\n"));
        EXPECT_EQ(ddhost::journalTag(options.journal), c.inJournal ? std::optional<std::string>("WORK") : std::nullopt)
            << "the journal itself";
        first.reset();
    }
}

}  // namespace
