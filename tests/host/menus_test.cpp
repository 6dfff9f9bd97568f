// What a person reads of the menus: the accelerator's marker as a desktop
// menu takes it, labels of items in messages (commands by what they carry,
// methods without a label by the variable they act for), a menu's page in
// the one value form, the tree, and the walk a search reads. Texts below are
// bytes: this file is compiled to the module's single-byte character set,
// the faces speak UTF-8 (hence the escapes).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/json/json.h"
#include "host/module_loader.h"
#include "host/session/find.h"
#include "host/session/labels.h"
#include "host/session/menus.h"

namespace menus_test {

using ddm::host::Json;
using ddm::host::Language;
using ddm::host::Session;

TEST(MenuLabel, HidesTheAcceleratorsMarkerAsADesktopMenuDoes) {
    struct Case {
        const char* label;
        const char* text;
        const char* key;
    };
    // clang-format off
    const Case cases[] = {
        {"&Device",              "Device",             "D"},
        {"SERVICE&ANALYSIS",     "SERVICEANALYSIS",    "A"},
        {"Service && Analysis",  "Service & Analysis", ""},
        {"&&&Open",              "&Open",              "O"},
        {"&First &Second",       "First Second",       "F"},
        {"trailing&",            "trailing",           ""},
        {"&\xC3\x9C" "bersicht", "\xC3\x9C" "bersicht", "\xC3\x9C"},
        {"",                     "",                   ""},
        {"No marker",            "No marker",          ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ddm::host::MenuLabel shown = ddm::host::menuLabel(c.label);
        EXPECT_EQ(shown.text, c.text) << c.label;
        EXPECT_EQ(shown.key, c.key) << c.label;
    }
}

class Menus : public ::testing::Test {
protected:
    static void SetUpTestSuite() { module_ = new refhost::LoadedModule(DDM_MODULE_PATH); }
    static void TearDownTestSuite() { delete module_; }
    void SetUp() override {
        session.setLanguage(Language::En);
        session.load(session.defaults());
    }

    const CDDDefinition& item(const char* name) { return *session.item(name).getcDefinition(); }

    static refhost::LoadedModule* module_;
    Session session{*module_};
};

refhost::LoadedModule* Menus::module_ = nullptr;

TEST_F(Menus, ItemsAreNamedByTheirLabelsNeverByTheirNames) {
    const ddm::host::ActionOwners owners = ddm::host::actionOwners(session);
    struct Case {
        const char* name;
        const char* label;
    };
    // clang-format off
    const Case cases[] = {
        {"phys_factory_reset",               "Factory Reset"},      // a variable
        {"method_phys_factory_reset_params", "Factory Reset"},      // a method with a label
        {"write_phys_factory_reset",         "Factory Reset"},      // a command, by what it carries
        {"func2_TOT_set_tot_post_edit",      "Totalizer Mode"},     // no label: the variable it acts for
        {"phys_tag_desc_post_edit",          "TAG"},
        {"uploadVariablesPreWriteActions",   ""},                   // its name for a label, acting for none
        {"Menu_S_Device",                    "Device"},             // without the accelerator's marker
        {"no_such_item",                     "no_such_item"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ddm::host::itemLabel(session, c.name, &owners), c.label) << c.name;
    session.setLanguage(Language::De);
    EXPECT_EQ(ddm::host::itemLabel(session, "Menu_S_Device", &owners), "Ger\xC3\xA4t");

    Json run{{"method", "func2_TOT_set_tot_post_edit"},
             {"calls", {{{"op", "sendWriteCommand"}, {"command", "write_phys_factory_reset"}}}},
             {"values", {{"method", {{"int", 1}}}}}};
    session.setLanguage(Language::En);
    ddm::host::addLabels(run, session, &owners);
    EXPECT_EQ(run["methodLabel"], "Totalizer Mode");
    EXPECT_EQ(run["calls"][0]["commandLabel"], "Factory Reset");
    EXPECT_FALSE(run["values"].contains("methodLabel")) << "values keyed by names are no names of items";
}

TEST_F(Menus, APageDescribesItsValidEntriesInTheOneValueForm) {
    session.set("func1_AI_FSafeType", CDDCommonVariant(1));  // the last valid value: the fail-safe value is not in use
    const Json page = ddm::host::pageJson(session, item("DTM_write_locking"));
    EXPECT_EQ(page["menu"]["label"], "Write Locking");
    EXPECT_EQ(page["menu"]["access"], "online");
    EXPECT_EQ(page["errors"], Json::array());
    ASSERT_EQ(page["entries"].size(), 5u);
    const Json& state = page["entries"][4];
    EXPECT_EQ(state["name"], "HMISTATELOCKING");
    EXPECT_EQ(state["shownLabel"], "STATUS ACCESS");
    EXPECT_EQ(state["valueText"], "ACCESS CUSTOMER");
    EXPECT_EQ(state["readOnly"], true);
    EXPECT_EQ(state["valid"], true);
    const Json& code = page["entries"][2];
    EXPECT_EQ(code["secret"], true);
    EXPECT_EQ(code["value"], "***");

    // An invalid entry is named, and no more.
    const Json failSafe = ddm::host::pageJson(session, item("Tab_s_func1_FSafe"));
    bool hidden = false;
    for (const Json& entry : failSafe["entries"]) {
        if (entry["name"] == "func1_AI_FSafeValue")
            hidden = entry == Json{{"name", "func1_AI_FSafeValue"}, {"valid", false}};
    }
    EXPECT_TRUE(hidden) << failSafe.dump();
    EXPECT_THROW(ddm::host::pageJson(session, item("HMIFORMAT")), ddm::host::Refusal);
}

TEST_F(Menus, APageNamesTheSideItsActionsReach) {
    session.set("HMISTATELOCKING", CDDCommonVariant(61956));  // service access: the reset dialogs are valid
    using ddm::host::Side;
    const struct {
        const char* menu;
        Side edits;
        const char* reaches;  // null: the page has no actions
        const char* entry;
        const char* entryReaches;
    } cases[] = {
        {"Page_reset", Side::DataSet, "device", "method_phys_factory_reset_params", "device"},
        {"Menu_S_Device", Side::DataSet, "dataSet", "meth_set_unit_to_bus", "dataSet"},
        {"OnlineDialog_SupervisionReset", Side::DataSet, "dataSet", "SUPERVISIONRST", "dataSet"},
        {"OnlineDialog_SupervisionReset", Side::Device, "device", "SUPERVISIONRST", "device"},
        {"DTM_reset_menu", Side::Device, "device", "SUPERVISIONRST_LOCAL", "device"},
        {"OnlineDialog_AccessCode", Side::DataSet, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const Json page = ddm::host::pageJson(session, item(c.menu), c.edits);
        EXPECT_EQ(page.contains("reaches"), c.reaches != nullptr) << c.menu;
        if (c.reaches) {
            EXPECT_EQ(page["reaches"], c.reaches) << c.menu;
        }
        if (!c.entry) continue;
        bool found = false;
        for (const Json& entry : page["entries"]) {
            if (entry["name"] != c.entry) continue;
            found = true;
            EXPECT_EQ(entry["reaches"], c.entryReaches) << c.menu << " " << c.entry;
        }
        EXPECT_TRUE(found) << c.menu << " " << c.entry;
    }
}

TEST_F(Menus, TheTreeAndTheWalkHoldTheValidMenusAndTheSearchReadsEveryLanguage) {
    const Json tree = ddm::host::menuTreeJson(session, item("Menu_S_Device"));
    EXPECT_EQ(tree["label"], "Device");
    EXPECT_EQ(tree["key"], "D");
    ASSERT_FALSE(tree["children"].empty());
    for (const Json& child : tree["children"]) EXPECT_TRUE(child.contains("children")) << child["name"];

    const ddm::host::MenuWalk walk = ddm::host::walkMenus(session, {&item("DTM_offline_menu")});
    ASSERT_GT(walk.entries.size(), 100u);
    EXPECT_EQ(walk.entries[0].item->name().str(), "DTM_offline_menu");
    // Found by its German label while the session speaks English, by its
    // name, and by neither when nothing holds the text.
    const Json byGerman = ddm::host::searchJson(session, walk, "betriebsdichte", 10);
    ASSERT_FALSE(byGerman.empty());
    EXPECT_EQ(byGerman[0]["item"], "PROCPARAFIXOPNDENSITY");
    EXPECT_EQ(byGerman[0]["label"], "OPERATN. DENSITY");
    EXPECT_EQ(byGerman[0]["pathLabels"][0], "OFFLINE");
    EXPECT_EQ(ddm::host::searchJson(session, walk, "PROCPARAFIXOPNDENSITY", 10)[0]["item"], "PROCPARAFIXOPNDENSITY");
    EXPECT_EQ(ddm::host::searchJson(session, walk, "no such text anywhere", 10), Json::array());
    EXPECT_EQ(ddm::host::searchJson(session, walk, "  ", 10), Json::array());
    EXPECT_EQ(ddm::host::searchJson(session, walk, "e", 3).size(), 3u);
}

// A search by words: every word must occur, in any order and case, each in
// any language part of the label the page shows, the item's own label, the
// help or the name; ddhost find asks the same words of the item's texts.
TEST_F(Menus, TheSearchFindsAnItemByEveryWordOfItsTextsInAnyOrderAndLanguage) {
    const ddm::host::MenuWalk walk = ddm::host::walkMenus(session, {&item("DTM_online_menu")});
    const auto finds = [&](const char* query, const char* name) {
        for (const Json& row : ddm::host::searchJson(session, walk, query, 1000)) {
            if (row["item"] == name) return true;
        }
        return false;
    };
    struct Case {
        const char* query;
        bool found;
    };
    const Case cases[] = {
        {"Low Flow Cut Off", true}, {"low flow", true},           {"cut off", true},
        {"OFF cut low", true},      {"Einpkt. Schleichm.", true}, {"schleichm einpkt", true},
        {"cut schleichm", true},    {"low flow zzz", false},      {"trans1_low_flow_cutoff_vh", true},
    };
    // Shown on two pages under two labels: found at both, each with its path.
    bool onFlowPage = false;
    for (const Json& row : ddm::host::searchJson(session, walk, "low flow cut off", 1000)) {
        onFlowPage = onFlowPage || (row["item"] == "trans1_low_flow_cutoff_vh" && row["label"] == "Low Flow Cut Off" &&
                                    row["pathLabels"].back() == "Flow");
    }
    EXPECT_TRUE(onFlowPage);
    for (const Case& c : cases) {
        EXPECT_EQ(finds(c.query, "trans1_low_flow_cutoff_vh"), c.found) << c.query;
        const Json found = ddm::host::findJson(session, c.query)["items"];
        const bool byFind = std::any_of(found.begin(), found.end(),
                                        [](const Json& i) { return i["name"] == "trans1_low_flow_cutoff_vh"; });
        EXPECT_EQ(byFind, c.found) << "find: " << c.query;
    }
}

// The search as a person types: word starts, not pieces of words; the whole
// label first; one spelling for ß/ss, ä/ae, ö/oe, ü/ue; a word the
// description abbreviates found by its full spelling; and how many were
// found where the list is cut. ddhost find ranks its items the same way.
TEST_F(Menus, TheSearchMatchesWordStartsInOneSpellingAndRanksTheWholeLabelFirst) {
    const ddm::host::MenuWalk walk = ddm::host::walkMenus(session, {&item("DTM_online_menu")});
    const auto names = [&](const char* query) {
        std::vector<std::string> out;
        for (const Json& row : ddm::host::searchHits(session, walk, query, 1000).rows) out.push_back(row["item"]);
        return out;
    };
    const auto has = [](const std::vector<std::string>& found, const char* name) {
        return std::find(found.begin(), found.end(), name) != found.end();
    };
    struct Case {
        const char* query;
        const char* first;   // the first item found; null: any
        const char* found;   // an item found; null: none is asked for
        const char* sameAs;  // a query that finds the same places; null: none
    };
    const Case cases[] = {
        {"low flow", "trans1_low_flow_cutoff_vh", nullptr, nullptr},
        {"LOW", "trans1_low_flow_cutoff_vh", nullptr, nullptr},
        {"Durchfluss", nullptr, nullptr, "Durchflu\xC3\x9F"},
        {"Zaehler", nullptr, "func2_TOT_total_value", "Z\xC3\xA4hler"},
        {"Schleichmenge", nullptr, "trans1_low_flow_cutoff_vh", nullptr},
        {"einpkt schleichmenge", nullptr, "trans1_low_flow_cutoff_vh", nullptr},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = names(c.query);
        ASSERT_FALSE(found.empty()) << c.query;
        if (c.first) {
            EXPECT_EQ(found.front(), c.first) << c.query;
        }
        if (c.found) {
            EXPECT_TRUE(has(found, c.found)) << c.query;
        }
        if (c.sameAs) {
            EXPECT_EQ(found, names(c.sameAs)) << c.query;
        }
    }
    // "low" is no word start inside "flow": what "flow" finds of its own is
    // not found by "low".
    const std::vector<std::string> low = names("low");
    EXPECT_LT(low.size(), names("flow").size());
    EXPECT_FALSE(names("zzzlow").size());
    // Cut at the number asked for, the number found still told.
    const ddm::host::SearchHits cut = ddm::host::searchHits(session, walk, "flow", 5);
    EXPECT_EQ(cut.rows.size(), 5u);
    EXPECT_GT(cut.total, 5u);
    EXPECT_EQ(cut.total, names("flow").size());

    // The ranks of one label, one row a case.
    struct Rank {
        const char* query;
        const char* label;
        ddm::host::Words::Rank rank;
    };
    using R = ddm::host::Words::Rank;
    const Rank ranks[] = {
        {"low flow cut off", "Low Flow Cut Off", R::Whole},
        {"einpkt schleichm", "Einpkt. Schleichm.", R::Whole},
        {"low flow", "Low Flow Cut Off", R::BeginsWords},
        {"low fl", "Low Flow Cut Off", R::Begins},
        {"cut low", "Low Flow Cut Off", R::Label},
        {"schleichmenge", "Einpkt. Schleichm.", R::Label},
        {"zaehler",
         "Z\xC3\xA4hler r\xC3\xBC"
         "cksetzen",
         R::BeginsWords},
        {"low", "Flow", R::Other},
        {"m", "Einpkt. Schleichm.", R::Other},
        {"mzzz", "Volume m. Flow", R::Other},  // too short to be an abbreviation
        // An abbreviation is the word before a full stop, wherever it stands.
        {"volume flow", "(Vol.) Flow", R::Label},
        {"schleichmenge", "Schleichm.", R::Label},
        {"volume", "Vol.. Flow", R::Label},
        {"volume", ".Vol", R::Other},
        {"volume", "Vo. Vol", R::Other},
        {"volume", "Volt. Flow", R::Other},
    };
    for (const Rank& r : ranks)
        EXPECT_EQ(ddm::host::Words(r.query).rank(r.label), r.rank) << r.query << " / " << r.label;
}

}  // namespace menus_test
