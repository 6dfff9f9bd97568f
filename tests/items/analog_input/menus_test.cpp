// The analog input's collections, menus, unit relation, block item and method
// items.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "items/analog_input/analog_input_fixture.h"

namespace ddm {
namespace {

using test::english;

using namespace item;
using Call = std::pair<std::string, std::string>;

// Describes the analog input's menus, collections, unit relation, methods and block by item id and
// compares the results with expected tables. Besides the contents, the tests check the host's call
// log: a menu entry taken from a collection member costs a fixed series of queries, while the
// other items described here cost none. calls() brings the log into a comparable form and
// memberQueries() builds the series expected for one such entry. Labels and descriptions hold
// several languages in one string, so the tables mostly compare the English part.
class AnalogInputMenus : public test::AnalogInput {
protected:
    // Reduces each logged call to its operation and item, in logged order, so that a whole log can
    // be compared with a list of pairs in one expectation.
    std::vector<Call> calls() const {
        std::vector<Call> out;
        for (const auto& c : host.calls()) out.emplace_back(c.operation, c.item);
        return out;
    }
    // The host queries of one collection-member entry: collection, member,
    // collection again, each through the registry fetched anew.
    static std::vector<Call> memberQueries(const std::string& collection, const std::string& member) {
        // Six calls per entry. For "func1_short" and "alarm_sum" the second and the last are
        // getCollection with "func1_short", and the fourth is getCollectionMember with "alarm_sum"
        // alone, without the collection's name.
        return {{"getRegistry", ""}, {"getCollection", collection},
                {"getRegistry", ""}, {"getCollectionMember", member},
                {"getRegistry", ""}, {"getCollection", collection}};
    }
};

// Bit 1 gives the value 2. The tests compare the complete qualification mask with it, so an
// additional bit on an entry fails as well.
constexpr std::uint32_t kReadOnly = 1u << 1;  // the read-only qualification

// Twelve entries are expected: four limits as plain read-only entries, then four alarm states and
// four alarm values taken from members of func1_blank.
TEST_F(AnalogInputMenus, TheAlarmOverviewTakesEightEntriesFromCollectionMembers) {
    const auto m = describeAs<CDDMenu>(Page_alarm_overview_func1);
    EXPECT_EQ(m->getAccess(), std::optional<int>(0));
    EXPECT_EQ(m->label()->str(), "Overview  |de|Übersicht  |fr|Synopsis  |it|Panoramica  |es|Sinopsis");
    EXPECT_EQ(m->help()->str(),
              "Column 1: limit, column 2: state, column 3: alarm value  |de|Spalte 1: Grenzwert, Spalte 2: Zustand, "
              "Spalte 3: Alarmwert  |fr|Colonne 1 : Valeur limite, Colonne 2 : Etat, Colonne 3 : Valeur de l'alarme  "
              "|it|Colonna 1: Valore limite, colonna 2: stato, colonna 3: valore di allarme  |es|Columna 1: límite, "
              "Columna 2: estado, Columna 3: valor alarma");
    // A null member switches every per-entry expectation in the loop below: qualification,
    // description, help and whether host queries are added.
    struct Entry {
        DDLong id;
        const char* member;       // null: a plain read-only entry
        const char* description;  // the member's, in English
    };
    // clang-format off
    const Entry entries[] = {
        {func1_AI_hi_hi_lim, nullptr, nullptr},
        {func1_AI_hi_lim, nullptr, nullptr},
        {func1_AI_lo_lim, nullptr, nullptr},
        {func1_AI_lo_lo_lim, nullptr, nullptr},
        {func1_AI_hi_hi_alm_state, "hi_hi_alm_state", "Status Upper Limit Alarm"},
        {func1_AI_hi_alm_state, "hi_alm_state", "Status Upper Limit Warning"},
        {func1_AI_lo_alm_state, "lo_alm_state", "Status Lower Limit Warning"},
        {func1_AI_lo_lo_alm_state, "lo_lo_alm_state", "Status Lower Limit Alarm"},
        {func1_AI_hi_hi_alm_value, "hi_hi_alm_value", "Output Value Upper Alarm"},
        {func1_AI_hi_alm_value, "hi_alm_value", "Output Value Upper Warning"},
        {func1_AI_lo_alm_value, "lo_alm_value", "Output Value Lower Warning"},
        {func1_AI_lo_lo_alm_value, "lo_lo_alm_value", "Output Value Lower Alarm"},
    };
    // clang-format on
    const auto& items = m->getMenuItems()->items();
    // Stops the test on a wrong count, because the loop runs over the menu's items and uses the
    // same index into entries.
    ASSERT_EQ(items.size(), std::size(entries));
    std::vector<Call> expected;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Entry& e = entries[i];
        EXPECT_EQ(items[i].getDefinition().getID(), e.id) << i;
        // Entries from members carry no qualification at all, so the read-only bit belongs to the
        // four limits alone.
        EXPECT_EQ(items[i].qualifications(), e.member ? 0u : kReadOnly) << i;
        EXPECT_EQ(english(items[i].description()), e.member ? e.description : "-") << i;
        // Tells two cases apart: a plain entry has no help object, shown as "-", while an entry
        // from a member has a help object whose text is empty.
        EXPECT_EQ(items[i].help() ? items[i].help()->str() : "-", e.member ? "" : "-") << i;
        if (e.member) {
            // Appends the six queries in entry order, so the eight member entries add up to 48
            // calls.
            const auto q = memberQueries("func1_blank", e.member);
            expected.insert(expected.end(), q.begin(), q.end());
        }
    }
    // Comparing the full log proves three things at once: the entries are resolved in menu order,
    // none of a member's queries is skipped or shared with the next entry, and the four limits
    // cause no calls.
    EXPECT_EQ(calls(), expected);
    // The Italian part of one description keeps its two blanks.
    EXPECT_NE(items[9].description()->str().find("superiore  avviso"), std::string::npos);
}

// The same member mechanism with another collection, and here a single entry uses it.
TEST_F(AnalogInputMenus, TheOutputGroupShowsTheAlarmSumAsAMemberOfTheShortCollection) {
    const auto m = describeAs<CDDMenu>(Group_display_func1_out);
    const auto& items = m->getMenuItems()->items();
    // Guards the access to items[3], the last of the four entries.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].getDefinition().getID(), func1_AI_current_state_alarm_sum);
    EXPECT_EQ(items[3].description()->str(),
              "Alarm Summary  |de|Summenalarm  |fr|Alarme groupée  |it|Allarme cumulativo  |es|Alarma agrupada");
    EXPECT_EQ(items[3].help()->str(), "");
    EXPECT_EQ(items[3].qualifications(), 0u);
    // The log holds the queries of one member and nothing else, so the three entries before it are
    // not resolved through a collection.
    EXPECT_EQ(calls(), memberQueries("func1_short", "alarm_sum"));
}

// One expected menu. The help flag records only whether a help object exists, not its text, and
// true in an entry's pair stands for exactly kReadOnly, false for no qualification.
struct MenuCase {
    DDLong id;
    int access;
    const char* label;  // English part
    bool help;
    std::vector<std::pair<DDLong, bool>> entries;  // item, read-only
};

// clang-format off
const MenuCase kMenus[] = {
    {Val_func1_out_display, 0, "Output", true, {{func1_AI_out_value, false}}},
    {BarVal_out_display_func1, 0, "Output Value", true,
     {{func1_AI_out_value, true}, {func1_AI_out_lower_range_value, true}, {func1_AI_out_upper_range_value, true}}},
    {Page_diagnosis_func1, 0, "Output", false,
     {{282, false}, {283, false}, {284, false}, {240, false}, {241, false}, {242, false}, {243, false}, {248, false},
      {294, false}, {339, true}}},
    {OnlineWindow_S_alarm_func1, 0, "Output", false,
     {{260, false}, {265, false}, {261, false}, {262, false}, {263, false}, {264, false}}},
    {OnlineWindow_M_alarm_func1, 0, "Output", false,
     {{260, false}, {265, false}, {261, false}, {262, false}, {263, false}, {264, false}}},
    {Page_alarm_hi_hi_alm_func1, 0, "Upper Limit Alarm", false,
     {{316, false}, {317, false}, {319, false}, {286, true}, {320, false}}},
    {Page_alarm_hi_alm_func1, 0, "Upper Limit Warning", false,
     {{321, false}, {322, false}, {324, false}, {287, true}, {325, false}}},
    {Page_alarm_lo_alm_func1, 0, "Lower Limit Warning", false,
     {{326, false}, {327, false}, {329, false}, {288, true}, {330, false}}},
    {Page_alarm_lo_lo_alm_func1, 0, "Lower Limit Alarm", false,
     {{331, false}, {332, false}, {334, false}, {289, true}, {335, false}}},
    {Page_alarm_sum_func1, 0, "Alarm Summary", false, {{297, false}, {298, false}, {299, false}, {300, false}}},
    {Page_display_func1, 0, "Output", false, {{256, false}, {268, false}, {269, false}}},
    {Group_display_func1, 0, "Output", false, {{256, false}, {306, true}, {307, true}}},
    {Group_display_func1_in, 1, "Input", false, {{616, true}, {339, true}}},
    {OnlineDialog_simulation_func1, 0, "Output", false, {{271, false}, {273, false}}},
    {Page_simulation_input_func1, 1, "Simulation (Measured Value)", false, {{339, false}, {272, false}}},
    {Group_simulate_input_func1, 1, "Simulation Value", false, {{336, false}, {337, false}, {338, false}}},
    {Page_simulation_output_func1, 1, "Simulation (Output)", false, {{293, false}, {294, false}, {274, false}}},
    {Group_simulate_output_func1, 1, "Output Value", false, {{305, false}, {306, false}, {307, false}}},
    {Tab_m_func1, 1, "Output", false,
     {{248, false}, {616, true}, {311, true}, {340, true}, {292, true}, {934, false}, {276, false}, {277, false},
      {279, false}, {278, false}, {940, false}}},
    {Tab_m_func1_pv_range, 1, "Process Value Scale", false, {{308, true}, {620, true}}},
    {Tab_m_func1_outscale, 1, "Output scale", false, {{310, true}, {309, true}}},
    {Tab_m_func1_FSafe, 1, "Fail Safe Mode", false, {{314, true}, {315, true}}},
    {Tab_m_func1_limits, 1, "Output Limits", false, {{289, true}, {288, true}, {287, true}, {286, true}, {613, true}}},
};
// clang-format on

TEST_F(AnalogInputMenus, MenusListTheirEntriesInOrder) {
    // The case's id is streamed into the messages because one loop serves all the menus, and a
    // failure would otherwise not tell which one it concerns.
    for (const MenuCase& c : kMenus) {
        const auto m = describeAs<CDDMenu>(c.id);
        EXPECT_EQ(m->getAccess(), std::optional<int>(c.access)) << c.id;
        EXPECT_EQ(english(m->label()), c.label) << c.id;
        EXPECT_EQ(bool(m->help()), c.help) << c.id;
        // One expectation covers four action lists: a single non-null pointer among them makes the
        // condition true and fails the case.
        EXPECT_FALSE(m->getPreReadActions() || m->getPostReadActions() || m->getPreWriteActions() ||
                     m->getPostWriteActions())
            << c.id;
        // These menus name their items directly, so describing them must leave the call log empty,
        // unlike the alarm overview and the output group.
        EXPECT_TRUE(host.calls().empty()) << c.id;
        // Must hold before the inner loop, which counts by the expected entries and indexes the
        // menu's items.
        ASSERT_EQ(m->getMenuItems()->size(), c.entries.size()) << c.id;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const CDDMenuItem& e = m->getMenuItems()->items()[i];
            EXPECT_EQ(e.getDefinition().getID(), c.entries[i].first) << c.id << " entry " << i;
            EXPECT_EQ(e.qualifications(), c.entries[i].second ? kReadOnly : 0u) << c.id << " entry " << i;
        }
    }
    // The two output displays carry the output value's help.
    const std::string help = describeAs<CDDVariable>(func1_AI_out_value)->help()->str();
    // The table checked merely that these two menus have a help. Here the text itself is tied to
    // that of the variable, so changing one without the other fails.
    EXPECT_EQ(describeAs<CDDMenu>(Val_func1_out_display)->help()->str(), help);
    EXPECT_EQ(describeAs<CDDMenu>(BarVal_out_display_func1)->help()->str(), help);
}

// func1 and func1_blank share the names actual_mode, simulation_enabled and out with the same ids,
// but describe them differently: item 294 is "Function Block 1 - Analog Input" in the first and
// "Actual Mode" in the second. A menu's choice of collection therefore decides the text shown.
TEST_F(AnalogInputMenus, CollectionsNameTheBlocksParametersByTheirShortNames) {
    // The name is the key by which a menu asks for the member. The alarm overview expects the same
    // strings in its getCollectionMember calls, so renaming a member affects both tests.
    struct Member {
        const char* name;
        DDLong id;
        const char* description;  // English part
    };
    // clang-format off
    const std::pair<DDLong, std::vector<Member>> cases[] = {
        {func1,
         {{"actual_mode", 294, "Function Block 1 - Analog Input"},
          {"simulation_enabled", 339, "Function Block 1 - Analog Input"},
          {"out", 305, "Function Block 1 - Analog Input"},
          {"simulate_value", 336, "Function Block 1 - Analog Input"}}},
        {func1_short, {{"alarm_sum", 297, "Alarm Summary"}}},
        {func1_blank,
         {{"actual_mode", 294, "Actual Mode"},
          {"simulation_enabled", 339, "Simulation"},
          {"out", 305, "Output Value"},
          {"lo_lo_alm_state", 332, "Status Lower Limit Alarm"},
          {"lo_alm_state", 327, "Status Lower Limit Warning"},
          {"hi_alm_state", 322, "Status Upper Limit Warning"},
          {"hi_hi_alm_state", 317, "Status Upper Limit Alarm"},
          {"lo_lo_alm_value", 335, "Output Value Lower Alarm"},
          {"lo_alm_value", 330, "Output Value Lower Warning"},
          {"hi_alm_value", 325, "Output Value Upper Warning"},
          {"hi_hi_alm_value", 320, "Output Value Upper Alarm"}}},
    };
    // clang-format on
    for (const auto& [id, members] : cases) {
        const auto c = describeAs<CDDCollection>(id);
        // The label is an object with empty text, whereas the help on the next line is absent
        // altogether.
        EXPECT_EQ(c->label()->str(), "") << id;
        EXPECT_FALSE(c->help()) << id;
        // Describing a collection asks the host nothing; the queries arise when a menu takes an
        // entry from a member.
        EXPECT_TRUE(host.calls().empty()) << id;
        const auto& items = c->getMemberSet()->items();
        // Both lists are indexed together below, so their sizes must agree first.
        ASSERT_EQ(items.size(), members.size()) << id;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].getName().str(), members[i].name) << id;
            EXPECT_EQ(items[i].getDefinition().getID(), members[i].id) << id;
            EXPECT_EQ(english(items[i].getDescription()), members[i].description) << id;
            // A member's help is present but empty, which is also what the alarm overview finds on
            // the entries it takes from members.
            EXPECT_EQ(items[i].getHelp().str(), "") << id;
        }
    }
    // No German part in the description of func1's members.
    const auto f = describeAs<CDDCollection>(func1);
    // The loop compared English parts, so a missing translation can be seen only by searching the
    // whole string.
    EXPECT_EQ(f->getMemberSet()->items()[0].getDescription().str().find("|de|"), std::string::npos);
}

// The relation joins one unit item to the variables that depend on it, and reading it needs no
// call to the host.
TEST_F(AnalogInputMenus, TheOutputUnitMakesTheHostRereadThirteenVariables) {
    const auto u = describeAs<CDDUnit>(AI_1_OUT_SCALE_UNIT);
    EXPECT_EQ(u->getUnit()->getID(), func1_AI_out_unit);
    std::vector<DDLong> reread;
    for (const auto& d : u->getReread()->items()) reread.push_back(d.getID());
    // The comparison is ordered, so moving an id fails just like dropping one. The list includes
    // the output value (305), the four limits (286 to 289) and the four alarm values (320, 325,
    // 330 and 335).
    EXPECT_EQ(reread, (std::vector<DDLong>{305, 309, 310, 613, 286, 287, 288, 289, 320, 325, 330, 335, 315}));
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(AnalogInputMenus, MethodItemsAndTheBlockItem) {
    // classCode is a bit number, not a mask: code 2 becomes 1 << 2 = 4 and code 14 becomes 1 << 14
    // = 16384.
    struct Case {
        DDLong id;
        int access;
        int classCode;
    };
    // clang-format off
    const Case cases[] = {
        {method_check_func1_AI_alarm_hys, 1, 2},
        {method_set_status_limit_1, 1, 2},
        {func1_AI_out_value_RereadUnits, 0, 14},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto m = describeAs<CDDMethod>(c.id);
        EXPECT_EQ(m->getAccess(), std::optional<int>(c.access)) << c.id;
        EXPECT_EQ(m->label()->str(), "") << c.id;
        EXPECT_FALSE(m->help()) << c.id;
        // Equality with a single bit means that the method belongs to this class and to no other.
        EXPECT_EQ(m->classes().mask(), 1u << c.classCode) << c.id;
        // Compared as an optional, so a validity that is not given fails just as a false one does.
        EXPECT_EQ(m->getValidity(), std::optional<bool>(true)) << c.id;
        EXPECT_TRUE(host.calls().empty()) << c.id;
    }
    const auto b = describeAs<CDDBlock>(function_block_1);
    // Type and number are optionals and must be present with these values; the block kind is a
    // plain number.
    EXPECT_EQ(b->getType(), std::optional<int>(2));
    EXPECT_EQ(b->getNumber(), std::optional<DDLong>(1));
    EXPECT_EQ(b->getBlockKind(), 0);
}

}  // namespace
}  // namespace ddm
