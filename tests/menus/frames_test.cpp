// The frame menus, the simulation menus and the simulation unit relation.
#include <optional>
#include <string>
#include <vector>

#include "menus/menu_fixture.h"

namespace ddm {
namespace {

using namespace item;
using test::MenuEntry;
using test::plain;
using test::readOnly;

// Adds nothing to the menu fixture; it gives the tests below their common suite name.
class FrameMenus : public test::MenuTest {};

// The two blanks before "|es|" end one literal and the marker begins the next; the compiler joins
// them, so the blanks must stay when the lines are wrapped anew.
const char kWriteLockingLabel[] =
    "Write Locking  |de|Schreibverriegelung  |fr|Verrouillage de sécurité  |it|Chiusura di sicurezza  "
    "|es|Cierre de seguridad";
// Compared character by character, so the runs of three blanks inside the sentences and the single
// blank at the end are part of the expected text.
const char kWriteLockingHelp[] =
    "Storage location for a password used by the host software to check   if the device parameters are accessible.  "
    "|de|Speicherstelle für ein Paßwort zur Verwendung für den Host, dient   zur Überprüfung der Zugriffsrechte.  "
    "|fr|Emplacement de mémoire pour le mot de passe utilisé par le logiciel   hôte pour vérifier les droits "
    "d'accès.  |it|Luogo di memoria per una parola d'ordine per l'uso in un host, serve   per il controllo dei "
    "diritti di accesso.  |es|Posición de memoria para una contraseña destinada al host; sirve   para verificar los "
    "derechos de acceso. ";
// Shared by the editable input simulation menu and its read-only form, which differ in their
// entries but not in their label.
const char kSimulationMeasuredValue[] =
    "Simulation (Measured Value)  |de|Simulation (Meßwert)  |fr|Simulation (Valeur de mesure)  |it|Simulazione "
    "(valore di misura)  |es|Simulación (valor medido)";
const char kSimulationOutput[] =
    "Simulation (Output)  |de|Simulation (Ausgang)  |fr|Simulation (Sortie)  |it|Simulazione (uscita)  "
    "|es|Simulación (salida)";

// The frame and simulation menus that list fixed entries.
TEST_F(FrameMenus, FixedMenusListTheirEntriesWhateverTheAccessState) {
    // One row is the whole expected description of a menu. The entries are compared in order, and
    // plain and readOnly entries with the same id count as different.
    struct Case {
        DDLong id;
        int access;
        const char* label;
        const char* help;  // null: none put
        std::vector<MenuEntry> entries;
    };
    // clang-format off
    const Case cases[] = {
        {DTM_online_menu, 0, "ONLINE", nullptr, {plain(VH_S_Matrix), plain(mnuVhIdent_combined)}},
        {DTM_offline_menu, 1, "OFFLINE", nullptr,
         {plain(VH_S_Matrix_offline), plain(mnuVhIdent_combined_offline)}},
        {DTM_reset_menu, 0, "RESET", nullptr, {plain(SUPERVISIONRST_LOCAL)}},
        {DTM_diagnosis_menu, 0, "Diagnosis", nullptr, {plain(phys_diagnosis)}},
        {DTM_write_locking, 0, kWriteLockingLabel, kWriteLockingHelp,
         {plain(phys_write_locking), plain(phys_hw_write_protection), plain(HMIACCESSCODE), plain(HMIPRIVATECODE),
          plain(HMISTATELOCKING)}},
        {DTM_AI_input_simulation, 1, kSimulationMeasuredValue, nullptr,
         {plain(339), plain(336), plain(337), plain(338)}},
        {DTM_AI_input_simulation_ro, 1, kSimulationMeasuredValue, nullptr,
         {readOnly(339), readOnly(336), readOnly(337), readOnly(338)}},
        {DTM_AI_output_simulation, 1, kSimulationOutput, nullptr,
         {plain(293), plain(294), plain(305), plain(306), plain(307)}},
        {DTM_AI_output_simulation_ro, 1, kSimulationOutput, nullptr,
         {readOnly(293), readOnly(294), readOnly(305), readOnly(306), readOnly(307)}},
        {DTM_simulation_menu, 0, "Simulation", nullptr,
         {plain(OnlineDialog_SimMeasVal), plain(OnlineDialog_SimFailSafe), plain(DTM_AI_simulation),
          plain(DTM_TOT_simulation)}},
    };
    // clang-format on
    const std::pair<int, int> states[] = {{61954, 0}, {61955, 2457}, {61956, 2457}, {61956, 0}};
    // The two middle pairs are ones that the block simulation test below lists as editable, and
    // {61956, 0} is one it lists as read-only. The same rows must hold under each pair, which
    // shows that these menus do not depend on write access.
    for (const auto& [state, locking] : states) {
        setAccess(state, locking);
        for (const Case& c : cases) {
            const auto m = describeAs<CDDMenu>(c.id);
            EXPECT_EQ(m->getAccess(), std::optional<int>(c.access)) << c.id;
            EXPECT_EQ(m->label()->str(), c.label) << c.id;
            // The dash stands for "no help" on both sides, so a help that is missing and one that
            // is not expected both fail, and no null pointer is turned into a string.
            EXPECT_EQ(m->help() ? m->help()->str() : "-", c.help ? c.help : "-") << c.id;
            EXPECT_EQ(entriesOf(*m), c.entries) << c.id << " in " << state << "/" << locking;
            EXPECT_TRUE(host.calls().empty()) << c.id;
            EXPECT_TRUE(m->getAttributesAvailable()) << c.id;
        }
    }
    // The write-locking frame carries the label of the physical block's
    // write-locking dialog, and the device's own wording of its help.
    EXPECT_EQ(describeAs<CDDMenu>(OnlineDialog_write_locking)->label()->str(), kWriteLockingLabel);
}

// The observation menu shows the volume flow as the member MEASVARVOLFLOW of
// patch, with the member's texts, then the other measured values.
TEST_F(FrameMenus, TheObservationMenuShowsTheVolumeFlowAsAMemberOfPatch) {
    const auto m = describeAs<CDDMenu>(DTM_observetrend_menu);
    EXPECT_EQ(m->getAccess(), std::optional<int>(0));
    EXPECT_EQ(m->label()->str(), "Observe");
    EXPECT_FALSE(m->help());
    // The texts of the first entry come from a member of patch, so describing this menu has to
    // query the host, unlike the fixed menus above.
    EXPECT_EQ(queries(), memberQueries("patch", "MEASVARVOLFLOW"));
    EXPECT_EQ(entriesOf(*m), (std::vector<MenuEntry>{plain(trans1_volume_flow_value_vh), plain(817), plain(745),
                                                     plain(833), plain(450)}));
    // Refers to an element inside the menu, so m has to stay alive while it is used.
    const CDDMenuItem& volumeFlow = m->getMenuItems()->items()[0];
    const char kVolumeFlow[] = "VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR";
    EXPECT_EQ(volumeFlow.description()->str(), kVolumeFlow);
    EXPECT_EQ(volumeFlow.help()->str(), kVolumeFlow);
    // Entries 1 to 4 bring no description of their own; the first entry alone carries texts taken
    // from the member.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_FALSE(m->getMenuItems()->items()[i].description()) << i;
}

// The block simulation menus choose by customer write access, tested once:
// the editable forms when it holds, the read-only ones otherwise.
TEST_F(FrameMenus, BlockSimulationMenusChooseByCustomerWriteAccess) {
    // The reads are part of the expectation, in their order: they show which conditions were
    // looked at and where the evaluation stopped.
    struct Case {
        int state, locking;
        bool editable;
        std::vector<std::string> reads;
    };
    // State 61956 takes the longest path: the first read does not match 61955, the second matches
    // 61956, and then the locking value is read. With 61955 the second state read is skipped. With
    // 61954 or 0 neither comparison holds, so the locking value is not read at all. Of the locking
    // values tried, 2457 grants access, while 0 and 1 do not.
    const std::vector<std::string> both = {"HMISTATELOCKING", "HMISTATELOCKING", "phys_write_locking"};
    // clang-format off
    const Case cases[] = {
        {61955, 2457, true, {"HMISTATELOCKING", "phys_write_locking"}},
        {61956, 2457, true, both},
        {61956, 0, false, both},
        {61955, 0, false, {"HMISTATELOCKING", "phys_write_locking"}},
        {61955, 1, false, {"HMISTATELOCKING", "phys_write_locking"}},
        {61954, 2457, false, {"HMISTATELOCKING", "HMISTATELOCKING"}},
        {0, 2457, false, {"HMISTATELOCKING", "HMISTATELOCKING"}},
    };
    // clang-format on
    const DDLong totalizer[] = {438, 439, 450, 451, 452};
    for (const Case& c : cases) {
        setAccess(c.state, c.locking);
        const std::string at = std::to_string(c.state) + "/" + std::to_string(c.locking);

        const auto tot = describeAs<CDDMenu>(DTM_TOT_simulation);
        EXPECT_EQ(host.reads(), c.reads) << at;
        EXPECT_EQ(tot->getAccess(), std::optional<int>(1)) << at;
        EXPECT_EQ(tot->label()->str(),
                  "Function Block 2 - Totalizer  |fr|Bloc fonctionnel 2 - Totalisateur  |it|Blocco funzionale 2 - "
                  "totalizzatore  |es|Bloque de función 2 - Totalizador");
        std::vector<MenuEntry> expected;
        // The totalizer menu keeps the same five ids in both forms and changes just the read-only
        // flag, which is the second member of the entry.
        for (DDLong id : totalizer) expected.push_back({id, !c.editable});
        EXPECT_EQ(entriesOf(*tot), expected) << at;

        const auto ai = describeAs<CDDMenu>(DTM_AI_simulation);
        // Expects the reads of one description again, not those of both menus together, so the
        // second menu must evaluate the condition itself and its reads must be recorded afresh.
        EXPECT_EQ(host.reads(), c.reads) << at;
        EXPECT_EQ(ai->getAccess(), std::optional<int>(0)) << at;
        EXPECT_EQ(ai->label()->str(), "Output  |de|Ausgang  |fr|Sortie  |it|Uscita  |es|Salida");
        // Here the choice falls on other submenus instead of a flag: the entries stay plain, and
        // the read-only items sit inside the _ro menus, which the fixed menu test covers.
        const auto simulations =
            c.editable ? std::vector<MenuEntry>{plain(DTM_AI_input_simulation), plain(DTM_AI_output_simulation)}
                       : std::vector<MenuEntry>{plain(DTM_AI_input_simulation_ro), plain(DTM_AI_output_simulation_ro)};
        EXPECT_EQ(entriesOf(*ai), simulations) << at;
    }
}

TEST_F(FrameMenus, TheSimulationValueIsRereadWhenTheOutputUnitChanges) {
    const auto u = describeAs<CDDUnit>(bug_QZ_4461);
    // Ends the test when there is no unit, because the next line goes through the pointer.
    ASSERT_TRUE(u->getUnit());
    EXPECT_EQ(u->getUnit()->getID(), func1_AI_out_unit);
    // The ids are gathered into a vector so that one comparison checks content and number: a
    // second item to reread would fail just as a missing one would.
    std::vector<DDLong> reread;
    for (const auto& d : u->getReread()->items()) reread.push_back(d.getID());
    EXPECT_EQ(reread, std::vector<DDLong>{func1_AI_simulate_value});
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(u->getAttributesAvailable());
}

}  // namespace
}  // namespace ddm
