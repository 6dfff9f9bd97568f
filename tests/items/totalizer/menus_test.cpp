// The totalizer's collections, menus, unit relation, block item and method
// items.
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "items/totalizer/totalizer_fixture.h"

namespace ddm {
namespace {

using test::english;

using namespace item;
using Call = std::pair<std::string, std::string>;

// Adds to the totalizer fixture only the expected host calls of a collection member, which two of
// the tests compare with the recorded ones.
class TotalizerMenus : public test::Totalizer {
protected:
    // The host queries of one collection-member entry: collection, member,
    // collection again, each through the registry fetched anew.
    static std::vector<Call> memberQueries(const std::string& collection, const std::string& member) {
        // Each pair is the name of a host call and its argument; fetching the registry has none,
        // hence the empty text. One member costs six calls, and since traces are compared as a
        // whole, their order matters too.
        return {{"getRegistry", ""}, {"getCollection", collection},
                {"getRegistry", ""}, {"getCollectionMember", member},
                {"getRegistry", ""}, {"getCollection", collection}};
    }
};

// This array has two uses: its text is the expected label, and its address marks the menu cases
// whose whole label is to be compared. It goes from English straight to French, without a German
// part.
const char kBlockLabel[] =
    "Function Block 2 - Totalizer  |fr|Bloc fonctionnel 2 - Totalisateur  |it|Blocco funzionale 2 - totalizzatore  "
    "|es|Bloque de función 2 - Totalizador";

// The qualifications of an entry, as bits: none, read only (1), 3.
constexpr std::uint32_t kNone = 0;
// The number in the comment above is a bit position, not the value: read only is bit 1 and so 2,
// qualification 3 is bit 3 and so 8. As separate bits, both can be told apart in one number.
constexpr std::uint32_t kRo = 1u << 1;
constexpr std::uint32_t kThree = 1u << 3;

// Four limits are named directly and eight alarm states and values come through the collection.
// The test checks both what each entry shows and which host calls the description causes, in
// order.
TEST_F(TotalizerMenus, TheAlarmOverviewTakesEightEntriesFromTheBlankCollection) {
    const auto m = describeAs<CDDMenu>(Page_alarm_overview_func2);
    // Comparing with a filled optional makes an access that is not set fail too, not only a wrong
    // one.
    EXPECT_EQ(m->getAccess(), std::optional<int>(1));
    EXPECT_EQ(m->label()->str(), "Overview  |de|Übersicht  |fr|Synopsis  |it|Panoramica  |es|Sinopsis");
    EXPECT_FALSE(m->help());
    // The member pointer decides every expectation of an entry: if it is null, the entry is read
    // only, has neither description nor help and adds no host calls; if it is set, the entry has
    // no qualification, has both texts and adds six calls.
    struct Entry {
        DDLong id;
        const char* member;  // null: a plain read-only entry
    };
    // The limits, then the states, then the values, each from the highest
    // limit down: the collection holds them the other way round.
    // clang-format off
    const Entry entries[] = {
        {func2_TOT_hi_hi_lim, nullptr},
        {func2_TOT_hi_lim, nullptr},
        {func2_TOT_lo_lim, nullptr},
        {func2_TOT_lo_lo_lim, nullptr},
        {func2_TOT_hi_hi_alm_state, "hi_hi_alm_state"},
        {func2_TOT_hi_alm_state, "hi_alm_state"},
        {func2_TOT_lo_alm_state, "lo_alm_state"},
        {func2_TOT_lo_lo_alm_state, "lo_lo_alm_state"},
        {func2_TOT_hi_hi_alm_value, "hi_hi_alm_value"},
        {func2_TOT_hi_alm_value, "hi_alm_value"},
        {func2_TOT_lo_alm_value, "lo_alm_value"},
        {func2_TOT_lo_lo_alm_value, "lo_lo_alm_value"},
    };
    // clang-format on
    const auto& items = m->getMenuItems()->items();
    // Must stop the test on a mismatch, because the loop runs over the items and uses the same
    // index for the expected entries.
    ASSERT_EQ(items.size(), std::size(entries));
    std::vector<Call> expected;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Entry& e = entries[i];
        EXPECT_EQ(items[i].getDefinition().getID(), e.id) << i;
        EXPECT_EQ(items[i].qualifications(), e.member ? 0u : kRo) << i;
        // A member's description is one blank, not the empty text; its help is empty.
        EXPECT_EQ(items[i].description() ? items[i].description()->str() : "-", e.member ? " " : "-") << i;
        // The dash stands for a help that is absent, so that it can be told from one that exists
        // but is empty. A null pointer is not dereferenced, and the two cases cannot be confused.
        EXPECT_EQ(items[i].help() ? items[i].help()->str() : "-", e.member ? "" : "-") << i;
        // Only members add to the expected trace. Eight members with six calls each make 48.
        if (e.member) {
            const auto q = memberQueries("func2_blank", e.member);
            expected.insert(expected.end(), q.begin(), q.end());
        }
    }
    // The full trace is compared, so an extra call made for one of the plain limits, or members
    // described in another order, would fail here.
    EXPECT_EQ(calls(), expected);
}

TEST_F(TotalizerMenus, TheOutputGroupShowsTheAlarmSumAsAMemberOfTheShortCollection) {
    const auto m = describeAs<CDDMenu>(Group_display_func2_out);
    const auto& items = m->getMenuItems()->items();
    ASSERT_EQ(items.size(), 4u);
    // The collection test below finds the same member, "alarm_sum", under the id 442.
    EXPECT_EQ(items[3].getDefinition().getID(), func2_TOT_current_state_alarm_sum);
    EXPECT_EQ(items[3].description()->str(),
              "Alarm Summary  |de|Summenalarm  |fr|Alarme groupée  |it|Allarme cumulativo  |es|Alarma agrupada");
    // The member's description and the alarm page's own label come from different items but must
    // read the same. Describing that page puts another description between the group and the call
    // check, which is why the group is described again below.
    EXPECT_EQ(items[3].description()->str(), describeAs<CDDMenu>(Page_alarm_sum_func2)->label()->str());
    EXPECT_EQ(items[3].help()->str(), "");
    EXPECT_EQ(items[3].qualifications(), 0u);
    describeAs<CDDMenu>(Group_display_func2_out);
    // The expected list holds the six calls of one description although the group has been
    // described twice, so the trace must cover the latest description only. The group's first
    // three entries must add no calls.
    EXPECT_EQ(calls(), memberQueries("func2_short", "alarm_sum"));
}

// One menu with its label and its entries in order. The entries are numeric ids paired with the
// whole qualification mask, so an additional qualification fails as surely as a missing one.
struct MenuCase {
    DDLong id;
    const char* label;                                      // English part; kBlockLabel: the whole block label
    std::vector<std::pair<DDLong, std::uint32_t>> entries;  // item, qualifications
};

// clang-format off
const MenuCase kMenus[] = {
    {Val_func2_out_display, kBlockLabel, {{450, kNone}}},
    {Page_diagnosis_func2, kBlockLabel,
     {{423, kNone}, {424, kNone}, {425, kNone}, {426, kNone}, {427, kNone}, {428, kNone}, {429, kNone}, {434, kNone},
      {439, kNone}}},
    {OnlineWindow_S_alarm_func2, kBlockLabel,
     {{397, kNone}, {402, kNone}, {398, kNone}, {399, kNone}, {400, kNone}, {401, kNone}}},
    {OnlineWindow_M_alarm_func2, kBlockLabel,
     {{397, kNone}, {402, kNone}, {398, kNone}, {399, kNone}, {400, kNone}, {401, kNone}}},
    {Page_alarm_hi_hi_alm_func2, "Upper Limit Alarm", {{464, kNone}, {465, kNone}, {467, kNone}, {460, kRo}, {468, kNone}}},
    {Page_alarm_hi_alm_func2, "Upper Limit Warning", {{469, kNone}, {470, kNone}, {472, kNone}, {461, kRo}, {473, kNone}}},
    {Page_alarm_lo_alm_func2, "Lower Limit Warning", {{474, kNone}, {475, kNone}, {477, kNone}, {462, kRo}, {478, kNone}}},
    {Page_alarm_lo_lo_alm_func2, "Lower Limit Alarm", {{479, kNone}, {480, kNone}, {482, kNone}, {463, kRo}, {483, kNone}}},
    {Page_alarm_sum_func2, "Alarm Summary", {{442, kNone}, {443, kNone}, {444, kNone}, {445, kNone}}},
    {OnlineDialog_reset_func2, "Totalizer reset", {{404, kNone}}},
    // The set switch only online, with the device's qualification 3 and not read only.
    {Page_reset_func2, kBlockLabel,
     {{450, kRo}, {458, kNone}, {451, kRo}, {452, kRo}, {456, kRo}, {454, kRo}, {455, kThree}}},
    {Page_reset_func2_offline, kBlockLabel, {{450, kRo}, {458, kNone}, {451, kRo}, {452, kRo}, {456, kRo}, {454, kRo}}},
    {Page_display_func2, kBlockLabel, {{414, kNone}, {415, kNone}, {416, kNone}}},
    {Group_display_func2, kBlockLabel, {{414, kNone}, {451, kRo}, {452, kRo}}},
    {Val_display_func2, "Totalizer Value", {{450, kNone}}},
    {Group_display_func2_in, "Input", {{454, kRo}}},
    {OnlineDialog_simulation_func2, kBlockLabel, {{418, kNone}}},
    {Page_simulation_output_func2, "Simulation (Output)", {{438, kNone}, {439, kNone}, {419, kNone}}},
    {Group_simulate_output_func2, "Output Value", {{450, kNone}, {451, kNone}, {452, kNone}}},
    {Tab_m_func2, kBlockLabel,
     {{434, kNone}, {454, kRo}, {453, kRo}, {456, kRo}, {457, kRo}, {942, kNone}, {943, kNone}}},
    {OnlineDialog_simulation_func2_TOT, "Simulation (Totalizer)", {{485, kNone}}},
    {Page_simulation_output_func2_TOT, "Simulation (Totalizer)", {{438, kNone}, {439, kNone}, {486, kNone}}},
    {Group_simulate_output_func2_TOT, "Output Value", {{450, kNone}, {451, kNone}, {452, kNone}}},
};
// clang-format on

TEST_F(TotalizerMenus, EveryMenuIsOfflineWithoutHelpAndListsItsEntriesInOrder) {
    set("func2_TOT_target_mode", 16);
    set("HMISTATELOCKING", 61956);
    // The two variables set above keep their values for the whole loop, so all the menus are
    // described in the same state of the device data. Their entry lists are expected for that
    // state.
    for (const MenuCase& c : kMenus) {
        const auto m = describeAs<CDDMenu>(c.id);
        EXPECT_EQ(m->getAccess(), std::optional<int>(1)) << c.id;
        // Compares addresses, not characters. A case takes this branch only if it names
        // kBlockLabel itself; the same text written out again would go to the other branch and be
        // compared with the English part alone.
        if (c.label == kBlockLabel) {
            EXPECT_EQ(m->label()->str(), kBlockLabel) << c.id;
        } else {
            // Only the English part is compared here, so a change in another language of these
            // labels is not noticed by this test.
            EXPECT_EQ(english(m->label()), c.label) << c.id;
        }
        EXPECT_FALSE(m->help()) << c.id;
        EXPECT_FALSE(m->getPreReadActions() || m->getPostReadActions() || m->getPreWriteActions() ||
                     m->getPostWriteActions())
            << c.id;
        // Label, help and actions have been read by now without a call to the host. The check
        // comes before the entries are looked at.
        EXPECT_TRUE(host.calls().empty()) << c.id;
        // Asserted because the loop below runs over the expected entries and indexes the menu's
        // items with them.
        ASSERT_EQ(m->getMenuItems()->size(), c.entries.size()) << c.id;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const CDDMenuItem& e = m->getMenuItems()->items()[i];
            EXPECT_EQ(e.getDefinition().getID(), c.entries[i].first) << c.id << " entry " << i;
            EXPECT_EQ(e.qualifications(), c.entries[i].second) << c.id << " entry " << i;
            // An entry that names its item directly has no description of its own, in contrast to
            // the collection members above, whose description is there even when it is a single
            // blank.
            EXPECT_FALSE(e.description()) << c.id << " entry " << i;
        }
    }
}

// The members' names are the ones the menus ask the host for, such as "hi_alm_state" in
// "func2_blank". A renamed member would break those queries, so name, id, order and texts are all
// fixed here.
TEST_F(TotalizerMenus, CollectionsNameTheBlocksParametersByTheirShortNames) {
    struct Member {
        const char* name;
        DDLong id;
        const char* description;  // whole
    };
    const char* const blank = " ";
    // clang-format off
    const std::pair<DDLong, std::vector<Member>> cases[] = {
        {func2, {{"actual_mode", 439, kBlockLabel}, {"out", 450, kBlockLabel}}},
        {func2_short,
         {{"alarm_sum", 442,
           "Alarm Summary  |de|Summenalarm  |fr|Alarme groupée  |it|Allarme cumulativo  |es|Alarma agrupada"}}},
        {func2_blank,
         {{"actual_mode", 439, blank},
          {"out", 450, blank},
          {"lo_lo_alm_state", 480, blank},
          {"lo_alm_state", 475, blank},
          {"hi_alm_state", 470, blank},
          {"hi_hi_alm_state", 465, blank},
          {"lo_lo_alm_value", 483, blank},
          {"lo_alm_value", 478, blank},
          {"hi_alm_value", 473, blank},
          {"hi_hi_alm_value", 468, blank}}},
    };
    // clang-format on
    for (const auto& [id, members] : cases) {
        const auto c = describeAs<CDDCollection>(id);
        // The label must exist and be empty, while the help must not exist at all; the two are
        // checked differently for that reason.
        EXPECT_EQ(c->label()->str(), "") << id;
        EXPECT_FALSE(c->help()) << id;
        EXPECT_TRUE(host.calls().empty()) << id;
        const auto& items = c->getMemberSet()->items();
        // The ids can be checked against the alarm read commands: each alarm has five ids in a
        // row, its state second and its value last. For 479 to 483 that gives state 480 and value
        // 483, for 464 to 468 state 465 and value 468.
        ASSERT_EQ(items.size(), members.size()) << id;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].getName().str(), members[i].name) << id;
            EXPECT_EQ(items[i].getDefinition().getID(), members[i].id) << id;
            EXPECT_EQ(items[i].getDescription().str(), members[i].description) << id;
            // Unlike the collection itself, a member does have a help object, and it is empty.
            EXPECT_EQ(items[i].getHelp().str(), "") << id;
        }
    }
}

// The relation ties the unit to the values expressed in it.
TEST_F(TotalizerMenus, TheTotalsUnitMakesTheHostRereadItsValueLimitsAndHysteresis) {
    const auto u = describeAs<CDDUnit>(func2_tot_unit_relation);
    EXPECT_EQ(u->getUnit()->getID(), func2_TOT_unit_tot);
    std::vector<DDLong> reread;
    for (const auto& d : u->getReread()->items()) reread.push_back(d.getID());
    // The order is part of the check: the total 450, the preset 458, then the limits from the
    // lowest, 463, up to the highest, 460, and the hysteresis 459 at the end.
    EXPECT_EQ(reread, (std::vector<DDLong>{450, 458, 463, 462, 461, 460, 459}));
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(TotalizerMenus, MethodItemsAndTheBlockItem) {
    // classCode is a bit number and not the mask, so the table can be read without computing
    // powers of two.
    struct Case {
        DDLong id;
        int access;
        int classCode;
        const char* label;  // English part; "" for the empty label
    };
    // clang-format off
    const Case cases[] = {
        {func2_TOT_set_tot_abort, 0, 14, ""},
        {func2_TOT_set_tot_post_edit, 0, 14, ""},
        {func2_TOT_set_tot_post_read, 0, 14, ""},
        {func2_reset_totalizer, 1, 14, "Reset"},
        {func2_preset_totalizer, 1, 14, "Preset"},
        {method_set_status_limit_func2_TOT, 1, 2, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto m = describeAs<CDDMethod>(c.id);
        // The three set_tot methods expect 0, the other methods 1, as the menus do. An access that
        // is not set matches neither.
        EXPECT_EQ(m->getAccess(), std::optional<int>(c.access)) << c.id;
        EXPECT_EQ(english(m->label()), c.label) << c.id;
        EXPECT_FALSE(m->help()) << c.id;
        // The whole mask is compared, so a method must have exactly one class: code 14 gives 16384
        // and code 2 gives 4.
        EXPECT_EQ(m->classes().mask(), 1u << c.classCode) << c.id;
        EXPECT_EQ(m->getValidity(), std::optional<bool>(true)) << c.id;
        EXPECT_TRUE(host.calls().empty()) << c.id;
    }
    // The loop compared English parts only; this one label is checked in all its languages.
    EXPECT_EQ(describeAs<CDDMethod>(func2_preset_totalizer)->label()->str(),
              "Preset  |de|Vorladen  |fr|Initialiser  |it|Preimposta  |es|Predeterminar");
    // The block is described with the same fixture, and its type and number are compared as filled
    // optionals, so a missing value fails as well.
    const auto b = describeAs<CDDBlock>(function_block_2);
    EXPECT_EQ(b->getType(), std::optional<int>(2));
    EXPECT_EQ(b->getNumber(), std::optional<DDLong>(2));
    EXPECT_EQ(b->getBlockKind(), 0);
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
}  // namespace ddm
