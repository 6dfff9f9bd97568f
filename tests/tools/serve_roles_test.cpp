// A value goes with what gives it its meaning, on every route of the panel:
// a number with its unit (compare, take either way, a download's list, a
// save, a load and an upload). Tables of cases, each on a panel of its own,
// without HTTP.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/panel_fixture.h"

namespace serve_roles_test {

using ddm::host::Json;

constexpr char kPreset[] = "func2_TOT_preset_tot";  // Preset Value: its unit is the totalizer's
constexpr char kUnit[] = "func2_TOT_unit_tot";      // Unit (Totalizer): m³ at first, on both sides
constexpr int kCubicMetre = 1034;
constexpr int kLitre = 1038;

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

}  // namespace serve_roles_test
