// The identification items, ids 1 to 99, as the host receives them.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/call.h"
#include "engine/catalogue.h"
#include "host/json/item_json.h"
#include "host/json/json.h"
#include "relations/command_table.h"
#include "support/item_fixture.h"
#include "support/variable_case.h"

namespace ddm {
namespace {

using test::defaultOf;

using namespace item;

// Each test fills items through describe(), which clears the recorded host calls first, and
// compares the results with literal tables. Many variables start from used(), whose old label, old
// help and granted permissions show what a fill replaces and what it leaves alone. Where an item
// depends on a host value, the test sets that value, fills, and then reads the call record. The
// command test also compares each reply with the registered relations and adds up the sizes of its
// variables. The helper here gathers enumerator values in list order, so callers can compare order
// as well as content.
std::vector<DDLong> valuesOf(const CDDType& t) {
    std::vector<DDLong> out;
    for (const auto& e : t.enumerators().items()) {
        // Both checks only report: an enumerator of another kind or with a help text fails the
        // test, yet its value still joins the list, so the caller's comparison also runs.
        EXPECT_EQ(e.getValue().kind(), CDDCommonVariant::Long);
        EXPECT_EQ(e.getHelp().str(), "");
        out.push_back(e.getValue().toLong());
    }
    return out;
}

// The adjoining literals form one string. The three blanks after "block." and after "are" belong
// to the expected text, so rewrapping the source must keep them.
const char kStaticRevision[] =
    "The revision level of the static data associated with the block.   The Static Revision No. is changed by the "
    "device each time data are   written to the static parameter.";
// The three online counters carry this label. The counters of single blocks have short ones such
// as "TB 7" but share the help text above.
const char kStaticRevisionLabel[] = "Static Revision No.";

// Each variable arrives with labels, help and both permissions already set:
// write stays granted where the fill makes no handling call.
using test::VariableCase;

// clang-format off
const VariableCase kVariables[] = {
    // identification mirrors and expected values: the empty label only, no help
    {__QGN__phys_device_man_id, "", "", "-", 2, 2, "%d", "", -2, {}, false},
    {__QGN__device_man_id, "", "", "-", 2, 2, "%d", "i:17", -2, {}, true},
    {__QGN__phys_device_id, "", "", "-", 7, 16, nullptr, "", -2, {}, false},
    {__QGN__DD_device_id, "", "", "-", 4, 1, nullptr, "", 0, {0}, true},
    {__QGN__phys_software_rev, "", "", "-", 7, 16, nullptr, "", -2, {}, false},
    {__QGN__software_rev, "", "", "-", 4, 1, nullptr, "", 1, {0, 1}, true},
    {__QGN__dummy__8bit, "", "", "-", 3, 1, "%u", "", -2, {}, true},
    {__QGN__dummy__16bit, "", "", "-", 3, 2, "%u", "", -2, {}, true},
    {__QGN__dummy__32bit, "", "", "-", 3, 4, "%u", "", -2, {}, true},
    {__QGN__phys_profile_rev, "", "", "-", 2, 2, "%d", "", -2, {}, false},
    {__QGN__profile_rev, "", "", "-", 4, 2, nullptr, "", 768, {768}, true},
    {__QGN__ident_number, "", "", "-", 4, 2, nullptr, "", 5435, {5435}, true},
    // results, switches and placeholders
    {ret_CheckDeviceIdentification, "ret_CheckDeviceIdentification", "", "-", 3, 1, "%u", "i:0", -2, {},
     false},
    {ret_CheckWriteProtection, "Write Protection Result", "", "-", 3, 1, "%u", "i:0", -2, {}, false},
    {id_Method_In_SilentMode, "Method in Silent Mode", "", "-", 4, 1, nullptr, "i:0", 0, {0, 1}, false},
    {id_firstCheck, "id_firstCheck", "", "-", 3, 1, "%u", "i:1", -2, {}, false},
    {id_status, "", "", "-", 3, 1, "%u", "i:0", -2, {}, false},
    {id_dummy_dword, "", "", "-", 3, 4, "%u", "", -2, {}, false},
    {id_dummy_word, "", "", "-", 3, 2, "%u", "", -2, {}, false},
    {id_dummy_byte, "", "", "-", 3, 1, "%u", "", -2, {}, false},
    {id_dummy_array, "", "", "-", 7, 200, nullptr, "", -2, {}, false},
    // directory and physical block
    {id_phys_device_id, "Device ID", "de fr it es", "-", 7, 16, nullptr, "", -2, {}, false},
    {id_block_num, "", "", "-", 3, 4, "%u", "i:1", -2, {}, false},
    {id_num_of_phys_blocks, "Number of Physical Blocks", "", "-", 3, 2, "%u", "i:0", -2, {}, false},
    {id_num_of_trans_blocks, "Number of Transducer Blocks", "", "-", 3, 2, "%u", "i:0", -2, {}, false},
    {id_num_of_func_blocks, "Number of Function Blocks", "", "-", 3, 2, "%u", "i:0", -2, {}, false},
    {id_phys_blk_parent_class, "Parent Class", "de fr it es",
     "Parent Class: Defines the physical block parent class (Transmitter,   Actuator, Controller etc.).", 4, 1,
     nullptr, "", 3, {1, 2, 3}, false},
    {id_phys_blk_profile_rev, "Profile Revision", "de fr it es",
     "Revision number of the profile relating to the block.", 4, 2, nullptr, "i:768", 0,
     {602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 768}, false},
    {id_phys_software_rev, "Software Revision", "de fr it es",
     "This revision corresponds to the software or firmware that is embedded   in the Field Device.", 7, 16,
     nullptr, "t:V1.00.00", -2, {}, false},
    {id_phys_st_rev_online, kStaticRevisionLabel, "de fr it es", kStaticRevision, 3, 2, "%u", "i:0", -2, {},
     false},
    {id_phys_st_rev, "PB", "", kStaticRevision, 3, 2, "%u", "i:0", -2, {}, false},
    {id_phys_serial_num, "Serial Number", "de fr it es",
     "Uniquely identifies the Field Device. Therefore, this variable cannot   be modified by the Host.", 7, 16,
     nullptr, "", -2, {}, false},
    // transducer block (the class list is tested on its own)
    {id_trans_blk_parent_class, "Parent Class", "de fr it es",
     "Parent Class: Defines the transducer block parent class (Pressure,   Temperature, Flow etc.).", 4, 1,
     nullptr, "", 7, {1, 2, 3, 4, 7}, false},
    // static revisions
    {id_trans_st_rev_online, kStaticRevisionLabel, "de fr it es", kStaticRevision, 3, 2, "%u", "i:0", -2, {},
     false},
    {id_trans01_st_rev, "TB 1", "", kStaticRevision, 3, 2, "%u", "i:0", -2, {}, false},
    {id_trans07_st_rev, "TB 7", "", kStaticRevision, 3, 2, "%u", "i:0", -2, {}, false},
    {id_trans20_st_rev, "TB 20", "", kStaticRevision, 3, 2, "%u", "i:0", -2, {}, false},
    {id_func_st_rev_online, kStaticRevisionLabel, "de fr it es", kStaticRevision, 3, 2, "%u", "i:0", -2, {},
     false},
    {id_func01_st_rev, "FB 1", "", kStaticRevision, 3, 2, "%u", "i:0", -2, {}, false},
    {id_func10_st_rev, "FB 10", "", kStaticRevision, 3, 2, "%u", "i:0", -2, {}, false},
    {id_func20_st_rev, "FB 20", "", kStaticRevision, 3, 2, "%u", "i:0", -2, {}, false},
};
// clang-format on

class Identification : public test::ItemTest {};

// Fills every id from a fresh object, so nothing left over from an earlier fill can hide a missing
// attribute. Items that are not variables are checked for the attributes flag alone.
TEST_F(Identification, EveryItemIsFilledAsItsKindAndRegisteredType) {
    for (DDLong id = 1; id <= 99; ++id) {
        // Stops the test at the first id without an attribute function, before describe() tries to
        // fill it.
        ASSERT_NE(calc.attributeFunction(id), nullptr) << id;
        const auto object = describe(id);
        EXPECT_TRUE(object->getAttributesAvailable()) << id;
        // The catalogue registers the codes the functions build, but for four
        // variables the device registers otherwise.
        if (const auto* v = dynamic_cast<const CDDVariable*>(object.get())) {
            // These four must differ from the catalogue, not merely may. Both sides of the check
            // below are booleans, so an id listed here whose two type codes agree fails just like
            // an unlisted one whose codes differ. Aligning a catalogue entry therefore means
            // taking its id out of this list.
            const bool registeredOtherwise = id == id_phys_blk_profile_rev || id == id_phys_software_rev ||
                                             id == id_phys_tag_desc || id == id_trans_blk_class;
            EXPECT_EQ(v->getTypeInfo()->getType() != catalogueEntry(id).type, registeredOtherwise) << id;
            // The class mask has no exceptions: it must match the catalogue for the four ids above
            // too.
            EXPECT_EQ(v->classes().mask(), catalogueEntry(id).classes) << id;
        }
    }
}

// Runs the table over variables whose fill needs nothing from the host. The text "old help" goes
// to expectVariable because that is what used() put there, and a fill that sets no help leaves it
// standing.
TEST_F(Identification, VariablesCarryTheirAttributes) {
    for (const VariableCase& c : kVariables) {
        const std::string name = catalogueEntry(c.id).name;
        // The prepared object is built as an argument, before describe() clears the call record,
        // so whatever the preparation does cannot show up in the check for an empty record below.
        const auto v = describe<CDDVariable>(c.id, used(c.id));
        // describe() returns null when the filled object is not a variable, and the checks below
        // dereference it.
        ASSERT_TRUE(v) << name;
        test::expectVariable(*v, c, "old help");
        // A "-" marks a row without help of its own, so there is no translated text to inspect.
        // Each other row must have all four markers in this order.
        if (c.help != "-") {
            EXPECT_EQ(test::languages(v->help()->str()), "de fr it es") << name;
        }
        EXPECT_EQ(v->classes().mask(), catalogueEntry(c.id).classes) << name;
        valuesOf(*v->getTypeInfo());  // every enumerator a long with the empty help
        EXPECT_EQ(v->getPostEditActions(), nullptr) << name;
        // No row here may cause a host call. An item whose fill reads a value, such as
        // id_phys_tag_desc, would fail this check and has its own test.
        EXPECT_TRUE(host.calls().empty()) << name;
    }
}

// Compares the complete description lists, so the number and order of the enumerators count as
// well as their texts. For id_Method_In_SilentMode the texts include the four translations with
// their markers.
TEST_F(Identification, ExpectedValuesNameThisDeviceType) {
    // clang-format off
    const std::pair<DDLong, std::vector<std::string>> cases[] = {
        {__QGN__DD_device_id, {"KESTRUM 31 PBUS "}},
        {__QGN__software_rev, {"V1.00.00", "V1.01.00"}},
        {__QGN__profile_rev, {"3.0"}},
        {__QGN__ident_number, {"Kestrum / 31 / PA / V1.00.00...V1.01.00"}},
        {id_Method_In_SilentMode, {"No  |de|Nein  |fr|Non  |it|No  |es|No", "Yes  |de|Ja  |fr|Oui  |it|Sì  |es|Sí"}},
    };
    // clang-format on
    for (const auto& [id, descriptions] : cases) {
        const auto v = describe<CDDVariable>(id);
        std::vector<std::string> got;
        for (const auto& e : v->getTypeInfo()->enumerators().items()) got.push_back(e.getDescription().str());
        EXPECT_EQ(got, descriptions) << id;
    }
    // The trailing blank is part of the value: "KESTRUM 31 PBUS" has 15 characters and the blank
    // makes 16, the same length as the record kCommands expects for __QGN__phys_device_id.
    EXPECT_EQ(describe<CDDVariable>(__QGN__DD_device_id)
                  ->getTypeInfo()
                  ->enumerators()
                  .items()[0]
                  .getDescription()
                  .str()
                  .size(),
              16u);
}

// Both manufacturer items go through the same checks, and their JSON forms are then compared,
// which also covers attributes not checked one by one.
TEST_F(Identification, TheManufacturerList) {
    for (DDLong id : {DDLong{id_phys_manufacturer_id}, DDLong{id_phys_manufacturer_id_required}}) {
        const auto v = describe<CDDVariable>(id, used(id));
        EXPECT_EQ(v->label()->str(), "Manufacturer  |de|Hersteller  |fr|Constructeur  |it|Costruttore  |es|Fabricante");
        EXPECT_EQ(test::english(v->help()->str()),
                  "References a specific manufacturer, which is usually a company name,   that is responsible for the "
                  "manufacture of this Field Device.");
        EXPECT_EQ(v->help()->str().back(), ' ');  // the Spanish part ends in a blank
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(t.getType(), DD_TYPE_ENUMERATED);
        EXPECT_EQ(t.size(), std::optional<DDLong>(2));
        // The maximum index does not follow from the list: it is 0 here while the largest value is
        // 253.
        EXPECT_EQ(t.maxEnumIndex(), std::optional<DDLong>(0));
        EXPECT_EQ(defaultOf(t), "i:17");
        // used() granted both permissions, so a false here shows that the fill withdrew the write
        // permission. The read permission was already set and must survive.
        EXPECT_FALSE(v->getHandling(DD_HANDLING_WRITE));
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ));

        std::map<DDLong, std::string> rows;
        // Starting at 0 makes the first value have to be positive. The strict comparison also
        // rules out duplicates, which the map would otherwise swallow by overwriting the earlier
        // row.
        DDLong previous = 0;
        for (const auto& e : t.enumerators().items()) {
            EXPECT_GT(e.getValue().toLong(), previous);
            previous = e.getValue().toLong();
            rows[previous] = e.getDescription().str();
            EXPECT_EQ(e.getHelp().str(), "");
        }
        // The size has to be checked before the lookups with [] below, because [] inserts an empty
        // row for a missing value and would change the count. The 117 rows lie between 1 and 253,
        // so 136 values in that range have no name.
        EXPECT_EQ(rows.size(), 117u);
        EXPECT_EQ(rows.begin()->first, 1);
        EXPECT_EQ(rows.rbegin()->first, 253);
        EXPECT_EQ(rows[1], "Acromag");
        EXPECT_EQ(rows[17], "Varnholt");
        EXPECT_EQ(rows[113], "Apparatebau Hundsbach");
        // Three values share one name, so a description does not identify a value.
        for (DDLong elsag : {5, 18, 22}) EXPECT_EQ(rows[elsag], "Elsag Bailey");
        EXPECT_EQ(rows[250], "Not used  |de|Nicht verwendet  |fr|Non utilisé  |it|Non utilizzato  |es|No utilizado");
        // Uses count() because [] would add the very rows whose absence is being checked.
        for (DDLong absent : {0, 114, 200, 249, 254}) EXPECT_EQ(rows.count(absent), 0u) << absent;
        // A marker in the text means that the row is translated. Four rows are; the other 113 are
        // plain names without language parts.
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [](const auto& r) { return r.second.find('|') != std::string::npos; }),
                  4);
    }
    // The two items differ in nothing their attribute functions set.
    auto measured = ddm::host::itemJson(*describe(id_phys_manufacturer_id), ddm::host::Language::AsGiven);
    auto required = ddm::host::itemJson(*describe(id_phys_manufacturer_id_required), ddm::host::Language::AsGiven);
    // The id and the name tell the two items apart, so they are removed before the comparison.
    // Everything else must be equal.
    for (auto* j : {&measured, &required}) {
        j->erase("id");
        j->erase("name");
    }
    EXPECT_EQ(measured, required);
}

// Covers the tag item, whose write permission depends on a host value. Its label, type and
// post-edit action must stay the same in each case.
TEST_F(Identification, TheTagIsWritableWhileTheWriteLockingIsOff) {
    // The values pin down the condition as greater than zero: 1 rules out a comparison with
    // exactly 2457, and -5 rules out a mere test for nonzero.
    const std::pair<int, bool> cases[] = {{2457, true}, {0, false}, {1, true}, {-5, false}};
    for (const auto& [locking, write] : cases) {
        set("phys_write_locking", locking);
        // The object arrives with write granted, so the cases 0 and -5 pass only if the fill takes
        // the permission away.
        const auto v = describe<CDDVariable>(id_phys_tag_desc, used(id_phys_tag_desc));
        EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), write) << locking;
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ)) << locking;
        // The record holds this fill alone, so equality means one single read of one value. A
        // second read of the same variable would fail.
        EXPECT_EQ(host.reads(), std::vector<std::string>{"phys_write_locking"});
        // The post-edit action is expected in all four cases, also when the tag is not writable.
        // Both assertions protect the access to the first element.
        ASSERT_NE(v->getPostEditActions(), nullptr);
        ASSERT_EQ(v->getPostEditActions()->size(), 1u);
        EXPECT_EQ(v->getPostEditActions()->items()[0].getID(), phys_tag_desc_post_edit);
        EXPECT_EQ(v->label()->str(), "TAG  |fr|Repère de l'appareil  |it|TAG  |es|TAG");
        EXPECT_EQ(v->getTypeInfo()->getType(), DD_TYPE_STRING);
        EXPECT_EQ(v->getTypeInfo()->size(), std::optional<DDLong>(32));
        EXPECT_FALSE(v->getTypeInfo()->defaultValue());
    }
}

// The class list of id_trans_blk_class follows the transducer block's own
// parent class, read once per fill, and always ends with the common classes.
TEST_F(Identification, TheTransducerClassListFollowsTheParentClass) {
    // One row per parent class: the full list of values in order, and the texts that tell apart
    // lists with the same values. Parent classes 6 and 7, for example, both give {1, 250, 251,
    // 252, 253} but name class 1 differently.
    struct Case {
        int parentClass;
        std::vector<DDLong> values;
        std::string first;  // English part of the first class
        std::string two;    // English part of the default class 2, "" where none
    };
    // clang-format off
    const Case cases[] = {
        {1, {1, 2, 3, 250, 251, 252, 253}, "Differential", "Absolute"},
        {2, {1, 2, 3, 16, 17, 18, 250, 251, 252, 253}, "Thermocouple (TC)", "Thermoresistance (RTD)"},
        {3, {1, 2, 3, 4, 5, 250, 251, 252, 253}, "Electromagnetic Flow", "Vortex Flow"},
        {4, {1, 2, 4, 250, 251, 252, 253}, "Hydrostatic Level Meter", "Echo Level"},
        {6, {1, 250, 251, 252, 253}, "trans_DI_blk_class_IO", ""},
        {7, {1, 250, 251, 252, 253}, "Standard", ""},
        {252, {1, 250, 251, 252, 253}, "Standard", ""},
        {0, {1, 250, 251, 252, 253}, "Standard", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("trans1_blk_parent_class", c.parentClass);
        set("id_trans_blk_parent_class", 1);  // the header's copy does not count
        const auto v = describe<CDDVariable>(id_trans_blk_class, used(id_trans_blk_class));
        // The copy in id_trans_blk_parent_class holds 1 in each case. A fill that used it would
        // list 1, 2, 3 and the common classes even for parent class 6, and would show a different
        // name in the record.
        EXPECT_EQ(host.reads(), std::vector<std::string>{"trans1_blk_parent_class"}) << c.parentClass;
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(valuesOf(t), c.values) << c.parentClass;
        // This index equals the last value of each list, 253, unlike the manufacturer items, where
        // it is 0.
        EXPECT_EQ(t.maxEnumIndex(), std::optional<DDLong>(253)) << c.parentClass;
        // The default stays 2 whatever the parent class, including those such as 7 whose list has
        // no class 2.
        EXPECT_EQ(defaultOf(t), "i:2") << c.parentClass;
        const auto& items = t.enumerators().items();
        EXPECT_EQ(test::english(items.front().getDescription().str()), c.first) << c.parentClass;
        // Stays empty when no enumerator has the value 2, which is what the rows with "" expect.
        std::string two;
        for (const auto& e : items) {
            if (e.getValue().toLong() == 2) two = test::english(e.getDescription().str());
        }
        EXPECT_EQ(two, c.two) << c.parentClass;
        EXPECT_EQ(items.back().getDescription().str(), "Special  |de|Sonder  |fr|Spécial  |it|Speciale  |es|Especial");
        EXPECT_EQ(test::english(v->label()->str()), "Class");
        EXPECT_EQ(test::english(v->help()->str()),
                  "Class: Defines the transducer block class (Differential, Absolute, Gage).");
        EXPECT_EQ(test::languages(v->help()->str()), "de fr it es");
        EXPECT_FALSE(v->getHandling(DD_HANDLING_WRITE));
    }
    // The capacitive level class has three languages only.
    set("trans1_blk_parent_class", 4);
    const auto level = describe<CDDVariable>(id_trans_blk_class);
    // Element 2 is the class with value 4, since the list for parent class 4 starts with 1, 2, 4.
    // Its text has German and French parts beside the English one.
    EXPECT_EQ(test::languages(level->getTypeInfo()->enumerators().items()[2].getDescription().str()), "de fr");
}

TEST_F(Identification, BlockItems) {
    const std::pair<DDLong, int> cases[] = {{id_physical_block, 0}, {id_transducer_block, 1}, {id_function_block, 2}};
    for (const auto& [id, type] : cases) expectBlockItem(id, type, 1);
}

// Counter k of a kind is valid exactly while the directory counts at least k
// blocks of that kind (counter 1 always), and the item array of the kind names
// counter k, labelled with k, as its element k.
TEST_F(Identification, CountersFollowTheBlockCountsAndTheItemArraysNameThem) {
    // One row per kind of block. The online id is also the base for the numbered counters: counter
    // k must have the id online + k, so inserting an id between them breaks the arrays.
    struct Kind {
        DDLong array;
        DDLong online;
        const char* count;
        const char* prefix;
    };
    // clang-format off
    const Kind kinds[] = {
        {id_trans_st_rev, id_trans_st_rev_online, "id_num_of_trans_blocks", "TB "},
        {id_func_st_rev, id_func_st_rev_online, "id_num_of_func_blocks", "FB "},
    };
    // clang-format on
    const std::pair<int, int> counts[] = {{0, 3}, {1, 0}, {2, 20}, {7, 19}, {20, 1}, {21, 2}};
    for (const Kind& kind : kinds) {
        // The array is filled once and must stay alive through the inner loops, because elements
        // refers into it. Its content does not depend on the block counts set later.
        const auto a = describe<CDDItemArray>(kind.array);
        EXPECT_EQ(a->label()->str(), "");
        EXPECT_FALSE(a->help());
        const auto& elements = a->getElementSet()->items();
        ASSERT_EQ(elements.size(), 20u);
        for (const auto& [trans, func] : counts) {
            set("id_num_of_trans_blocks", trans);
            set("id_num_of_func_blocks", func);
            // Each pair gives the two kinds different counts, so a counter that follows the wrong
            // one is noticed. With {0, 3}, for example, TB 2 is invalid while FB 2 is valid.
            const int count = kind.array == id_trans_st_rev ? trans : func;
            // The online counter stays valid whatever the count, even at 0.
            EXPECT_TRUE(variableValid(kind.online));
            DDLong k = 0;
            for (const auto& [index, element] : elements) {
                ++k;
                // Indexes run from 1 without gaps. A mismatch stops the test, as the checks below
                // all build on k.
                ASSERT_EQ(index, k);
                EXPECT_EQ(element.getValue(), k);
                EXPECT_EQ(element.getDescription().str(), "");
                EXPECT_EQ(element.getHelp().str(), "");
                const DDLong counter = element.getDefinition().getID();
                EXPECT_EQ(counter, kind.online + k);
                EXPECT_EQ(describe<CDDVariable>(counter)->label()->str(), kind.prefix + std::to_string(k));
                // describe() clears the record before its fill, not after it, so the calls made
                // for the label must be dropped here to leave those of the validity check alone.
                host.clearCalls();
                // With a count of 7, counter 7 is valid and counter 8 is not. At 0 counter 1 is
                // still valid, and at 21 all 20 counters are, as the array has no more.
                EXPECT_EQ(variableValid(counter), k == 1 || k <= count) << counter << " at " << count;
                // Counter 1 is valid without asking the host. Each other counter reads the count
                // of its own kind exactly once.
                EXPECT_EQ(host.reads(), k == 1 ? std::vector<std::string>{} : std::vector<std::string>{kind.count});
            }
        }
    }
}

// --- the identification read commands

struct CommandCase {
    DDLong id;
    // Decides which address the test looks at: the block item with its one host call, or the slot,
    // which needs none.
    CommandAddressing::Kind kind;
    DDLong target;  // block item or slot
    DDLong index;
    // The variables in record order. An id may occur several times, because one variable can fill
    // several places of a record.
    std::vector<DDLong> reply;
    std::size_t bytes;  // the record the reply describes
};

// clang-format off
const CommandCase kCommands[] = {
    {read__QGN__phys_device_man_id, CommandAddressing::Block, physical_block, 10, {__QGN__phys_device_man_id}, 2},
    {read__QGN__phys_device_id, CommandAddressing::Block, physical_block, 11, {__QGN__phys_device_id}, 16},
    {read__QGN__software_rev, CommandAddressing::Block, physical_block, 8, {__QGN__phys_software_rev}, 16},
    {read__QGN__profile_rev, CommandAddressing::Block, physical_block, 0,
     {10, 10, 10, 10, 12, 11, 11, __QGN__phys_profile_rev, 10, 11, 11, 10}, 20},
    {read_id_directory, CommandAddressing::Slot, 1, 1, {23, 30, 23, 31, 23, 32, 25}, 212},
    {read_id_phys_blk, CommandAddressing::Block, id_physical_block, 0,
     {24, 24, id_phys_blk_parent_class, 24, 22, 23, 23, id_phys_blk_profile_rev, 24, 23, 23, 24}, 20},
    {read_id_phys_st_rev, CommandAddressing::Block, id_physical_block, 1, {id_phys_st_rev_online}, 2},
    {read_id_phys_tag_desc, CommandAddressing::Block, id_physical_block, 2, {id_phys_tag_desc}, 32},
    {read_id_phys_software_rev, CommandAddressing::Block, physical_block, 8, {id_phys_software_rev}, 16},
    {read_id_phys_serial_num, CommandAddressing::Block, id_physical_block, 12, {id_phys_serial_num}, 16},
    {read_id_phys_manufacturer_id, CommandAddressing::Block, id_physical_block, 10, {id_phys_manufacturer_id}, 2},
    {read_id_phys_device_id, CommandAddressing::Block, id_physical_block, 11, {id_phys_device_id}, 16},
    {read_id_trans_blk, CommandAddressing::Block, id_transducer_block, 0,
     {24, 24, id_trans_blk_parent_class, id_trans_blk_class, 22, 23, 23, 23, 24, 23, 23, 24}, 20},
    {read_id_trans_st_rev, CommandAddressing::Block, id_transducer_block, 1, {id_trans_st_rev_online}, 2},
    {read_id_func_st_rev, CommandAddressing::Block, id_function_block, 1, {id_func_st_rev_online}, 2},
};
// clang-format on

std::vector<DDLong> relationOf(const std::vector<refhost::Relation>& relations, DDLong command) {
    // Takes the first relation with the command's id. An empty result is ambiguous: it comes from
    // a relation without items as well as from a missing one, but the missing one also fails the
    // test.
    for (const auto& r : relations) {
        if (r.key.getID() != command) continue;
        EXPECT_EQ(r.transaction, 0);
        std::vector<DDLong> ids;
        for (const auto& d : r.items) ids.push_back(d.getID());
        return ids;
    }
    ADD_FAILURE() << "no relation for " << command;
    return {};
}

// Checks each reply from two sides: the references in the filled command and the relation
// registered for it must both equal the table's list, in order. A command changed without its
// relation, or the other way round, fails here.
TEST_F(Identification, ReadCommandsBuildTheRecordsTheirRelationsAnnounce) {
    calc.registerItems();  // the host keeps the relations it registers
    for (const CommandCase& c : kCommands) {
        const std::string name = catalogueEntry(c.id).name;
        const auto command = describe<CDDCommand>(c.id);
        EXPECT_EQ(*command->getOperation(), DD_OPERATION_READ) << name;
        EXPECT_EQ(command->getIndex()->getIndex(), c.index) << name;
        if (c.kind == CommandAddressing::Block) {
            ASSERT_NE(command->getBlock(), nullptr) << name;
            EXPECT_EQ(command->getBlock()->getcDefinition()->getID(), c.target) << name;
            // The count must be taken before the reply loop below, where describe() fills the
            // variables and clears the call record each time.
            EXPECT_EQ(host.count("getBlockObject"), 1u) << name;
        } else {
            EXPECT_EQ(command->getSlot()->getSlot(), c.target) << name;
            EXPECT_TRUE(host.calls().empty()) << name;
        }
        ASSERT_EQ(command->getTransactionSet()->size(), 1u) << name;
        const CDDTransaction& t = command->getTransactionSet()->items()[0];
        EXPECT_EQ(t.getNumber(), 0) << name;
        // A read sends nothing, so the request is empty. The check of the request relations at the
        // end of the loop is the counterpart.
        EXPECT_EQ(t.getRequest()->size(), 0u) << name;
        std::vector<DDLong> reply;
        std::size_t bytes = 0;
        for (const CDDDataItem& item : t.getReply()->items()) {
            EXPECT_EQ(item.getKind(), DD_DATA_ITEM_REFERENCE) << name;
            EXPECT_EQ(item.getMask(), 0) << name;
            const DDLong variable = item.reference().getDefinition().getID();
            reply.push_back(variable);
            // Fills each referenced variable to learn its size, which must be present because the
            // optional is dereferenced. A repeated id adds its size each time. For
            // read_id_phys_st_rev the sum is the single counter's 2 bytes.
            bytes += static_cast<std::size_t>(*describe<CDDVariable>(variable)->getTypeInfo()->size());
        }
        EXPECT_EQ(reply, c.reply) << name;
        EXPECT_EQ(bytes, c.bytes) << name;
        EXPECT_EQ(relationOf(host.replyRelations(), c.id), c.reply) << name;
        // The request relation must exist and be empty. relationOf() reports a missing one itself,
        // so emptiness alone does not pass.
        EXPECT_TRUE(relationOf(host.requestRelations(), c.id).empty()) << name;
    }
}

// The range goes past the 99 identification items up to 140, the last id before those of the
// physical block tests.
TEST_F(Identification, AFailureAtAnyHostCallLeavesNothingBehind) { expectHostFailuresLeaveNothing(1, 140); }

}  // namespace
}  // namespace ddm
