// The transducer's collection, pages, tab, unit relations and block item.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/item_fixture.h"

namespace ddm {
namespace {

using namespace item;
using test::english;

// An empty fixture: the tests below build each item with describeAs and look at the inherited host
// to see which calls that caused.
class TransducerMenus : public test::ItemTest {};

constexpr std::uint32_t kReadOnly = 1u << 1;  // the read-only qualification

// Compares whole labels byte for byte, so blanks before a language marker and the spelling of each
// part count. The tab's French word is written as two adjacent literals because the b after \xE9
// is a hex digit and would otherwise become part of the escape.
TEST_F(TransducerMenus, OfflineMenusListTheirEntriesInOrder) {
    struct Case {
        DDLong id;
        std::string label;                             // whole label
        std::vector<std::pair<DDLong, bool>> entries;  // item, read-only
    };
    // clang-format off
    const Case cases[] = {
        {Page_diagnosis_trans1,
         "Transducer Block 1  |de|Transducer Block 1  |fr|Bloc transducteur 1  |it|Blocco trasduttore 1  "
         "|es|Bloque transductor 1",
         {{536, false}, {537, false}, {538, false}, {539, false}, {540, false}, {541, false}, {542, false},
          {548, false}, {562, false}}},
        {Page_display_trans1,
         "Measured Value  |de|Messwert  |fr|Valeur de mesure   |it|Valore di misura  |es|Valor medido",
         {{Val_pv_display, false}, {562, false}, {592, false}}},
        {Val_pv_display,
         "Measured Value  |de|Me\xDFwert  |fr|Valeur de mesure  |it|Valore di misura  |es|Valor medido",
         {{580, false}}},
        {Tab_m_trans1, "Flow  |de|Durchflu\xDF  |fr|D\xE9" "bit  |it|Portata  |es|Caudal",
         {{603, false}, {604, true}, {605, true}, {573, false}, {818, true}, {577, true}, {588, true}, {590, true}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto m = describeAs<CDDMenu>(c.id);
        // The optional is compared as a whole, so an access that was not set fails instead of
        // being read.
        EXPECT_EQ(m->getAccess(), std::optional<int>(1)) << c.id;
        EXPECT_EQ(m->label()->str(), c.label) << c.id;
        EXPECT_FALSE(m->help()) << c.id;
        // Labels and entries are fixed here; a menu that asked the host for a value while being
        // built would fail.
        EXPECT_TRUE(host.calls().empty()) << c.id;
        // The loop below indexes the menu by the expected entries, so the sizes must agree first;
        // a mismatch ends the test.
        ASSERT_EQ(m->getMenuItems()->size(), c.entries.size()) << c.id;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const CDDMenuItem& e = m->getMenuItems()->items()[i];
            EXPECT_EQ(e.getDefinition().getID(), c.entries[i].first) << c.id << " entry " << i;
            // The qualifications must match exactly: in the tab, entry 603 expects 0 and entry 604
            // expects 2, and an extra bit fails.
            EXPECT_EQ(e.qualifications(), c.entries[i].second ? kReadOnly : 0u) << c.id << " entry " << i;
        }
    }
}

TEST_F(TransducerMenus, TheCollectionNamesTheActualModeAndKeepsItsLabelEmpty) {
    const auto c = describeAs<CDDCollection>(trans1);
    // A present but empty label differs from a missing help: the first is dereferenced and yields
    // "", the second tests false.
    EXPECT_EQ(c->label()->str(), "");
    EXPECT_FALSE(c->help());
    const auto& items = c->getMemberSet()->items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].getName().str(), "actual_mode");
    EXPECT_EQ(items[0].getDefinition().getID(), trans1_actual_mode);
    EXPECT_EQ(english(items[0].getDescription()), "Transducer Block 1");
    EXPECT_EQ(items[0].getHelp().str(), "");
}

// Each case gives a relation's id, then its unit variable, then the values reread because of it.
// Their order counts, since vectors compare element by element.
TEST_F(TransducerMenus, UnitRelationsNameWhatTheHostRereads) {
    // clang-format off
    const std::pair<DDLong, std::pair<DDLong, std::vector<DDLong>>> cases[] = {
        {unitrelation_trans1_nominal_size, {trans1_nominal_size_units, {trans1_nominal_size}}},
        {unitrelation_trans1_volume_flow_units,
         {trans1_volume_flow_units,
          {trans1_volume_flow_value, trans1_volume_flow_lower_limit, trans1_volume_flow_upper_limit}}},
        {unitrelation_trans1_vortex_frequency, {trans1_vortex_frequency_units, {trans1_vortex_frequency}}},
    };
    // clang-format on
    for (const auto& [id, relation] : cases) {
        const auto u = describeAs<CDDUnit>(id);
        EXPECT_EQ(u->getUnit()->getID(), relation.first) << id;
        std::vector<DDLong> reread;
        for (const auto& d : u->getReread()->items()) reread.push_back(d.getID());
        EXPECT_EQ(reread, relation.second) << id;
        EXPECT_TRUE(host.calls().empty()) << id;
    }
}

TEST_F(TransducerMenus, TheBlockItemIsTransducerBlockOne) {
    const auto b = describeAs<CDDBlock>(transducer_block_1);
    // Type and number are optionals, so an unset one fails; the kind is a plain value.
    EXPECT_EQ(b->getType(), std::optional<int>(1));
    EXPECT_EQ(b->getNumber(), std::optional<DDLong>(1));
    EXPECT_EQ(b->getBlockKind(), 0);
}

}  // namespace
}  // namespace ddm
