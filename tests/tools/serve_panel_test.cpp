// The panel's API as a device tool: the data set beside a lasting device
// (edits offline and online, upload and download, the comparison, the
// data-set file), answers read while a run goes on, the change counter,
// labels in what a person reads, numbers typed in a language, the codes
// masked in every new answer, validity asked only where there is one, and
// a memory that stays flat. A panel of its own for each test, without HTTP.
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "host/session/refusal_faces.h"
#include "support/panel_fixture.h"
#include "support/waits.h"
#include "tools/serve/panel.h"

namespace serve_panel_test {

using ddm::host::Json;

class PanelApi : public ddm::test::PanelFixture {
protected:
    // Waits for the run to end, as the page polls (a bound far beyond what
    // a busy machine needs: it only stops a test that went wrong).
    Json ended() {
        return ddm::test::pollRun([this] { return get("run"); }, ddm::test::RunComesTo::End);
    }
    // An edit whose actions ask nothing, run to its end; its run's state.
    Json edit(const std::string& name, const Json& value, const char* mode = "offline", const char* lang = "en") {
        const Json answer = post("values", {{"name", name}, {"value", value}, {"mode", mode}, {"lang", lang}});
        return answer.contains("run") && answer["run"]["state"] != "done" ? ended() : answer["run"];
    }
    Json value(const char* route, const char* name) { return get(route)["values"][name]; }

    // The first menu path the search finds for the item, and its mode.
    std::pair<std::string, std::string> menuOf(const std::string& item) {
        const Json found = post("search", {{"text", item}, {"lang", "en"}});
        for (const Json& row : found["results"]) {
            if (row["item"] == item) return {row["path"].back().get<std::string>(), row["mode"].get<std::string>()};
        }
        ADD_FAILURE() << "no menu holds " << item;
        return {};
    }
    // The entry of a page, by its name.
    Json entryOf(const Json& page, const std::string& name) {
        for (const Json& entry : page["entries"]) {
            if (entry["name"] == name) return entry;
        }
        ADD_FAILURE() << name << " is not on the page";
        return {};
    }
};

constexpr char kHysteresis[] = "PROCPARALOWFLOWCUTHYST";  // OFFVAL.LF-CUTOFF, 50 % by default

bool listsChange(const Json& changes, const Json& row) {
    for (const Json& change : changes) {
        if (change == row) return true;
    }
    return false;
}

TEST_F(PanelApi, TheDataSetAndTheDeviceKeepTheirOwnValues) {
    EXPECT_EQ(value("values", kHysteresis), Json({{"float", 50.0}}));
    EXPECT_EQ(value("device", kHysteresis), Json({{"float", 50.0}}));

    edit(kHysteresis, "80");
    EXPECT_EQ(value("values", kHysteresis), Json({{"float", 80.0}}));
    EXPECT_EQ(value("device", kHysteresis), Json({{"float", 50.0}})) << "an offline edit leaves the device alone";

    const Json online = edit(kHysteresis, "70", "online");
    EXPECT_FALSE(online["result"]["write"].value("refused", false));
    EXPECT_EQ(online["result"]["write"]["commandLabel"], "OFFVAL.LF-CUTOFF");
    EXPECT_TRUE(
        listsChange(online["result"]["deviceChanges"],
                    {{"name", kHysteresis}, {"label", "OFFVAL.LF-CUTOFF"}, {"before", "50 %"}, {"after", "70 %"}}))
        << online.dump();
    EXPECT_EQ(value("device", kHysteresis), Json({{"float", 70.0}}));
    EXPECT_EQ(value("values", kHysteresis), Json({{"float", 80.0}})) << "an online edit leaves the data set alone";

    const auto [menu, mode] = menuOf(kHysteresis);
    EXPECT_EQ(entryOf(post("page", {{"menu", menu}, {"mode", "offline"}, {"tree", false}}), kHysteresis)["valueText"],
              "80");
    EXPECT_EQ(entryOf(post("page", {{"menu", menu}, {"mode", "online"}, {"tree", false}}), kHysteresis)["valueText"],
              "70");

    // The data set's 80 is dropped: what the download replaces.
    post("transfer", {{"direction", "download"}, {"lang", "en"}, {"dropChanges", true}});
    const Json download = ended();
    EXPECT_EQ(download["result"]["result"], "done");
    EXPECT_EQ(value("values", kHysteresis), Json({{"float", 70.0}}));
    EXPECT_TRUE(
        listsChange(download["result"]["dataSetChanges"],
                    {{"name", kHysteresis}, {"label", "OFFVAL.LF-CUTOFF"}, {"before", "80 %"}, {"after", "70 %"}}))
        << download["result"]["dataSetChanges"].dump();
}

// Each side shows its own tag: the device's side the device's (an online
// edit), whatever the data set holds, or none once the data set has none;
// what the host alone keeps (no command carries it) is the data set's on
// both sides.
TEST_F(PanelApi, EachSideShowsItsOwnValues) {
    const auto tags = [this] {
        const Json sides = post("page", {{"tree", false}})["sides"];
        return std::make_pair(sides["dataSet"]["tag"]["value"], sides["device"]["tag"]["value"]);
    };
    const auto online = [this](const char* name) {
        return post("describe", {{"items", {name}}, {"mode", "online"}})[0]["value"];
    };
    edit("phys_tag_desc", "FT-202");
    EXPECT_EQ(tags(), std::make_pair(Json("FT-202"), Json()));
    edit("phys_tag_desc", "FT-303", "online");
    EXPECT_EQ(tags(), std::make_pair(Json("FT-202"), Json("FT-303")));
    EXPECT_EQ(online("phys_tag_desc"), Json({{"text", "FT-303"}}));
    post("reset", {{"dropChanges", true}});
    EXPECT_EQ(tags(), std::make_pair(Json(), Json("FT-303"))) << "the data set has no tag, the device keeps its";

    constexpr char kHostKept[] = "CommError_Delay_Read";  // no command carries it
    edit(kHostKept, 7);
    EXPECT_EQ(online(kHostKept), Json({{"int", 7}}));
    EXPECT_FALSE(get("device")["values"].contains(kHostKept));
}

TEST_F(PanelApi, AnUploadAsksBeforeItsFirstWriteNamingTheDeviceTheValuesAndWhatItLeavesOut) {
    edit("phys_tag_desc", "FT-101", "online");
    edit("phys_tag_desc", "DATASET-7");
    edit("func1_AI_hi_lim_local", 100);  // the upload's pre-action writes it to the device's limit
    const Json device = get("device");
    // Its own question, before anything is sent: the device by the tag the
    // device holds (never the data set's), how many writes go (its own
    // actions' too, each named with its value), what has no value (each
    // with its block), in the request's language.
    Json asked = post("transfer", {{"direction", "upload"}, {"lang", "de"}});
    ASSERT_EQ(asked["state"], "asking") << asked.dump();
    const Json question = asked["question"];
    EXPECT_EQ(question["op"], "upload");
    EXPECT_EQ(question["tag"], Json({{"label", "TAG"}, {"value", "FT-101"}}));
    const std::size_t writes = question["writes"].get<std::size_t>();
    const std::size_t entryWrites = question["entryWrites"].get<std::size_t>();
    EXPECT_GT(entryWrites, 40u) << "the parameters that go";
    EXPECT_GT(writes, entryWrites) << "the actions' writes too";
    bool limit = false;
    for (const Json& variable : question["actionWrites"]) {
        limit = limit || (variable["name"] == "func1_AI_hi_lim" && variable["step"] == "pre-action" &&
                          variable["value"].get<std::string>().rfind("100", 0) == 0 &&
                          variable["block"] == Json{{"type", 2}, {"number", 1}});
    }
    EXPECT_TRUE(limit) << question["actionWrites"].dump();
    bool channel = false;
    for (const Json& variable : question["unset"]) {
        EXPECT_NE(variable["name"], "phys_tag_desc") << "the data set's tag has a value";
        channel =
            channel ||
            variable == Json{{"name", "func1_AI_channel"}, {"label", "Kanal"}, {"block", {{"type", 2}, {"number", 1}}}};
    }
    EXPECT_TRUE(channel) << question.dump();
    EXPECT_EQ(question["text"].get<std::string>().rfind(
                  "der Upload sendet " + std::to_string(writes) +
                      " Schreibvorg\xC3\xA4nge an das Ger\xC3\xA4t TAG \xE2\x80\x9E"
                      "FT-101\xE2\x80\x9C: " +
                      std::to_string(entryWrites) + " f\xC3\xBCr die Eintr\xC3\xA4ge des Datensatzes",
                  0),
              0u)
        << question["text"];
    EXPECT_NE(question["text"].get<std::string>().find("Kanal"), std::string::npos) << question["text"];
    EXPECT_EQ(asked["steps"], nullptr) << "no step yet";
    // An answer that confirms nothing is asked again; an abort sends nothing.
    asked = post("run/answer", {{"question", question["id"]}, {"continue", true}});
    EXPECT_EQ(asked["question"]["op"], "upload");
    EXPECT_EQ(asked["question"]["error"],
              "die Antwort best\xC3\xA4tigt nichts: den Upload best\xC3\xA4tigen oder abbrechen");
    post("run/abort", Json::object());
    const Json aborted = ended()["result"];
    EXPECT_EQ(aborted["result"], "aborted");
    EXPECT_EQ(aborted["withheld"], true);
    EXPECT_EQ(aborted["commands"], Json::array());
    EXPECT_EQ(aborted["written"], 0);
    EXPECT_EQ(get("device"), device) << "nothing was written";

    // Confirmed, it writes what has a value and leaves the rest out.
    asked = post("transfer", {{"direction", "upload"}, {"lang", "en"}});
    EXPECT_EQ(asked["question"]["text"].get<std::string>().rfind("the upload sends " + std::to_string(writes) +
                                                                     " writes to the device TAG \xE2\x80\x9C"
                                                                     "FT-101\xE2\x80\x9D: ",
                                                                 0),
              0u)
        << asked["question"]["text"];
    post("run/answer", {{"question", asked["question"]["id"]}, {"confirm", true}});
    const Json done = ended()["result"];
    EXPECT_EQ(done["result"], "done");
    // The question's count and the result's agree; what the action wrote arrived.
    EXPECT_EQ(done["writes"], writes);
    EXPECT_EQ(done["writesAsked"], writes);
    EXPECT_EQ(value("device", "func1_AI_hi_lim"), Json({{"float", 100.0}}));
    EXPECT_FALSE(done.contains("withheld"));
    EXPECT_EQ(value("device", "phys_tag_desc"), Json({{"text", "DATASET-7"}}));
    EXPECT_EQ(done["skipped"], Json::array({{{"variable", "SYSUNITTEMPERATURE"}, {"variableLabel", "UNIT TEMPERATURE"}},
                                            {{"variable", "HMILANGUAGE"}, {"variableLabel", "LANGUAGE"}},
                                            {{"variable", "func1_AI_channel"}, {"variableLabel", "Channel"}},
                                            {{"variable", "func2_TOT_mode_tot"}, {"variableLabel", "Mode"}}}))
        << done["skipped"].dump();

    // A device without a tag is named so.
    post("reset", {{"dropChanges", true}});
    asked = post("transfer", {{"direction", "upload"}, {"writeUnset", true}, {"lang", "fr"}});
    EXPECT_EQ(asked["question"]["op"], "upload") << "writeUnset asks all the same";
    post("run/abort", Json::object());
    ended();
    post("transfer", {{"direction", "upload"}, {"writeUnset", "yes"}}, 400);
}

TEST_F(PanelApi, ADataSetFileLoadsWholeOrNotAtAllAndNeverCarriesTheCodes) {
    edit("HMIPRIVATECODE", "4711");
    edit(kHysteresis, "80");
    const Json file = get("dataset");
    EXPECT_EQ(file["format"], "vortex-flowmeter-data-set");
    EXPECT_EQ(file["module"]["fileVersion"], "1.5.153.348");
    EXPECT_EQ(file["values"][kHysteresis], Json({{"float", 80.0}}));
    EXPECT_FALSE(file["values"].contains("HMIPRIVATECODE"));
    EXPECT_FALSE(file["values"].contains("HMIACCESSCODE"));

    edit(kHysteresis, "20");
    const Json loaded = post("dataset", {{"file", file}, {"lang", "en"}, {"dropChanges", true}});
    EXPECT_TRUE(
        listsChange(loaded["changes"],
                    {{"name", kHysteresis}, {"label", "OFFVAL.LF-CUTOFF"}, {"before", "20 %"}, {"after", "80 %"}}))
        << loaded.dump();
    EXPECT_EQ(value("values", kHysteresis), Json({{"float", 80.0}}));
    EXPECT_EQ(value("values", "HMIPRIVATECODE"), "***") << "the data set keeps its code";

    Json bad = file;
    bad["values"][kHysteresis] = {{"float", 20.0}};
    bad["values"]["HMIFORMAT"] = {{"int", 70000}};
    bad["values"]["no_such_variable"] = {{"int", 1}};
    // Said to a person: a sentence, each variable by its label; the names
    // only in the list of what was refused.
    const Json refused = post("dataset", {{"file", bad}}, 400);
    const std::string error = refused["error"];
    EXPECT_EQ(error.rfind("The data set was not loaded: ", 0), 0u) << error;
    EXPECT_EQ(error.back(), '.') << error;
    EXPECT_NE(error.find("\"no_such_variable\" is no variable of the module"), std::string::npos) << error;
    EXPECT_NE(error.find("FORMAT is a 2-byte enumeration"), std::string::npos) << error;
    EXPECT_EQ(error.find("HMIFORMAT"), std::string::npos) << error;
    EXPECT_TRUE(
        listsChange(refused["refused"], {{"key", "HMIFORMAT"},
                                         {"name", "HMIFORMAT"},
                                         {"why",
                                          "FORMAT is a 2-byte enumeration: it holds whole numbers from 0 to 65535, not "
                                          "\"70000\"."}}))
        << refused;
    EXPECT_TRUE(listsChange(refused["refused"], {{"key", "no_such_variable"},
                                                 {"name", nullptr},
                                                 {"why", "\"no_such_variable\" is no variable of the module."}}))
        << refused;
    EXPECT_EQ(value("values", kHysteresis), Json({{"float", 80.0}})) << "nothing loaded";

    EXPECT_EQ(post("dataset", Json::object(), 400)["error"], "the request holds no \"file\" (an object)");
    post("dataset", {{"file", {{"format", "something else"}}}}, 400);
    // A head of the wrong kind is refused alike, not taken for a host failure.
    for (const Json& format : {Json(1), Json(nullptr), Json::array()}) {
        EXPECT_NE(
            post("dataset", {{"file", {{"format", format}, {"version", 1}, {"values", Json::object()}}}}, 400)["error"]
                .get<std::string>()
                .find("no data set"),
            std::string::npos)
            << format;
    }
}

// A file gives one variable once, by whatever keys (its name and its id, an
// id and the same id padded): refused whole (400, bad-value), both keys
// named, in the person's language, nothing loaded.
TEST_F(PanelApi, AFileThatGivesOneVariableTwiceIsRefusedNamingBothKeys) {
    const struct {
        const char* first;
        const char* second;
        const char* lang;
        const char* says;
    } rows[] = {
        {"phys_tag_desc", "177", "en", "TAG is given twice, as \"phys_tag_desc\" and as \"177\"; give it once"},
        {"177", "0177", "en", "TAG is given twice, as \"177\" and as \"0177\""},
        {"177", "phys_tag_desc", "de",
         "ist zweimal angegeben, als \"177\" und als \"phys_tag_desc\"; bitte nur einmal"},
    };
    const Json before = get("values");
    for (const auto& row : rows) {
        Json file = get("dataset");
        file["values"].erase("phys_tag_desc");
        file["values"][row.first] = {{"text", "A"}};
        file["values"][row.second] = {{"text", "B"}};
        const Json refused = post("dataset", {{"file", file}, {"lang", row.lang}}, 400);
        EXPECT_EQ(refused["code"], "bad-value");
        EXPECT_NE(refused["error"].get<std::string>().find(row.says), std::string::npos) << refused;
        EXPECT_EQ(get("values"), before) << "nothing loaded";
    }
}

TEST_F(PanelApi, TheComparisonListsEachDifferenceAndTakesItEitherWay) {
    const auto differing = [&] {
        std::vector<Json> rows;
        const Json compared = post("compare", {{"lang", "en"}});
        for (const Json& row : compared["rows"]) {
            if (row["differs"] == true) rows.push_back(row);
        }
        return rows;
    };
    EXPECT_TRUE(differing().empty()) << "the device starts with the data set's values";
    edit(kHysteresis, "80");
    std::vector<Json> rows = differing();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["label"], "OFFVAL.LF-CUTOFF");
    EXPECT_EQ(rows[0]["dataSet"], "80 %");
    EXPECT_EQ(rows[0]["device"], "50 %");
    EXPECT_EQ(rows[0]["path"][0], "OFFLINE");

    // To the device in a run, as an edit's write: it ends with the write taken.
    const Json taking = post("compare/take", {{"name", kHysteresis}, {"to", "device"}});
    const Json taken = taking["run"]["state"] == "done" ? taking["run"] : ended();
    EXPECT_EQ(taken["kind"], "take");
    EXPECT_EQ(taken["result"]["write"].value("refused", false), false) << taken.dump();
    EXPECT_TRUE(differing().empty());
    EXPECT_EQ(value("device", kHysteresis), Json({{"float", 80.0}}));

    edit(kHysteresis, "20");
    EXPECT_EQ(post("compare/take", {{"name", kHysteresis}, {"to", "dataSet"}})["taken"], true);
    EXPECT_EQ(value("values", kHysteresis), Json({{"float", 80.0}}));

    post("compare/take", {{"name", "HMIACCESSCODE"}, {"to", "device"}}, 409);
    post("compare/take", {{"name", kHysteresis}, {"to", "elsewhere"}}, 400);

    // What the device keeps is never taken either way, and offered for no take.
    for (const char* to : {"dataSet", "device"}) {
        EXPECT_EQ(post("compare/take", {{"name", "HMISTATELOCKING"}, {"to", to}, {"lang", "en"}}, 409)["error"],
                  "STATUS ACCESS is kept by the device");
    }
    const Json compared = post("compare", Json::object());
    std::map<std::string, bool> parameter;
    for (const Json& row : compared["rows"]) parameter[row["name"]] = row["parameter"];
    EXPECT_EQ(parameter.at("trans1_volume_flow_value_vh"), false);
    EXPECT_EQ(parameter.at(kHysteresis), true);
    // The access state and its backup are left out, as the codes are.
    for (const char* access : {"HMISTATELOCKING", "HMISTATELOCKING_BACKUP", "HMIACCESSCODE", "HMIPRIVATECODE"})
        EXPECT_EQ(parameter.count(access), 0u) << access;
    // A value the device does not have is refused, never erased.
    const Json before = value("values", "CommError_Delay_Read");
    ASSERT_FALSE(before.is_null());
    EXPECT_EQ(value("device", "CommError_Delay_Read"), Json());
    post("compare/take", {{"name", "CommError_Delay_Read"}, {"to", "dataSet"}}, 409);
    EXPECT_EQ(value("values", "CommError_Delay_Read"), before);
}

TEST_F(PanelApi, ReadsDuringARunShowWhatTheRunHasDoneSoFar) {
    edit(kHysteresis, "80");
    const auto [menu, mode] = menuOf(kHysteresis);
    const std::uint64_t changes = get("changes")["changes"];
    // A download step by step: while it asks before each step, every read
    // sees what it has read so far.
    Json state =
        post("transfer", {{"direction", "download"}, {"stepwise", true}, {"lang", "en"}, {"dropChanges", true}});
    bool seen = false;
    while (state["state"] == "asking" && !seen) {
        seen = value("values", kHysteresis) == Json({{"float", 50.0}});
        if (seen) {
            EXPECT_EQ(entryOf(post("page", {{"menu", menu}, {"mode", mode}}), kHysteresis)["valueText"], "50");
            const Json moved = get("changes");
            EXPECT_GT(moved["changes"].get<std::uint64_t>(), changes);
            EXPECT_EQ(moved["run"]["state"], "asking");
            EXPECT_EQ(moved["run"]["question"], state["question"]["id"]);
            EXPECT_EQ(get("run")["question"]["id"], state["question"]["id"]) << "reads leave the question as it is";
        }
        state = post("run/answer", {{"question", state["question"]["id"]}});
    }
    EXPECT_TRUE(seen) << "the value read showed while the download asked";
    post("run/abort", Json::object());
    ended();
}

TEST_F(PanelApi, TheChangeCounterMovesWithEveryChangeAndOnlyThen) {
    const auto counter = [&] { return get("changes")["changes"].get<std::uint64_t>(); };
    const std::uint64_t start = counter();
    get("values");
    post("page", {{"menu", "DTM_write_locking"}, {"mode", "online"}});
    post("search", {{"text", "unit"}});
    EXPECT_EQ(counter(), start) << "reads move nothing";
    edit(kHysteresis, "80");
    const std::uint64_t edited = counter();
    EXPECT_GT(edited, start);
    edit(kHysteresis, "80");
    EXPECT_EQ(counter(), edited) << "the same value again changes nothing";
    edit(kHysteresis, "70", "online");
    EXPECT_GT(counter(), edited);
    const std::uint64_t online = counter();
    post("reset", {{"dropChanges", true}});
    EXPECT_GT(counter(), online);
}

TEST_F(PanelApi, NumbersAreReadInTheLanguageTheyWereTypedIn) {
    struct Case {
        const char* lang;
        const char* typed;
        int status;
        double taken;         // 200
        const char* refusal;  // 400: a part of the message
    };
    // clang-format off
    const Case cases[] = {
        {"de", "12,5",    200, 12.5,  nullptr},
        {"fr", "-0,25",   200, -0.25, nullptr},
        {"it", "1,5e3",   200, 1500,  nullptr},
        {"es", "7",       200, 7,     nullptr},
        {"en", "12.5",    200, 12.5,  nullptr},
        {"de", "12.5",    400, 0,     "Zahlen werden hier mit Dezimalkomma geschrieben, nicht"},
        {"en", "12,5",    400, 0,     "is a float"},
        {"de", "12,5,0",  400, 0,     "ist eine Gleitkommazahl: erlaubt sind endliche Zahlen bis 3,4028235e+38"},
        {"de", "twelve",  400, 0,     "\"twelve\" ist keine Zahl: BETRIEBSDICHTE erwartet eine Zahl"},
        {"en", "2e21",    400, 0,     "takes a value from -1e+21 to 1e+21 kg/l, not"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ddhost::ApiReply reply = panel_->answer(
            "POST", "values", Json{{"name", "PROCPARAFIXOPNDENSITY"}, {"value", c.typed}, {"lang", c.lang}}.dump());
        EXPECT_EQ(reply.status, c.status) << c.lang << " " << c.typed << ": " << reply.body().dump();
        if (c.status == 200) {
            if (reply.body()["run"]["state"] != "done") ended();
            EXPECT_EQ(value("values", "PROCPARAFIXOPNDENSITY")["float"].get<double>(), c.taken) << c.typed;
        } else {
            EXPECT_NE(reply.body()["error"].get<std::string>().find(c.refusal), std::string::npos)
                << c.typed << ": " << reply.body().dump();
        }
    }
}

TEST_F(PanelApi, RunsNameItemsByTheirLabels) {
    post("run", {{"method", "method_phys_factory_reset_params"}, {"lang", "en"}});
    const Json asking = get("run");
    ASSERT_EQ(asking["state"], "asking");
    EXPECT_EQ(asking["methodLabel"], "Factory Reset");
    post("run/answer", {{"question", asking["question"]["id"]}, {"confirm", asking["question"]["acts"]}});
    const Json run = ended();
    const Json& result = run["result"]["runs"][0];
    EXPECT_EQ(result["methodLabel"], "Factory Reset");
    bool written = false;
    for (const Json& call : result["calls"]) {
        if (call["op"] == "sendWriteCommand") written = call["commandLabel"] == "Factory Reset";
    }
    EXPECT_TRUE(written) << result.dump();
    // The act is the device's: the data set keeps no code of it, and the
    // device's is named by the act.
    EXPECT_EQ(run["result"]["dataSetChanges"], Json::array());
    EXPECT_TRUE(listsChange(
        run["result"]["deviceChanges"],
        {{"name", "phys_factory_reset"}, {"label", "Factory Reset"}, {"before", nullptr}, {"after", "Factory Reset"}}))
        << run["result"];

    // A method without a label of its own is named by the variable it acts
    // for, or by nothing: never by its name.
    const Json reset = post("values", {{"name", "func2_TOT_set_tot_local"}, {"value", 1}, {"lang", "en"}})["run"];
    EXPECT_EQ(reset["question"]["methodLabel"], "Totalizer Mode");
    post("run/abort", Json::object());
    ended();
    const Json upload = post("transfer", {{"direction", "upload"}, {"stepwise", true}, {"lang", "de"}});
    post("run/answer", {{"question", upload["question"]["id"]}, {"confirm", true}});
    const Json step = get("run");
    ASSERT_EQ(step["question"]["op"], "step");
    EXPECT_EQ(step["question"]["step"]["methodLabel"], "") << step.dump();
    post("run/abort", Json::object());
    const Json aborted = ended();
    for (const Json& s : aborted["result"]["steps"]) {
        if (s["step"] == "entry") {
            EXPECT_NE(s["variableLabel"], s["variable"]) << s.dump();
        }
    }
}

// Collects every menu of a tree node, with the mode of its root.
void menusOf(const Json& node, const std::string& mode, std::vector<std::pair<std::string, std::string>>& out) {
    out.emplace_back(node["name"], mode);
    for (const Json& child : node["children"]) menusOf(child, mode, out);
}

TEST_F(PanelApi, APageAsksValidityOnlyWhereThereIsOneAndCarriesOnlyItsOwnReports) {
    std::vector<std::pair<std::string, std::string>> menus;
    const Json tree = post("page", Json::object())["tree"];
    for (const Json& root : tree) menusOf(root, root["mode"], menus);
    ASSERT_GT(menus.size(), 50u);
    for (const auto& [menu, mode] : menus) {
        const Json page = post("page", {{"menu", menu}, {"mode", mode}, {"tree", false}});
        EXPECT_EQ(page["errors"], Json::array()) << menu;
        for (const Json& entry : page["entries"]) EXPECT_TRUE(entry.contains("valid")) << menu;
    }
    std::string unitRelation;
    const Json catalogue = get("catalogue");
    for (const Json& item : catalogue["items"]) {
        if (item["kindName"] == "unit") unitRelation = item["name"];
    }
    ASSERT_FALSE(unitRelation.empty());
    // Asked of a unit relation the validity switch reports an error: in that
    // answer, and in no later one.
    EXPECT_EQ(post("validity", {{"items", {unitRelation}}})["errors"].size(), 1u);
    EXPECT_EQ(post("validity", {{"items", {"HMIFORMAT"}}})["errors"], Json::array());
    EXPECT_EQ(post("page", {{"menu", "DTM_write_locking"}, {"mode", "online"}})["errors"], Json::array());
}

TEST_F(PanelApi, NoNewAnswerShowsTheCodes) {
    edit("HMIPRIVATECODE", "4711");
    edit("HMIACCESSCODE", "2917");
    edit("HMIACCESSCODE", "2917", "online");
    const auto [menu, mode] = menuOf("HMIPRIVATECODE");
    const Json writeLocking = post("page", {{"menu", "DTM_write_locking"}, {"mode", "online"}});
    const Json answers[] = {
        writeLocking,
        post("page", {{"menu", menu}, {"mode", mode}}),
        post("search", {{"text", "code"}}),
        post("export", Json::object()),
        post("compare", Json::object()),
        get("dataset"),
        get("device"),
        get("values"),
        get("run"),
        get("changes"),
    };
    for (const Json& answer : answers) {
        const std::string text = answer.dump();
        EXPECT_EQ(text.find("4711"), std::string::npos) << text.substr(0, 300);
        EXPECT_EQ(text.find("2917"), std::string::npos) << text.substr(0, 300);
    }
    // Named by name, by id and by number.
    for (const Json& named : {Json("HMIPRIVATECODE"), Json("651"), Json(651), Json("624")}) {
        const std::string text = post("describe", {{"items", {named}}}).dump();
        EXPECT_EQ(text.find("4711"), std::string::npos) << text.substr(0, 300);
        EXPECT_EQ(text.find("2917"), std::string::npos) << text.substr(0, 300);
        const std::string refused = post("values", {{"name", named}, {"value", "123456789"}}, 400).dump();
        EXPECT_EQ(refused.find("123456789"), std::string::npos) << refused;
    }
    for (const char* code : {"HMIACCESSCODE", "HMIPRIVATECODE"}) {
        const Json entry = entryOf(writeLocking, code);
        EXPECT_EQ(entry["secret"], true);
        EXPECT_EQ(entry["value"], "***");
        EXPECT_EQ(entry["valueText"], "***");
        EXPECT_EQ(entry["editText"], "***");
        // The range is no secret: a host needs it for its input field.
        EXPECT_EQ(entry["type"]["minValues"]["0"], Json({{"double", 0.0}})) << code;
        EXPECT_EQ(entry["type"]["maxValues"]["0"], Json({{"double", 9999.0}})) << code;
    }
}

// A code entered says what became of it on the side it reached, by the
// access state that side holds afterwards; the other side's stays as it was.
// One row an entry, in order: the side, the code, what the result says.
TEST_F(PanelApi, ACodeEnteredSaysWhatTheSideItReachedBecame) {
    const struct {
        const char* mode;
        const char* code;
        const char* side;
        bool accepted;
        const char* state;
        bool locking;
    } entries[] = {
        {"offline", "2917", "dataSet", true, "service", false},   // the service code
        {"offline", "1", "dataSet", false, "locked", false},      // a wrong code locks the data set
        {"offline", "4711", "dataSet", true, "customer", false},  // the private code
        {"offline", "0", "dataSet", false, "locked", true},       // the code that locks
        {"online", "1", "device", false, "locked", false},        // the device's, by its write command
        {"online", "2917", "device", true, "service", false},
        {"online", "0", "device", false, "locked", true},  // the data set stays locked meanwhile
    };
    edit("HMIPRIVATECODE", "4711");
    for (const auto& e : entries) {
        const bool online = std::string(e.mode) == "online";
        const Json otherBefore = value(online ? "values" : "device", "HMISTATELOCKING");
        const Json run = edit("HMIACCESSCODE", e.code, e.mode);
        const Json expected{{"side", e.side}, {"accepted", e.accepted}, {"state", e.state}, {"locking", e.locking}};
        EXPECT_EQ(run["result"]["code"], expected) << e.mode << " " << e.code;
        EXPECT_EQ(value(online ? "values" : "device", "HMISTATELOCKING"), otherBefore) << e.mode << " " << e.code;
    }
}

// A refusal of the host carries the code of its kind beside its message, with
// the HTTP status the word table gives the kind: the page tells refusals
// apart by the code, never by the message's words.
TEST_F(PanelApi, ARefusalCarriesTheCodeAndStatusOfItsKind) {
    struct Case {
        Json body;
        ddm::host::Refusal::Kind kind;
        const char* code;
        int status;
    };
    // clang-format off
    const Case cases[] = {
        {{{"name", "HMIFORMAT"}, {"value", 12345}},       ddm::host::Refusal::Kind::BadValue, "bad-value", 400},
        {{{"name", "no_such_item"}, {"value", 1}},        ddm::host::Refusal::Kind::Unknown,  "unknown",   404},
        {{{"name", "HMIFORMAT"}, {"value", Json::array()}}, ddm::host::Refusal::Kind::BadValue, "bad-value", 400},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Json refused = post("values", c.body, c.status);
        EXPECT_EQ(refused["code"], c.code) << c.body.dump();
        EXPECT_EQ(ddm::host::refusalFace(c.kind).httpStatus, c.status);
        EXPECT_STREQ(ddm::host::refusalFace(c.kind).code, c.code);
    }
}

// The CSV export is the server's, written as `params --format csv` writes
// one: no text becomes a formula, the cells are separated as a spreadsheet in
// the person's language expects, the unit stands in a column of its own, and
// no code is there.
TEST_F(PanelApi, ExportsTheDataSetAsAFormulaSafeCsvInTheLanguagesSeparator) {
    edit("phys_tag_desc", "=HYPERLINK(\"http://x.example\")");
    edit("HMIPRIVATECODE", "4711");
    struct Case {
        const char* lang;
        const char* header;
        const char* density;  // the operating density's cells from its name on
        const char* tag;      // the tag's value cell
    };
    // clang-format off
    const Case cases[] = {
        {"en", "path,label,name,value,unit,default,changed", ",PROCPARAFIXOPNDENSITY,1.0000,kg/l,1.0000,false",
         ",\"'=HYPERLINK(\"\"http://x.example\"\")\","},
        {"de", "path;label;name;value;unit;default;changed", ";PROCPARAFIXOPNDENSITY;1,0000;kg/l;1,0000;false",
         ";\"'=HYPERLINK(\"\"http://x.example\"\")\";"},
        {"fr", "path;label;name;value;unit;default;changed", ";PROCPARAFIXOPNDENSITY;1,0000;kg/l;1,0000;false",
         ";\"'=HYPERLINK(\"\"http://x.example\"\")\";"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const ddhost::ApiReply reply =
            panel_->answer("POST", "export", Json{{"format", "csv"}, {"lang", c.lang}}.dump());
        ASSERT_EQ(reply.status, 200) << reply.body().dump();
        ASSERT_TRUE(reply.file);
        EXPECT_EQ(reply.fileType, "text/csv; charset=utf-8");
        const std::string& csv = *reply.file;
        EXPECT_EQ(csv.substr(0, csv.find("\r\n")), std::string("\xEF\xBB\xBF") + c.header);
        EXPECT_NE(csv.find(c.density), std::string::npos) << csv.substr(0, 600);
        const std::size_t tag = csv.find("phys_tag_desc");
        ASSERT_NE(tag, std::string::npos);
        EXPECT_EQ(csv.compare(tag + 13, std::string(c.tag).size(), c.tag), 0) << csv.substr(tag, 80);
        EXPECT_EQ(csv.find("=HYPERLINK(\"\"http"), csv.find("'=HYPERLINK(\"\"http") + 1) << "never unguarded";
        EXPECT_EQ(csv.find("HMIPRIVATECODE"), std::string::npos);
        EXPECT_EQ(csv.find("4711"), std::string::npos);
    }
    // Without a format: the rows as JSON, the unit beside the value.
    const Json rows = post("export", {{"lang", "de"}})["rows"];
    bool found = false;
    for (const Json& row : rows) {
        if (row["name"] != "PROCPARAFIXOPNDENSITY") continue;
        found = true;
        EXPECT_EQ(row["value"], "1,0000");
        EXPECT_EQ(row["unit"], "kg/l");
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(post("export", {{"format", "xls"}}, 400)["error"], "\"format\" is json or csv");
}

// RSS in KiB, from /proc; 0 where there is none.
std::size_t residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
    }
    return 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// After each edit below, whether of a value a menu reads or not, the panel
// answers as a new panel brought to the same values by the same edits, in
// each language: whatever it keeps from one request to the next follows
// every value it was made from.
TEST_F(PanelApi, WhatItWorksOutFromTheValuesFollowsEveryValueItRead) {
    const struct {
        const char* name;
        const char* value;
        const char* mode;
        bool takeBack = false;  // then the device's value taken back into the data set
    } edits[] = {
        {kHysteresis, "70", "offline"},            // read by no menu
        {"func1_AI_out_unit", "1347", "offline"},  // the unit of other rows
        {kHysteresis, "60", "offline"},            // a row's own value, read by no other
        {"HMIACCESSCODE", "2917", "offline"},      // opens the menus of the data set's access
        {"trans1_target_mode", "16", "offline"},   // a block's mode
        {"HMIACCESSCODE", "2917", "online"},       // the device's access
        {"phys_write_locking", "0", "online"},     // the device's write locking
        // The channel back to the device's: the data set's unit is one that
        // channel does not offer, and the file leaves it out.
        {"func2_TOT_channel_vh", "277", "offline", true},
        {"HMIACCESSCODE", "0", "offline"},  // locked again
    };
    const auto apply = [this, &edits](std::size_t i) {
        edit(edits[i].name, edits[i].value, edits[i].mode);
        if (edits[i].takeBack) post("compare/take", {{"name", edits[i].name}, {"to", "dataSet"}});
    };
    // The panel edited asks the German page first, the new one last: what
    // that page works out must not stand for the answers after it, in
    // another language.
    const auto worked = [this](bool germanPageFirst) {
        Json out;
        const auto germanPage = [&] { out["sides"] = post("page", {{"tree", false}, {"lang", "de"}})["sides"]; };
        if (germanPageFirst) germanPage();
        out["tree"] = post("page", Json::object())["tree"];
        out["search"] = post("search", {{"text", "e"}, {"lang", "en"}})["results"];
        out["export"] = post("export", {{"lang", "en"}});
        out["compare"] = post("compare", {{"lang", "en"}});
        out["compareDe"] = post("compare", {{"lang", "de"}});
        out["dataset"] = get("dataset");
        if (!germanPageFirst) germanPage();
        out["values"] = get("values");
        out["device"] = get("device");
        return out;
    };
    std::set<std::string> trees;
    for (std::size_t step = 0; step < std::size(edits); ++step) {
        apply(step);
        const Json kept = worked(true);
        trees.insert(kept["tree"].dump());
        if (edits[step].takeBack) {
            EXPECT_TRUE(kept["dataset"].contains("leftOut")) << "the file leaves the unit out";
        }
        std::unique_ptr<ddhost::Panel> was = std::exchange(panel_, std::make_unique<ddhost::Panel>(*module_));
        for (std::size_t made = 0; made <= step; ++made) apply(made);
        const Json fresh = worked(false);
        panel_->answer("POST", "run/abort", "{}");
        panel_ = std::move(was);
        for (const char* part :
             {"tree", "search", "export", "compare", "compareDe", "dataset", "sides", "values", "device"}) {
            EXPECT_TRUE(kept[part] == fresh[part]) << part << " after " << edits[step].name << " " << edits[step].mode;
        }
    }
    EXPECT_GT(trees.size(), 1u) << "the edits changed the tree";
}

// An answer asked again with nothing changed is the same; after a change
// it is the one a new panel brought to the same values gives, and differs
// where the change shows.
TEST_F(PanelApi, AnswersAskedAgainStayTheSameUntilSomethingChanges) {
    const struct {
        const char* method;
        const char* path;
        const char* body;
        bool changes;  // by the edit below
    } asks[] = {
        {"GET", "values", "", true},
        {"GET", "device", "", false},
        {"GET", "dataset", "", true},
        {"POST", "export", R"({"lang": "en"})", true},
        {"POST", "compare", R"({"lang": "en"})", true},
        {"POST", "search", R"({"text": "cut", "lang": "de"})", false},
        {"GET", "run", "", true},
    };
    edit(kHysteresis, "70");
    std::vector<Json> before;
    for (const auto& a : asks) {
        const ddhost::ApiReply first = panel_->answer(a.method, a.path, a.body);
        const ddhost::ApiReply again = panel_->answer(a.method, a.path, a.body);
        ASSERT_EQ(again.status, 200) << a.path;
        EXPECT_TRUE(again.body() == first.body()) << a.path;
        before.push_back(first.body());
    }
    edit(kHysteresis, "60");
    std::vector<Json> after;
    for (const auto& a : asks) {
        after.push_back(panel_->answer(a.method, a.path, a.body).body());
    }
    panel_ = std::make_unique<ddhost::Panel>(*module_);
    edit(kHysteresis, "70");
    edit(kHysteresis, "60");
    for (std::size_t i = 0; i < std::size(asks); ++i) {
        EXPECT_EQ(after[i] != before[i], asks[i].changes) << asks[i].path;
        EXPECT_TRUE(after[i] == panel_->answer(asks[i].method, asks[i].path, asks[i].body).body()) << asks[i].path;
    }
}

// The tree a page draws follows its language back and forth, as a new
// panel gives it: a page that holds one language's tree is given the
// other's when it changes language, and no tree while it has the one now.
TEST_F(PanelApi, TheTreeFollowsTheLanguageBackAndForth) {
    const Json en = post("page", {{"lang", "en"}});
    const Json de = post("page", {{"lang", "de"}, {"treeVersion", en["treeVersion"]}});
    ASSERT_TRUE(de.contains("tree")) << "a page that holds the English tree is given the German one";
    EXPECT_NE(en["tree"], de["tree"]);
    const Json enAgain = post("page", {{"lang", "en"}, {"treeVersion", de["treeVersion"]}});
    ASSERT_TRUE(enAgain.contains("tree")) << "and the English one again when it goes back";
    EXPECT_EQ(en["tree"], enAgain["tree"]);
    EXPECT_FALSE(post("page", {{"lang", "en"}, {"treeVersion", enAgain["treeVersion"]}}).contains("tree"));
    EXPECT_FALSE(post("page", {{"lang", "de"}, {"treeVersion", de["treeVersion"]}}).contains("tree"));
    const Json deAgain = post("page", {{"lang", "de"}});
    panel_ = std::make_unique<ddhost::Panel>(*module_);
    EXPECT_EQ(deAgain["tree"], post("page", {{"lang", "de"}})["tree"]);
    EXPECT_FALSE(post("page", {{"lang", "de"}, {"treeVersion", deAgain["treeVersion"]}}).contains("tree"))
        << "a new panel knows the tree a page holds";
}

// What comparison, export, search and the page's header work out is kept for each language
// apart: going back to a language gives its answer again, as a new panel
// gives it.
TEST_F(PanelApi, WhatItWorksOutFollowsTheLanguageBackAndForth) {
    const struct {
        const char* route;
        Json body;
        const char* member;
    } asks[] = {{"compare", Json::object(), "rows"},
                {"export", Json::object(), "rows"},
                {"search", Json{{"text", "e"}}, "results"},
                {"page", Json{{"tree", false}}, "sides"}};
    for (const auto& a : asks) {
        const auto in = [&a, this](const char* language) {
            Json body = a.body;
            body["lang"] = language;
            return post(a.route, body)[a.member];
        };
        const Json en = in("en");
        // Compared whole, not shown: the answers are long.
        EXPECT_TRUE(en != in("de")) << a.route;
        EXPECT_TRUE(en == in("en")) << a.route;
        const Json deAgain = in("de");
        std::unique_ptr<ddhost::Panel> was = std::exchange(panel_, std::make_unique<ddhost::Panel>(*module_));
        EXPECT_TRUE(deAgain == in("de")) << a.route;
        panel_ = std::move(was);
    }
}

// A file is judged against the data set as it stands: loaded again after
// the data set's access changed, it keeps that access, as a new panel
// brought to the same access loads it.
TEST_F(PanelApi, AFileLoadedAgainIsJudgedAsTheDataSetStandsNow) {
    edit(kHysteresis, "80");
    const Json file = get("dataset");
    post("reset", {{"dropChanges", true}});
    post("dataset", {{"file", file}, {"dropChanges", true}});
    const Json first = get("values");
    edit("HMIACCESSCODE", "2917");
    post("dataset", {{"file", file}, {"dropChanges", true}});
    const Json again = get("values");
    EXPECT_NE(again.at("values").at("HMISTATELOCKING"), first.at("values").at("HMISTATELOCKING"));
    panel_ = std::make_unique<ddhost::Panel>(*module_);
    edit("HMIACCESSCODE", "2917");
    post("dataset", {{"file", file}, {"dropChanges", true}});
    EXPECT_TRUE(again == get("values"));
}

// The header's "unsaved" and the data-set file follow every change, by
// whatever route, and compare by values with the file last saved or loaded;
// a file is replaced over unsaved work only when the person drops it.
TEST_F(PanelApi, TheDataSetFileAndItsUnsavedMarkFollowEveryChange) {
    const auto [menu, mode] = menuOf(kHysteresis);
    const auto unsaved = [&, menu = menu, mode = mode] {
        return post("page", {{"menu", menu}, {"mode", mode}})["sides"]["dataSet"]["unsaved"];
    };
    const Json defaults = get("dataset");
    EXPECT_EQ(unsaved(), false);
    edit(kHysteresis, "80");
    EXPECT_EQ(unsaved(), true);
    const Json saved = get("dataset");
    EXPECT_NE(saved, defaults);
    EXPECT_EQ(post("dataset/saved", {{"file", saved}})["unsaved"], false);
    EXPECT_EQ(unsaved(), false);
    edit(kHysteresis, "70");
    EXPECT_EQ(unsaved(), true);
    EXPECT_NE(get("dataset"), saved);
    edit(kHysteresis, "80");  // back to what the file holds
    EXPECT_EQ(unsaved(), false);
    EXPECT_EQ(get("dataset"), saved);
    post("reset", Json::object());  // saved: nothing to drop
    EXPECT_EQ(unsaved(), true);
    EXPECT_EQ(get("dataset"), defaults);
    EXPECT_EQ(post("dataset", {{"file", saved}}, 409)["code"], "unsaved");
    EXPECT_EQ(get("dataset"), defaults);
    post("dataset", {{"file", saved}, {"dropChanges", true}});
    EXPECT_EQ(unsaved(), false);
    EXPECT_EQ(get("dataset"), saved);
    // A file of other values than the data set's (it changed since the file
    // was fetched) is the file the person holds: the data set is unsaved
    // until it holds that file's values again.
    edit(kHysteresis, "70");
    EXPECT_EQ(post("dataset/saved", {{"file", saved}})["unsaved"], true);
    edit(kHysteresis, "60");
    EXPECT_EQ(unsaved(), true);
    edit(kHysteresis, "80");
    EXPECT_EQ(unsaved(), false);
    edit(kHysteresis, "60");
    EXPECT_EQ(post("dataset/saved", {{"file", get("dataset")}})["unsaved"], false);
}

// "Saved" compares values, never a file's words: a file that names what it
// leaves out (a unit the channel taken back from the device no longer
// offers) with its reason in another language holds the same values, and
// the page asking in any language afterwards finds the data set saved. A
// file in any other form is judged as a load reads it: of other values, it
// is what a drop goes back to; one no load reads is refused (400), and the
// data set stays as unsaved as it was, whatever values it holds.
TEST_F(PanelApi, ASavedFileIsJudgedByItsValuesNotItsLanguage) {
    const auto [menu, mode] = menuOf(kHysteresis);
    const auto unsaved = [&, menu = menu, mode = mode](const char* lang) {
        return post("page", {{"menu", menu}, {"mode", mode}, {"lang", lang}})["sides"]["dataSet"]["unsaved"];
    };
    edit("func2_TOT_channel_vh", 277);
    post("compare/take", {{"name", "func2_TOT_channel_vh"}, {"to", "dataSet"}});
    EXPECT_EQ(unsaved("de"), true);
    Json file = get("dataset");
    ASSERT_TRUE(file.contains("leftOut")) << file.dump();
    struct Case {
        const char* what;
        std::function<void(Json&)> change;  // the file as the page wrote it
        int status;
        bool unsaved;
    };
    // clang-format off
    const Case cases[] = {
        {"as fetched",                         [](Json&) {},                                                   200, false},
        {"its reasons in German",              [](Json& f) {
             for (auto& [name, left] : f["leftOut"].items()) left["why"] = name + " ist eine 2-Byte-Aufz\xC3\xA4hlung";
         },                                                                                                     200, false},
        {"its members in another order",       [](Json& f) {
             for (Json* object : {&f, &f["values"]}) {
                 const std::string first = object->begin().key();
                 const Json moved = (*object)[first];
                 object->erase(first);
                 (*object)[first] = moved;
             }
         },                                                                                                     200, false},
        {"a value another",                    [](Json& f) { f["values"][kHysteresis] = {{"float", 81.0}}; },  200, true},
        {"a value left out by it too",         [](Json& f) { f["values"].erase(kHysteresis); },                200, true},
        {"a left-out value another",           [](Json& f) { f["leftOut"]["func2_TOT_unit_tot"]["value"] = {{"long", 1}}; }, 200, true},
        {"every value moved under leftOut",    [](Json& f) {
             for (auto& [name, value] : f["values"].items()) f["leftOut"][name] = {{"value", value}, {"why", "-"}};
             f["values"] = Json::object();
         },                                                                                                     200, true},
        {"as fetched again",                   [](Json&) {},                                                   200, false},
        // No file a load reads: refused, and the data set as saved as it was.
        {"a value it left out taken in",       [](Json& f) {
             f["values"]["func2_TOT_unit_tot"] = f["leftOut"]["func2_TOT_unit_tot"]["value"];
             f.erase("leftOut");
         },                                                                                                     400, false},
        {"another format",                     [](Json& f) { f["format"] = "another"; },                        400, false},
        {"another version",                    [](Json& f) { f["version"] = 99; },                             400, false},
        {"a value of no variable beside them", [](Json& f) { f["values"]["no_such_variable"] = {{"int", 1}}; }, 400, false},
        {"no values",                          [](Json& f) { f.erase("values"); },                             400, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json written = file;
        c.change(written);
        const Json answer = post("dataset/saved", {{"file", written}, {"lang", "de"}}, c.status);
        if (c.status == 200) {
            EXPECT_EQ(answer["unsaved"], c.unsaved) << answer;
        }
        EXPECT_EQ(unsaved("de"), c.unsaved);
        EXPECT_EQ(unsaved("en"), c.unsaved);
    }
}

// What the panel keeps between requests neither grows nor shows: over ten
// thousand requests of what pages do, the process's memory stays flat, and
// the last round's answers are the early round's (each answer carries only
// what its own request made: no errors, calls or values piling up).
TEST_F(PanelApi, WhatItKeepsStaysTheSameOverTenThousandMixedRequests) {
    const auto [menu, mode] = menuOf(kHysteresis);
    std::string unitRelation;
    const Json catalogue = get("catalogue");
    for (const Json& item : catalogue["items"]) {
        if (item["kindName"] == "unit") unitRelation = item["name"];
    }
    // An answer as the round compares it: without the change counter, which moves.
    const auto seen = [](Json answer) {
        answer.erase("changes");
        return answer;
    };
    // One round of what pages do: mostly reads, now and then a change. Each
    // gives what it answered, or null (a change, the counter, the run's state).
    const std::vector<std::function<Json()>> round = {
        [&] {
            get("changes");
            return Json();
        },
        [&, menu = menu, mode = mode] {
            return seen(post("page", {{"menu", menu}, {"mode", mode}, {"lang", "de"}}));
        },
        [&] {
            edit(kHysteresis, "80");
            return Json();
        },
        [&] {
            return post("describe", {{"items", {"HMIFORMAT", kHysteresis}}, {"lang", "fr"}});
        },
        [&] {
            return post("validity", {{"items", {unitRelation, "HMIFORMAT"}}});
        },
        [&] {
            get("run");
            return Json();
        },
        [&] {
            get("changes");
            return Json();
        },
        [&] {
            return seen(post("page", {{"menu", "DTM_write_locking"}, {"mode", "online"}, {"tree", false}}));
        },
        [&] { return get("values"); },
        [&] {
            return post("search", {{"text", "dichte"}});
        },
        [&] {
            get("changes");
            return Json();
        },
        [&] { return get("device"); },
        [&, menu = menu, mode = mode] {
            return seen(post("page", {{"menu", menu}, {"mode", mode}, {"lang", "de"}}));
        },
        [&] {
            edit(kHysteresis, "70", "online");
            return Json();
        },
        [&] {
            get("changes");
            return Json();
        },
        [&] {
            return post("validity", {{"items", {"HMIFORMAT", kHysteresis}}, {"mode", "online"}});
        },
        [&] { return get("info"); },
        [&] {
            return seen(post("page", {{"menu", "DTM_write_locking"}, {"mode", "online"}, {"tree", false}}));
        },
        [&] {
            edit(kHysteresis, "50");
            return Json();
        },
        [&] {
            get("changes");
            return Json();
        },
    };
    const std::size_t total = 10000, rounds = total / round.size();
    std::vector<Json> early, last;
    std::size_t earlyKiB = 0;
    for (std::size_t r = 0; r < rounds; ++r) {
        last.clear();
        for (const auto& request : round) last.push_back(request());
        if (::testing::Test::HasFailure()) return;
        if (r == rounds / 10) {
            early = last;
            earlyKiB = residentKiB();
        }
    }
    ASSERT_EQ(last.size(), early.size());
    for (std::size_t i = 0; i < last.size(); ++i)
        EXPECT_TRUE(last[i] == early[i]) << "request " << i << " of the round";
    if (!kSanitized && earlyKiB) {
        EXPECT_LT(residentKiB(), earlyKiB + 8 * 1024) << "RSS in KiB, after a tenth of the requests: " << earlyKiB;
    }
}

}  // namespace serve_panel_test

namespace serve_panel_test {

// Every refusal of the API carries its code beside its message, and speaks
// one language: the one asked for, else English, never the module's text of
// every language ("|de|").
TEST_F(PanelApi, EveryRefusalCarriesItsCodeAndSpeaksOneLanguage) {
    const struct {
        const char* method;
        const char* path;
        std::string body;
        int status;
        const char* code;
        const char* says;
    } rows[] = {
        {"GET", "run/abort", "", 405, "not-allowed", "does not take GET"},
        {"GET", "no-such-route", "", 404, "unknown", "the API has no"},
        {"POST", "values", "[1]", 400, "bad-value", "the request body is not a JSON object"},
        {"POST", "dataset", "{}", 400, "bad-value", "the request holds no \"file\""},
        // A file's numbers as written: judged before any rounding, quoted as written.
        {"POST", "dataset",
         R"({"file": {"format": "vortex-flowmeter-data-set", "version": 1, "values": )"
         R"({"HMIDAMPING": {"float": 1e-999}}}})",
         400, "bad-value",
         "DISPLAY DAMPING is a float: it holds numbers up to 3.4028235e+38 either side of 0, none nearer 0 than "
         "1e-45, not \"1e-999\""},
        {"POST", "dataset",
         R"({"file": {"format": "vortex-flowmeter-data-set", "version": 1, "values": )"
         R"({"HMIDAMPING": {"float": 1e999}}}})",
         400, "bad-value", "not \"1e999\""},
        {"POST", "dataset",
         R"({"file": {"format": "vortex-flowmeter-data-set", "version": 1, "values": )"
         R"({"HMIASSIGNLINE": {"int": 61457.0000000000001}}}})",
         400, "bad-value", "not \"61457.0000000000001\""},
        {"POST", "values", R"({"name": "trans1_volume_flow_value_vh", "value": 1, "mode": "offline"})", 409, "not-now",
         "(trans1_volume_flow_value_vh) is read-only in the present state"},
        {"POST", "values", R"({"name": "trans1_volume_flow_value_vh", "value": 1, "lang": "de"})", 409, "not-now",
         "ist im jetzigen Zustand schreibgesch\xC3\xBCtzt"},
        {"POST", "compare/take", R"({"name": "HMISTATELOCKING", "to": "dataSet"})", 409, "not-now",
         "is kept by the device"},
        {"POST", "compare/take", R"({"name": "HMISTATELOCKING", "to": "dataSet", "lang": "fr"})", 409, "not-now",
         "est tenu par l'appareil"},
        {"POST", "transfer", R"({"direction": "upload", "writeUnset": "yes"})", 400, "bad-value",
         "\"writeUnset\" is true or false"},
        // A value neither a number nor a text, in each language.
        {"POST", "values", R"({"name": "PROCPARAFIXOPNDENSITY", "value": true})", 400, "bad-value",
         "a value is a number or a text, not boolean"},
        {"POST", "values", R"({"name": "PROCPARAFIXOPNDENSITY", "value": null, "lang": "de"})", 400, "bad-value",
         "ein Wert ist eine Zahl oder ein Text, kein Nullwert"},
        {"POST", "values", R"({"name": "PROCPARAFIXOPNDENSITY", "value": [1], "lang": "fr"})", 400, "bad-value",
         "une valeur est un nombre ou un texte, pas un tableau"},
        {"POST", "values", R"({"name": "PROCPARAFIXOPNDENSITY", "value": {"a": 1}, "lang": "it"})", 400, "bad-value",
         "un valore \xC3\xA8 un numero o un testo, non un oggetto"},
        {"POST", "values", R"({"name": "PROCPARAFIXOPNDENSITY", "value": false, "lang": "es"})", 400, "bad-value",
         "un valor es un n\xC3\xBAmero o un texto, no un booleano"},
    };
    for (const auto& row : rows) {
        const std::string what = std::string(row.method) + " " + row.path + " " + row.body;
        const ddhost::ApiReply reply = panel_->answer(row.method, row.path, row.body);
        EXPECT_EQ(reply.status, row.status) << what << ": " << reply.body().dump();
        EXPECT_EQ(reply.body().value("code", ""), row.code) << what << ": " << reply.body().dump();
        const std::string error = reply.body().value("error", "");
        EXPECT_NE(error.find(row.says), std::string::npos) << what << ": " << error;
        EXPECT_EQ(error.find("|de|"), std::string::npos) << what << ": " << error;
    }
}

// An edit takes its value only when its post-edit actions end normally: one
// whose action the person aborts leaves the variable as it was, on either
// side, and its result lists no change; one that ends lists its change.
TEST_F(PanelApi, AnEditWhoseActionIsAbortedLeavesTheValueItHad) {
    constexpr char kMode[] = "func2_TOT_set_tot_local";  // Totalizer Mode: 0 Totalize, 1 Reset, 2 Preset
    struct Case {
        const char* mode;
        const char* name;
        Json value;
        bool abort;          // abort the action's question
        Json before, after;  // the data set's value
    };
    // clang-format off
    const Case cases[] = {
        // Totalizer Mode is an act's twin: the data set keeps none, before or after.
        {"offline", kMode,       2,    true,  nullptr,            nullptr},
        {"online",  kMode,       2,    true,  nullptr,            nullptr},
        {"offline", kHysteresis, "80", false, {{"float", 50.0}},  {{"float", 80.0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.name);
        Json file = get("dataset");
        if (c.before.is_null())
            file["values"].erase(c.name);
        else
            file["values"][c.name] = c.before;
        post("dataset", {{"file", file}, {"dropChanges", true}});
        const Json device = get("device")["values"];
        Json run = post("values", {{"name", c.name}, {"value", c.value}, {"mode", c.mode}, {"lang", "en"}})["run"];
        if (c.abort) {
            ASSERT_EQ(run["state"], "asking") << run.dump();
            EXPECT_EQ(run["question"]["text"], "The totalizer will be reset. Are you sure?");
            post("run/abort", Json::object());
        }
        run = run["state"] == "done" ? run : ended();
        EXPECT_EQ(value("values", c.name), c.after);
        EXPECT_EQ(get("device")["values"], device) << "nothing reached the device";
        const Json& changes = run["result"]["dataSetChanges"];
        if (c.before == c.after) {
            EXPECT_EQ(changes, Json::array()) << changes.dump();
        } else {
            ASSERT_EQ(changes.size(), 1u) << changes.dump();
            EXPECT_EQ(changes[0]["name"], c.name);
        }
    }
}

}  // namespace serve_panel_test
