// A write that makes the device act leaves for the device only once the
// person confirmed it, whatever route sent it, and the last confirmation
// before it names it: the device's tag, the act, the device's value the act
// uses. The panel's confirmation policy decides where the command leaves,
// and the run asks ({"op": "acts"}); a method's own question stands in for
// it only where it was shown with that write named. One table: route x
// acting value x the questions asked in order (each answered, or aborted at
// each, or confirming another value), each checked by the device's values
// at every question and the writes the run's result says left. A panel of
// its own for each case, without HTTP.
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "support/program_run.h"
#include "support/waits.h"
#include "tools/serve/panel.h"

namespace serve_acting_test {

using ddm::host::Json;

constexpr int kRestart = 62336;    // SYSTEM RESET: RESTART SYSTEM
constexpr int kDelivery = 62354;   // SYSTEM RESET: RESET DELIVERY
constexpr int kNoReset = 61444;    // SYSTEM RESET: NO
constexpr int kFactory = 1;        // phys_factory_reset: a factory reset
constexpr int kWarm = 2506;        // phys_factory_reset: a warm start
constexpr int kAddress = 2712;     // phys_factory_reset: the bus address back to 126
constexpr int kTotalize = 0;       // Totalizer Value and Totalizer Mode: Totalize
constexpr int kReset = 1;          // ...Reset
constexpr int kPreset = 2;         // ...Preset
constexpr int kOff = 61440;        // TEST DISPLAY: OFF
constexpr int kOn = 61441;         // TEST DISPLAY: ON (the display test)
constexpr int kCancel = 61442;     // TROUBLESHOOTING: CANCEL
constexpr int kTotalizer = 61496;  // TROUBLESHOOTING: TOTALIZER (its failure cleared)
constexpr char kTag[] = "FT-101";  // the device's tag, set by prepared()
// The device's preset value as a question names it (the data set holds 0 l).
constexpr char kDevicePreset[] = u8"50 m\u00B3";

// A question of the run, in order, before the row's write leaves or after.
struct Asked {
    const char* op;  // "acts", or the method's own: "showMessage", "getEditedIntValue", "delayWithMessage"
    bool names;      // it names the row's write: asks about it ("acts"), or stands in for it (a method's own)
    bool left;       // the write has left for the device when it is asked
};
constexpr Asked kActs{"acts", true, false};                   // the panel's question
constexpr Asked kItsMessage{"showMessage", true, false};      // the method's message, shown with the write named
constexpr Asked kMessage{"showMessage", false, false};        // the method's message, naming no write
constexpr Asked kValue{"getEditedIntValue", false, false};    // the value the method writes, asked after its message
constexpr Asked kWaitAfter{"delayWithMessage", false, true};  // the method's wait once the write left

// How a case's run is answered.
struct Answering {
    enum Kind {
        All,      // every question answered: OK, the row's value, the acts confirmed
        Abort,    // aborted at question `at`
        Another,  // at question `at`, which names the write, another value confirmed (the acts
                  // question) or a bare OK (a method's own): asked again, then aborted
    } kind;
    std::size_t at;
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
            if (state["question"].contains("acts")) answer["confirm"] = state["question"]["acts"];
            ask(panel, "POST", "run/answer", answer);
        }
    }
    // The device with a tag and a preset value of its own (50 m³), the data
    // set with another preset and unit (0 l): a question names the device's.
    static void prepared(ddhost::Panel& panel) {
        edit(panel, {{"name", "phys_tag_desc"}, {"value", kTag}, {"mode", "online"}});
        edit(panel, {{"name", "func2_TOT_preset_tot"}, {"value", 50}, {"mode", "online"}});
        edit(panel, {{"name", "func2_TOT_unit_tot"}, {"value", "l"}});
    }
    // A tagged value's number; none for no value or another kind.
    static std::optional<double> number(const Json& tagged) {
        if (!tagged.is_object() || tagged.size() != 1 || !tagged.begin()->is_number()) return std::nullopt;
        return tagged.begin()->get<double>();
    }
    // The writes the run's result says left for the device (name, number).
    static void collectWritten(const Json& json, std::set<std::pair<std::string, double>>& out) {
        if (json.is_object() && json.value("kind", "") == "write" && json.contains("data") &&
            !json.value("refused", false)) {
            for (const auto& [name, tagged] : json["data"].items()) {
                if (const auto n = number(tagged)) out.emplace(name, *n);
            }
        }
        if (json.is_structured()) {
            for (const Json& member : json) collectWritten(member, out);
        }
    }

    static refhost::LoadedModule* module_;
};

refhost::LoadedModule* PanelActing::module_ = nullptr;

TEST_F(PanelActing, AWriteThatActsLeavesOnlyOnceAQuestionNamingItWasConfirmed) {
    using Setup = std::function<void(ddhost::Panel&)>;
    const Setup device = &PanelActing::prepared;
    const auto mode = [](const char* name, int code, const char* side) {
        return Json{{"name", name}, {"value", code}, {"mode", side}};
    };
    const Json byName{{"method", "func2_TOT_set_tot_post_edit"}, {"mode", "online"}};
    const Json byNameOffline{{"method", "func2_TOT_set_tot_post_edit"}, {"mode", "offline"}};
    // clang-format off
    const struct Case {
        const char* what;
        Setup before;  // null: nothing
        const char* path;
        Json body;
        int status;                  // the start's answer
        std::vector<Asked> asked;    // the questions, in order, all answered
        const char* variable;        // the write concerned...
        int code;                    // ...and its value
        bool leaves;                 // it leaves once all are answered (else never: not sent, or unknown)
        Json value = nullptr;        // the answer of the value question (null: none)
        const char* uses = nullptr;  // the device's value the act uses, as named (null: none)
    } cases[] = {
        // An online edit: the variable by name, by its id with zeros before it.
        {"online edit of the reset variable, the address", nullptr, "values",
         mode("phys_factory_reset", kAddress, "online"), 200, {kActs}, "phys_factory_reset", kAddress, true},
        {"online edit of the reset variable by 0197, a warm start", nullptr, "values",
         mode("0197", kWarm, "online"), 200, {kActs}, "phys_factory_reset", kWarm, true},
        {"online edit of the reset variable, a factory reset", nullptr, "values",
         mode("phys_factory_reset", kFactory, "online"), 200, {kActs}, "phys_factory_reset", kFactory, true},
        {"online edit of SYSTEM RESET by 0764, the enumerator's text", nullptr, "values",
         {{"name", "0764"}, {"value", "RESET DELIVERY"}, {"mode", "online"}}, 200, {kActs}, "SUPERVISIONRST",
         kDelivery, true},
        {"online edit of SYSTEM RESET to NO: nothing acts", nullptr, "values",
         mode("SUPERVISIONRST", kNoReset, "online"), 200, {}, "SUPERVISIONRST", kNoReset, true},
        // The local twin's post-edit action passes the edit on to the device.
        {"offline edit of the local twin", nullptr, "values", {{"name", "SUPERVISIONRST_LOCAL"}, {"value", kRestart}},
         200, {kActs}, "SUPERVISIONRST", kRestart, true},
        // The post-edit action by its name, after a data set was loaded or
        // restored with the twin at RESTART SYSTEM.
        // A load or a restore of a file that carries an act leaves it out
        // (serve_roles_test.cpp), so no run after it finds one to send.
        // Compare's take of an act, the variable by its id with zeros: no
        // data set holds one, and the take is refused before anything is asked.
        {"take of the reset variable by 0197", nullptr, "compare/take",
         {{"name", "0197"}, {"to", "device"}}, 409, {}, "phys_factory_reset", kAddress, false},
        {"take of SYSTEM RESET", nullptr, "compare/take",
         {{"name", "SUPERVISIONRST"}, {"to", "device"}}, 409, {}, "SUPERVISIONRST", kRestart, false},

        // Device › Master Reset. Asked once: the factory reset's and the
        // warm start's own messages, shown with their write named; the
        // panel's question before the address reset, which asks nothing.
        {"the factory reset", nullptr, "run", {{"method", "method_phys_factory_reset_params"}}, 200, {kItsMessage},
         "phys_factory_reset", kFactory, true},
        {"the warm start", nullptr, "run", {{"method", "method_phys_factory_reset_warm"}}, 200, {kItsMessage},
         "phys_factory_reset", kWarm, true},
        {"the address reset", nullptr, "run", {{"method", "method_phys_factory_reset_address"}}, 200, {kActs},
         "phys_factory_reset", kAddress, true},
        // What no page offers is unknown to the run route: an upload's own
        // action (it would write the service code), the device-specific
        // reset (asked twice where a host runs it: its prompt takes the
        // code, which is then named), the totalizer's own reset and preset
        // (asked once where a host runs them: their message is shown with
        // the write named).
        {"an upload's action by name", nullptr, "run",
         {{"method", "uploadVariablesPreWriteActions"}, {"mode", "online"}}, 404, {}, "HMIACCESSCODE", 0, false},
        {"the other upload action by id", nullptr, "run", {{"method", "980"}, {"mode", "online"}}, 404, {},
         "HMIACCESSCODE", 0, false},
        {"the device-specific reset", nullptr, "run", {{"method", "method_phys_factory_reset_device_specific"}}, 404,
         {}, "phys_factory_reset", kWarm, false},
        {"the totalizer's reset", nullptr, "run", {{"method", "func2_reset_totalizer"}, {"mode", "online"}}, 404, {},
         "func2_TOT_set_tot", kReset, false},
        {"the totalizer's preset", nullptr, "run", {{"method", "func2_preset_totalizer"}}, 404, {},
         "func2_TOT_set_tot", kPreset, false},
        // An upload writes none of the acting variables; a read writes nothing.
        {"an upload of acting values", nullptr, "transfer",
         {{"direction", "upload"}, {"writeUnset", true}}, 200, {}, "SUPERVISIONRST", kRestart, false},
        {"a read", nullptr, "read", {{"name", "SUPERVISIONRST"}, {"mode", "online"}}, 200, {}, "SUPERVISIONRST",
         kRestart, false},

        // The totalizer's switch by hand: the preset named with the device's value.
        {"online edit of the totalizer's switch: Reset", device, "values",
         mode("func2_TOT_set_tot", kReset, "online"), 200, {kActs}, "func2_TOT_set_tot", kReset, true},
        {"online edit of the totalizer's switch: Preset", device, "values",
         mode("func2_TOT_set_tot", kPreset, "online"), 200, {kActs}, "func2_TOT_set_tot", kPreset, true, nullptr,
         kDevicePreset},
        // Totalizer Mode's edit: asked once, its message shown with the
        // write named (Reset; Preset with the device's preset), online and
        // on the data-set page; Totalize acts on nothing.
        {"online edit of Totalizer Mode: Reset", device, "values",
         mode("func2_TOT_set_tot_local", kReset, "online"), 200, {kItsMessage, kWaitAfter}, "func2_TOT_set_tot",
         kReset, true},
        {"online edit of Totalizer Mode: Preset", device, "values",
         mode("func2_TOT_set_tot_local", kPreset, "online"), 200, {kItsMessage, kWaitAfter}, "func2_TOT_set_tot",
         kPreset, true, nullptr, kDevicePreset},
        {"online edit of Totalizer Mode: Totalize", device, "values",
         mode("func2_TOT_set_tot_local", kTotalize, "online"), 200, {kMessage, kWaitAfter}, "func2_TOT_set_tot",
         kTotalize, true},
        {"offline edit of Totalizer Mode: Reset", device, "values",
         mode("func2_TOT_set_tot_local", kReset, "offline"), 200, {kItsMessage, kWaitAfter}, "func2_TOT_set_tot",
         kReset, true},
        {"offline edit of Totalizer Mode: Preset", device, "values",
         mode("func2_TOT_set_tot_local", kPreset, "offline"), 200, {kItsMessage, kWaitAfter}, "func2_TOT_set_tot",
         kPreset, true, nullptr, kDevicePreset},
        {"offline edit of Totalizer Mode: Totalize", device, "values",
         mode("func2_TOT_set_tot_local", kTotalize, "offline"), 200, {kMessage, kWaitAfter}, "func2_TOT_set_tot",
         kTotalize, true},
        // Its edit action run by name: its message comes before the value,
        // which the panel then names. Asked twice.
        {"Totalizer Mode's action by name: Reset", device, "run", byName, 200,
         {kMessage, kValue, kActs, kWaitAfter}, "func2_TOT_set_tot", kReset, true, kReset},
        {"Totalizer Mode's action by name: Preset", device, "run", byName, 200,
         {kMessage, kValue, kActs, kWaitAfter}, "func2_TOT_set_tot", kPreset, true, kPreset, kDevicePreset},
        {"Totalizer Mode's action by name: Totalize", device, "run", byName, 200,
         {kMessage, kValue, kWaitAfter}, "func2_TOT_set_tot", kTotalize, true, kTotalize},
        {"Totalizer Mode's action by name offline: Reset", device, "run", byNameOffline, 200,
         {kMessage, kValue, kActs, kWaitAfter}, "func2_TOT_set_tot", kReset, true, kReset},
        {"Totalizer Mode's action by name offline: Preset", device, "run", byNameOffline, 200,
         {kMessage, kValue, kActs, kWaitAfter}, "func2_TOT_set_tot", kPreset, true, kPreset, kDevicePreset},
        {"Totalizer Mode's action by name offline: Totalize", device, "run", byNameOffline, 200,
         {kMessage, kValue, kWaitAfter}, "func2_TOT_set_tot", kTotalize, true, kTotalize},

        // The display test: the local twin's action writes ON (the test's
        // start) whatever was chosen, and the question names ON.
        {"online edit of TEST DISPLAY's twin to OFF", nullptr, "values", mode("HMITST_LOCAL", kOff, "online"), 200,
         {kActs}, "HMITST", kOn, true},
        {"its action by name", nullptr, "run", {{"method", "HMITST_LOCAL_PostEdit"}}, 200, {kActs}, "HMITST", kOn,
         true},
        {"take of TEST DISPLAY", nullptr, "compare/take", {{"name", "HMITST"}, {"to", "device"}},
         409, {}, "HMITST", kOn, false},
        {"online edit of TEST DISPLAY to OFF: nothing acts", nullptr, "values", mode("HMITST", kOff, "online"), 200,
         {}, "HMITST", kOff, true},
        // TROUBLESHOOTING clears the chosen function group's failure.
        {"take of TROUBLESHOOTING", nullptr, "compare/take",
         {{"name", "SUPERVISIONRSTFCTBLOCKFAILURE"}, {"to", "device"}}, 409, {}, "SUPERVISIONRSTFCTBLOCKFAILURE",
         kTotalizer, false},
        {"online edit of TROUBLESHOOTING to CANCEL: nothing acts", nullptr, "values",
         mode("SUPERVISIONRSTFCTBLOCKFAILURE", kCancel, "online"), 200, {}, "SUPERVISIONRSTFCTBLOCKFAILURE", kCancel,
         true},
        // Set Unit to Bus overwrites the output scale's unit and range.
        {"online edit of Set Unit to Bus", nullptr, "values", mode("PB_SET_UNIT_TO_BUS", 1, "online"), 200, {kActs},
         "PB_SET_UNIT_TO_BUS", 1, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Every question answered; aborted at each asked before the write
        // left; another value confirmed at each acts question.
        std::vector<Answering> answerings{{Answering::All, 0}};
        for (std::size_t i = 0; i < c.asked.size(); ++i) {
            if (c.asked[i].left) continue;
            answerings.push_back({Answering::Abort, i});
            if (c.asked[i].names) answerings.push_back({Answering::Another, i});
        }
        for (const Answering& answering : answerings) {
            SCOPED_TRACE(std::string(c.what) +
                         (answering.kind == Answering::All     ? ", all answered"
                          : answering.kind == Answering::Abort ? ", aborted at question "
                                                               : ", another (or none) confirmed at ") +
                         (answering.kind == Answering::All ? "" : std::to_string(answering.at)));
            // Each case in a panel of its own; an assertion ends only it.
            [&] {
                ddhost::Panel panel(*module_);
                if (c.before) c.before(panel);
                const Json deviceBefore = ask(panel, "GET", "device").body()["values"];
                const Json before = deviceBefore.value(c.variable, Json());
                Json body = c.body;
                body["lang"] = "en";
                const ddhost::ApiReply start = ask(panel, "POST", c.path, body);
                ASSERT_EQ(start.status, c.status) << start.body().dump();
                std::vector<std::string> asked;
                Json state = settled(panel);
                for (; state["state"] == "asking"; state = settled(panel)) {
                    const Json& question = state["question"];
                    if (question["op"] == "upload") {  // the upload's own: confirmed, not counted
                        ask(panel, "POST", "run/answer", Json{{"question", question["id"]}, {"confirm", true}});
                        continue;
                    }
                    const std::size_t at = asked.size();
                    asked.push_back(question["op"]);
                    const bool again = question.contains("error");  // asked again after another was confirmed
                    const std::size_t row = again && at > 0 ? at - 1 : at;
                    ASSERT_LT(row, c.asked.size()) << "asked more than the row lists: " << question.dump();
                    const Asked& expected = c.asked[row];
                    // The write has not left before the question that names it.
                    const Json held = value(panel, "device", c.variable);
                    if (expected.left)
                        EXPECT_EQ(number(held).value_or(-1), c.code) << "the write left before " << question.dump();
                    else
                        EXPECT_EQ(held, before) << "nothing left before " << question.dump();
                    // A method's own question before the write leads to what
                    // cannot be undone.
                    if (question["op"] != "acts" && !expected.left) {
                        EXPECT_TRUE(question.value("destructive", false)) << question.dump();
                    }
                    // What the question names: the write, the device by its tag,
                    // and the device's value the act uses.
                    if (expected.names) {
                        ASSERT_EQ(question.value("acts", Json::array()).size(), 1u) << question.dump();
                        const Json& act = question["acts"][0];
                        EXPECT_EQ(act["name"], c.variable) << question.dump();
                        EXPECT_EQ(act["code"], c.code) << question.dump();
                        const Json tag = deviceBefore.value("phys_tag_desc", Json::object());
                        EXPECT_EQ(question.value("tag", Json::object()).value("value", Json()),
                                  tag.value("text", Json()))
                            << question.dump();
                        const Json uses = act.value("uses", Json::object());
                        EXPECT_EQ(uses.value("value", "") + " " + uses.value("unit", ""), c.uses ? c.uses : " ")
                            << question.dump();
                        const std::string text = question.value(question["op"] == "acts" ? "text" : "actsText", "");
                        EXPECT_NE(text.find(act.value("action", "?")), std::string::npos) << text;
                        EXPECT_NE(text.find(c.uses ? c.uses : ""), std::string::npos) << text;
                    } else {
                        EXPECT_FALSE(question.contains("acts")) << "a question that names no write " << question.dump();
                    }
                    Json answer{{"question", question["id"]}};
                    if (answering.kind == Answering::Abort ? at == answering.at : again) {
                        ask(panel, "POST", "run/abort", Json::object());
                        continue;
                    }
                    if (question.contains("acts")) {
                        answer["confirm"] = question["acts"];
                        if (answering.kind == Answering::Another && at == answering.at) {
                            // Another write named; a method's own question answered by a bare OK.
                            if (question["op"] == "acts")
                                answer["confirm"] = Json::array({{{"name", c.variable}, {"code", c.code + 1}}});
                            else
                                answer.erase("confirm");
                        }
                    } else if (question["op"] == "getEditedIntValue") {
                        answer["value"] = c.value;
                    }
                    EXPECT_EQ(ask(panel, "POST", "run/answer", answer).status, 200);
                }
                // The questions asked, in order: each once, up to the abort; the
                // one that names the write again after another value was
                // confirmed, or a bare OK given.
                std::vector<std::string> expected;
                const std::size_t upTo = answering.kind == Answering::All ? c.asked.size() : answering.at + 1;
                for (std::size_t i = 0; i < upTo; ++i) expected.push_back(c.asked[i].op);
                if (answering.kind == Answering::Another) expected.push_back(c.asked[answering.at].op);
                EXPECT_EQ(asked, expected);
                // Answered, the write left (or never does); aborted, no write
                // that acts left, and the device is as it was (a method goes on
                // to its next abort test: Totalizer Mode's action sends the
                // switch's rest value, Totalize, for a value question aborted).
                std::set<std::pair<std::string, double>> written;
                collectWritten(state["result"], written);
                const bool acts = std::any_of(c.asked.begin(), c.asked.end(), [](const Asked& a) { return a.names; });
                if (answering.kind == Answering::All) {
                    EXPECT_EQ(written.count({c.variable, c.code}), c.leaves ? 1u : 0u) << state["result"].dump();
                } else {
                    if (acts) {
                        EXPECT_EQ(written.count({c.variable, c.code}), 0u) << state["result"].dump();
                    }
                    EXPECT_EQ(ask(panel, "GET", "device").body()["values"], deviceBefore) << "the device is as it was";
                }
            }();
        }
    }
}

// A write that would act and is held back never reached the device: its
// run says why ("heldBack": not confirmed; a value no one gave; a code none
// of the variable's options names), asks nothing about what cannot be
// sent, and says nothing of the device's refusals or access. Each route
// that can hold a write back, the acts question cancelled where one is
// asked (compare's take of an act holds none back: it is refused, as no
// data set keeps an act; PanelRoles).
TEST_F(PanelActing, AWriteHeldBackSaysWhyAndNothingOfTheDevice) {
    // clang-format off
    const struct Case {
        const char* what;
        std::function<void(ddhost::Panel&)> before;  // null: nothing
        const char* path;
        Json body;
        bool asked;           // the acts question is asked (and cancelled)
        const char* reason;   // the write's "heldBack"
        const char* message;  // ... in English
    } cases[] = {
        {"the system reset's twin action run online, SYSTEM RESET holding no value", nullptr, "run",
         {{"method", "SUPERVISIONRST_LOCAL_PostEdit"}, {"mode", "online"}}, false, "noOption",
         "not sent: 0 is none of the options of SYSTEM RESET"},
        {"TEST DISPLAY's twin action, cancelled", nullptr, "run", {{"method", "HMITST_LOCAL_PostEdit"}}, true,
         "unconfirmed", "not sent: not confirmed"},
        {"the address reset, cancelled", nullptr, "run", {{"method", "method_phys_factory_reset_address"}}, true,
         "unconfirmed", "not sent: not confirmed"},
        {"Totalizer Mode's action by name, Preset cancelled", &PanelActing::prepared, "run",
         {{"method", "func2_TOT_set_tot_post_edit"}, {"mode", "online"}}, true, "unconfirmed",
         "not sent: not confirmed"},
        {"an online edit of SYSTEM RESET, cancelled", nullptr, "values",
         {{"name", "SUPERVISIONRST"}, {"value", kRestart}, {"mode", "online"}}, true, "unconfirmed",
         "not sent: not confirmed"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ddhost::Panel panel(*module_);
        if (c.before) c.before(panel);
        const Json deviceBefore = ask(panel, "GET", "device").body()["values"];
        Json body = c.body;
        body["lang"] = "en";
        ASSERT_EQ(ask(panel, "POST", c.path, body).status, 200);
        bool asked = false;
        Json state = settled(panel);
        for (; state["state"] == "asking"; state = settled(panel)) {
            const Json& question = state["question"];
            Json answer{{"question", question["id"]}};
            if (question["op"] == "acts") {
                asked = true;
                ask(panel, "POST", "run/abort", Json::object());
                continue;
            }
            if (question.contains("acts")) answer["confirm"] = question["acts"];
            if (question["op"] == "getEditedIntValue") answer["value"] = kPreset;
            ask(panel, "POST", "run/answer", answer);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(ask(panel, "GET", "device").body()["values"], deviceBefore) << "nothing reached the device";
        // Every write held back says why; no word of the device's.
        const std::string result = state["result"].dump();
        EXPECT_EQ(result.find("\"refusal\""), std::string::npos) << result;
        std::vector<Json> held;
        const std::function<void(const Json&)> collect = [&](const Json& json) {
            if (json.is_object() && json.value("withheld", false)) held.push_back(json);
            if (json.is_structured()) {
                for (const Json& member : json) collect(member);
            }
        };
        collect(state["result"]);
        ASSERT_FALSE(held.empty()) << result;
        for (const Json& command : held) {
            EXPECT_EQ(command["heldBack"].value("reason", ""), c.reason) << command.dump();
            EXPECT_EQ(command["heldBack"].value("message", ""), c.message) << command.dump();
            // What was never asked names no act: no raw code for one.
            EXPECT_EQ(command.contains("acts"), c.asked) << command.dump();
        }
    }
}

// A write of SYSTEM RESET leaves for the device only with a code its
// options name, whichever face runs its local twin's action: for a twin
// that holds no value (0 would leave) or a code none of the options names,
// the run holds the write back unasked and says why; RESTART SYSTEM leaves.
// Face x twin's value: the writes of SYSTEM RESET the run recorded (the
// host's log of what left) and, where the face keeps its device, what the
// device holds. The panel takes no code outside the options: its edit is
// refused, and nothing leaves either.
TEST_F(PanelActing, EveryFaceSendsSystemResetOnlyWithOneOfItsOptions) {
    constexpr int kOutside = 12345;
    // What a face's run recorded: each write of SYSTEM RESET, and what the
    // device holds afterwards (null: the face keeps no device after a run).
    struct Ran {
        std::vector<Json> writes;
        Json device;
    };
    const auto writesIn = [](const Json& result) {
        std::vector<Json> out;
        const std::function<void(const Json&)> collect = [&](const Json& json) {
            if (json.is_object() && json.value("command", "") == "write_SUPERVISIONRST" && json.contains("kind")) {
                out.push_back(json);
            } else if (json.is_structured()) {
                for (const Json& member : json) collect(member);
            }
        };
        collect(result);
        return out;
    };
    const auto panelRun = [&](std::optional<int> twin) {
        ddhost::Panel panel(*module_);
        // The twin's edit runs its action; without a value, the action by name.
        const ddhost::ApiReply started =
            twin ? ask(panel, "POST", "values",
                       {{"name", "SUPERVISIONRST_LOCAL"}, {"value", *twin}, {"mode", "online"}, {"lang", "en"}})
                 : ask(panel, "POST", "run",
                       {{"method", "SUPERVISIONRST_LOCAL_PostEdit"}, {"mode", "online"}, {"lang", "en"}});
        Ran ran;
        if (started.status == 200) {
            Json state = settled(panel);
            for (; state["state"] == "asking"; state = settled(panel)) {
                Json answer{{"question", state["question"]["id"]}};
                if (state["question"].contains("acts")) answer["confirm"] = state["question"]["acts"];
                ask(panel, "POST", "run/answer", answer);
            }
            ran.writes = writesIn(state["result"]["runs"]);
        }
        ran.device = value(panel, "device", "SUPERVISIONRST");
        return ran;
    };
    const auto ddhostRun = [&](std::optional<int> twin, const char* held) {
        std::vector<std::string> args{"--from-defaults", "run", "SUPERVISIONRST_LOCAL_PostEdit"};
        if (twin) args.insert(args.end(), {"--set", "SUPERVISIONRST_LOCAL=" + std::to_string(*twin)});
        const ddm::test::Result r = ddm::test::ddhost(args);
        // Not sent is not done: status 1, and the line says why.
        EXPECT_EQ(r.status, held ? 1 : 0) << r.err;
        EXPECT_EQ(r.err, held ? std::string("ddhost: ") + held + "\n" : std::string());
        return Ran{writesIn(Json::parse(r.out)["sent"]), nullptr};
    };
    // clang-format off
    const struct Case {
        const char* face;
        std::optional<int> twin;  // SUPERVISIONRST_LOCAL (none: no value)
        int written;              // what the write would carry
        const char* held;         // why it was held back, in English (null: it left)
    } cases[] = {
        {"panel",  std::nullopt, 0,        "not sent: 0 is none of the options of SYSTEM RESET"},
        {"panel",  kOutside,     0,        nullptr},  // refused as an edit: nothing runs
        {"panel",  kRestart,     kRestart, nullptr},
        {"ddhost", std::nullopt, 0,        "not sent: 0 is none of the options of SYSTEM RESET"},
        {"ddhost", kOutside,     kOutside, "not sent: 12345 is none of the options of SYSTEM RESET"},
        {"ddhost", kRestart,     kRestart, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + (c.twin ? std::to_string(*c.twin) : "no value"));
        const bool panel = std::string(c.face) == "panel";
        const bool refused = panel && c.twin == kOutside;
        const Ran ran = panel ? panelRun(c.twin) : ddhostRun(c.twin, c.held);
        if (refused) {
            EXPECT_TRUE(ran.writes.empty());
        } else {
            ASSERT_EQ(ran.writes.size(), 1u);
            const Json& write = ran.writes[0];
            EXPECT_EQ(write["data"]["SUPERVISIONRST"], Json({{"int", c.written}}));
            EXPECT_EQ(write.value("withheld", false), c.held != nullptr) << write.dump();
            if (c.held) {
                const Json held = write.value("heldBack", Json::object());
                EXPECT_EQ(held.value("reason", ""), "noOption");
                EXPECT_EQ(held.value("variable", ""), "SUPERVISIONRST");
                EXPECT_EQ(held.value("message", ""), c.held);
                EXPECT_FALSE(write.contains("acts")) << "a raw code named as an act: " << write.dump();
            }
        }
        if (panel) {
            const bool left = !c.held && !refused;
            EXPECT_EQ(ran.device, left ? Json({{"int", c.written}}) : Json()) << "what reached the device";
        }
    }
}

// The question names what acts, the device by its tag and the device's
// value the act uses, in the person's language: the panel's question, and
// a method's own where it stands in for it.
TEST_F(PanelActing, TheQuestionNamesWhatActsInThePersonsLanguage) {
    const struct {
        const char* lang;
        Json edit;
        const char* member;  // of the first question
        const char* text;
    } cases[] = {
        {"de",
         {{"name", "SUPERVISIONRST"}, {"value", kRestart}, {"mode", "online"}},
         "text",
         u8"SYSTEM RESET: NEUSTART l\u00F6st eine Aktion im Ger\u00E4t TAG \u201EFT-101\u201C aus: es wird erst nach "
         u8"Best\u00E4tigung gesendet"},
        {"en",
         {{"name", "SUPERVISIONRST"}, {"value", kRestart}, {"mode", "online"}},
         "text",
         u8"SYSTEM RESET: RESTART SYSTEM makes the device TAG \u201CFT-101\u201D act: it is sent only once confirmed"},
        {"fr",
         {{"name", "func2_TOT_set_tot"}, {"value", kPreset}, {"mode", "online"}},
         "text",
         u8"Sortie compteur : Initialiser (Valeur d'initialisation : 50 m\u00B3) d\u00E9clenche une action de "
         u8"l'appareil Rep\u00E8re de l'appareil \u00AB FT-101 \u00BB : il n'est envoy\u00E9 qu'apr\u00E8s "
         u8"confirmation"},
        // Set Unit to Bus: what the device does besides, said with the act.
        {"en",
         {{"name", "PB_SET_UNIT_TO_BUS"}, {"value", 1}, {"mode", "online"}},
         "text",
         u8"Set Unit to Bus makes the device TAG \u201CFT-101\u201D act: it is sent only once confirmed. The device "
         u8"then puts the unit of its measured value on the output scale (Function block 1), overwriting the scale's "
         u8"unit and range."},
        {"es",
         {{"name", "func2_TOT_set_tot_local"}, {"value", kPreset}},
         "actsText",
         u8"Aceptar env\u00EDa Valor totalizador: Predeterminar (Valor predeterminado: 50 m\u00B3) al equipo TAG "
         u8"\u00ABFT-101\u00BB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ddhost::Panel panel(*module_);
        prepared(panel);
        Json edit = c.edit;
        edit["lang"] = c.lang;
        ASSERT_EQ(ask(panel, "POST", "values", edit).status, 200);
        const Json state = settled(panel);
        ASSERT_EQ(state["state"], "asking");
        EXPECT_EQ(state["question"][c.member], c.text) << state.dump();
        ask(panel, "POST", "run/abort", Json::object());
        settled(panel);
    }
}

}  // namespace serve_acting_test
