// The communication-error items, ids 100 to 140, as the host receives them,
// and the range table behind them.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/catalogue.h"
#include "items/identification/comm_error_table.h"
#include "support/item_fixture.h"

namespace ddm {
namespace {

using namespace item;
using items::CommErrorPage;

// Fixture for the tests of the communication-error items. The tests describe an item through the
// base fixture and compare the filled object with literal expectations, with the catalogue entry
// or with the range table. Three sources have to agree on the check variables: the hexadecimal
// range in the name, the row in kCommErrorRanges and the page menu that lists the variable. A
// change to one of them therefore usually needs a matching change in the others and in the
// literals below.
class CommError : public test::ItemTest {
protected:
    // Returns the ids of a menu's entries in menu order, so that one vector comparison catches a
    // missing, an extra and a misplaced entry. On the way each entry must carry no qualifications;
    // a violation is recorded as a failure, but the list is still completed.
    std::vector<DDLong> entriesOf(DDLong menu) {
        const auto m = describe<CDDMenu>(menu);
        std::vector<DDLong> ids;
        for (const CDDMenuItem& e : m->getMenuItems()->items()) {
            EXPECT_EQ(e.qualifications(), 0u) << menu;
            ids.push_back(e.getDefinition().getID());
        }
        return ids;
    }
};

// Flattens each enumerator to its value, a blank and the full text in all languages: value 0 with
// "Ignore  |de|..." becomes "0 Ignore  |de|...". Comparing the resulting vector checks values,
// texts, order and number at once.
std::vector<std::string> descriptionsOf(const CDDType& t) {
    std::vector<std::string> out;
    for (const auto& e : t.enumerators().items()) {
        out.push_back(std::to_string(e.getValue().toLong()) + " " + e.getDescription().str());
        // Checked here because the returned strings leave the help out; every test that calls this
        // function thus also demands enumerators without help.
        EXPECT_EQ(e.getHelp().str(), "");
    }
    return out;
}

// The check variables of two pages, entry by entry: English label and the
// value under the default handling.
struct CheckCase {
    DDLong id;
    const char* label;
    // Uses the values of the variable's own enumerators: 0 ignores the error, 1 checks it. It is
    // compared with the table's defaultHandling, not with a default value in the item.
    int byDefault;
};

// clang-format off
const std::pair<DDLong, std::vector<CheckCase>> kPages[] = {
    {Page_CommError_Access,
     {{CommError_00B0_00B0, "Invalid Index", 0},
      {CommError_00B1_00B1, "Write Length Error", 1},
      {CommError_00B2_00B2, "Invalid Slot", 0},
      {CommError_00B3_00B3, "Type Conflict", 1},
      {CommError_00B4_00B4, "Invalid Area", 1},
      {CommError_00B5_00B5, "State Conflict", 0},
      {CommError_00B6_00B6, "Access Denied", 1},
      {CommError_00B7_00B7, "Invalid Range", 1},
      {CommError_00B8_00B8, "Invalid Parameter", 0},
      {CommError_00B9_00B9, "Invalid Type", 1},
      {CommError_00BA_00BF, "Access User Specific", 1}}},
    {Page_CommError_Other,
     {{CommError_0000_009F, "Error Reserved", 1},  //
      {CommError_00D0_00FF, "User Specific", 1}}},
};
// clang-format on

TEST_F(CommError, CheckVariablesOfTwoPagesEntryByEntry) {
    for (const auto& [page, checks] : kPages) {
        std::vector<DDLong> expected;
        for (const CheckCase& c : checks) expected.push_back(c.id);
        // The pages must list exactly these variables in this order, so the rows of kPages cannot
        // be sorted freely.
        EXPECT_EQ(entriesOf(page), expected) << page;
        for (const CheckCase& c : checks) {
            const auto v = describe<CDDVariable>(c.id, used(c.id));
            const std::string label = v->label()->str();
            EXPECT_EQ(test::english(label), c.label) << c.id;
            // The check labels have no German part, unlike the labels of the switch, the delays
            // and the pages, which yield "de fr it es".
            EXPECT_EQ(test::languages(label), "fr it es") << c.id;
            // An empty help is something the item has to set: a used object whose item gives no
            // help still reads "old help", as the test of the setting shows.
            EXPECT_EQ(v->help()->str(), "") << c.id;
            EXPECT_EQ(v->classes().mask(), 1u << 12) << c.id;
            const CDDType& t = *v->getTypeInfo();
            EXPECT_EQ(t.getType(), DD_TYPE_ENUMERATED) << c.id;
            EXPECT_EQ(t.size(), std::optional<DDLong>(1)) << c.id;
            EXPECT_EQ(t.maxEnumIndex(), std::optional<DDLong>(1)) << c.id;
            // The type carries no default; the default handling is held in the range table and is
            // checked at the end of this loop.
            EXPECT_FALSE(t.defaultValue()) << c.id;
            EXPECT_EQ(descriptionsOf(t),
                      (std::vector<std::string>{"0 Ignore  |de|Ignorieren  |fr|Ignorer  |it|Ignora  |es|Ignorar",
                                                "1 Check  |de|Prüfen  |fr|Contrôler  |it|Verifica  |es|Comprobar"}))
                << c.id;
            // The handling stays as the object came.
            EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE) && v->getHandling(DD_HANDLING_READ)) << c.id;
            EXPECT_FALSE(v->constantUnit()) << c.id;
            EXPECT_TRUE(host.calls().empty()) << c.id;
            // The lookup returns null for an id without a row in the table, so each id in kPages
            // needs one before this line can dereference the result.
            EXPECT_EQ(items::commErrorRange(c.id)->defaultHandling, c.byDefault) << c.id;
        }
    }
}

// The range in a check variable's name, "CommError_00A3_00A7".
std::pair<int, int> rangeInName(DDLong id) {
    // "CommError_" takes positions 0 to 9, the first number 10 to 13, the underscore 14 and the
    // second number 15 to 18. "CommError_00A3_00A7" gives {0xA3, 0xA7}, that is {163, 167}. The
    // name must have this form: for "CommError_ShowIgnoredErrors" the first part is "Show", on
    // which std::stoi throws.
    const std::string name = catalogueEntry(id).name;
    return {std::stoi(name.substr(10, 4), nullptr, 16), std::stoi(name.substr(15, 4), nullptr, 16)};
}

// The page of an error class: 0xA application, 0xB access, 0xC resource; the
// reserved classes 0 to 9 and the user-specific 0xD to 0xF go to the others.
CommErrorPage pageOfClass(int errorClass) {
    switch (errorClass) {
        case 0xA: return CommErrorPage::Application;
        case 0xB: return CommErrorPage::Access;
        case 0xC: return CommErrorPage::Resource;
        default: return CommErrorPage::Other;
    }
}

// Looks up sample bytes, mostly the ends of ranges, by the ranges in the names, then compares the
// whole table with those names and with the pages.
TEST_F(CommError, EveryErrorByteFallsIntoOneCheckVariable) {
    // clang-format off
    const std::pair<int, DDLong> cases[] = {
        {0x00, CommError_0000_009F}, {0x9F, CommError_0000_009F}, {0xA0, CommError_00A0_00A0},
        {0xA3, CommError_00A3_00A7}, {0xA7, CommError_00A3_00A7}, {0xB0, CommError_00B0_00B0},
        {0xBF, CommError_00BA_00BF}, {0xC7, CommError_00C4_00C7}, {0xD0, CommError_00D0_00FF},
        {0xFF, CommError_00D0_00FF},
    };
    // clang-format on
    for (const auto& [value, variable] : cases) {
        // All matches are collected instead of stopping at the first, so that overlapping ranges
        // show up as a second holder and a gap as an empty list.
        std::vector<DDLong> holders;
        // Relies on the check variables having consecutive ids, with a range in every name from
        // the first to the last.
        for (DDLong id = CommError_0000_009F; id <= CommError_00D0_00FF; ++id) {
            const auto [first, last] = rangeInName(id);
            // Both ends belong to the range: 0xA3 and 0xA7 both fall into CommError_00A3_00A7, and
            // a single-byte range such as 00B0_00B0 holds just its own value.
            if (first <= value && value <= last) holders.push_back(id);
        }
        EXPECT_EQ(holders, std::vector<DDLong>{variable}) << value;
    }
    // The table's ranges are those of the names, and each range lies on the
    // page of its error class.
    int previous = -1;
    // Starting from -1 lets the first range begin at 0. Each later row must begin above the end of
    // the row before it, which keeps the table ascending and free of overlaps: after 0x00 to 0x9F
    // a row may start at 0xA0, but not at 0x9F.
    for (const items::CommErrorRange& r : items::kCommErrorRanges) {
        EXPECT_EQ(rangeInName(r.variable), std::make_pair(r.first, r.last)) << r.variable;
        EXPECT_GT(r.first, previous) << r.variable;
        previous = r.last;
        // The error class is the high half of the byte: 0xBA >> 4 and 0xBF >> 4 are both 0xB, the
        // access page. Both ends are tested because a range from 0xBA to 0xC0 would start on one
        // page and end on another.
        EXPECT_EQ(pageOfClass(r.first >> 4), r.page) << r.variable;
        EXPECT_EQ(pageOfClass(r.last >> 4), r.page) << r.variable;
    }
    // Items without a range yield null, be it a neighbour among the communication-error items or
    // an item from elsewhere.
    EXPECT_EQ(items::commErrorRange(CommError_ShowIgnoredErrors), nullptr);
    EXPECT_EQ(items::commErrorRange(id_func_st_rev), nullptr);
}

// Covers the whole table, whereas the byDefault column of kPages covers two pages only. The
// expected ids follow the order of the table's rows, and the four are the entries with 0 in
// kPages.
TEST_F(CommError, TheDefaultPatternIgnoresFourAccessErrors) {
    std::vector<DDLong> ignored;
    for (const items::CommErrorRange& r : items::kCommErrorRanges) {
        if (r.defaultHandling == items::kIgnoreError) ignored.push_back(r.variable);
    }
    EXPECT_EQ(ignored, (std::vector<DDLong>{CommError_00B0_00B0, CommError_00B2_00B2, CommError_00B5_00B5,
                                            CommError_00B8_00B8}));
}

TEST_F(CommError, MenusListTheirEntriesInOrder) {
    struct Case {
        DDLong id;
        std::string label;  // English part
        std::vector<DDLong> entries;
    };
    std::vector<DDLong> allChecks;
    // Menu_CommError lists all check variables in ascending id order, so the expectation is built
    // from the ids rather than written out.
    for (DDLong id = CommError_0000_009F; id <= CommError_00D0_00FF; ++id) allChecks.push_back(id);
    // clang-format off
    const Case cases[] = {
        {Menu_CommError, " ", allChecks},
        {Menu_CommError_Delay, " ", {CommError_Delay_Read, CommError_Delay_Write}},
        {OfflineDialog_CommErrorHandling,
         "Error Handling",
         {Page_CommError_General, Page_CommError_Application, Page_CommError_Access, Page_CommError_Resource,
          Page_CommError_Other}},
        {Page_CommError_General,
         "General",
         {CommErrorSetting, CommError_Delay_Read, CommError_Delay_Write, CommError_ShowIgnoredErrors}},
        {Page_CommError_Application, "Application", {101, 102, 103, 104, 105, 106, 107}},
        {Page_CommError_Access, "Access", {108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118}},
        {Page_CommError_Resource, "Resource", {119, 120, 121, 122, 123, 124}},
        {Page_CommError_Other, "Other", {CommError_0000_009F, CommError_00D0_00FF}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(entriesOf(c.id), c.entries) << c.id;
        const auto m = describe<CDDMenu>(c.id);
        EXPECT_EQ(*m->getAccess(), 1) << c.id;
        EXPECT_EQ(test::english(m->label()->str()), c.label) << c.id;
        // The two menus labelled with a single blank have no language markers, hence the empty
        // language list for them.
        EXPECT_EQ(test::languages(m->label()->str()), c.label == " " ? "" : "de fr it es") << c.id;
        EXPECT_FALSE(m->help()) << c.id;
        EXPECT_TRUE(host.calls().empty()) << c.id;
    }
    // The loop compares only the English part and the set of languages; here the dialog and the
    // setting must agree in the complete text of every language.
    EXPECT_EQ(describe<CDDMenu>(OfflineDialog_CommErrorHandling)->label()->str(),
              describe<CDDVariable>(CommErrorSetting)->label()->str());
}

TEST_F(CommError, TheSwitchAndTheDelays) {
    struct Case {
        DDLong id;
        std::string label, help;  // English parts
        int type;
        DDLong size, maxIndex;  // -2: none
        int defaultValue;
        const char* unit;
        std::vector<std::string> enumerators;
    };
    // clang-format off
    const Case cases[] = {
        {CommError_ShowIgnoredErrors, "Ignored Errors", "Parameter defines whether ignored errors are displayed.", 4, 1,
         0, 1, nullptr,
         {"0 don't show  |de|nicht anzeigen  |fr|Ne pas afficher  |it|Non visualizzare  |es|no visualizar",
          "1 show  |de|anzeigen  |fr|Afficher  |it|Visualizza  |es|visualizar"}},
        {CommError_Delay_Read, "Delay Read", "Delay after every Read Command", 3, 4, -2, 0, "ms", {}},
        {CommError_Delay_Write, "Delay Write", "Delay after every Write Command", 3, 4, -2, 0, "ms", {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto v = describe<CDDVariable>(c.id, used(c.id));
        EXPECT_EQ(test::english(v->label()->str()), c.label) << c.id;
        EXPECT_EQ(test::languages(v->label()->str()), "de fr it es") << c.id;
        EXPECT_EQ(test::english(v->help()->str()), c.help) << c.id;
        EXPECT_EQ(test::languages(v->help()->str()), "de fr it es") << c.id;
        EXPECT_EQ(v->classes().mask(), 1u << 12) << c.id;
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(t.getType(), c.type) << c.id;
        EXPECT_EQ(t.size(), std::optional<DDLong>(c.size)) << c.id;
        // The substitute -2 stands for an absent value, so that one column can hold both cases.
        EXPECT_EQ(t.maxEnumIndex().value_or(-2), c.maxIndex) << c.id;
        // Has to be fatal, since the next lines dereference the default value.
        ASSERT_TRUE(t.defaultValue()) << c.id;
        EXPECT_EQ(t.defaultValue()->kind(), CDDCommonVariant::Int) << c.id;
        EXPECT_EQ(t.defaultValue()->toInt(), c.defaultValue) << c.id;
        // A dash replaces a missing unit on both sides, so a null pointer in the table matches an
        // item without a unit and never reaches the string comparison.
        EXPECT_EQ(v->constantUnit() ? v->constantUnit()->str() : "-", c.unit ? c.unit : "-") << c.id;
        EXPECT_EQ(descriptionsOf(t), c.enumerators) << c.id;
        // The delays, type 3, do report a number, and it is -1; the switch reports none at all,
        // which becomes -2. The substitute must differ from -1 to keep the two apart.
        EXPECT_EQ(t.maxRangeNo().value_or(-2), c.type == 3 ? -1 : -2) << c.id;  // no range
        EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE)) << c.id;                 // as it came
    }
}

// The setting and its copy share the enumerators, the class and the type; they differ in the
// label, which is empty for the copy, and in the edit actions, which only the setting has.
TEST_F(CommError, TheSettingAndItsSavedCopy) {
    // clang-format off
    const std::vector<std::string> handlings = {
        "0 Ignore all Errors  |de|Alle Fehler ignorieren  |fr|Ignorer toutes les erreurs  |it|Ignora tutti gli errori  "
        "|es|Ignorar todos los errores",
        "1 Check all Errors  |de|Alle Fehler prüfen  |fr|Vérifier toutes les erreurs  |it|Controlla tutti gli errori  "
        "|es|Comprobar todos los errores",
        "2 Default Handling  |de|Standardbehandlung  |fr|Traitement standard  |it|Trattamento standard  "
        "|es|Tratamiento estándar",
        "3 user specific  |de|benutzerspezifisch  |fr|Spécifique à l'utilisateur  |it|Personalizzato  "
        "|es|Personalizado",
    };
    // clang-format on
    struct Case {
        DDLong id;
        std::string label;
        DDLong preEdit, postEdit;  // 0: no list
    };
    // clang-format off
    const Case cases[] = {
        {CommErrorSetting,
         "Error Handling  |de|Fehlerbehandlung  |fr|Traitement des erreurs  |it|Trattamento errore  |es|Tratamiento de "
         "errores",
         pre_edit_CommErrorSetting, post_edit_CommErrorSetting},
        {CommErrorSettingSav, "", 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto v = describe<CDDVariable>(c.id, used(c.id));
        EXPECT_EQ(v->label()->str(), c.label) << c.id;
        // This is the text the used object already had; it survives because these items leave the
        // help untouched.
        EXPECT_EQ(v->help()->str(), "old help") << c.id;  // no help at all
        EXPECT_EQ(v->classes().mask(), 1u << 12) << c.id;
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(t.getType(), DD_TYPE_ENUMERATED) << c.id;
        EXPECT_EQ(t.size(), std::optional<DDLong>(1)) << c.id;
        EXPECT_EQ(t.maxEnumIndex(), std::optional<DDLong>(3)) << c.id;
        EXPECT_FALSE(t.defaultValue()) << c.id;
        EXPECT_EQ(descriptionsOf(t), handlings) << c.id;
        EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE)) << c.id;  // as it came
        const CDDDefinitionList* pre = v->getPreEditActions();
        const CDDDefinitionList* post = v->getPostEditActions();
        // Either list may be null, which counts as id 0 and so matches the rows without edit
        // actions. For a list that exists, at(0) throws if it is empty.
        EXPECT_EQ(pre ? pre->items().at(0).getID() : 0, c.preEdit) << c.id;
        EXPECT_EQ(post ? post->items().at(0).getID() : 0, c.postEdit) << c.id;
        // A missing list passes as 1 here, because its absence was already checked through the id;
        // a list that exists must hold exactly one method.
        EXPECT_EQ(pre ? pre->size() : 1u, 1u) << c.id;
        EXPECT_EQ(post ? post->size() : 1u, 1u) << c.id;
        EXPECT_FALSE(v->constantUnit()) << c.id;
    }
}

TEST_F(CommError, TheEditActionMethodItems) {
    for (DDLong id : {DDLong{pre_edit_CommErrorSetting}, DDLong{post_edit_CommErrorSetting}}) {
        auto object = fresh(id);
        // Class information is put in before the item is described, so that the mask check below
        // shows whether it was replaced: bit 14 alone may remain. It has to happen before the
        // object is moved into describe.
        static_cast<CDDMethod&>(*object).getClass()->putClassInfo(2, true);
        const auto m = describe<CDDMethod>(id, std::move(object));
        EXPECT_EQ(m->label()->str(), catalogueEntry(id).name) << id;
        EXPECT_FALSE(m->help()) << id;
        EXPECT_EQ(*m->getAccess(), 1) << id;
        EXPECT_EQ(m->classes().mask(), 1u << 14) << id;
        EXPECT_EQ(m->getValidity(), std::optional<bool>(true)) << id;
    }
}

TEST_F(CommError, EveryItemIsFilledWithoutAskingTheHost) {
    // Sweeps the complete id range, both ends included, and so also reaches items that no other
    // test describes one by one, such as the check variables of the application and resource
    // pages.
    for (DDLong id = 100; id <= 140; ++id) {
        // Fatal, because without an attribute function there is nothing to describe the item with.
        ASSERT_NE(calc.attributeFunction(id), nullptr) << id;
        const auto object = describe(id);
        EXPECT_TRUE(object->getAttributesAvailable()) << id;
        EXPECT_TRUE(host.calls().empty()) << id;
        // The range mixes variables with menus and methods; the cast yields null for the latter,
        // and they skip the checks that only variables support.
        if (const auto* v = dynamic_cast<const CDDVariable*>(object.get())) {
            EXPECT_EQ(v->getTypeInfo()->getType(), catalogueEntry(id).type) << id;
            EXPECT_EQ(v->classes().mask(), catalogueEntry(id).classes) << id;
            // The item itself must not set a handling, which is why the other tests find it as the
            // object came.
            EXPECT_FALSE(v->handlingPut()) << id;
            EXPECT_TRUE(variableValid(id)) << id;
        }
    }
}

}  // namespace
}  // namespace ddm
