// The data set beside the device, as the person meant it: a download over
// changes dropped goes back to the values last saved or loaded before it
// reads the device; a download leaves the data set's access as it was; a
// one-shot act (a restart, a reset, a warm start, the totalizer's reset or
// preset) leaves the data set as it was. What a result or a list of changes
// says: each side's value in that side's unit, an act by its name, what
// reached the device; and the words: a transfer's entries, a load's
// refusals. Tables of cases, each on a panel of its own, without HTTP.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/panel_fixture.h"
#include "support/waits.h"

namespace serve_data_test {

using ddm::host::Json;

constexpr char kHysteresis[] = "PROCPARALOWFLOWCUTHYST";   // OFFVAL.LF-CUTOFF: 50 % on both sides at first
constexpr char kUnitTemperature[] = "SYSUNITTEMPERATURE";  // UNIT TEMPERATURE: no value on either side at first
constexpr int kFahrenheit = 1002;
constexpr int kCustomer = 61955;  // HMISTATELOCKING: ACCESS CUSTOMER, each side's at first
constexpr int kLocked = 61954;    // HMISTATELOCKING: LOCKED

class PanelData : public ddm::test::PanelFixture {
public:  // the cases' own set-ups ask through it too
    static Json row(const char* name, const char* label, const Json& before, const Json& after) {
        return Json{{"name", name}, {"label", label}, {"before", before}, {"after", after}};
    }
};

// A download over changes not saved: dropped, they go, also where the
// device holds no value to read over them; kept (saved to a file first),
// they stay where the device has none. Either way the data set's access is
// as it was, whatever the device's.
TEST_F(PanelData, ADownloadDropsWhatWasDroppedAndLeavesTheDataSetsAccess) {
    const struct Case {
        const char* what;
        bool dropped;          // the changes dropped (else saved to a file first)
        const char* variable;  // edited in the data set
        Json edited;
        Json after;   // the data set's value after the download
        Json change;  // its row among the download's changes (null: none)
    } cases[] = {
        {"dropped, the device has a value",
         true,
         kHysteresis,
         "80",
         {{"float", 50.0}},
         row(kHysteresis, "OFFVAL.LF-CUTOFF", "80 %", "50 %")},
        {"dropped, the device has none", true, kUnitTemperature, kFahrenheit, nullptr,
         row(kUnitTemperature, "UNIT TEMPERATURE", u8"\u00B0F", nullptr)},
        {"kept, the device has a value",
         false,
         kHysteresis,
         "80",
         {{"float", 50.0}},
         row(kHysteresis, "OFFVAL.LF-CUTOFF", "80 %", "50 %")},
        {"kept, the device has none", false, kUnitTemperature, kFahrenheit, {{"int", kFahrenheit}}, nullptr},
    };
    // Each side's access before: as at start, or locked by a wrong code.
    const struct Access {
        bool dataSetLocked, deviceLocked;
    } accesses[] = {{false, false}, {false, true}, {true, false}};
    for (const Case& c : cases) {
        for (const Access& a : accesses) {
            SCOPED_TRACE(std::string(c.what) + ", data set " + (a.dataSetLocked ? "locked" : "open") + ", device " +
                         (a.deviceLocked ? "locked" : "open"));
            fresh();
            edit(c.variable, c.edited);
            if (a.dataSetLocked) edit("HMIACCESSCODE", 1);
            if (a.deviceLocked) edit("HMIACCESSCODE", 1, "online");
            const Json dataSetAccess = value("values", "HMISTATELOCKING");
            const Json deviceAccess = value("device", "HMISTATELOCKING");
            // The access state by its code, however it is tagged.
            ASSERT_EQ(dataSetAccess.begin().value(), a.dataSetLocked ? kLocked : kCustomer);
            ASSERT_EQ(deviceAccess.begin().value(), a.deviceLocked ? kLocked : kCustomer);
            ASSERT_TRUE(unsaved());
            if (c.dropped)
                post("transfer", {{"direction", "download"}}, 409);  // asked first
            else
                save();
            const Json done = finished("transfer", {{"direction", "download"}, {"dropChanges", c.dropped}});
            EXPECT_EQ(done["result"]["result"], "done");
            EXPECT_EQ(value("values", c.variable), c.after);
            EXPECT_EQ(rowOf(done["result"]["dataSetChanges"], c.variable), c.change)
                << done["result"]["dataSetChanges"];
            EXPECT_EQ(value("values", "HMISTATELOCKING"), dataSetAccess) << "the data set's access as it was";
            EXPECT_EQ(value("device", "HMISTATELOCKING"), deviceAccess);
            EXPECT_EQ(rowOf(done["result"]["dataSetChanges"], "HMISTATELOCKING"), Json());
        }
    }
}

// Every route that replaces the data set as a whole over changes dropped
// keeps the data set's own access: its state (locked by a wrong code stays
// locked) and its codes (the private code set before still opens it).
TEST_F(PanelData, EveryReplacementKeepsTheDataSetsAccess) {
    constexpr int kPrivate = 4321;
    const Json drop{{"dropChanges", true}, {"lang", "en"}};
    const struct Case {
        const char* what;
        std::function<void(PanelData&, const Json& file)> replace;
    } cases[] = {
        {"the defaults again", [&](PanelData& t, const Json&) { t.post("reset", drop); }},
        {"a file loaded",
         [&](PanelData& t, const Json& file) {
             Json body = drop;
             body["file"] = file;
             t.post("dataset", body);
         }},
        {"a journal restored",
         [&](PanelData& t, const Json& file) {
             const ddhost::ApiReply reply = t.panel_->restore(file, drop);
             EXPECT_EQ(reply.status, 200) << reply.body();
         }},
        {"a download over the changes dropped",
         [&](PanelData& t, const Json&) {
             Json body = drop;
             body["direction"] = "download";
             t.finished("transfer", body);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const Json file = get("dataset");
        edit("HMIPRIVATECODE", kPrivate);
        edit(kHysteresis, "80");
        edit("HMIACCESSCODE", 1);  // a wrong code: the data set locked
        ASSERT_EQ(value("values", "HMISTATELOCKING").begin().value(), kLocked);
        ASSERT_TRUE(unsaved());
        c.replace(*this, file);
        EXPECT_EQ(value("values", kHysteresis), Json({{"float", 50.0}})) << "the changes dropped";
        EXPECT_EQ(value("values", "HMISTATELOCKING").begin().value(), kLocked) << "the data set's access as it was";
        const Json entered = edit("HMIACCESSCODE", kPrivate)["result"]["code"];
        EXPECT_EQ(entered["accepted"], true) << "the data set's private code as it was: " << entered;
        EXPECT_EQ(entered["state"], "customer") << entered;
    }
}

// A file said saved that no load reads is no file the person holds: it is
// refused as a load refuses it, and changes nothing: the data set stays
// unsaved, and a drop still goes back to what was saved before.
TEST_F(PanelData, AFileNoLoadReadsIsNotSaved) {
    const struct Case {
        const char* what;
        std::function<Json(Json file)> made;  // from the data set's file as GET dataset gives it
    } cases[] = {
        {"an empty object", [](Json) { return Json::object(); }},
        {"another format, of other values",
         [](Json file) {
             file["format"] = "another";
             file["values"][kHysteresis] = {{"float", 81.0}};
             return file;
         }},
        {"an unknown name",
         [](Json file) {
             file["values"]["NO_SUCH_VARIABLE"] = {{"int", 1}};
             return file;
         }},
        {"a code",
         [](Json file) {
             file["values"]["HMIACCESSCODE"] = {{"int", 1}};
             return file;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        edit(kUnitTemperature, kFahrenheit);  // no value on the device to read over it
        const Json refused = post("dataset/saved", {{"file", c.made(get("dataset"))}, {"lang", "en"}}, 400);
        EXPECT_EQ(refused["code"], "bad-value") << refused;
        EXPECT_TRUE(unsaved());
        finished("transfer", {{"direction", "download"}, {"dropChanges", true}});
        EXPECT_EQ(value("values", kUnitTemperature), Json()) << "dropped back to the defaults, saved at start";
    }
}

// A one-shot act reaches the device and leaves the data set as it was, and
// as saved as it was: no code of it is kept, nor the edit that sent it.
TEST_F(PanelData, AOneShotActLeavesTheDataSetAsItWas) {
    const struct Case {
        const char* what;
        const char* path;
        Json body;
        const char* act;  // the act the run sent, taken
    } cases[] = {
        {"a factory reset", "run", {{"method", "method_phys_factory_reset_params"}}, "Factory Reset"},
        {"a warm start", "run", {{"method", "method_phys_factory_reset_warm"}}, "Warm start"},
        {"the address reset", "run", {{"method", "method_phys_factory_reset_address"}}, "Reset Address to '126'"},
        {"the totalizer's reset", "values", {{"name", "func2_TOT_set_tot_local"}, {"value", "Reset"}}, "Reset"},
        {"the totalizer's preset", "values", {{"name", "func2_TOT_set_tot_local"}, {"value", "Preset"}}, "Preset"},
        {"a restart by the local twin",
         "values",
         {{"name", "SUPERVISIONRST_LOCAL"}, {"value", "RESTART SYSTEM"}},
         "RESTART SYSTEM"},
        {"a delivery reset online",
         "values",
         {{"name", "SUPERVISIONRST"}, {"value", "RESET DELIVERY"}, {"mode", "online"}},
         "RESET DELIVERY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const Json before = get("values");
        ASSERT_FALSE(unsaved());
        const Json done = finished(c.path, c.body);
        std::vector<std::string> acts;
        for (const Json& run : done["result"]["runs"]) {
            for (const Json& sent : run["sent"]) {
                if (!sent.contains("acts") || sent.value("refused", false)) continue;
                for (const Json& act : sent["acts"]) acts.push_back(act["action"]);
            }
        }
        if (done["result"].contains("write") && done["result"]["write"].contains("acts"))
            acts.push_back(done["result"]["write"]["acts"][0]["action"]);
        EXPECT_EQ(acts, std::vector<std::string>{c.act}) << "the act reached the device: " << done["result"].dump();
        EXPECT_EQ(get("values"), before) << "the data set is as it was";
        EXPECT_FALSE(unsaved());
        EXPECT_EQ(done["result"]["dataSetChanges"], Json::array());
    }
}

// A list of changes shows each side in its own state: the value before in
// the unit it had, the value after in its own; a code by its label.
TEST_F(PanelData, AListOfChangesShowsEachSideInItsOwnUnit) {
    using Setup = std::function<Json(PanelData&)>;  // answers the changes listed
    const auto load = [](bool unitToo) {
        return [unitToo](PanelData& t) {
            t.edit("func2_TOT_preset_tot", "5");  // in m³, the unit at first
            Json file = t.get("dataset");
            if (unitToo)
                file["values"]["func2_TOT_unit_tot"] = {{"int", 1038}};  // l
            else
                file["values"].erase("func2_TOT_unit_tot");
            file["values"]["func2_TOT_preset_tot"] = {{"float", 100.0}};
            return t.post("dataset", {{"file", file}, {"lang", "en"}, {"dropChanges", true}})["changes"];
        };
    };
    const struct Case {
        const char* what;
        Setup changes;
        std::vector<Json> rows;
    } cases[] = {
        {"a file of another unit",
         load(true),
         {row("func2_TOT_preset_tot", "Preset Value", u8"5 m\u00B3", "100 l"),
          row("func2_TOT_unit_tot", "Unit (Totalizer)", u8"m\u00B3", "l")}},
        // A value goes with its unit: without it, the load leaves the value out too.
        {"a file without the unit",
         load(false),
         {row("func2_TOT_preset_tot", "Preset Value", u8"5 m\u00B3", nullptr),
          row("func2_TOT_unit_tot", "Unit (Totalizer)", u8"m\u00B3", nullptr)}},
        {"a download of another unit",
         [](PanelData& t) {
             t.edit("func2_TOT_preset_tot", "100", "online");  // in m³
             t.edit("func2_TOT_unit_tot", "l");
             t.edit("func2_TOT_preset_tot", "5");
             return t.finished("transfer",
                               {{"direction", "download"}, {"dropChanges", true}})["result"]["dataSetChanges"];
         },
         {row("func2_TOT_preset_tot", "Preset Value", "5 l", u8"100 m\u00B3"),
          row("func2_TOT_unit_tot", "Unit (Totalizer)", "l", u8"m\u00B3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const Json changes = c.changes(*this);
        for (const Json& expected : c.rows) EXPECT_EQ(rowOf(changes, expected["name"]), expected) << changes;
    }
}

// Where two rows of a list of changes share a label (the upper value of the
// process value's scale and of the output scale), each names the page that
// shows it; a row whose label is its own names none. Each list: an
// upload's (the device's changes), a download's and a load's (the data
// set's).
TEST_F(PanelData, RowsThatShareALabelAreToldApartByTheirPages) {
    const auto setBoth = [](PanelData& t, const char* mode) {
        t.edit("func1_AI_out_upper_range_value", "7", mode);
        t.edit("func1_AI_pv_upper_range_value", "9", mode);
        t.edit("PROCPARALOWFLOWCUTHYST", "70", mode);
    };
    const struct {
        const char* what;
        std::function<Json(PanelData&)> changes;
    } cases[] = {
        {"an upload",
         [&](PanelData& t) {
             setBoth(t, "offline");
             return t.finished("transfer", {{"direction", "upload"}})["result"]["deviceChanges"];
         }},
        {"a download",
         [&](PanelData& t) {
             setBoth(t, "online");
             return t.finished("transfer",
                               {{"direction", "download"}, {"dropChanges", true}})["result"]["dataSetChanges"];
         }},
        {"a load",
         [&](PanelData& t) {
             Json file = t.get("dataset");
             file["values"]["func1_AI_out_upper_range_value"] = {{"float", 7.0}};
             file["values"]["func1_AI_pv_upper_range_value"] = {{"float", 9.0}};
             file["values"]["PROCPARALOWFLOWCUTHYST"] = {{"float", 70.0}};
             return t.post("dataset", {{"file", file}, {"lang", "en"}, {"dropChanges", true}})["changes"];
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const Json changes = c.changes(*this);
        const auto where = [&changes](const char* name) {
            const Json row = rowOf(changes, name);
            return row.is_object() ? row.value("where", Json()) : Json("no row");
        };
        EXPECT_EQ(where("func1_AI_out_upper_range_value"), u8"Function Block 1 - Analog Input \u203A Output scale")
            << changes;
        EXPECT_EQ(where("func1_AI_pv_upper_range_value"),
                  u8"Function Block 1 - Analog Input \u203A Process Value Scale")
            << changes;
        EXPECT_EQ(where("PROCPARALOWFLOWCUTHYST"), Json()) << changes;
    }
}

// A run's result names what it did: a write that makes the device act by
// the act, as its question names it; a method that ends through its abort
// path after its act says the act was done; the device's list names it.
TEST_F(PanelData, AResultNamesTheActAndWhatReachedTheDevice) {
    const struct Case {
        const char* what;
        const char* path;
        Json body;
        std::vector<std::string> writes;  // the labels of the writes the method sent, in order
        Json said;                        // the method's end as the server says it (null: the page's words)
        Json deviceChange;                // the reset code's row among the device's changes
        const char* abortAt = nullptr;    // the question the person aborts at (null: every one answered)
    } cases[] = {
        {"a warm start",
         "run",
         {{"method", "method_phys_factory_reset_warm"}},
         {"Warm start"},
         nullptr,
         row("phys_factory_reset", "Factory Reset", nullptr, "Warm start")},
        {"the totalizer's reset",
         "values",
         {{"name", "func2_TOT_set_tot_local"}, {"value", "Reset"}},
         {"Reset", "Totalizer Value"},
         "Reset sent to the device and done",
         nullptr},
        {"the totalizer's preset",
         "values",
         {{"name", "func2_TOT_set_tot_local"}, {"value", "Preset"}},
         {"Preset", "Totalizer Value"},
         "Preset sent to the device and done",
         nullptr},
        {"the totalizer's preset, in German",
         "values",
         {{"name", "func2_TOT_set_tot_local"}, {"value", 2}, {"lang", "de"}},
         {"Vorladen", u8"Z\u00E4hlwerkausgang"},
         u8"Vorladen an das Ger\u00E4t gesendet und ausgef\u00FChrt",
         nullptr},
        // Totalize acts on nothing: what was written, never the method's
        // message ("The totalizer will be reset").
        {"the totalizer's mode: Totalize",
         "values",
         {{"name", "func2_TOT_set_tot_local"}, {"value", "Totalize"}},
         {"Totalizer Value", "Totalizer Value"},
         "Totalizer Value: Totalize sent to the device and done",
         nullptr},
        // Aborted at the value, the method writes Totalize (the value no
        // answer gives) on its way out: said so.
        {"Totalizer Mode's action by name, aborted at its value",
         "run",
         {{"method", "func2_TOT_set_tot_post_edit"}, {"mode", "online"}},
         {"Totalizer Value"},
         "aborted by you; before it ended, the method wrote Totalizer Value: Totalize to the device",
         nullptr,
         "getEditedIntValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Json result;
        if (c.abortAt) {
            Json body = c.body;
            body["lang"] = "en";
            post(c.path, body);
            Json state = ddm::test::pollRun([&] { return get("run"); }, ddm::test::RunComesTo::Settled);
            for (; state["state"] == "asking";
                 state = ddm::test::pollRun([&] { return get("run"); }, ddm::test::RunComesTo::Settled)) {
                if (state["question"]["op"] == c.abortAt)
                    post("run/abort", Json::object());
                else
                    post("run/answer", {{"question", state["question"]["id"]}});
            }
            result = state["result"];
        } else {
            result = finished(c.path, c.body)["result"];
        }
        ASSERT_EQ(result["runs"].size(), 1u) << result;
        const Json& run = result["runs"][0];
        std::vector<std::string> writes, sent;
        for (const Json& call : run["calls"]) {
            if (call["op"] == "sendWriteCommand") writes.push_back(call["commandLabel"]);
        }
        for (const Json& command : run["sent"]) sent.push_back(command["commandLabel"]);
        EXPECT_EQ(writes, c.writes) << run;
        EXPECT_EQ(sent, c.writes) << run;
        EXPECT_EQ(run.value("said", Json()), c.said) << run;
        EXPECT_EQ(rowOf(result["deviceChanges"], "phys_factory_reset"), c.deviceChange) << result["deviceChanges"];
    }
}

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

// A transfer's entries as a person reads them, in their language: the one
// shown next as about to be sent, each done as sent; an entry without a
// label of its own or without a command by words, never by its name.
TEST_F(PanelData, ATransfersEntriesAreSaidInThePersonsWords) {
    const struct {
        const char* direction;
        const char* lang;
        const char* next;    // the first entry, shown next
        const char* done;    // the same once sent
        const char* second;  // the second entry's end (a download: one without a label)
        const char* seventh;
    } cases[] = {
        {"download", "en", u8"1. CHECK CONFIG. \u2014 to be read from the device",
         u8"1. CHECK CONFIG. \u2014 read from the device", u8"2. Entry without a label \u2014 read from the device",
         "7. Skipped: the device description gives this entry no command"},
        {"download", "de", u8"1. CHECK CONFIG. \u2014 wird aus dem Ger\u00E4t gelesen",
         u8"1. CHECK CONFIG. \u2014 aus dem Ger\u00E4t gelesen",
         u8"2. Eintrag ohne Bezeichnung \u2014 aus dem Ger\u00E4t gelesen",
         u8"7. \u00DCbersprungen: die Ger\u00E4tebeschreibung gibt diesem Eintrag keinen Befehl"},
        {"upload", "en", u8"1. Normal Size \u2014 to be written to the device", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " " + c.lang);
        fresh();
        edit("trans1_nominal_size", 1);
        Json state = post("transfer", {{"direction", c.direction},
                                       {"stepwise", true},
                                       {"writeUnset", true},
                                       {"dropChanges", true},
                                       {"lang", c.lang}});
        for (int i = 0; i < 100 && state["state"] == "asking" && state["question"]["step"]["step"] != "entry"; ++i) {
            Json answer{{"question", state["question"]["id"]}};
            if (state["question"]["op"] == "upload") answer["confirm"] = true;  // the upload's own question
            state = post("run/answer", answer);
        }
        ASSERT_EQ(state["state"], "asking") << state.dump();
        EXPECT_EQ(state["question"]["step"]["text"], c.next);
        if (!c.done) continue;
        state = post("run/answer", {{"question", state["question"]["id"]}, {"continue", true}});
        state = ddm::test::pollRun([&] { return get("run"); }, ddm::test::RunComesTo::End);
        const Json& steps = state["result"]["steps"];
        const auto entry = [&](int position) {
            for (const Json& step : steps) {
                if (step["step"] == "entry" && step["position"] == position) return step.value("text", Json());
            }
            return Json();
        };
        EXPECT_EQ(entry(1), c.done);
        EXPECT_EQ(entry(2), c.second);
        EXPECT_EQ(entry(7), c.seventh);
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
