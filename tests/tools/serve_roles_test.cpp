// A value goes with what gives it its meaning, on every route of the panel:
// a number with its unit (compare, take either way, a download's list, a
// save, a load and an upload), a one-shot act with the device that alone
// performs it (never in the data set or its file: an offline edit, a take, a
// load, a journal's restore), a copy with the variable it mirrors (each
// parameter once in every list, the copy following its variable). Tables of
// cases, each on a panel of its own, without HTTP.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/built_files.h"
#include "support/panel_fixture.h"
#include "tools/serve/panel_gate.h"

namespace serve_roles_test {

using ddm::host::Json;
using ddm::test::TemporaryFolder;

constexpr char kPreset[] = "func2_TOT_preset_tot";  // Preset Value: its unit is the totalizer's
constexpr char kUnit[] = "func2_TOT_unit_tot";      // Unit (Totalizer): m³ at first, on both sides
constexpr int kCubicMetre = 1034;
constexpr int kLitre = 1038;
constexpr char kTag[] = "phys_tag_desc";
constexpr char kTagCopy[] = "phys_tag_desc_vh";

class PanelRoles : public ddm::test::PanelFixture {
public:
    Json compared(const char* name) { return rowOf(post("compare", {{"lang", "en"}})["rows"], name); }
    static std::string unitText(int unit) { return unit == kLitre ? "l" : u8"m\u00B3"; }
};

// A number with a unit is the pair: the data set and the device each hold a
// unit and a number (the same or another), and every route that compares,
// lists, takes or files the value treats it as the pair. What the receiving
// side holds afterwards means what the row or the file showed.
TEST_F(PanelRoles, AValueGoesWithItsUnitOnEveryRoute) {
    const struct Side {
        int unit;
        const char* number;
    } dataSets[] = {{kCubicMetre, "5"}, {kLitre, "5"}}, devices[] = {{kCubicMetre, "5"}, {kCubicMetre, "100"}};
    const char* routes[] = {"compare", "take to the device", "take into the data set", "download",
                            "save, load, upload"};
    for (const Side& d : dataSets) {
        for (const Side& v : devices) {
            for (const char* route : routes) {
                const std::string shownHere = std::string(d.number) + " " + unitText(d.unit);
                const std::string shownThere = std::string(v.number) + " " + unitText(v.unit);
                const bool sameUnit = d.unit == v.unit;
                SCOPED_TRACE(std::string(route) + ": " + shownHere + " in the data set, " + shownThere +
                             " in the device");
                fresh();
                edit(kPreset, v.number, "online");
                if (d.unit != kCubicMetre) edit(kUnit, d.unit);
                edit(kPreset, d.number);
                const Json row = compared(kPreset);
                ASSERT_EQ(row["dataSet"], shownHere);
                ASSERT_EQ(row["device"], shownThere);
                const std::string route_(route);
                if (route_ == "compare") {
                    EXPECT_EQ(row["differs"], shownHere != shownThere) << "the number or the unit differs";
                    EXPECT_EQ(compared(kUnit)["differs"], !sameUnit);
                } else if (route_ == "take to the device" || route_ == "take into the data set") {
                    const bool toDevice = route_ == "take to the device";
                    const Json body{{"name", kPreset}, {"to", toDevice ? "device" : "dataSet"}, {"lang", "en"}};
                    if (!sameUnit) {
                        // Refused, with the reason and the row to take first: nothing moves.
                        const Json refused = post("compare/take", body, 409);
                        EXPECT_EQ(refused["error"], "Preset Value is " + shownHere + " in the data set and " +
                                                        shownThere +
                                                        " in the device, in other units: take "
                                                        "UNIT TOTALIZER first")
                            << "each row by the label the comparison shows";
                        EXPECT_EQ(compared(kPreset), row);
                        continue;
                    }
                    if (toDevice)
                        finished("compare/take", body);
                    else
                        EXPECT_EQ(post("compare/take", body)["taken"], true);
                    const Json after = compared(kPreset);
                    EXPECT_EQ(after[toDevice ? "device" : "dataSet"], toDevice ? shownHere : shownThere);
                    EXPECT_EQ(after["differs"], false);
                } else if (route_ == "download") {
                    save();
                    const Json changes = finished("transfer", {{"direction", "download"}})["result"]["dataSetChanges"];
                    const Json listed = rowOf(changes, kPreset);
                    if (shownHere == shownThere) {
                        EXPECT_TRUE(listed.is_null()) << changes;
                    } else {
                        ASSERT_FALSE(listed.is_null()) << "a unit that changed changes the value: " << changes;
                        EXPECT_EQ(listed["before"], shownHere);
                        EXPECT_EQ(listed["after"], shownThere);
                    }
                    EXPECT_EQ(compared(kPreset)["dataSet"], shownThere);
                } else {
                    // The file holds the pair; loaded, it holds it again; uploaded, the device does.
                    const Json file = get("dataset");
                    EXPECT_EQ(file["values"][kUnit], Json({{"int", d.unit}}));
                    EXPECT_FALSE(file.contains("leftOut")) << file.dump();
                    const Json loaded = post("dataset", {{"file", file}, {"lang", "en"}, {"dropChanges", true}});
                    EXPECT_FALSE(loaded.contains("leftOut")) << loaded.dump();
                    finished("transfer", {{"direction", "upload"}});
                    const Json after = compared(kPreset);
                    EXPECT_EQ(after["device"], shownHere);
                    EXPECT_EQ(after["differs"], false);
                }
            }
        }
    }
}

// A file that gives a value without its unit is loaded without the value,
// and says so; an upload after it writes none: the device keeps its own, in
// its own unit. (A save that leaves a unit out leaves its values out with
// it: values_test.cpp, and ddhost's in ddhost_tasks_test.cpp.)
TEST_F(PanelRoles, AValueIsNeverLoadedOrSentWithoutItsUnit) {
    edit(kPreset, "100", "online");
    Json file = get("dataset");
    file["values"].erase(kUnit);
    file["values"][kPreset] = {{"float", 5.0}};
    const Json loaded = post("dataset", {{"file", file}, {"lang", "en"}, {"dropChanges", true}});
    const Json left = rowOf(loaded.value("leftOut", Json::array()), kPreset);
    ASSERT_FALSE(left.is_null()) << loaded.dump();
    EXPECT_EQ(left["why"], "Preset Value is left out: the file gives no value of its unit, Unit (Totalizer).");
    EXPECT_EQ(left["value"], Json({{"float", 5.0}}));
    EXPECT_EQ(value("values", kPreset), Json()) << "no value without its unit";
    EXPECT_EQ(value("values", kUnit), Json());
    finished("transfer", {{"direction", "upload"}});
    EXPECT_EQ(value("device", kPreset), Json({{"float", 100.0}})) << "the device keeps its own";

    // Given a value again, its unit still without one: the upload's question
    // names it among what it leaves out and counts no write of it, and the
    // upload sends what the question counted.
    edit(kPreset, "5");
    ASSERT_EQ(value("values", kPreset), Json({{"float", 5.0}}));
    post("transfer", {{"direction", "upload"}, {"lang", "en"}});
    const Json asked = ddm::test::pollRun([&] { return get("run"); }, ddm::test::RunComesTo::Settled);
    ASSERT_EQ(asked["question"]["op"], "upload") << asked.dump();
    EXPECT_FALSE(rowOf(asked["question"]["unset"], kPreset).is_null()) << asked["question"].dump();
    post("run/answer", {{"question", asked["question"]["id"]}, {"confirm", true}});
    const Json done = ddm::test::pollRun([&] { return get("run"); }, ddm::test::RunComesTo::Settled)["result"];
    EXPECT_EQ(done["result"], "done") << done.dump();
    EXPECT_EQ(done["writesAsked"], asked["question"]["writes"]);
    EXPECT_EQ(done["writes"], asked["question"]["writes"]);
    EXPECT_TRUE(std::any_of(done["skipped"].begin(), done["skipped"].end(), [](const Json& skipped) {
        return skipped["variable"] == kPreset;
    })) << done["skipped"].dump();
    EXPECT_EQ(value("device", kPreset), Json({{"float", 100.0}})) << "5 never went into the device's own unit";
}

// A one-shot act is never kept in the data set, by any route, nor by its
// file: each act's variable, an offline edit, a take into the data set, a
// load of a file that carries it and a journal's restore. An offline act
// says that only the device performs it, in the person's language.
TEST_F(PanelRoles, AOneShotActIsNeverKeptInTheDataSet) {
    const struct Act {
        const char* variable;
        int code;
        bool editReachesDevice;  // offline, the edit's own action passes it on to the device
    } acts[] = {
        {"SUPERVISIONRST", 62336, false},                 // RESTART SYSTEM
        {"SUPERVISIONRSTFCTBLOCKFAILURE", 61496, false},  // TOTALIZER: its failure cleared
        {"HMITST", 61441, false},                         // the display test
        {"PB_SET_UNIT_TO_BUS", 1, false},
        {"phys_factory_reset", 2712, false},  // the address reset
        {"func2_TOT_set_tot", 1, false},      // Reset
        {"SUPERVISIONRST_LOCAL", 62336, true},
        {"HMITST_LOCAL", 61441, true},
        {"func2_TOT_set_tot_local", 1, true},
    };
    const char* routes[] = {"offline edit", "offline take", "load", "journal restore"};
    for (const Act& act : acts) {
        for (const char* route : routes) {
            SCOPED_TRACE(std::string(act.variable) + ", " + route);
            fresh();
            const std::string route_(route);
            if (route_ == "offline edit") {
                if (act.editReachesDevice) {
                    // Performed by the device once confirmed: the data set keeps nothing of it.
                    edit(act.variable, act.code);
                } else {
                    // The data set open at service level, so that only the act's own nature refuses it.
                    edit("HMIACCESSCODE", 2917);
                    const Json refused =
                        post("values",
                             {{"name", act.variable}, {"value", act.code}, {"mode", "offline"}, {"lang", "en"}}, 409);
                    const std::string error = refused["error"];
                    EXPECT_NE(error.find("only the device performs"), std::string::npos) << error;
                }
            } else if (route_ == "offline take") {
                const Json refused =
                    post("compare/take", {{"name", act.variable}, {"to", "dataSet"}, {"lang", "en"}}, 409);
                EXPECT_NE(refused["error"].get<std::string>().find("only the device performs"), std::string::npos)
                    << refused;
            } else {
                Json file = get("dataset");
                file["values"][act.variable] = {{"int", act.code}};
                ddhost::ApiReply reply;
                if (route_ == "load") {
                    reply = panel_->answer("POST", "dataset", Json{{"file", file}, {"lang", "en"}}.dump());
                    EXPECT_FALSE(unsaved()) << "a load leaves the data set as its file, without the act";
                } else {
                    // The journal a crash left behind, restored as the page restores it.
                    const TemporaryFolder folder;
                    ddhost::GateOptions options;
                    options.journal = folder.path() / "panel.json";
                    std::ofstream(options.journal) << file.dump();
                    ddhost::PanelGate gate(*panel_, options);
                    reply = gate.answer("POST", "journal/restore", Json{{"id", "left"}, {"lang", "en"}}.dump());
                    EXPECT_TRUE(reply.body().contains("journals")) << "answered as GET journal";
                }
                ASSERT_EQ(reply.status, 200) << reply.body().dump();
                // Loaded without it, and said.
                const Json left = rowOf(reply.body()["leftOut"], act.variable);
                ASSERT_FALSE(left.is_null()) << reply.body().dump();
                EXPECT_NE(left["why"].get<std::string>().find("only the device performs"), std::string::npos) << left;
                EXPECT_EQ(left["value"], Json({{"int", act.code}}));
            }
            EXPECT_EQ(value("values", act.variable), Json()) << "the data set keeps no act";
            EXPECT_FALSE(get("dataset")["values"].contains(act.variable)) << "nor does its file";
            EXPECT_TRUE(rowOf(post("compare", {{"lang", "en"}})["rows"], act.variable).is_null())
                << "compare offers no act either way";
        }
    }
    // In the person's language.
    const struct {
        const char* lang;
        const char* says;
    } languages[] = {
        {"en", "SYSTEM RESET is an act that only the device performs: a data set never keeps it"},
        {"de", u8"nur das Ger\u00E4t ausf\u00FChrt"},
        {"fr", u8"seul l'appareil ex\u00E9cute"},
        {"it", "solo il dispositivo esegue"},
        {"es", "solo el equipo realiza"},
    };
    fresh();
    for (const auto& l : languages) {
        const std::string error =
            post("values", {{"name", "SUPERVISIONRST"}, {"value", 62336}, {"mode", "offline"}, {"lang", l.lang}},
                 409)["error"];
        EXPECT_NE(error.find(l.says), std::string::npos) << l.lang << ": " << error;
        EXPECT_EQ(error.find("SUPERVISIONRST"), std::string::npos) << "a person reads the label: " << error;
    }
}

// A load or a restore of a file that carries a local twin's act, then that
// twin's edit action run by its name: the act was left out, so no run finds
// it to send.
TEST_F(PanelRoles, ALoadFollowedByARunSendsNoActTheFileCarried) {
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restore" : "load");
        fresh();
        Json file = get("dataset");
        file["values"]["SUPERVISIONRST_LOCAL"] = {{"int", 62336}};
        const ddhost::ApiReply reply = restore ? panel_->restore(file, Json::object())
                                               : panel_->answer("POST", "dataset", Json{{"file", file}}.dump());
        ASSERT_EQ(reply.status, 200);
        const Json run = finished("run", {{"method", "SUPERVISIONRST_LOCAL_PostEdit"}});
        EXPECT_EQ(run["result"].dump().find("62336"), std::string::npos) << "RESTART SYSTEM never left: " << run;
        EXPECT_NE(value("device", "SUPERVISIONRST"), Json({{"int", 62336}}));
    }
}

// A copy follows its variable in the data set by every route, and every
// list names the parameter once: the download over dropped changes lists
// the tag once and leaves the copy with it; the file names the tag alone; a
// load brings the copy with its variable, and says where a file gave the
// copy another value; a take of the copy takes its variable.
TEST_F(PanelRoles, ACopyFollowsItsVariable) {
    edit(kTag, "S1");
    save();
    edit(kTag, "U1");
    EXPECT_EQ(value("values", kTagCopy), Json({{"text", "U1"}})) << "an edit's action copies the tag";
    edit(kTag, "D1", "online");
    const Json changes =
        finished("transfer", {{"direction", "download"}, {"dropChanges", true}})["result"]["dataSetChanges"];
    std::vector<Json> tags;
    for (const Json& change : changes) {
        if (change["label"] == "TAG") tags.push_back(change);
    }
    ASSERT_EQ(tags.size(), 1u) << changes;
    EXPECT_EQ(tags[0]["name"], kTag);
    EXPECT_EQ(tags[0]["before"], "U1");
    EXPECT_EQ(tags[0]["after"], "D1");
    EXPECT_EQ(value("values", kTagCopy), Json({{"text", "D1"}})) << "the copy follows its variable";
    EXPECT_FALSE(get("dataset")["values"].contains(kTagCopy)) << "the file names the tag alone";
    EXPECT_TRUE(rowOf(post("compare", {{"lang", "en"}})["rows"], kTagCopy).is_null()) << "compared once";

    const struct {
        const char* what;
        Json tag, copy;  // what the file gives (null: nothing)
        Json held;       // the data set's tag and copy afterwards
        bool said;       // the load says it left the copy's value out
    } loads[] = {
        {"the tag alone", {{"text", "A"}}, nullptr, {{"text", "A"}}, false},
        {"both alike", {{"text", "A"}}, {{"text", "A"}}, {{"text", "A"}}, false},
        {"the copy another", {{"text", "A"}}, {{"text", "B"}}, {{"text", "A"}}, true},
        {"the copy alone", nullptr, {{"text", "B"}}, nullptr, true},
    };
    for (const auto& l : loads) {
        SCOPED_TRACE(l.what);
        Json file = get("dataset");
        file["values"].erase(kTag);
        if (!l.tag.is_null()) file["values"][kTag] = l.tag;
        if (!l.copy.is_null()) file["values"][kTagCopy] = l.copy;
        const Json loaded = post("dataset", {{"file", file}, {"lang", "en"}, {"dropChanges", true}});
        EXPECT_EQ(value("values", kTag), l.held);
        EXPECT_EQ(value("values", kTagCopy), l.held);
        EXPECT_EQ(rowOf(loaded.value("leftOut", Json::array()), kTagCopy).is_null(), !l.said) << loaded;
        for (const Json& change : loaded["changes"]) EXPECT_NE(change["name"], kTagCopy) << loaded;
    }

    // A take of the copy is a take of its variable.
    edit(kTag, "T2", "online");
    EXPECT_EQ(post("compare/take", {{"name", kTagCopy}, {"to", "dataSet"}})["taken"], true);
    EXPECT_EQ(value("values", kTag), Json({{"text", "T2"}}));
    EXPECT_EQ(value("values", kTagCopy), Json({{"text", "T2"}}));
}

}  // namespace serve_roles_test
