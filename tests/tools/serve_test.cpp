// The device panel's server at the HTTP level: what keeps it local (Host and
// Origin, body size, no CORS, JSON only), its errors, and the access codes
// that no answer shows. A server runs in this process on a free port.
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "host/module_loader.h"
#include "tools/serve.h"

namespace {

using nlohmann::json;

class PanelServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        module_ = new refhost::LoadedModule(DDM_MODULE_PATH);
        panel_ = new ddhost::Panel(*module_);
        server_ = new ddhost::PanelServer(*panel_, 0);
        thread_ = new std::thread([] { server_->run(); });
        while (!server_->running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    static void TearDownTestSuite() {
        server_->stop();
        thread_->join();
        delete thread_;
        delete server_;
        delete panel_;
        delete module_;
    }
    void SetUp() override { ASSERT_EQ(post("reset", "{}")->status, 200); }

    static std::string self() { return "127.0.0.1:" + std::to_string(server_->port()); }
    static httplib::Client client() { return httplib::Client("127.0.0.1", server_->port()); }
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
        {"describe", R"({"items": ["HMIFORMAT"], "lang": "xx"})",       400, R"(no language has the code "xx")"},
        {"values",   R"({"name": "no_such_item", "value": 1})",         400, R"(unknown item "no_such_item")"},
        {"values",   R"({"name": "DTM_online_menu", "value": 1})",      400, R"("DTM_online_menu" is no variable)"},
        {"values",   R"({"name": "HMISTATELOCKING", "value": 61956})",  409, "HMISTATELOCKING is read-only in the present state"},
        {"values",   R"({"name": "HMIFORMAT", "value": 12345})",        400, "HMIFORMAT takes one of its enumerators' values"},
        {"values",   R"({"name": "HMIACCESSCODE", "value": "2917"})",   400, "HMIACCESSCODE takes a finite number"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto result = post(c.path, c.body);
        ASSERT_TRUE(result) << c.body;
        EXPECT_EQ(result->status, c.status) << c.body;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        EXPECT_EQ(body(result)["error"], c.error) << c.body;
    }
}

TEST_F(PanelServerTest, NeverShowsTheAccessCodes) {
    // Customer access with a private code, then the service code entered:
    // the edit action runs and sets the access state.
    ASSERT_EQ(post("values", R"({"name": "HMIPRIVATECODE", "value": 4711})")->status, 200);
    const auto entered = post("values", R"({"name": "HMIACCESSCODE", "value": 2917})");
    ASSERT_EQ(entered->status, 200);
    const json answer = body(entered);
    EXPECT_EQ(answer["run"]["result"]["runs"][0]["method"], "UpdateAccessCode");
    EXPECT_EQ(answer["values"]["HMISTATELOCKING"], json({{"long", 61956}}));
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

TEST_F(PanelServerTest, ServesThePageBuiltIntoIt) {
    const auto page = client().Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("panel.js"), std::string::npos);
    EXPECT_EQ(client().Get("/../CMakeLists.txt")->status, 404);
}

}  // namespace
