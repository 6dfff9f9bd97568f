// The title variables and the method items of the menu tree, and the host
// failure sweep over every item of the tabs, frames and simulation menus.
#include <optional>
#include <string>
#include <vector>

#include "menus/menu_fixture.h"

namespace ddm {
namespace {

using namespace item;

// Describes each title variable and method item and compares the result with a table of literal
// expectations, with the item's ID in the failure message. Some objects are filled from fresh,
// others arrive with attributes already set, which shows what a fill overwrites and what it leaves
// alone. The recorded host calls are expected to be empty after the table-driven fills, so the
// results there cannot depend on values the host holds. The last test sweeps ranges of item IDs
// with failing host calls.
class TitleVariablesAndMethods : public test::MenuTest {};

TEST_F(TitleVariablesAndMethods, ATitleVariableHasOneEnumeratorThatTellsWhereItsSettingIs) {
    // Both texts are compared whole, with their language parts and the blanks before a separator,
    // so even a lost blank fails the row.
    struct Case {
        DDLong id;
        const char* label;
        const char* where;
    };
    // clang-format off
    const Case cases[] = {
        {TitleV_HMIACCESSCODE__Access_Code, "ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO",
         "See Menu Device: Access Code  |de|Siehe Menü Gerät: Code Eingabe"},
        {TitleV_HMIPRIVATECODE__Access_Code, "DEF.PRIVATE CODE|de|KUNDENCODE|fr|CODE UTILISATEUR|it|CODICE PRIVATO",
         "See Menu Device: Access Code  |de|Siehe Menü Gerät: Code Eingabe"},
        {TitleV_ServiceAnalyse__Device_Adjustment,
         "SERVICE&ANALYSIS|de|SERVICE&ANALYSE|fr|MAINTENANCE|it|SERVICE/ANALISI",
         "See Menu Device: Device Adjustment  |de|Siehe Menü Gerät: Geräteabgleich"},
        {TitleV_SIMDUMMY1__mnuSimulation, "SIMULATION", "See Menu Device: Simulation  |de|siehe Menu Gerät: Simulation"},
        {TitleV_SUPERVISIONRST__ConfigReset, "SYSTEM RESET|de|SYSTEM RESET|fr|RAZ SYSTEME|it|RESET SISTEMA",
         "See Menu Device: System Reset  |de|Siehe Menü Gerät: System Reset  |fr|Raz Systeme  |it|Reset Sistema"},
        {TitleV_SUPERVISIONRSTFCTBLOCKFAILURE__TroubleShooting,
         "TROUBLESHOOTING|de|FEHLERBEHEBUNG|fr|REPAR.DEFAUT|it|RICERCA GUASTI",
         "See Menu Device: Troubleshooting  |de|Siehe Menü Gerät: Fehlerbehebung"},
        {TitleV_TOTRST__Reset_Totalizer, "RESET TOTALIZER|de|RESET SUMMENZÄHL|fr|RESET TOTALISAT.|it|RESET TOTALIZZ.",
         "See Menu Device: Reset Totalizer  |de|Siehe Menü Gerät: Zähler rücksetzen"},
        {TitleV_SENSOR_DATA, "SENSOR DATA|de|AUFNEHMER-DATEN|fr|PARAM. CAPTEUR|it|DATI SENSORE",
         "See Menu Device: Sensor Data  |de|Siehe Menü Gerät: Aufnehmer Daten"},
    };
    // clang-format on
    const std::pair<int, int> states[] = {{61954, 0}, {61956, 2457}};
    // The whole table runs under two pairs of access state and write locking; a text, class or
    // enumerator that followed either value would fail in one of the rounds.
    for (const auto& [state, locking] : states) {
        setAccess(state, locking);
        for (const Case& c : cases) {
            const auto v = describeAs<CDDVariable>(c.id);
            // With no host call made, the fill has read neither of the two values set above.
            EXPECT_TRUE(host.calls().empty()) << c.id;
            EXPECT_EQ(v->label()->str(), c.label) << c.id;
            EXPECT_FALSE(v->help()) << c.id;
            EXPECT_FALSE(v->handlingPut()) << c.id;
            // The mask is compared for equality: bit 12 has to be set and no other, so an
            // additional class fails as well.
            EXPECT_EQ(v->classes().mask(), 1u << 12) << c.id;
            const CDDType* t = v->getTypeInfo();
            // An ASSERT because the pointer is dereferenced from here on; it leaves the test at
            // once, skipping the remaining rows.
            ASSERT_NE(t, nullptr) << c.id;
            EXPECT_EQ(t->getType(), DD_TYPE_ENUMERATED) << c.id;
            EXPECT_EQ(t->size(), std::optional<DDLong>(1)) << c.id;
            EXPECT_EQ(t->maxEnumIndex(), std::optional<DDLong>(0)) << c.id;
            // The default equals the value of the single enumerator checked below, so a variable
            // left at its default has a description to show.
            EXPECT_EQ(test::defaultOf(*t), "i:0") << c.id;
            EXPECT_FALSE(t->displayFormat() || t->maxRangeNo() || t->scalingFactor()) << c.id;
            EXPECT_FALSE(v->getPostEditActions() || v->getPreEditActions()) << c.id;
            // The size is asserted before element 0 is taken, as indexing an empty list would be
            // undefined.
            ASSERT_EQ(t->enumerators().items().size(), 1u) << c.id;
            const CDDEnumerator& e = t->enumerators().items()[0];
            EXPECT_EQ(e.getValue().toLong(), 0) << c.id;
            EXPECT_EQ(e.getDescription().str(), c.where) << c.id;
            EXPECT_EQ(e.getHelp().str(), "") << c.id;
            EXPECT_TRUE(v->getAttributesAvailable()) << c.id;
        }
    }
    // A variable that arrives with a help and permissions keeps them.
    const auto kept = describe<CDDVariable>(TitleV_SENSOR_DATA, used(TitleV_SENSOR_DATA));
    // In the loop above the help and handling were absent, so together the two cases show that a
    // fill neither puts nor clears them.
    EXPECT_EQ(kept->help()->str(), "old help");
    EXPECT_TRUE(kept->getHandling(DD_HANDLING_READ) && kept->getHandling(DD_HANDLING_WRITE));
    EXPECT_EQ(kept->label()->str(), "SENSOR DATA|de|AUFNEHMER-DATEN|fr|PARAM. CAPTEUR|it|DATI SENSORE");
}

// Compares literal rows with filled methods; the class mask is checked against objects that did
// not start out clean.
TEST_F(TitleVariablesAndMethods, MethodItemsCarryTheirAccessLabelAndHelp) {
    struct Case {
        DDLong id;
        int access;
        const char* label;
        const char* help;  // null: none put
    };
    // clang-format off
    const Case cases[] = {
        {give_update_notice, 1, "Edit Notice",
         "Note to the operator that this information must be sent before further editing."},
        {SyncUnitTotChannel, 1, "yap", "yap"},
        {SyncUnitTotChannel_WRITE, 0, "", nullptr},
        {SetUnitToBusOfflineMeth, 1, "SetUnitToBusOfflineMeth", nullptr},
        {uploadVariablesPreWriteActions, 0, "uploadVariablesPreWriteActions", nullptr},
        {uploadVariablesPostWriteActions, 0, "", nullptr},
        {downloadVariablesPreReadActions, 1, "downloadVariablesPreReadActions", nullptr},
        {UpdateAccessCode, 1, "Transfer|de|Übertragen", nullptr},
        {UpdateAccessCodeAfterRead, 1, "Transfer|de|Übertragen", nullptr},
        {UpdatePrivateCode, 1, "Transfer|de|Übertragen", nullptr},
        {meth_set_unit_to_bus, 1, "Set Unit to Bus  |de|Set Unit to Bus  |fr|Set Unit to Bus  |it|Set Unit to Bus",
         nullptr},
        {SetNodeAddress, 1,
         "Set Address...  |de|Adresse vergeben...  |fr|Attribuer adresse...  |it|Assegna indirizzo ...  "
         "|es|&Asignar dirección...",
         nullptr},
        {meth_abort, 1, "", nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A method that arrives with other class codes set loses them.
        auto object = fresh(c.id);
        // A cast to a reference throws std::bad_cast if the item is not a method, so the test
        // fails here instead of using a null pointer.
        auto& method = dynamic_cast<CDDMethod&>(*object);
        method.getClass()->putClassInfo(2, true);
        method.getClass()->putClassInfo(12, true);
        // Ownership passes to describe here; the checks below go through the returned m, not
        // through the earlier reference.
        const auto m = describe<CDDMethod>(c.id, std::move(object));
        EXPECT_TRUE(host.calls().empty()) << c.id;
        EXPECT_EQ(m->getAccess(), std::optional<int>(c.access)) << c.id;
        // A label has to exist even where the expected text is empty, as for meth_abort; a missing
        // label is a failure.
        ASSERT_TRUE(m->label()) << c.id;
        EXPECT_EQ(m->label()->str(), c.label) << c.id;
        // The dash stands for an absent help, which keeps it apart from an empty one: null
        // expected gives "-", while a help holding no text gives "".
        EXPECT_EQ(m->help() ? m->help()->str() : "-", c.help ? c.help : "-") << c.id;
        // Equality again, so the two codes put before the fill must be gone and not merely joined
        // by bit 14.
        EXPECT_EQ(m->classes().mask(), 1u << 14) << c.id;
        EXPECT_EQ(m->getValidity(), std::optional<bool>(true)) << c.id;
        EXPECT_TRUE(m->getAttributesAvailable()) << c.id;
    }
}

// Every item of the tabs, the title variables, the method items, the frame and
// simulation menus and the unit relation passes a host failure out at each
// of its host calls, leaving nothing behind.
TEST_F(TitleVariablesAndMethods, HostFailuresPassOutOfEveryItem) {
    setAccess(61956, 2457);  // the simulation menus read all they can
    // IDs 973, 978 and 988 to 1013 fall between the ranges and are not swept; a new item there
    // needs a range of its own.
    const std::pair<DDLong, DDLong> ranges[] = {{919, 972}, {974, 977}, {979, 987}, {1014, 1027}};
    for (const auto& [first, last] : ranges) expectHostFailuresLeaveNothing(first, last);
}

}  // namespace
}  // namespace ddm
