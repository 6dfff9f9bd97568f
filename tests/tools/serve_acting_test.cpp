// A write that makes the device act leaves for the device only once the
// person confirmed that variable and that value, whatever route sent it:
// the panel's confirmation policy decides where the command leaves, and the
// run asks ({"op": "acts"}). One table: route x acting value x confirmation
// (none, of this value, of another value), each row checked by the device's
// values afterwards. A panel of its own for each row, without HTTP.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "support/waits.h"
#include "tools/serve/panel.h"

namespace serve_acting_test {

using ddm::host::Json;

constexpr int kRestart = 62336;   // SYSTEM RESET: RESTART SYSTEM
constexpr int kDelivery = 62354;  // SYSTEM RESET: RESET DELIVERY
constexpr int kNoReset = 61444;   // SYSTEM RESET: NO
constexpr int kFactory = 1;       // phys_factory_reset: a factory reset
constexpr int kWarm = 2506;       // phys_factory_reset: a warm start
constexpr int kAddress = 2712;    // phys_factory_reset: the bus address back to 126

// How the person answers the run's question about what acts.
enum class Confirm {
    None,     // aborts the run at the question
    This,     // confirms what the question named
    Another,  // confirms another value of the variable: asked again, then aborts
};

class PanelActing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = new refhost::LoadedModule(DDM_MODULE_PATH); }
    static void TearDownTestSuite() { delete module_; }

    static ddhost::ApiReply ask(ddhost::Panel& panel, const std::string& method, const std::string& path,
                                const Json& body = nullptr) {
        return panel.answer(method, path, body.is_null() ? std::string() : body.dump());
    }
    // Waits until the run asks or ends, as the page polls (a bound far
    // beyond what a busy machine needs: it only stops a test that went wrong).
    static Json settled(ddhost::Panel& panel) {
        return ddm::test::pollRun([&panel] { return ask(panel, "GET", "run").body(); }, ddm::test::RunComesTo::Settled);
    }
    static Json value(ddhost::Panel& panel, const char* route, const std::string& name) {
        return ask(panel, "GET", route).body()["values"].value(name, Json());
    }
    // An edit run to its end, every question of its own answered OK (and
    // every write that acts confirmed).
    static void edit(ddhost::Panel& panel, const Json& body) {
        ASSERT_EQ(ask(panel, "POST", "values", body).status, 200);
        for (Json state = settled(panel); state["state"] == "asking"; state = settled(panel)) {
            Json answer{{"question", state["question"]["id"]}};
            if (state["question"]["op"] == "acts") answer["confirm"] = state["question"]["acts"];
            ask(panel, "POST", "run/answer", answer);
        }
    }
    // The data set loaded from its own file with one value changed.
    static void load(ddhost::Panel& panel, const std::string& name, int code, bool restore) {
        Json file = ask(panel, "GET", "dataset").body();
        file["values"][name] = Json{{"int", code}};
        const ddhost::ApiReply reply =
            restore ? panel.restore(file, Json::object()) : ask(panel, "POST", "dataset", Json{{"file", file}});
        ASSERT_EQ(reply.status, 200) << reply.body().dump();
    }

    static refhost::LoadedModule* module_;
};

refhost::LoadedModule* PanelActing::module_ = nullptr;

TEST_F(PanelActing, AWriteThatActsLeavesOnlyOnceConfirmed) {
    using Setup = std::function<void(ddhost::Panel&)>;
    const auto offlineEdit = [](const char* name, int code) {
        return [=](ddhost::Panel& panel) { edit(panel, {{"name", name}, {"value", code}}); };
    };
    const auto loaded = [](const char* name, int code, bool restore) {
        return [=](ddhost::Panel& panel) { load(panel, name, code, restore); };
    };
    const struct Case {
        const char* what;
        Setup before;  // null: nothing
        const char* path;
        Json body;
        int status;          // the start's answer
        const char* acting;  // the variable the run asks about (null: it asks nothing about what acts)
        int code;            // ...and its value
        const char* device;  // the device's variable checked afterwards
        Json sent;           // its value once the write left (null: it never does)
    } cases[] = {
        // An online edit: the variable by name, by its id with zeros before it.
        {"online edit of the reset variable, the address",
         nullptr,
         "values",
         {{"name", "phys_factory_reset"}, {"value", kAddress}, {"mode", "online"}},
         200,
         "phys_factory_reset",
         kAddress,
         "phys_factory_reset",
         {{"int", kAddress}}},
        {"online edit of the reset variable by 0197, a warm start",
         nullptr,
         "values",
         {{"name", "0197"}, {"value", kWarm}, {"mode", "online"}},
         200,
         "phys_factory_reset",
         kWarm,
         "phys_factory_reset",
         {{"int", kWarm}}},
        {"online edit of the reset variable, a factory reset",
         nullptr,
         "values",
         {{"name", "phys_factory_reset"}, {"value", kFactory}, {"mode", "online"}},
         200,
         "phys_factory_reset",
         kFactory,
         "phys_factory_reset",
         {{"int", kFactory}}},
        {"online edit of SYSTEM RESET by 0764, the enumerator's text",
         nullptr,
         "values",
         {{"name", "0764"}, {"value", "RESET DELIVERY"}, {"mode", "online"}},
         200,
         "SUPERVISIONRST",
         kDelivery,
         "SUPERVISIONRST",
         {{"int", kDelivery}}},
        {"online edit of the totalizer's switch: Reset",
         nullptr,
         "values",
         {{"name", "func2_TOT_set_tot"}, {"value", 1}, {"mode", "online"}},
         200,
         "func2_TOT_set_tot",
         1,
         "func2_TOT_set_tot",
         {{"int", 1}}},
        {"online edit of SYSTEM RESET to NO: nothing acts",
         nullptr,
         "values",
         {{"name", "SUPERVISIONRST"}, {"value", kNoReset}, {"mode", "online"}},
         200,
         nullptr,
         0,
         "SUPERVISIONRST",
         {{"int", kNoReset}}},
        // The local twin's post-edit action passes the edit on to the device.
        {"offline edit of the local twin",
         nullptr,
         "values",
         {{"name", "SUPERVISIONRST_LOCAL"}, {"value", kRestart}},
         200,
         "SUPERVISIONRST",
         kRestart,
         "SUPERVISIONRST",
         {{"int", kRestart}}},
        // The post-edit action by its name, after a data set was loaded or
        // restored with the twin at RESTART SYSTEM.
        {"a load, then the post-edit action by name",
         loaded("SUPERVISIONRST_LOCAL", kRestart, false),
         "run",
         {{"method", "SUPERVISIONRST_LOCAL_PostEdit"}},
         200,
         "SUPERVISIONRST",
         kRestart,
         "SUPERVISIONRST",
         {{"int", kRestart}}},
        {"a restore, then the post-edit action by id",
         loaded("SUPERVISIONRST_LOCAL", kDelivery, true),
         "run",
         {{"method", "0765"}},
         200,
         "SUPERVISIONRST",
         kDelivery,
         "SUPERVISIONRST",
         {{"int", kDelivery}}},
        // Compare's take to the device, the variable by its id with zeros.
        {"take of the reset variable by 0197",
         offlineEdit("phys_factory_reset", kAddress),
         "compare/take",
         {{"name", "0197"}, {"to", "device"}},
         200,
         "phys_factory_reset",
         kAddress,
         "phys_factory_reset",
         {{"int", kAddress}}},
        {"take of SYSTEM RESET",
         offlineEdit("SUPERVISIONRST", kRestart),
         "compare/take",
         {{"name", "SUPERVISIONRST"}, {"to", "device"}},
         200,
         "SUPERVISIONRST",
         kRestart,
         "SUPERVISIONRST",
         {{"int", kRestart}}},
        // A method that acts and asks nothing itself.
        {"the address reset",
         nullptr,
         "run",
         {{"method", "method_phys_factory_reset_address"}},
         200,
         "phys_factory_reset",
         kAddress,
         "phys_factory_reset",
         {{"int", kAddress}}},
        // What no page offers is unknown to the run route: an upload's own
        // action (it would write the service code), a reset no menu lists.
        {"an upload's action by name",
         nullptr,
         "run",
         {{"method", "uploadVariablesPreWriteActions"}, {"mode", "online"}},
         404,
         nullptr,
         0,
         "HMISTATELOCKING",
         nullptr},
        {"the other upload action by id",
         nullptr,
         "run",
         {{"method", "980"}, {"mode", "online"}},
         404,
         nullptr,
         0,
         "HMISTATELOCKING",
         nullptr},
        {"the device-specific reset",
         nullptr,
         "run",
         {{"method", "method_phys_factory_reset_device_specific"}},
         404,
         nullptr,
         0,
         "phys_factory_reset",
         nullptr},
        // An upload writes none of the acting variables; a read writes nothing.
        {"an upload of acting values",
         offlineEdit("SUPERVISIONRST", kRestart),
         "transfer",
         {{"direction", "upload"}, {"writeUnset", true}},
         200,
         nullptr,
         0,
         "SUPERVISIONRST",
         nullptr},
        {"a read",
         nullptr,
         "read",
         {{"name", "SUPERVISIONRST"}, {"mode", "online"}},
         200,
         nullptr,
         0,
         "SUPERVISIONRST",
         nullptr},
    };
    for (const Case& c : cases) {
        for (const Confirm confirm : {Confirm::None, Confirm::This, Confirm::Another}) {
            if (!c.acting && confirm != Confirm::This) continue;  // nothing to confirm
            SCOPED_TRACE(std::string(c.what) + (confirm == Confirm::None   ? ", not confirmed"
                                                : confirm == Confirm::This ? ", confirmed"
                                                                           : ", another value confirmed"));
            ddhost::Panel panel(*module_);
            if (c.before) c.before(panel);
            const Json deviceBefore = value(panel, "device", c.device);
            Json body = c.body;
            body["lang"] = "en";
            const ddhost::ApiReply start = ask(panel, "POST", c.path, body);
            ASSERT_EQ(start.status, c.status) << start.body().dump();
            int asked = 0;
            for (Json state = settled(panel); state["state"] == "asking"; state = settled(panel)) {
                const Json& question = state["question"];
                Json answer{{"question", question["id"]}};
                if (question["op"] != "acts") {
                    if (question["op"] == "upload") answer["confirm"] = true;  // the upload's own: confirmed
                    ask(panel, "POST", "run/answer", answer);                  // the run's own: OK
                    continue;
                }
                ++asked;
                ASSERT_TRUE(c.acting) << question.dump();
                ASSERT_EQ(question["acts"].size(), 1u) << question.dump();
                EXPECT_EQ(question["acts"][0]["name"], c.acting);
                EXPECT_EQ(question["acts"][0]["code"], c.code);
                if (confirm == Confirm::None || question.contains("error")) {
                    ask(panel, "POST", "run/abort", Json::object());
                    continue;
                }
                answer["confirm"] = Json::array({{{"name", c.acting}, {"code", c.code + 1}}});
                if (confirm == Confirm::This) answer["confirm"] = question["acts"];
                EXPECT_EQ(ask(panel, "POST", "run/answer", answer).status, 200);
            }
            EXPECT_EQ(asked, !c.acting ? 0 : confirm == Confirm::Another ? 2 : 1) << "asked once, another asked again";
            const Json after = value(panel, "device", c.device);
            if (confirm == Confirm::This && !c.sent.is_null())
                EXPECT_EQ(after, c.sent) << "the device took the write";
            else
                EXPECT_EQ(after, deviceBefore) << "the device is as it was";
        }
    }
}

// A method whose own question, marked as leading to what cannot be undone,
// names what it does is asked once: confirmed, its write leaves without a
// second question; aborted, nothing leaves.
TEST_F(PanelActing, AMethodThatAsksItselfIsAskedOnce) {
    const struct {
        const char* method;
        const char* variable;
        Json sent;  // the device's value once the write left
    } cases[] = {
        {"method_phys_factory_reset_params", "phys_factory_reset", {{"int", kFactory}}},
        {"method_phys_factory_reset_warm", "phys_factory_reset", {{"int", kWarm}}},
    };
    for (const auto& c : cases) {
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(c.method) + (ok ? ", OK" : ", aborted"));
            ddhost::Panel panel(*module_);
            const Json before = value(panel, "device", c.variable);
            ASSERT_EQ(ask(panel, "POST", "run", {{"method", c.method}}).status, 200);
            std::vector<std::string> asked;
            for (Json state = settled(panel); state["state"] == "asking"; state = settled(panel)) {
                asked.push_back(state["question"]["op"]);
                EXPECT_EQ(state["question"].value("destructive", false), true) << state.dump();
                if (ok && asked.size() == 1)  // a second question is one too many: aborted
                    ask(panel, "POST", "run/answer", {{"question", state["question"]["id"]}});
                else
                    ask(panel, "POST", "run/abort", Json::object());
            }
            EXPECT_EQ(asked, std::vector<std::string>{"showMessage"});
            EXPECT_EQ(value(panel, "device", c.variable), ok ? c.sent : before);
        }
    }
}

// The question names what acts in the person's language.
TEST_F(PanelActing, TheQuestionNamesWhatActsInThePersonsLanguage) {
    const struct {
        const char* lang;
        const char* text;
    } cases[] = {
        {"de",
         u8"SYSTEM RESET: NEUSTART l\u00F6st eine Aktion im Ger\u00E4t aus: es wird erst nach "
         u8"Best\u00E4tigung gesendet"},
        {"en", "SYSTEM RESET: RESTART SYSTEM makes the device act: it is sent only once confirmed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ddhost::Panel panel(*module_);
        ASSERT_EQ(ask(panel, "POST", "values",
                      {{"name", "SUPERVISIONRST"}, {"value", kRestart}, {"mode", "online"}, {"lang", c.lang}})
                      .status,
                  200);
        const Json state = settled(panel);
        ASSERT_EQ(state["state"], "asking");
        EXPECT_EQ(state["question"]["text"], c.text) << state.dump();
        ask(panel, "POST", "run/abort", Json::object());
        settled(panel);
    }
}

}  // namespace serve_acting_test
