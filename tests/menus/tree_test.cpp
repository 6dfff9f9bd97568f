// The device menu tree: the collections patch and pc, the fixed menus entry by
// entry, the menus that follow the access state and the write locking, with
// the values they read, and the host failures every item passes on.
#include <optional>
#include <string>
#include <vector>

#include "menus/tree_fixture.h"

namespace ddm {
namespace {

using namespace item;
using namespace menus;
using items::kAccessLocked;
using items::kCustomerAccessState;
using items::kServiceAccessState;
using items::kWriteLocked;
using items::kWriteUnlocked;
using namespace test;

// Fills collections and menus through the fixture's host and compares them as lines of text such
// as "624 ro", often together with the host calls or value reads the fill made. Tests of
// state-dependent menus set the access state and write locking first, since the fill chooses
// entries from what it reads. Expected calls are worked out by callsOf, which describes variables
// itself and so has to run before the fill under test. Later tests derive an offline menu from its
// online twin, put in a host whose value changes during a fill, and sweep host failures.
class Tree : public test::MenuTree {};

// --------------------------------------------------------------- collections

TEST_F(Tree, CollectionsHoldTheirMembersInOrderWithTextsOfTheirOwn) {
    // Each collection is paired with its member table, and the loop compares the two position by
    // position, so a swapped pair of members fails even if nothing is missing.
    const std::pair<DDLong, Span<Member>> cases[] = {{patch, kPatchMembers}, {pc, kPcMembers}};
    for (const auto& [id, members] : cases) {
        const auto c = describeAs<CDDCollection>(id);
        EXPECT_EQ(c->label()->str(), "Eliminates Redundancies") << id;
        EXPECT_FALSE(c->help()) << id;
        EXPECT_TRUE(c->getAttributesAvailable()) << id;
        // Filling a collection does not ask the host about the members' variables; those calls
        // arise when a menu shows a member entry.
        EXPECT_TRUE(host.calls().empty()) << id;
        const auto& items = c->getMemberSet()->items();
        // Equal sizes are asserted because the loop uses one index for both lists.
        ASSERT_EQ(items.size(), members.size()) << id;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].getName().str(), members[i].name) << id << " member " << i;
            EXPECT_EQ(items[i].getDefinition().getID(), members[i].variable) << members[i].name;
            EXPECT_EQ(items[i].getDescription().str(), members[i].description) << members[i].name;
            EXPECT_EQ(items[i].getHelp().str(), members[i].help) << members[i].name;
        }
    }
    // The order and the variables of the device, and texts that are not the variables' own.
    const auto c = describeAs<CDDCollection>(patch);
    // A reference into the collection held by c, so c has to stay alive for as long as the items
    // are used.
    const auto& items = c->getMemberSet()->items();
    std::vector<std::string> names;
    for (const CDDMember& member : items) names.push_back(member.getName().str());
    // The loop above compares with the table alone, so a wrong row in the table would pass there.
    // This literal list fixes names and order independently, and with them the positions used
    // below: 3 and 4 are the two volume flow members, 5 the identification selector, 19 the last
    // of 20.
    EXPECT_EQ(names, (std::vector<std::string>{"MEASVARFLOW",
                                               "MEASVARFREQ",
                                               "MEASVARMASSFLOW",
                                               "MEASVARVOLFLOW",
                                               "MEASVARVOLFLOW_lc",
                                               "PB_IDENT_NUMBER_SELECTOR",
                                               "PROCPARALOWFLOWCUTONVAL",
                                               "SENSVORTEXPARACOMPENSATEDCALF",
                                               "SENSVORTEXPARANOMINALDIAMETER",
                                               "SYSUNITFLOWCATEGORY",
                                               "SYSUNITMASSFLOW",
                                               "SYSUNITNOMINALDIAMETER",
                                               "SYSUNITVOLFLOW",
                                               "TOTASSIGN",
                                               "TOTFAILSAFEMODE_1",
                                               "TOTSUM_1",
                                               "TOTUNITVOL_1",
                                               "trans1_density_units",
                                               "trans1_temperature_unit",
                                               "WRITE_LOCKING"}));
    // Two members may name the same variable and differ in their description, so a variable's ID
    // is not enough to identify a member; the name is.
    EXPECT_EQ(items[3].getDefinition().getID(), trans1_volume_flow_value_vh);
    EXPECT_EQ(items[4].getDefinition().getID(), trans1_volume_flow_value_vh);
    EXPECT_EQ(items[3].getDescription().str(), "VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR");
    EXPECT_EQ(items[4].getDescription().str(),
              "Volume Flow  |de|Volumenfluss  |fr|Debit Volumique  |it|Portata Volumetr");
    // This member's help carries no German part, so a help with translations added would fail
    // here.
    EXPECT_EQ(items[5].getHelp().str().find("|de|"), std::string::npos);
    EXPECT_EQ(items[0].getDefinition().getID(), func1_AI_out_value);
    EXPECT_EQ(items[19].getDefinition().getID(), phys_write_locking);
    const auto p = describeAs<CDDCollection>(pc);
    // For this text english() leaves the |de|, |fr| and |it| parts in place, so the expectation
    // contains all four languages.
    EXPECT_EQ(english(p->getMemberSet()->items()[1].getDescription()),
              "Actual Sys.Cond|de|Akt.Syst.Zustand|fr|Condit.Sys.Actu.|it|Cond.Att.Sistema");
}

// --------------------------------------------------------------- fixed menus

struct FixedMenu {
    DDLong id;
    // This is what english() returns for the label, which in many rows still includes the other
    // languages; a new row needs that exact result, not just the text before the first separator.
    const char* label;  // English part
    // Plain entries come from e and ro, member entries from m and rom. The member entries also
    // determine which host calls the fill is expected to make, so writing one as a plain ID would
    // fail both comparisons.
    std::vector<test::Expected> entries;
};

// Call this from within a running test: m and rom look their names up in the member tables and
// report an unknown one with ADD_FAILURE. Such an entry then has the line "?", which matches no
// menu entry.
std::vector<FixedMenu> fixedMenus() {
    return {
        {OnlineDialog_SupervisionReset,
         "System Reset|de|System Reset|fr|Raz Systeme|it|Reset Sistema",
         {e(SUPERVISIONRST)}},
        {OnlineDialog_RstFctBlockFailure,
         "Troubleshooting|de|Fehlerbehebung|fr|Repar.Defaut|it|Ricerca Guasti",
         {e(SUPERVISIONRSTFCTBLOCKFAILURE)}},
        {OnlineDialog_SensorData,
         "Sensor-Data|de|Aufnehmer-Daten|fr|Repar.Defaut|it|Ricerca Guasti",
         {e(703), m("SENSVORTEXPARACOMPENSATEDCALF"), m("SENSVORTEXPARANOMINALDIAMETER"), e(718), e(706), e(715),
          e(700), e(712), e(709)}},
        {Menu_S_reset_func, "Totalizer reset", {e(403)}},
        {Menu_S_simulation, "Simulation", {e(872), e(873), e(270), e(417)}},
        {OnlineDialog_SimMeasVal,
         "Sim. Measurand|de|Sim.Messgrösse|fr|Sim.Grand.Mes.|it|Simulaz.Misura",
         {e(775), e(778)}},
        {OnlineDialog_SimFailSafe,
         "Sim.Failsafemode|de|Sim.Fehlerverh.|fr|Sim.Mode Defaut|it|Sim.Modo Sicur",
         {e(772)}},
        {OnlineDialog_ServiceBlock,
         "Service && Analysis|de|Service && Analyse|fr|Maintenance|it|Service/Analisi",
         {e(723), e(725), e(721), e(737), e(739), e(733), e(741), e(727), e(730), e(735)}},
        {OnlineDialog_AccessCode, "Access Code|de|Code Eingabe", {e(876), e(877)}},
        {Page_AccessCode, "ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO", {e(624), ro(654)}},
        {Page_PrivateCode, "DEF.PRIVATE CODE|de|KUNDENCODE|fr|CODE UTILISATEUR|it|CODICE PRIVATO", {e(651), ro(654)}},
        {Menu_S_View, "View", {e(879), e(887), e(888)}},
        {OnlineWindow_display, "Display", {e(880), e(266), e(412)}},
        {Page_MeasuredValues, "Measured Value", {e(881), e(882), e(883), e(884), e(885), e(886)}},
        {Val_FlowDisp, "Volume Flow|de|Volumenfluss||fr||Debit Volumique||it||Portata Volumetr", {m("MEASVARVOLFLOW")}},
        {Val_MassDisp, "Calc. Mass Flow|de|Berechn.Massefl.|fr|Debit Mass.Calc.|it|Port.Mass. Calc.", {e(817)}},
        {Val_StdFlowDisp, "Cor. Volume Flow|de|Normvolumenfluss|fr|Debit Volume Std|it|Portata Vol.Std.", {e(745)}},
        {Val_VortexFreq, "Vortex Frequency", {e(833)}},
        {Val_Totalizer, "Totalizer Value", {e(450)}},
        {Group_DevState, "Status", {m("SUPERVISIONPRESENTSYSCONDSTRING"), m("SUPERVISIONOPERATIONHOURS")}},
        {Menu_S_Alarm, "Alarm States", {e(258), e(395)}},
        {OnlineWindow_diagnosis, "Device Status", {e(160), e(141), e(532), e(257), e(394)}},
        {Table_Main_Specialist, "Kestrum 31 PA", {e(892), e(890)}},
        {Table_Main_Maintenance, "Kestrum 31", {e(892)}},
        {MeasVar_Menu1,
         "MEASURING VALUES|de|MESSWERTE|fr|VALEURS MESUREES|it|VALORI MISURATI",
         {m("MEASVARVOLFLOW"), m("MEASVARMASSFLOW"), e(745), rom("MEASVARFREQ")}},
        {SysUnit_Menu1,
         "SYSTEM UNITS|de|SYSTEMEINHEITEN|fr|CHOIX UNITES|it|UNITA' SISTEMA",
         {m("SYSUNITVOLFLOW"), m("SYSUNITMASSFLOW"), e(796), e(793), e(799), m("SYSUNITNOMINALDIAMETER"), e(787),
          e(790)}},
        {OperationMode_Menu1_OFFLINE,
         "OPERATION|de|BETRIEB|fr|FONCTIONNEMENT|it|OPERAZIONE",
         {e(645), e(624), e(651), ro(654)}},
        {Disp_Menu1,
         "USER INTERFACE|de|ANZEIGE|fr|INTERFACE UTILI.|it|INTERFACC.UTENTE",
         {e(627), e(639), e(630), e(642), e(636), e(633), e(648), e(658)}},
        {TotX_Menu1,
         "TOTALIZER|de|SUMMENZÄHLER|fr|TOTALISATEUR|it|TOTALIZZATORE",
         {m("TOTASSIGN"), rom("TOTSUM_1"), m("TOTUNITVOL_1"), m("TOTFAILSAFEMODE_1"), e(404)}},
        {SysPara_Menu1, "SYSTEM PARAMETER|de|SYSTEMPARAMETER|fr|PARAM.SYSTEME|it|PARAMET.SISTEMA", {e(784), e(781)}},
        {SensData_Menu1,
         "SENSOR DATA|de|AUFNEHMER-DATEN|fr|PARAM. CAPTEUR|it|DATI SENSORE",
         {e(703), rom("SENSVORTEXPARACOMPENSATEDCALF"), rom("SENSVORTEXPARANOMINALDIAMETER"), e(718), ro(706), e(715),
          e(700), e(712), e(709)}},
        {Supervision_Menu1,
         "SUPERVISION|de|ÜBERWACHUNG|fr|SUPERVISION|it|SUPERVISIONE",
         {ro(760), ro(762), e(747), e(766), ro(756), ro(758)}},
        {SimSys_Menu1,
         "SIMULAT. SYSTEM|de|SIMULAT. SYSTEM|fr|SIMULAT. SYSTEME|it|SIMULAT. SYSTEMA",
         {e(772), e(775), e(778)}},
        {SensorVersion_Menu1,
         "SENSOR VERSION|de|SENSOR VERSION|fr|SENSOR VERSION|it|SENSOR VERSION",
         {e(844), ro(860), e(847)}},
        {AmplifierVersion_Menu1,
         "AMP. VERSION|de|AMP. VERSION|fr|AMP. VERSION|it|AMP. VERSION",
         {ro(836), ro(834), ro(842), ro(840), ro(838), ro(852), ro(850), ro(858), ro(856), ro(854)}},
        {ServiceAnalysis_Menu1,
         "SERVICE&ANALYSIS|de|SERVICE&ANALYSE|fr|MAINTENANCE|it|SERVICE/ANALISI",
         {ro(723), ro(725), ro(721), ro(737), ro(739), ro(733), e(741), e(727), e(730), ro(735)}},
    };
}

// Fixed menus list the same entries in every state, and ask the host only
// for the members they show.
TEST_F(Tree, FixedMenusListTheirEntriesInOrder) {
    // One state grants nothing and the other grants service access with writing unlocked, so a
    // menu that began to follow either value would show a different list or additional reads.
    const std::pair<int, int> states[] = {{0, 0}, {kServiceAccessState, kWriteUnlocked}};
    for (const FixedMenu& c : fixedMenus()) {
        for (const auto& [state, locking] : states) {
            setAccess(state, locking);
            // Must stay ahead of the fill. callsOf describes the members' variables, and each of
            // those fills replaces the host's call record; run afterwards, it would leave the
            // wrong calls for the comparison at the end of the loop.
            const auto expectedCalls = callsOf(queries(c.entries));
            const auto menu = describeAs<CDDMenu>(c.id);
            EXPECT_EQ(menu->getAccess(), std::optional<int>(1)) << c.id;
            EXPECT_EQ(english(menu->label()), c.label) << c.id;
            EXPECT_FALSE(menu->help()) << c.id;
            // The four action lists are joined by "or", so one present list is enough to fail,
            // without the message telling which.
            EXPECT_FALSE(menu->getPreReadActions() || menu->getPostReadActions() || menu->getPreWriteActions() ||
                         menu->getPostWriteActions())
                << c.id;
            EXPECT_TRUE(menu->getAttributesAvailable()) << c.id;
            EXPECT_EQ(entriesOf(*menu), lines(c.entries)) << c.id << " at " << state;
            // Plain entries contribute no calls: for Menu_S_reset_func, whose one entry is 403,
            // the expected list is empty. A member entry contributes its registry, collection and
            // member queries in the order of the menu.
            EXPECT_EQ(calls(), expectedCalls) << c.id;
        }
    }
}

// A member entry carries the member's definition, description and help, not
// its variable's label and help.
TEST_F(Tree, MemberEntriesCarryTheMembersTexts) {
    const auto menu = describeAs<CDDMenu>(OnlineDialog_SensorData);
    // Position 1 is the first member entry of this menu, after the plain item 703. The reference
    // points into menu, which has to outlive it.
    const CDDMenuItem& entry = menu->getMenuItems()->items()[1];
    EXPECT_EQ(entry.getDefinition().getID(), trans1_calibration_factor_vh);
    EXPECT_EQ(entry.description()->str(), "K-FACTOR COMPENS|de|K-FAKTOR KOMPENS|fr|FACTEUR K COMP.|it|K-FACTOR COMP.");
    // The three blanks inside the sentence are part of the expected text and must not be tidied
    // up.
    EXPECT_EQ(english(entry.help()),
              "Gain compensation value for the flow sensor, so that flow indication   is accurate as specified by "
              "the manufacturer.");
    const auto status = describeAs<CDDMenu>(Group_DevState);
    // This member comes from pc, the one above from patch, so the texts are checked for both
    // collections.
    const CDDMenuItem& hours = status->getMenuItems()->items()[1];
    EXPECT_EQ(hours.getDefinition().getID(), SUPERVISIONOPERATIONHOURS);
    EXPECT_EQ(hours.help()->str(), "Operation Hours|de|Betriebsstunden|fr|Temps De Foncti.|it|Ore Di Lavoro");
}

// --------------------------------------------------------------- menus that follow the state

TEST_F(Tree, TheDeviceMenuOffersTheResetsWithAccessAndTheServiceBlockWithServiceAccess) {
    // One row per access state, with the entries in menu order. Customer access puts 142, 867 and
    // 868 in front; service access gives these as well and adds 874 between 162 and 985.
    struct Case {
        int state;
        std::vector<DDLong> entries;
        // The counts fit two tests in a row: customer or service access, which stops at the first
        // match, then service access. Customer state takes 1 + 1 = 2 reads; service state and a
        // state that is neither take 2 + 1 = 3.
        const char* reads;
    };
    // clang-format off
    const Case cases[] = {
        {kAccessLocked, {869, 870, 871, 162, 985, 875}, "SSS"},
        {kCustomerAccessState, {142, 867, 868, 869, 870, 871, 162, 985, 875}, "SS"},
        {kServiceAccessState, {142, 867, 868, 869, 870, 871, 162, 874, 985, 875}, "SSS"},
        {0, {869, 870, 871, 162, 985, 875}, "SSS"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Writing stays unlocked in every row, and no W appears among the expected reads: the
        // write locking has no say in this menu.
        setAccess(c.state, kWriteUnlocked);
        const auto menu = describeAs<CDDMenu>(Menu_S_Device);
        std::vector<std::string> expected;
        // Bare IDs, so an entry that came back marked read-only or with a description of its own
        // would fail.
        for (DDLong id : c.entries) expected.push_back(std::to_string(id));
        EXPECT_EQ(entriesOf(*menu), expected) << c.state;
        // readLetters writes "?" for a variable it does not know, so a read of anything beyond the
        // two expected values shows up here.
        EXPECT_EQ(readLetters(), c.reads) << c.state;
        EXPECT_EQ(menu->label()->str(), "&Device  |de|&Gerät  |fr|&Appareil  |it|&Dispositivo  |es|&Aparato");
        EXPECT_EQ(menu->getAccess(), std::optional<int>(1));
    }
}

// The states the access rules tell apart: whether the customer write access
// holds, and what its tests read (S the access state, W the write locking).
struct AccessCase {
    int state;
    int locking;
    // True when the state is customer or service access and the locking equals kWriteUnlocked. A
    // locking of 1 is not writable here, although the operation group, which follows another rule,
    // still offers its access code editable at 1.
    bool writable;
    // The locking is read after the access test has succeeded, so a locked state gives "SS"
    // without a W. Customer access matches at the first read, "SW", and service access at the
    // second, "SSW".
    const char* reads;
};
// clang-format off
const AccessCase kAccessCases[] = {
    {kCustomerAccessState, kWriteUnlocked, true, "SW"},
    {kServiceAccessState, kWriteUnlocked, true, "SSW"},
    {kServiceAccessState, kWriteLocked, false, "SSW"},
    {kCustomerAccessState, kWriteLocked, false, "SW"},
    {kCustomerAccessState, 1, false, "SW"},
    {kAccessLocked, kWriteUnlocked, false, "SS"},
    {0, kWriteUnlocked, false, "SS"},
};
// clang-format on

TEST_F(Tree, TheIdentificationViewsChooseTheirTabsByTheCustomerWriteAccess) {
    for (const AccessCase& c : kAccessCases) {
        setAccess(c.state, c.locking);
        const auto online = describeAs<CDDMenu>(mnuVhIdent_combined);
        // Taken before the offline menu is described, because each fill starts the record anew;
        // afterwards the online reads would be gone.
        const std::string onlineReads = readLetters();
        const auto offline = describeAs<CDDMenu>(mnuVhIdent_combined_offline);
        const std::string offlineReads = readLetters();
        const std::vector<std::string> editable = {"921", "925", "932", "941"};
        const std::vector<std::string> readOnly = {"945", "949", "954", "962"};
        // Against the online tabs, the editable set differs at positions 2 and 3, while the
        // read-only set differs at position 3 alone.
        const std::vector<std::string> editableOffline = {"921", "926", "933", "941"};
        const std::vector<std::string> readOnlyOffline = {"945", "949", "955", "962"};
        EXPECT_EQ(entriesOf(*online), c.writable ? editable : readOnly) << c.state << "/" << c.locking;
        EXPECT_EQ(entriesOf(*offline), c.writable ? editableOffline : readOnlyOffline) << c.state << "/" << c.locking;
        EXPECT_EQ(onlineReads, c.reads) << c.state << "/" << c.locking;
        // The offline view tests the rule once for each set of tabs, so "SW" becomes "SWSW". The
        // online view gets by with one test.
        EXPECT_EQ(offlineReads, std::string(c.reads) + c.reads) << c.state << "/" << c.locking;
        EXPECT_EQ(english(online->label()), "Vortex Flow Measuring System");
    }
}

TEST_F(Tree, TheMatricesAddTheServiceAnalysisOnlyInServiceAccess) {
    for (const AccessCase& c : kAccessCases) {
        setAccess(c.state, c.locking);
        // The locking is left out on purpose: the row with service access and writing locked
        // expects the additional entry too.
        const bool service = c.state == kServiceAccessState;
        const auto online = entriesOf(VH_S_Matrix);
        // A single read of the access state decides the menu, whatever the locking of the row; the
        // offline matrix below is held to the same.
        EXPECT_EQ(readLetters(), "S");
        const auto offline = entriesOf(VH_S_Matrix_offline);
        EXPECT_EQ(readLetters(), "S");
        // The 13 entries common to all states. Online and offline share 894, 905 and 916, at
        // positions 1, 7 and 13, and name different items elsewhere.
        std::vector<std::string> expectedOnline = {"894", "896", "897", "899", "901", "903", "905",
                                                   "906", "908", "910", "912", "914", "916"};
        std::vector<std::string> expectedOffline = {"894", "895", "898", "900", "902", "904", "905",
                                                    "907", "909", "911", "913", "915", "916"};
        if (service) {
            // The service analysis comes last, as entry 14, so the positions of the others do not
            // depend on the access state.
            expectedOnline.push_back("917");
            expectedOffline.push_back("918");
        }
        EXPECT_EQ(online, expectedOnline) << c.state;
        EXPECT_EQ(offline, expectedOffline) << c.state;
    }
}

// The identification number selector and the low-flow cut-off are offered
// editable while the customer write access holds; the rule is tested twice,
// once before each of the two entries, reading anew.
TEST_F(Tree, CommunicationAndProcessGroupsTestTheRuleTwice) {
    for (const AccessCase& c : kAccessCases) {
        setAccess(c.state, c.locking);
        std::vector<Step> rule;
        // Turns the letters of one test into steps: "SSW" becomes two reads of the access state
        // and one of the write locking. As callsOf puts a registry query before each read, that
        // makes six host calls.
        for (const char* at = c.reads; *at; ++at) {
            rule.push_back(read(*at == 'S' ? "HMISTATELOCKING" : "phys_write_locking"));
        }
        struct Group {
            DDLong id;
            std::vector<Expected> before;
            const char* member;
            // Set for the offline communication menu, where both outcomes of the rule give a
            // read-only entry. The rule is still tested twice there, so the expected calls do not
            // change.
            bool readOnlyOnBoth;
            std::vector<Expected> after;
        };
        // clang-format off
        const Group groups[] = {
            {Comm_Menu1, {e(177), m("WRITE_LOCKING"), ro(665), e(607)}, "PB_IDENT_NUMBER_SELECTOR", false, {e(661)}},
            {Comm_Menu1_OFFLINE, {e(177), rom("WRITE_LOCKING"), ro(665), e(607)}, "PB_IDENT_NUMBER_SELECTOR", true,
             {e(661)}},
            {ProcPara_Menu1, {e(691), e(682), e(688), e(685), e(697), e(679)}, "PROCPARALOWFLOWCUTONVAL", false,
             {e(694)}},
        };
        // clang-format on
        for (const Group& g : groups) {
            std::vector<Expected> entries = g.before;
            // The entry is editable if the rule holds and the menu distinguishes the outcomes;
            // otherwise it carries the read-only mark.
            entries.push_back(c.writable && !g.readOnlyOnBoth ? m(g.member) : rom(g.member));
            entries.insert(entries.end(), g.after.begin(), g.after.end());
            // Either test appends the member on its outcome: the first when it holds, the second when it fails.
            std::vector<Step> expectedSteps = queries(g.before);
            // The reads of the first test follow the queries of the earlier entries, of which
            // WRITE_LOCKING in the communication menus is the one member entry.
            expectedSteps.insert(expectedSteps.end(), rule.begin(), rule.end());
            // The position of the member's query tells which test appended it. For ProcPara_Menu1
            // with customer access, unlocked gives S W, query, S W, and locked gives S W, S W,
            // query.
            if (c.writable) expectedSteps.push_back(query(g.member));
            expectedSteps.insert(expectedSteps.end(), rule.begin(), rule.end());
            // No steps follow for the entries after the member, since all of them are plain; a
            // member entry placed there would need its queries added here.
            if (!c.writable) expectedSteps.push_back(query(g.member));
            const auto expectedCalls = callsOf(expectedSteps);
            const auto menu = describeAs<CDDMenu>(g.id);
            EXPECT_EQ(entriesOf(*menu), lines(entries)) << g.id << " at " << c.state << "/" << c.locking;
            EXPECT_EQ(calls(), expectedCalls) << g.id << " at " << c.state << "/" << c.locking;
        }
    }
}

TEST_F(Tree, TheOperationGroupOffersTheAccessCodeByTheWriteLockingAlone) {
    // Of these values, 2457 and 1 leave the access code editable, while 0 and -1 mark it
    // read-only.
    const std::pair<int, bool> cases[] = {{2457, false}, {1, false}, {0, true}, {-1, true}};
    for (const auto& [locking, readOnly] : cases) {
        // The access state is locked throughout, so an editable 624 shows that this choice does
        // not consult it; the single W read confirms that.
        setAccess(kAccessLocked, locking);
        const auto online = describeAs<CDDMenu>(OperationMode_Menu1);
        EXPECT_EQ(readLetters(), "W") << locking;
        EXPECT_EQ(entriesOf(*online), (std::vector<std::string>{"645", readOnly ? "624 ro" : "624", "651", "654 ro"}))
            << locking;
        EXPECT_EQ(english(online->label()), "OPERATION|de|BETRIEB|fr|FONCTIONNEMENT|it|OPERAZIONE");
    }
}

// --------------------------------------------------------------- twins

// A menu and its offline twin carry the same label and access and list the
// same entries, but where the offline twin marks an entry read-only that is
// plain online, or names another item (an offline page in place of the
// online one).
TEST_F(Tree, OfflineTwinsDifferOnlyWhereTheyShould) {
    // Each row gives the state in which both menus are filled and the differences allowed between
    // them. With both lists empty, as for OperationMode_Menu1, the twins have to match line for
    // line.
    struct Twin {
        DDLong online;
        DDLong offline;
        int state;
        int locking;
        // A position belongs here only if its online entry is plain in the row's state. Comm_Menu1
        // shows this: with customer access and writing unlocked, entries 2 and 5 differ; with
        // writing locked, entry 5 is read-only online too, which leaves 2.
        std::vector<std::size_t> readOnlyOffline;                // positions, from 1
        std::vector<std::pair<std::size_t, DDLong>> otherItems;  // position, the offline twin's item
    };
    // clang-format off
    const Twin twins[] = {
        {mnuVhIdent_combined, mnuVhIdent_combined_offline, kCustomerAccessState, kWriteUnlocked, {},
         {{2, Tab_s_trans1_OFFLINE}, {3, Tab_s_func1_offline}}},
        {mnuVhIdent_combined, mnuVhIdent_combined_offline, kAccessLocked, kWriteUnlocked, {},
         {{3, Tab_ro_func1_offline}}},
        {VH_S_Matrix, VH_S_Matrix_offline, kServiceAccessState, kWriteUnlocked, {},
         {{2, SysUnit_Menu1_OFFLINE}, {3, OperationMode_Menu1_OFFLINE}, {4, Disp_Menu1_offline},
          {5, TotX_Menu1_OFFLINE}, {6, Comm_Menu1_OFFLINE}, {8, SysPara_Menu1_offline}, {9, SensData_Menu1_OFFLINE},
          {10, Supervision_Menu1_offline}, {11, SimSys_Menu1_offline}, {12, SensorVersion_Menu1_OFFLINE},
          {14, ServiceAnalysis_Menu1_OFFLINE}}},
        {SysUnit_Menu1, SysUnit_Menu1_OFFLINE, 0, 0, {7, 8}, {}},
        {OperationMode_Menu1, OperationMode_Menu1_OFFLINE, kAccessLocked, kWriteUnlocked, {}, {}},
        {Disp_Menu1, Disp_Menu1_offline, 0, 0, {8}, {}},
        {TotX_Menu1, TotX_Menu1_OFFLINE, 0, 0, {}, {{5, Page_reset_func2_offline}}},
        {Comm_Menu1, Comm_Menu1_OFFLINE, kCustomerAccessState, kWriteUnlocked, {2, 5}, {}},
        {Comm_Menu1, Comm_Menu1_OFFLINE, kServiceAccessState, kWriteLocked, {2}, {}},
        {SysPara_Menu1, SysPara_Menu1_offline, 0, 0, {1, 2}, {}},
        {SensData_Menu1, SensData_Menu1_OFFLINE, 0, 0, {1, 4, 6, 7, 8, 9}, {}},
        {Supervision_Menu1, Supervision_Menu1_offline, 0, 0, {4}, {}},
        {SimSys_Menu1, SimSys_Menu1_offline, 0, 0, {1, 2, 3}, {}},
        {SensorVersion_Menu1, SensorVersion_Menu1_OFFLINE, 0, 0, {3}, {}},
        {ServiceAnalysis_Menu1, ServiceAnalysis_Menu1_OFFLINE, 0, 0, {7, 8, 9}, {}},
    };
    // clang-format on
    for (const Twin& t : twins) {
        setAccess(t.state, t.locking);
        const auto online = describeAs<CDDMenu>(t.online);
        const auto offline = describeAs<CDDMenu>(t.offline);
        EXPECT_EQ(online->label()->str(), offline->label()->str()) << t.online;
        EXPECT_EQ(online->getAccess(), offline->getAccess()) << t.online;
        // The expected list starts as a copy of the online entries and is then edited, so this
        // test compares the twins with each other; the entries themselves are pinned by the tests
        // above.
        std::vector<std::string> expected = entriesOf(*online);
        for (std::size_t at : t.readOnlyOffline) {
            // Edits the copied line in place. Positions count from 1, hence the subtraction, and
            // at() throws if a row names a position the menu does not have.
            std::string& line = expected.at(at - 1);
            // The first blank, if there is one, ends the ID, and the mark goes there: "831 (VOLUME
            // FLOW)" becomes "831 ro (VOLUME FLOW)", while a bare "787" becomes "787 ro".
            const std::size_t id = line.find_first_of(" ");
            // An online entry already marked means the row is wrong, and the insertion below would
            // mark it twice.
            EXPECT_EQ(line.find(" ro"), std::string::npos) << t.online << " position " << at;
            line.insert(id == std::string::npos ? line.size() : id, " ro");
        }
        // Replaces the whole line with a bare ID, so the offline item is expected without a mark
        // or a description.
        for (const auto& [at, item] : t.otherItems) expected.at(at - 1) = std::to_string(item);
        EXPECT_EQ(entriesOf(*offline), expected) << t.online << " at " << t.state << "/" << t.locking;
    }
}

// A host whose write locking changes once it has been read: between the two
// tests of one fill.
class ChangingHost final : public CalculationHost, public ItemRegistry {
public:
    // The inner host is borrowed and must outlive this object; locking is the value that takes
    // effect after the first read.
    ChangingHost(refhost::ReferenceHost& inner, int locking) : inner_(inner), locking_(locking) {}

    MethodBuiltins* getMethodBuiltins(Context context) override { return inner_.getMethodBuiltins(context); }
    // Returns this object and not the inner registry. Otherwise the lookups would go straight to
    // the inner host and never reach the getVariableValue below that makes the change.
    ItemRegistry* getRegistry() override { return this; }
    ErrorNotice* reportError(const CStrPP& text) override { return inner_.reportError(text); }
    int addObject(CDDObject* object) override { return inner_.addObject(object); }
    int setRequestRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override {
        return inner_.setRequestRelation(key, variables);
    }
    int setReplyRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override {
        return inner_.setReplyRelation(key, variables);
    }
    int setVariableRelation(const CDDDefinition& variable, const CDDDefinitionSet& related) override {
        return inner_.setVariableRelation(variable, related);
    }
    CDDBlock* getBlockObject(Context context, const CDDDefinition* block) override {
        return inner_.getBlockObject(context, block);
    }
    CDDCollection* getCollection(Context context, const CDDDefinition* collection) override {
        return inner_.getCollection(context, collection);
    }
    CDDObject* getCollectionMember(Context context, CDDCollection* collection, CStrPP member) override {
        return inner_.getCollectionMember(context, collection, member);
    }
    CDDCommonVariant* getVariableValue(Context context, const CDDDefinition* variable) override {
        // The read comes before the change: the first test still gets the old locking, and the
        // next read finds the new one.
        CDDCommonVariant* value = inner_.getVariableValue(context, variable);
        // Reads of the access state pass through without effect; the first read of the write
        // locking triggers the change, and the flag keeps later reads from setting it again.
        if (variable->name().str() == "phys_write_locking" && !changed_) {
            inner_.setValue("phys_write_locking", CDDCommonVariant(locking_));
            changed_ = true;
        }
        return value;
    }

private:
    refhost::ReferenceHost& inner_;
    int locking_;
    // Never reset, so one object serves one fill; the test below makes a new host for each case.
    bool changed_ = false;
};

// Each test of a rule reads anew: a write locking that changes between the
// two tests of a choice by two evaluations gives both entries, or neither.
TEST_F(Tree, AValueThatChangesBetweenTheTwoTestsGivesBothEntriesOrNeither) {
    struct Case {
        DDLong menu;
        int before;
        int after;                         // once the first test has read it
        std::vector<std::string> entries;  // those the rule chooses
    };
    // Gives the full line of the member entry, ID and description included, in the form entriesOf
    // produces.
    const std::string cutOff = lines({m("PROCPARALOWFLOWCUTONVAL")})[0];
    const std::string cutOffReadOnly = lines({rom("PROCPARALOWFLOWCUTONVAL")})[0];
    // clang-format off
    const Case cases[] = {
        {mnuVhIdent_combined_offline, kWriteUnlocked, kWriteLocked,
         {"921", "926", "933", "941", "945", "949", "955", "962"}},
        {mnuVhIdent_combined_offline, kWriteLocked, kWriteUnlocked, {}},
        {ProcPara_Menu1, kWriteUnlocked, kWriteLocked, {cutOff, cutOffReadOnly}},
        {ProcPara_Menu1, kWriteLocked, kWriteUnlocked, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Customer access holds throughout, so the locking alone decides each test. From unlocked
        // to locked, the first test adds the editable entries and the second the read-only ones;
        // from locked to unlocked, the first finds no write access, the second finds it, and
        // neither adds anything.
        setAccess(kCustomerAccessState, c.before);
        ChangingHost changing(host, c.after);
        // The calculation works through the changing host during this one fill.
        calc.attachHost(&changing);
        auto entries = entriesOf(c.menu);
        // The fixture's host goes back before any check: changing is destroyed at the end of the
        // round, and the ASSERT below may leave the test early. In either case calc would be left
        // with a pointer to a dead object.
        calc.attachHost(&host);
        if (c.menu == ProcPara_Menu1) {
            // Between the six entries before the rule and the hysteresis after it.
            ASSERT_EQ(entries.size(), c.entries.size() + 7);
            // Cuts off the first six entries and the last one, leaving what the rule chose: of 9
            // entries, positions 7 and 8; of 7, nothing. The size asserted above keeps the two
            // iterators in order.
            entries = std::vector<std::string>(entries.begin() + 6, entries.end() - 1);
        }
        EXPECT_EQ(entries, c.entries) << c.menu << " " << c.before;
    }
}

TEST_F(Tree, TheTreesMenusAreValidInEveryStateAndReadNothingForIt) {
    // One state is enough: the empty call list checked below shows that validity is worked out
    // without reading the state.
    setAccess(kAccessLocked, kWriteLocked);
    std::vector<DDLong> menus;
    // Relies on the IDs from Menu_S_Device to ServiceAnalysis_Menu1_OFFLINE being consecutive and
    // all menus; an item of another kind numbered among them would be passed to the menu check
    // too.
    for (DDLong id = Menu_S_Device; id <= ServiceAnalysis_Menu1_OFFLINE; ++id) menus.push_back(id);
    menus.push_back(Table_Main_Maintenance);
    for (DDLong id : menus) {
        // Cleared for each item, so that calls recorded earlier are not counted against this one.
        host.clearCalls();
        // The fresh object is a temporary that lives until the full expression ends, long enough
        // for the call that receives its raw pointer.
        EXPECT_TRUE(calc.calculateMenuValidity(kContext, fresh(id).get())) << id;
        EXPECT_TRUE(host.calls().empty()) << id;
    }
}

// --------------------------------------------------------------- host failures

TEST_F(Tree, EveryHostFailurePassesOut) {
    // The three states send the rules down different branches. With the access rule alone reading
    // "SSW", "SW" or "SS", the fills make different calls, and so there are different points at
    // which the host can fail.
    const std::pair<int, int> states[] = {
        {kServiceAccessState, kWriteUnlocked}, {kCustomerAccessState, kWriteUnlocked}, {kAccessLocked, 0}};
    for (const auto& [state, locking] : states) {
        setAccess(state, locking);
        // The range begins with the collection patch, so the sweep takes in more than menus.
        expectHostFailuresLeaveNothing(patch, ServiceAnalysis_Menu1_OFFLINE);
        // Table_Main_Maintenance gets a call of its own, just as the validity test adds it to its
        // list separately.
        expectEveryHostFailurePassesOut(Table_Main_Maintenance);
    }
}

}  // namespace
}  // namespace ddm
