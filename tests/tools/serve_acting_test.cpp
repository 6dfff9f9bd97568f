// A write that makes the device act, by every route of the panel's API that
// reaches the device: refused (409 "acts", naming what acts in the person's
// language) unless the request says the person was asked ("confirmed":
// true), whatever spelling names the variable or the method; the device is
// as it was after a refusal and has acted after a confirmed request. A
// panel of its own for each case, without HTTP.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "host/session/device.h"
#include "host/session/runs.h"
#include "host/session/session.h"
#include "tools/serve/panel.h"

namespace serve_acting_test {

using ddm::host::Json;

constexpr int kRestart = 62336;   // SYSTEM RESET: RESTART SYSTEM
constexpr int kDelivery = 62354;  // SYSTEM RESET: RESET DELIVERY
constexpr int kNoReset = 61444;   // SYSTEM RESET: NO

class PanelActing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = new refhost::LoadedModule(DDM_MODULE_PATH); }
    static void TearDownTestSuite() { delete module_; }

    ddhost::ApiReply ask(ddhost::Panel& panel, const std::string& method, const std::string& path, const Json& body) {
        return panel.answer(method, path, body.is_null() ? std::string() : body.dump());
    }
    // Waits for the run to end, as the page polls (a bound far beyond what
    // a busy machine needs: it only stops a test that went wrong).
    Json ended(ddhost::Panel& panel) {
        for (int i = 0; i < 3000; ++i) {
            Json state = ask(panel, "GET", "run", nullptr).body();
            if (state["state"] != "running") return state;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "the run did not end";
        return {};
    }
    Json value(ddhost::Panel& panel, const char* route, const std::string& name) {
        return ask(panel, "GET", route, nullptr).body()["values"].value(name, Json());
    }

    static refhost::LoadedModule* module_;
};

refhost::LoadedModule* PanelActing::module_ = nullptr;

TEST_F(PanelActing, EveryRouteToTheDeviceAsksBeforeAWriteThatActs) {
    const Json none;
    const struct Case {
        const char* what;
        std::vector<Json> before;  // edits made first, each run to its end (offline where none is named)
        const char* path;
        Json body;
        const char* acts;  // what the refusal names as acting (null: the request is not refused)
        int status;        // the answer's, unconfirmed (confirmed, every case answers 200)
        const char* deviceName;
        Json actedValue;  // the device's value once it acted (null: the request never reaches the device)
    } cases[] = {
        // compare's take to the device writes the data set's value by its command.
        {"take RESTART SYSTEM",
         {{{"name", "SUPERVISIONRST"}, {"value", kRestart}}},
         "compare/take",
         {{"name", "SUPERVISIONRST"}, {"to", "device"}},
         "SYSTEM RESET: RESTART SYSTEM",
         409,
         "SUPERVISIONRST",
         {{"int", kRestart}}},
        {"take by id",
         {{{"name", "SUPERVISIONRST"}, {"value", kDelivery}}},
         "compare/take",
         {{"name", "764"}, {"to", "device"}},
         "SYSTEM RESET: RESET DELIVERY",
         409,
         "SUPERVISIONRST",
         {{"int", kDelivery}}},
        {"take by the id with zeros",
         {{{"name", "SUPERVISIONRST"}, {"value", kRestart}}},
         "compare/take",
         {{"name", "0764"}, {"to", "device"}},
         "SYSTEM RESET: RESTART SYSTEM",
         409,
         "SUPERVISIONRST",
         {{"int", kRestart}}},
        {"take NO",
         {{{"name", "SUPERVISIONRST"}, {"value", kNoReset}}},
         "compare/take",
         {{"name", "SUPERVISIONRST"}, {"to", "device"}},
         nullptr,
         200,
         "SUPERVISIONRST",
         {{"int", kNoReset}}},
        {"take another case: no such item",
         {{{"name", "SUPERVISIONRST"}, {"value", kRestart}}},
         "compare/take",
         {{"name", "supervisionrst"}, {"to", "device"}},
         nullptr,
         404,
         "SUPERVISIONRST",
         none},
        {"take into the data set",
         {{{"name", "SUPERVISIONRST"}, {"value", kRestart}, {"mode", "online"}, {"confirmed", true}}},
         "compare/take",
         {{"name", "SUPERVISIONRST"}, {"to", "dataSet"}},
         nullptr,
         200,
         "SUPERVISIONRST",
         none},
        // An online edit writes by the variable's command; an offline one of
        // the local twin through its post-edit action.
        {"online edit by code",
         {},
         "values",
         {{"name", "SUPERVISIONRST"}, {"value", kRestart}, {"mode", "online"}},
         "SYSTEM RESET: RESTART SYSTEM",
         409,
         "SUPERVISIONRST",
         {{"int", kRestart}}},
        {"online edit by the enumerator's text",
         {},
         "values",
         {{"name", "SUPERVISIONRST"}, {"value", "RESET DELIVERY"}, {"mode", "online"}},
         "SYSTEM RESET: RESET DELIVERY",
         409,
         "SUPERVISIONRST",
         {{"int", kDelivery}}},
        {"online edit by id, the code as a text",
         {},
         "values",
         {{"name", "0764"}, {"value", "62336"}, {"mode", "online"}},
         "SYSTEM RESET: RESTART SYSTEM",
         409,
         "SUPERVISIONRST",
         {{"int", kRestart}}},
        {"online edit of the totalizer's switch",
         {},
         "values",
         {{"name", "func2_TOT_set_tot"}, {"value", 1}, {"mode", "online"}},
         "Totalizer Value: Reset",
         409,
         "func2_TOT_set_tot",
         {{"int", 1}}},
        {"online edit to Totalize",
         {},
         "values",
         {{"name", "func2_TOT_set_tot"}, {"value", 0}, {"mode", "online"}},
         nullptr,
         200,
         "func2_TOT_set_tot",
         {{"int", 0}}},
        {"offline edit of the local twin",
         {},
         "values",
         {{"name", "SUPERVISIONRST_LOCAL"}, {"value", kDelivery}},
         "SYSTEM RESET: RESET DELIVERY",
         409,
         "SUPERVISIONRST",
         {{"int", kDelivery}}},
        {"offline edit of the twin by id",
         {},
         "values",
         {{"name", "766"}, {"value", kRestart}},
         "SYSTEM RESET: RESTART SYSTEM",
         409,
         "SUPERVISIONRST",
         {{"int", kRestart}}},
        {"offline edit: the data set alone",
         {},
         "values",
         {{"name", "SUPERVISIONRST"}, {"value", kRestart}},
         nullptr,
         200,
         "SUPERVISIONRST",
         none},
        {"an edit the checker refuses",
         {},
         "values",
         {{"name", "SUPERVISIONRST"}, {"value", 62337}, {"mode", "online"}},
         nullptr,
         400,
         "SUPERVISIONRST",
         none},
        // A method that acts and asks nothing itself; one that asks itself.
        {"the address reset",
         {},
         "run",
         {{"method", "method_phys_factory_reset_address"}},
         "Reset Address to '126'",
         409,
         "phys_factory_reset",
         {{"int", 2712}}},
        {"the address reset by id",
         {},
         "run",
         {{"method", "0146"}, {"mode", "online"}},
         "Reset Address to '126'",
         409,
         "phys_factory_reset",
         {{"int", 2712}}},
        {"the totalizer's reset asks itself",
         {},
         "run",
         {{"method", "func2_reset_totalizer"}},
         nullptr,
         200,
         "func2_TOT_set_tot",
         none},
        // A read writes nothing; an upload writes none of the acting variables.
        {"a read", {}, "read", {{"name", "SUPERVISIONRST"}, {"mode", "online"}}, nullptr, 200, "SUPERVISIONRST", none},
        {"an upload of acting values",
         {{{"name", "SUPERVISIONRST"}, {"value", kRestart}}, {{"name", "func2_TOT_set_tot"}, {"value", 1}}},
         "transfer",
         {{"direction", "upload"}, {"writeUnset", true}},
         nullptr,
         200,
         "SUPERVISIONRST",
         none},
    };
    for (const Case& c : cases) {
        for (const bool confirmed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (confirmed ? ", confirmed" : ""));
            ddhost::Panel panel(*module_);
            for (const Json& edit : c.before) {
                ASSERT_EQ(ask(panel, "POST", "values", edit).status, 200);
                ended(panel);
            }
            const Json deviceBefore = value(panel, "device", c.deviceName);
            Json body = c.body;
            body["lang"] = "en";
            if (confirmed) body["confirmed"] = true;
            const ddhost::ApiReply reply = ask(panel, "POST", c.path, body);
            const bool refused = c.acts && !confirmed;
            EXPECT_EQ(reply.status, c.acts && confirmed ? 200 : c.status) << reply.body().dump();
            if (refused) {
                EXPECT_EQ(reply.body()["code"], "acts");
                EXPECT_EQ(reply.body()["error"],
                          std::string(c.acts) + " makes the device act: it is sent only once confirmed");
                const Json acting = reply.body().value("acts", Json::array());
                EXPECT_EQ(acting.size(), 1u) << reply.body().dump();
                for (const Json& write : acting) {
                    EXPECT_EQ(write["label"] == write["action"]
                                  ? write["action"].get<std::string>()
                                  : write["label"].get<std::string>() + ": " + write["action"].get<std::string>(),
                              c.acts);
                }
            } else {
                EXPECT_FALSE(reply.body().contains("acts")) << reply.body().dump();
            }
            // The run started ends (one that asks itself is not answered: aborted).
            if (ended(panel)["state"] == "asking") {
                ask(panel, "POST", "run/abort", Json::object());
                ended(panel);
            }
            const Json after = value(panel, "device", c.deviceName);
            if (refused || c.actedValue.is_null())
                EXPECT_EQ(after, deviceBefore) << "the device is as it was";
            else
                EXPECT_EQ(after, c.actedValue) << "the device took the write";
        }
    }
}

TEST_F(PanelActing, ARefusalNamesWhatActsInThePersonsLanguageAndSetsNothing) {
    ddhost::Panel panel(*module_);
    const struct {
        const char* lang;
        const char* error;
    } cases[] = {
        {"de",
         u8"SYSTEM RESET: NEUSTART l\u00F6st eine Aktion im Ger\u00E4t aus: es wird erst nach "
         u8"Best\u00E4tigung gesendet"},
        {"fr",
         u8"RAZ SYSTEME: REINITAL. SYST. d\u00E9clenche une action de l'appareil : il n'est envoy\u00E9 "
         u8"qu'apr\u00E8s confirmation"},
        {nullptr, "SYSTEM RESET: RESTART SYSTEM makes the device act: it is sent only once confirmed"},
    };
    const Json before = value(panel, "values", "SUPERVISIONRST_LOCAL");
    for (const auto& c : cases) {
        Json body{{"name", "SUPERVISIONRST_LOCAL"}, {"value", kRestart}};
        if (c.lang) body["lang"] = c.lang;
        const ddhost::ApiReply reply = ask(panel, "POST", "values", body);
        EXPECT_EQ(reply.status, 409);
        EXPECT_EQ(reply.body()["code"], "acts");
        EXPECT_EQ(reply.body()["error"], c.error) << reply.body().dump();
        EXPECT_EQ(reply.body()["acts"][0]["name"], "SUPERVISIONRST_LOCAL");
    }
    EXPECT_EQ(value(panel, "values", "SUPERVISIONRST_LOCAL"), before) << "a refused edit sets nothing";
    EXPECT_EQ(ask(panel, "GET", "run", nullptr).body()["state"], "none") << "and runs nothing";
    // "confirmed" is true or false, as the other flags.
    const ddhost::ApiReply bad =
        ask(panel, "POST", "values", {{"name", "SUPERVISIONRST_LOCAL"}, {"value", kRestart}, {"confirmed", "yes"}});
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(bad.body()["code"], "bad-value");
}

}  // namespace serve_acting_test
