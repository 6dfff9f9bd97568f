// The data set beside the device, as the person meant it: a download over
// changes dropped goes back to the values last saved or loaded before it
// reads the device; a download leaves the data set's access as it was; a
// one-shot act (a restart, a reset, a warm start, the totalizer's reset or
// preset) leaves the data set as it was. What a result or a list of changes
// says: each side's value in that side's unit, an act by its name, what
// reached the device; and the words: a transfer's entries, a load's
// refusals. Tables of cases, each on a panel of its own, without HTTP.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "support/standing_clock.h"
#include "tools/serve/panel.h"

namespace serve_data_test {

using ddm::host::Json;

constexpr char kHysteresis[] = "PROCPARALOWFLOWCUTHYST";   // OFFVAL.LF-CUTOFF: 50 % on both sides at first
constexpr char kUnitTemperature[] = "SYSUNITTEMPERATURE";  // UNIT TEMPERATURE: no value on either side at first
constexpr int kFahrenheit = 1002;
constexpr int kCustomer = 61955;  // HMISTATELOCKING: ACCESS CUSTOMER, each side's at first
constexpr int kLocked = 61954;    // HMISTATELOCKING: LOCKED

class PanelData : public ::testing::Test {
public:  // the cases' own set-ups ask through it too
    static void SetUpTestSuite() { module_ = new refhost::LoadedModule(DDM_MODULE_PATH); }
    static void TearDownTestSuite() { delete module_; }
    // Its runs' clock stands still: a delay waits for its answer.
    void SetUp() override { fresh(); }
    void TearDown() override { panel_->answer("POST", "run/abort", "{}"); }
    void fresh() { panel_ = std::make_unique<ddhost::Panel>(*module_, ddhost::kAnswerTimeout, &clock_); }

    Json ask(const std::string& method, const std::string& path, const Json& body = nullptr, int status = 200) {
        const ddhost::ApiReply reply = panel_->answer(method, path, body.is_null() ? std::string() : body.dump());
        EXPECT_EQ(reply.status, status) << method << " " << path << " " << body.dump() << ": " << reply.body().dump();
        return reply.body();
    }
    Json post(const std::string& path, const Json& body, int status = 200) { return ask("POST", path, body, status); }
    Json get(const std::string& path) { return ask("GET", path); }

    // A run started by the route, every question answered as a person who
    // goes on does (OK, each write that acts confirmed), to its end; the
    // run's state at its end.
    Json finished(const std::string& path, Json body) {
        body["lang"] = body.value("lang", "en");
        Json state = post(path, body);
        if (state.contains("run") && state["run"].is_object()) state = state["run"];
        for (int i = 0; i < 3000 && state.value("state", "") != "done"; ++i) {
            if (state["state"] == "asking") {
                const Json& question = state["question"];
                Json answer{{"question", question["id"]}};
                if (question["op"] == "acts") answer["confirm"] = question["acts"];
                if (question["op"] == "step") answer["continue"] = true;
                state = post("run/answer", answer);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                state = get("run");
            }
        }
        EXPECT_EQ(state["state"], "done") << state.dump();
        return state;
    }
    Json edit(const std::string& name, const Json& value, const char* mode = "offline") {
        return finished("values", {{"name", name}, {"value", value}, {"mode", mode}});
    }
    Json value(const char* route, const std::string& name) { return get(route)["values"].value(name, Json()); }
    bool unsaved() { return post("page", {{"tree", false}})["sides"]["dataSet"]["unsaved"]; }
    // The data set saved: a file of its values written, as the page saves it.
    void save() { EXPECT_EQ(post("dataset/saved", {{"file", get("dataset")}})["unsaved"], false); }

    static Json row(const char* name, const char* label, const Json& before, const Json& after) {
        return Json{{"name", name}, {"label", label}, {"before", before}, {"after", after}};
    }
    static Json rowOf(const Json& changes, const std::string& name) {
        for (const Json& change : changes) {
            if (change["name"] == name) return change;
        }
        return nullptr;
    }

    static refhost::LoadedModule* module_;
    const ddm::test::StandingClock clock_;
    std::unique_ptr<ddhost::Panel> panel_;
};

refhost::LoadedModule* PanelData::module_ = nullptr;

// While a write that acts waits for its question, the device's side shows
// what the device holds, never the value on its way to it.
TEST_F(PanelData, TheDevicesSideShowsOnlyWhatReachedTheDevice) {
    const struct {
        const char* variable;
        Json value;
    } cases[] = {
        {"SUPERVISIONRST", "RESET DELIVERY"},
        {"phys_factory_reset", 2506},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        fresh();
        const Json device = value("device", c.variable);
        const Json asking = post("values", {{"name", c.variable}, {"value", c.value}, {"mode", "online"}})["run"];
        ASSERT_EQ(asking["state"], "asking");
        ASSERT_EQ(asking["question"]["op"], "acts");
        const Json shown = post("describe", {{"items", {c.variable}}, {"mode", "online"}})[0];
        EXPECT_EQ(shown["value"], device) << shown;
        EXPECT_EQ(value("device", c.variable), device);
        post("run/abort", Json::object());
    }
}

// A load's refusal is said to the person: sentences in their language,
// each variable by its label; the names only in the list of what was
// refused, beside each value's own sentence.
TEST_F(PanelData, ALoadsRefusalSpeaksInSentencesOfLabels) {
    const struct {
        const char* lang;
        const char* error;
        Json refused;
    } cases[] = {
        {"en",
         "The data set was not loaded: OFFVAL.LF-CUTOFF takes a value from 0 to 100 %, not \"999\"; ACCESS CODE: a "
         "code is never taken from a file; STATUS ACCESS is kept by the device, never taken from a file.",
         {{{"key", "PROCPARALOWFLOWCUTHYST"},
           {"name", "PROCPARALOWFLOWCUTHYST"},
           {"why", "OFFVAL.LF-CUTOFF takes a value from 0 to 100 %, not \"999\"."}},
          {{"key", "HMIACCESSCODE"},
           {"name", "HMIACCESSCODE"},
           {"why", "ACCESS CODE: a code is never taken from a file."}},
          {{"key", "HMISTATELOCKING"},
           {"name", "HMISTATELOCKING"},
           {"why", "STATUS ACCESS is kept by the device, never taken from a file."}}}},
        {"de",
         u8"Der Datensatz wurde nicht geladen: AUSPKT SCHLEICHM erlaubt einen Wert von 0 bis 100 %, nicht \"999\"; "
         u8"CODE EINGABE: ein Code wird nie aus einer Datei \u00FCbernommen; ZUSTAND ZUGRIFF wird vom Ger\u00E4t "
         u8"gehalten und nie aus einer Datei \u00FCbernommen.",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        Json file = get("dataset");
        file["values"][kHysteresis] = {{"float", 999.0}};
        file["values"]["HMIACCESSCODE"] = {{"int", 5}};
        file["values"]["HMISTATELOCKING"] = {{"int", 61956}};
        const Json refused = post("dataset", {{"file", file}, {"lang", c.lang}}, 400);
        EXPECT_EQ(refused["code"], "bad-value");
        EXPECT_EQ(refused["error"], c.error);
        if (!c.refused.is_null()) {
            EXPECT_EQ(refused["refused"], c.refused);
        }
    }
}

}  // namespace serve_data_test
