// The physical block's items, ids 141 to 239, as the host receives them.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/catalogue.h"
#include "engine/call.h"
#include "relations/command_table.h"
#include "support/item_fixture.h"

namespace ddm {
namespace {

using namespace item;

// Checks the physical block's items as the host gets them, some tests running over the whole id
// range and others over tables of expected values. The variable, menu, method and command tests
// fill each item and compare its attributes with a row. The tests that depend on the write locking
// set phys_write_locking first and then check both the permissions and the reads the host
// recorded. Commands are compared twice, in the command table and in the filled object. The two
// range bounds below are inclusive and must follow when items are added at either end.
constexpr DDLong kFirst = 141;
constexpr DDLong kLast = 239;

class PhysicalBlock : public testing::ItemTest {};

// Each id must have an attribute function and come back marked as filled. For variables, type and
// class mask must equal the catalogue's without exception.
TEST_F(PhysicalBlock, EveryItemIsFilledThroughItsKindsEntryPoint) {
    for (DDLong id = kFirst; id <= kLast; ++id) {
        ASSERT_NE(calc.attributeFunction(id), nullptr) << id;
        const auto object = describe(id);
        EXPECT_TRUE(object->getAttributesAvailable()) << id;
        // The catalogue registers the type and class codes the functions build.
        if (const auto* v = dynamic_cast<const CDDVariable*>(object.get())) {
            EXPECT_EQ(v->getTypeInfo()->getType(), catalogueEntry(id).type) << id;
            EXPECT_EQ(v->classes().mask(), catalogueEntry(id).classes) << id;
        }
    }
}

// One expected variable. The format stands for more than its text: a row with a format also
// expects a scaling factor and a maximum range number of -1, and a row without one expects
// neither.
struct VariableCase {
    DDLong id;
    // Counts the bytes of the whole text with all its languages and markers, not its characters.
    // An accented letter in UTF-8 counts more than once.
    std::size_t labelBytes;  // 0: the label is ""
    bool help;
    int type;
    DDLong size;  // -1: none
    const char* format;  // display and edit format, or null
    std::string defaultValue;
    DDLong maxIndex;  // enum or bit-enum index; -2: none
    // First and last mean list order, not size: phys_write_locking has {2457, 0, 2} because 2457
    // is listed before 0. Left empty for types without enumerators.
    std::vector<DDLong> firstLastCount;  // first value, last value, count of (bit) enumerators
    bool write;
};

// The INT32_MIN in the row of phys_diagnosis_mask is a real expected index. The mark for none is
// -2.
const VariableCase kVariableCases[] = {
    {phys_software_rev_numeric, 112, false, 3, 2, "%u", "i:0", -2, {}, false},
    {phys_software_rev_003, 112, false, 3, 1, "%u", "", -2, {}, false},
    {phys_software_rev_rest, 112, false, 7, 10, nullptr, "", -2, {}, false},
    {phys_blk_reserve, 164, true, 3, 1, "%u", "", -2, {}, false},
    {phys_blk_object, 84, true, 4, 1, nullptr, "", 1, {1, 1, 1}, false},
    {phys_blk_class, 55, true, 4, 1, nullptr, "i:250", 0, {250, 250, 1}, false},
    {phys_blk_dd_reference, 84, true, 3, 4, "%u", "", -2, {}, false},
    {phys_blk_profile, 56, true, 4, 2, nullptr, "", 16514, {16385, 16514, 4}, false},
    {phys_blk_profile_rev, 107, true, 4, 2, nullptr, "i:768", 0, {602, 768, 11}, false},
    {phys_st_rev, 127, true, 3, 2, "%u", "i:0", -2, {}, false},
    {phys_strategy, 69, true, 3, 2, "%u", "i:0", -2, {}, true},
    {phys_alert_key, 91, true, 3, 1, "%u", "i:0", -2, {}, true},
    {phys_target_mode, 89, true, 4, 1, nullptr, "i:8", 0, {2, 128, 5}, true},
    {phys_actual_mode, 84, true, 4, 1, nullptr, "i:8", 0, {2, 128, 5}, false},
    {phys_permitted_mode, 93, true, 5, 1, nullptr, "i:8", 0, {2, 128, 5}, false},
    {phys_disabled_state_alarm_sum, 155, true, 5, 2, nullptr, "i:0", 0, {0, 32768, 2}, false},
    {phys_device_man_id, 79, true, 4, 2, nullptr, "i:17", 253, {1, 253, 117}, false},
    {phys_device_id, 102, true, 7, 16, nullptr, "t:KESTRUM 31 PBUS", -2, {}, false},
    {phys_device_ser_num, 148, true, 7, 16, nullptr, "", -2, {}, false},
    {phys_diagnosis, 105, true, 5, 4, nullptr, "i:0", 0, {0, 128, 18}, false},
    {phys_diagnosis_mask, 117, true, 5, 4, nullptr, "", INT32_MIN, {0x01000000, 128, 17}, false},
    {phys_diagnosis_extension, 141, true, 7, 6, nullptr, "", -2, {}, false},
    {phys_device_certification, 133, true, 7, 32, nullptr, "t: ", -2, {}, false},
    {phys_write_locking, 120, true, 4, 2, nullptr, "i:2457", 0, {2457, 0, 2}, true},
    {phys_factory_reset, 166, true, 2, 2, "%d", "", -2, {}, true},
    {phys_descriptor, 79, true, 7, 32, nullptr, "t:", -2, {}, true},
    {phys_install_date, 108, true, 7, 16, nullptr, "t:01.10.1998", -2, {}, true},
    {phys_local_operation_enable, 96, true, 4, 1, nullptr, "i:1", 0, {0, 1, 2}, true},
    {phys_hw_write_protection, 167, true, 4, 1, nullptr, "i:0", 0, {1, 0, 2}, false},
};

// Fills each row's item and compares it attribute by attribute. The tag and the ident number are
// left out, as their write permission depends on a host value and is tested below.
TEST_F(PhysicalBlock, VariablesCarryTheirAttributes) {
    set("phys_write_locking", 2457);
    for (const VariableCase& c : kVariableCases) {
        const std::string name = catalogueEntry(c.id).name;
        const auto v = describeAs<CDDVariable>(c.id);
        // The label must exist even where its text is empty, and the next check dereferences it.
        ASSERT_TRUE(v->label()) << name;
        EXPECT_EQ(v->label()->str().size(), c.labelBytes) << name;
        EXPECT_EQ(bool(v->help()), c.help) << name;
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(t.getType(), c.type) << name;
        EXPECT_EQ(t.size().value_or(-1), c.size) << name;
        EXPECT_EQ(t.displayFormat() ? t.displayFormat()->str() : "-", c.format ? c.format : "-") << name;
        EXPECT_EQ(t.editFormat() ? t.editFormat()->str() : "-", c.format ? c.format : "-") << name;
        EXPECT_EQ(bool(t.scalingFactor()), c.format != nullptr) << name;
        // Two different numbers keep apart "no range" and "range number -1": phys_strategy with
        // "%u" expects -1, while phys_descriptor without a format expects -2.
        EXPECT_EQ(t.maxRangeNo().value_or(-2), c.format ? -1 : -2) << name;
        EXPECT_EQ(defaultOf(t), c.defaultValue) << name;
        // Looks for the enumeration index first, then the bit enumeration's, and falls back to -2.
        // A type that had both would show the first one only.
        EXPECT_EQ(t.maxEnumIndex().value_or(t.maxBitEnumIndex().value_or(-2)), c.maxIndex) << name;
        std::vector<DDLong> values;
        for (const auto& e : t.enumerators().items()) values.push_back(e.getValue().toLong());
        // Bit enumerators go into the same list, so one triple in the table serves both kinds.
        // None of them may name a method.
        for (const auto& e : t.bitEnumerators().items()) {
            values.push_back(e.getValue().toLong());
            EXPECT_TRUE(e.getMethod().isEmpty()) << name;
        }
        // front() and back() need at least one element, so a type without enumerators takes the
        // other branch, where the row's triple must be empty. A single enumerator gives equal
        // ends, as in {250, 250, 1} for phys_blk_class.
        if (!values.empty()) {
            EXPECT_EQ((std::vector<DDLong>{values.front(), values.back(), DDLong(values.size())}), c.firstLastCount)
                << name;
        } else {
            EXPECT_TRUE(c.firstLastCount.empty()) << name;
        }
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ)) << name;
        EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), c.write) << name;
        EXPECT_FALSE(v->constantUnit()) << name;
    }
}

// Both items are writable exactly while the locking value is greater than zero, and both read it
// once per fill.
TEST_F(PhysicalBlock, TheWriteLockingDecidesTheTagAndIdentNumber) {
    struct Case {
        CDDCommonVariant locking;
        bool write;
    };
    // 1 and -1 show that the sign decides, not the value 2457 or being nonzero. The last case
    // repeats 2457 as a double, which must give the same result as the whole number.
    const Case cases[] = {{2457, true}, {0, false}, {1, true}, {-1, false}, {CDDCommonVariant(2457.0), true}};
    for (const Case& c : cases) {
        // Hands over the row's variant itself, so the last case reaches the host as a double.
        host.setValue("phys_write_locking", c.locking);
        for (DDLong id : {DDLong{phys_tag_desc}, DDLong{phys_ident_number}}) {
            const auto v = describeAs<CDDVariable>(id);
            EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), c.write) << id << " at " << c.locking.toDouble();
            EXPECT_TRUE(v->getHandling(DD_HANDLING_READ));
            EXPECT_EQ(host.reads(), std::vector<std::string>{"phys_write_locking"});
        }
    }
    // The tag always names its post-edit method; the ident number names none.
    const auto tag = describeAs<CDDVariable>(phys_tag_desc);
    ASSERT_NE(tag->getPostEditActions(), nullptr);
    // at() throws on an empty list, so a missing action ends as a test failure and not as an
    // access past the end.
    EXPECT_EQ(tag->getPostEditActions()->items().at(0).getID(), phys_tag_desc_post_edit);
    EXPECT_EQ(describeAs<CDDVariable>(phys_ident_number)->getPostEditActions(), nullptr);
}

// Counts the host reads of every fill in the range. A new item whose attributes depend on a host
// value has to be added to the condition here.
TEST_F(PhysicalBlock, OnlyTheTagAndIdentNumberReadAValue) {
    for (DDLong id = kFirst; id <= kLast; ++id) {
        describe(id);
        const bool reads = id == phys_tag_desc || id == phys_ident_number;
        EXPECT_EQ(host.reads().size(), reads ? 1u : 0u) << id;
    }
}

struct MenuCase {
    DDLong id;
    bool help;
    std::vector<std::pair<DDLong, bool>> entries;  // item, read-only
};

// An item can be read-only in one menu and not in another: 196 is so in Page_diagnosis_general but
// not in OnlineDialog_write_locking. Entries such as 673 and 671 lie outside the range this suite
// fills.
const MenuCase kMenuCases[] = {
    {Page_diagnosis_phys_block,
     false,
     {{165, false}, {166, false}, {167, false}, {168, false}, {169, false}, {170, false}, {171, false}, {176, false},
      {181, false}}},
    {OnlineDialog_reset, true, {{143, false}}},
    {Page_reset, true, {{191, false}, {144, false}, {145, false}, {146, false}}},
    {Tab_m_ident, false, {{149, false}, {161, false}}},
    {Tab_m_ident_opunit, false, {{177, true}, {198, false}, {199, false}}},
    {Page_diagnosis_general,
     false,
     {{177, true}, {188, false}, {189, false}, {190, false}, {673, false}, {671, false}, {200, true}, {196, true},
      {191, false}}},
    {Tab_m_ident_device,
     false,
     {{188, false}, {189, false}, {190, false}, {673, false}, {671, false}, {171, false}, {176, false}, {202, true},
      {200, true}}},
    {OnlineDialog_write_locking, true, {{196, false}, {203, false}}},
};

// Compares each menu with its row entry by entry, so order matters. Menus with equal texts are
// then checked against each other.
TEST_F(PhysicalBlock, MenusListTheirEntriesInOrder) {
    for (const MenuCase& c : kMenuCases) {
        const auto m = describeAs<CDDMenu>(c.id);
        EXPECT_EQ(*m->getAccess(), 1) << c.id;
        EXPECT_EQ(bool(m->help()), c.help) << c.id;
        // Stops on a different length, since the loop below indexes the filled menu by the row's
        // size.
        ASSERT_EQ(m->getMenuItems()->size(), c.entries.size()) << c.id;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const CDDMenuItem& e = m->getMenuItems()->items()[i];
            EXPECT_EQ(e.getDefinition().getID(), c.entries[i].first) << c.id << " entry " << i;
            // Read-only is the qualification value 2. The whole value is compared, so an entry
            // with a further bit set fails too.
            EXPECT_EQ(e.qualifications(), c.entries[i].second ? 2u : 0u) << c.id << " entry " << i;
        }
    }
    // The reset dialog and its page carry one label and one help.
    const auto dialog = describeAs<CDDMenu>(OnlineDialog_reset);
    const auto page = describeAs<CDDMenu>(Page_reset);
    EXPECT_EQ(dialog->label()->str(), page->label()->str());
    EXPECT_EQ(dialog->help()->str(), page->help()->str());
    // The page's label must equal the text of the first enumerator of phys_blk_object in all
    // languages, so a change to one text has to be made in the other as well.
    EXPECT_EQ(describeAs<CDDMenu>(Page_diagnosis_phys_block)->label()->str(),
              describeAs<CDDVariable>(phys_blk_object)->getTypeInfo()->enumerators().items()[0].getDescription().str());
}

// The reset methods have access 0, the other two 1. A label size of 0 still needs a label object,
// because the label is dereferenced.
TEST_F(PhysicalBlock, MethodItemsAndTheBlockItem) {
    struct Case {
        DDLong id;
        int access;
        std::size_t labelBytes;
    };
    const Case cases[] = {
        {method_phys_factory_reset_params, 0, 166},  {method_phys_factory_reset_warm, 0, 93},
        {method_phys_factory_reset_address, 0, 160}, {method_phys_factory_reset_device_specific, 0, 183},
        {GetNumericSoftwareRevision, 1, 26},         {phys_tag_desc_post_edit, 1, 0},
    };
    for (const Case& c : cases) {
        const auto m = describeAs<CDDMethod>(c.id);
        EXPECT_EQ(*m->getAccess(), c.access) << c.id;
        EXPECT_EQ(m->label()->str().size(), c.labelBytes) << c.id;
        EXPECT_FALSE(m->help()) << c.id;
        // Exactly one class bit may be set, bit 14, which makes the mask 16384.
        EXPECT_EQ(m->classes().mask(), 1u << 14) << c.id;
        // The validity must be present as well as true; an unset optional does not compare equal.
        EXPECT_EQ(m->getValidity(), std::optional<bool>(true)) << c.id;
    }
    const auto b = describeAs<CDDBlock>(physical_block);
    EXPECT_EQ(b->getType(), std::optional<int>(0));
    EXPECT_EQ(b->getNumber(), std::optional<DDLong>(1));
    EXPECT_EQ(b->getBlockKind(), 0);
}

// Two commands may share an index, such as 206 and 207 at index 2. The same number must appear in
// the command table and in the filled command, so moving a command means changing both.
TEST_F(PhysicalBlock, CommandsAddressTheBlockAtTheirIndexes) {
    const std::pair<DDLong, DDLong> indexes[] = {
        {158, 8},  {204, 0},  {205, 1},  {206, 2},  {207, 2},  {208, 3},  {209, 3},  {210, 4},  {211, 4},
        {212, 5},  {213, 5},  {214, 6},  {215, 7},  {216, 10}, {217, 11}, {218, 12}, {219, 13}, {220, 14},
        {221, 15}, {222, 16}, {223, 17}, {224, 18}, {225, 18}, {226, 19}, {227, 19}, {228, 20}, {229, 20},
        {230, 21}, {231, 21}, {232, 22}, {233, 22}, {234, 23}, {235, 23}, {236, 24}, {237, 24}, {238, 25},
    };
    for (const auto& [id, index] : indexes) {
        const CommandEntry* entry = commandEntry(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->addressing.kind, CommandAddressing::Block) << id;
        EXPECT_EQ(entry->addressing.target, physical_block) << id;
        EXPECT_EQ(entry->addressing.index, index) << id;
        const auto c = describeAs<CDDCommand>(id);
        EXPECT_EQ(c->getIndex()->getIndex(), index) << id;
        EXPECT_EQ(c->getBlock()->getcDefinition()->getID(), physical_block) << id;
        // Filling a command asks the host for the block object exactly once.
        EXPECT_EQ(host.count("getBlockObject"), 1u) << id;
        for (const CommandPlace& p : entry->places) EXPECT_EQ(p.mask, 0) << id;
    }
}

// The help texts the device quotes in English go on in German, French,
// Italian and Spanish, each after two blanks and its marker.
TEST_F(PhysicalBlock, HelpTextsCarryAllFiveLanguages) {
    for (DDLong id = kFirst; id <= kLast; ++id) {
        const auto object = describe(id);
        const auto* texts = dynamic_cast<const CDDTexts*>(object.get());
        // Items without texts, and those with texts but no help, have nothing to check here and
        // are passed over without a failure.
        if (!texts || !texts->help()) continue;
        const std::string help = texts->help()->str();
        std::size_t at = 0;
        for (const char* marker : {"  |de|", "  |fr|", "  |it|", "  |es|"}) {
            const std::size_t next = help.find(marker, at);
            ASSERT_NE(next, std::string::npos) << id << " lacks " << marker;
            // The search starts right after the previous marker, so a hit at the same position
            // would mean an empty language part. For the first marker it means that the English
            // part is not empty.
            EXPECT_GT(next, at) << id;
            at = next + std::strlen(marker);
        }
        // Nothing may follow the Spanish part: a sixth language or a repeated marker fails.
        EXPECT_EQ(help.find("  |", at), std::string::npos) << id;
        if (id >= phys_blk_reserve && id <= phys_blk_num_view_lists && id != phys_blk_object) {  // 165 is the device's
            // The size covers all five languages together. Exactly 200 bytes pass here but not in
            // the next check, which asks for more.
            EXPECT_GE(help.size(), 200u) << id;
        }
        if (id >= phys_st_rev && id <= phys_normal_mode) {
            EXPECT_GT(help.size(), 200u) << id;
        }
        if (id == phys_device_man_id || id == phys_write_locking || id == OnlineDialog_write_locking) {
            EXPECT_EQ(help.back(), ' ') << id;  // the Spanish part ends in a blank
        }
    }
}

TEST_F(PhysicalBlock, AFailureAtAnyHostCallLeavesNothingBehind) {
    set("phys_write_locking", 2457);
    // The locking value is set beforehand because the fills of the tag and the ident number in
    // this range read it.
    expectHostFailuresLeaveNothing(kFirst, kLast);
}

}  // namespace
}  // namespace ddm
