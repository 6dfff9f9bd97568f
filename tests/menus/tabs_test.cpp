// The identification, flow transducer and function-block tabs with their
// pages and twins: fixed lists, the same in every access state.
#include <algorithm>
#include <map>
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

// The labels, as the device has them.
const char kMeasuringSystem[] = "Vortex Flow Measuring System  |de|Wirbeldurchfluss-Messsystem";
// Labels are compared as whole strings, so the two blanks before each marker and the order of the
// languages are part of what is expected. Accented letters stand here as plain characters, while
// texts_test.cpp spells those of the text tables as single bytes such as \xF3. Saving this file in
// another encoding would change the expected bytes.
const char kIdentification[] =
    "Identification  |de|Identifikation  |fr|Identification  |it|Identificazione  |es|Identificación";
const char kOperationUnit[] =
    "Operation Unit  |de|Betriebseinheit  |fr|Unité de commande  |it|Unità operativa  |es|Unidad operativa";
const char kDevice[] = "Device  |de|Gerät  |fr|Appareil  |it|Dispositivo  |es|Aparato";
const char kCertificates[] =
    "Certificates and Approvals  |de|Zertifikate und Zulassungen  |fr|Certificats et homologations  "
    "|it|Certificati e omologazioni  |es|Certificados y homologaciones";
const char kFlow[] = "Flow  |de|Durchfluß  |fr|Débit  |it|Portata  |es|Caudal";
const char kOperationParameter[] =
    "Operation Parameter  |de|Betriebsparameter  |fr|Parametr.Base  |it|Param.operativo  |es|Parám.operativos";
const char kMeasuringLimits[] =
    "Measuring Limits  |de|Meßgrenzen  |fr|Etendue de mesure  |it|Limiti di misura  |es|Límites de medida";
// Goes straight from English to French: like the label of function block 2, this one has no German
// part. The four func1 tabs share it, online and offline, editable and read-only.
const char kFunctionBlock1[] =
    "Function Block 1 - Analog Input  |fr|Bloc fonctionnel 1 - Entrée analogique  |it|Blocco funzionale 1 - "
    "Ingresso analogico  |es|Bloque de función 1 - Entrada analógica";
// Shared by the batch pages of both function blocks, so a change here alters what four rows of
// kTabs expect.
const char kBatch[] =
    "Batch Information  |de|Batch-Information  |fr|Information Batch  |it|Informazione batch  |es|Información batch";
const char kProcessValueScale[] =
    "Process Value Scale  |de|Meßwertskalierung  |fr|Fenêtre de mesure  |it|Scala di valori di misura  "
    "|es|Escala v. medidos";
const char kOutputScale[] =
    "Output scale  |de|Ausgangsskalierung  |fr|Echelle des valeurs de sortie  |it|Scala di valori di uscita  "
    "|es|Escala de salida";
// Used by five rows: the three limit pages of the analog input and the two of the totalizer.
const char kOutputLimits[] =
    "Output Limits  |de|Ausgangsgrenzwerte  |fr|Valeurs de sortie limites  |it|Limiti di uscita  "
    "|es|Límites de salida";
const char kFailSafe[] =
    "Fail Safe Mode  |de|Ausfallverhalten  |fr|Comportement en cas de panne  |it|Comportamento in caso di guasto  "
    "|es|Comportamiento en caso de fallo";
const char kHumanInterface[] =
    "Human Interface  |de|Anzeige- und Bedienoberfläche  |fr|Interface de contrôle-commande  |it|Superficie di "
    "controllo e di comando  |es|Interface de manejo y visualización";
const char kFunctionBlock2[] =
    "Function Block 2 - Totalizer  |fr|Bloc fonctionnel 2 - Totalisateur  |it|Blocco funzionale 2 - totalizzatore  "
    "|es|Bloque de función 2 - Totalizador";
const char kTemperature[] = "Temperature  |de|Temperatur  |fr|Température  |it|Temperatura  |es|Temperatura";
const char kDensity[] = "Density  |de|Dichte  |fr|Densité  |it|Densità  |es|Densidad";

// A row fixes a whole menu. Each twin has its own row with the list written out in full, so this
// table does not rest on the rules by which the twin test derives one list from another.
struct TabCase {
    DDLong id;
    const char* label;
    // Order, number and read-only mark all count, because the vectors are compared element by
    // element. Variables and sub-pages share the list: Tab_s_trans1 has seven variables, then the
    // pages 927, 929, 930 and 931. An editable menu can hold a read-only entry too, as 202 in
    // Tab_s_ident_device.
    std::vector<MenuEntry> entries;
};

// clang-format off
const TabCase kTabs[] = {
    // identification roots and tab
    {mnuVhIdent, kMeasuringSystem, {plain(921), plain(925), plain(932), plain(941)}},
    {mnuVhIdent_offline, kMeasuringSystem, {plain(921), plain(925), plain(933), plain(941)}},
    {mnuVhIdent_ro, kMeasuringSystem, {plain(945), plain(949), plain(954), plain(962)}},
    {Tab_s_ident, kIdentification, {plain(922), plain(923), plain(924)}},
    {Tab_ro_ident, kIdentification, {plain(946), plain(947), plain(948)}},
    {Tab_s_ident_opunit, kOperationUnit, {plain(177), plain(198), plain(199)}},
    {Tab_ro_ident_opunit, kOperationUnit, {readOnly(177), readOnly(198), readOnly(199)}},
    {Tab_s_ident_device, kDevice,
     {plain(176), plain(188), plain(189), plain(190), plain(673), plain(671), plain(171), readOnly(202), plain(200)}},
    {Tab_ro_ident_device, kDevice,
     {readOnly(176), readOnly(188), readOnly(189), readOnly(190), readOnly(673), readOnly(671), readOnly(171),
      readOnly(202), readOnly(200)}},
    {Tab_s_certificates, kCertificates, {readOnly(195)}},
    {Tab_ro_certificates, kCertificates, {readOnly(195)}},
    // flow transducer
    {Tab_s_trans1, kFlow,
     {plain(548), plain(679), plain(804), plain(694), plain(598), plain(818), plain(577), plain(927), plain(929),
      plain(930), plain(931)}},
    {Tab_s_trans1_OFFLINE, kFlow,
     {plain(548), plain(679), plain(804), plain(694), plain(598), plain(818), plain(577), plain(928), plain(929),
      plain(930), plain(931)}},
    {Tab_ro_trans1, kFlow,
     {readOnly(548), readOnly(804), readOnly(598), readOnly(818), readOnly(577), plain(950), plain(951), plain(952),
      plain(953)}},
    {Tab_s_control_param_trans1, kOperationParameter, {plain(802), plain(818), plain(577)}},
    {Tab_s_control_param_trans1_OFFLINE, kOperationParameter, {plain(802), plain(818), readOnly(577)}},
    {Tab_ro_control_param_trans1, kOperationParameter, {plain(802), readOnly(818), readOnly(577)}},
    {Tab_s_measrange_trans1, kMeasuringLimits,
     {plain(814), plain(808), plain(811), plain(825), plain(822), plain(828)}},
    {Tab_ro_measrange_trans1, kMeasuringLimits,
     {readOnly(814), readOnly(808), readOnly(811), readOnly(825), readOnly(822), readOnly(828)}},
    // analog input
    {Tab_s_func1, kFunctionBlock1,
     {plain(248), plain(305), plain(616), plain(311), plain(292), plain(668), plain(934), plain(935), plain(936),
      plain(937), plain(939), plain(940)}},
    {Tab_s_func1_offline, kFunctionBlock1,
     {plain(248), plain(305), plain(616), plain(311), plain(292), plain(744), plain(934), plain(935), plain(936),
      plain(938), plain(939), plain(940)}},
    {Tab_ro_func1, kFunctionBlock1,
     {readOnly(248), readOnly(305), readOnly(616), readOnly(311), readOnly(292), readOnly(668), plain(956),
      plain(957), plain(958), plain(959), plain(960), plain(961)}},
    {Tab_ro_func1_offline, kFunctionBlock1,
     {readOnly(248), readOnly(305), readOnly(616), readOnly(311), readOnly(292), readOnly(668), plain(956),
      plain(957), plain(958), plain(959), plain(960), plain(961)}},
    {Tab_s_func1_batch, kBatch, {plain(301), plain(302), plain(303), plain(304)}},
    {Tab_ro_func1_batch, kBatch, {readOnly(301), readOnly(302), readOnly(303), readOnly(304)}},
    {Tab_s_func1_pv_range, kProcessValueScale, {plain(308), plain(620)}},
    {Tab_ro_func1_pv_range, kProcessValueScale, {readOnly(308), readOnly(620)}},
    {Tab_s_func1_outscale, kOutputScale, {plain(310), plain(309)}},
    {Tab_ro_func1_outscale, kOutputScale, {readOnly(310), readOnly(309)}},
    {Tab_s_func1_limits, kOutputLimits, {plain(289), plain(288), plain(287), plain(286), plain(613)}},
    {Tab_s_func1_limits_offline, kOutputLimits, {plain(1028), plain(1029), plain(1030), plain(1031), plain(613)}},
    {Tab_ro_func1_limits, kOutputLimits,
     {readOnly(289), readOnly(288), readOnly(287), readOnly(286), readOnly(613)}},
    {Tab_s_func1_FSafe, kFailSafe, {plain(314), plain(315)}},
    {Tab_ro_func1_FSafe, kFailSafe, {readOnly(314), readOnly(315)}},
    {Tab_s_func1_interface, kHumanInterface, {plain(619)}},
    {Tab_ro_func1_interface, kHumanInterface, {readOnly(619)}},
    // totalizer
    {Tab_s_func2, kFunctionBlock2,
     {plain(434), plain(621), plain(450), plain(453), plain(456), plain(458), plain(457), plain(406), plain(942),
      plain(943)}},
    {Tab_ro_func2, kFunctionBlock2,
     {readOnly(434), readOnly(621), readOnly(450), readOnly(453), readOnly(456), readOnly(458), readOnly(457),
      readOnly(406), plain(963), plain(964)}},
    {Tab_s_func2_tot_batch_info, kBatch, {plain(446), plain(447), plain(448), plain(449)}},
    {Tab_ro_func2_tot_batch_info, kBatch, {readOnly(446), readOnly(447), readOnly(448), readOnly(449)}},
    {Tab_s_func2_tot_limits, kOutputLimits, {plain(463), plain(462), plain(461), plain(460), plain(459)}},
    {Tab_ro_func2_tot_limits, kOutputLimits,
     {readOnly(463), readOnly(462), readOnly(461), readOnly(460), readOnly(459)}},
};
// clang-format on

class MenuTabs : public test::MenuTest {};

// Describes every row of kTabs under each of the five states, 42 times 5 descriptions in all, and
// expects the same answer each time. A tab whose content came to depend on the access state would
// have to leave the table.
TEST_F(MenuTabs, ListTheirEntriesInOrderWhateverTheAccessState) {
    // Each pair holds HMISTATELOCKING and phys_write_locking, in the order setAccess takes them.
    // 61956 comes with both 2457 and 0, so an influence of the locking alone would show between
    // these two; the last pair uses values found in no other.
    const std::pair<int, int> states[] = {{61954, 0}, {61955, 2457}, {61956, 2457}, {61956, 0}, {0, 1}};
    for (const auto& [state, locking] : states) {
        // Must come before the describeAs calls below, or the tabs would be described under the
        // previous state.
        setAccess(state, locking);
        for (const TabCase& c : kTabs) {
            const auto m = describeAs<CDDMenu>(c.id);
            // Names the row and the state in a failure, for example "... in 61955/2457"; without
            // it a mismatch inside the two loops could not be placed.
            const std::string at =
                std::to_string(c.id) + " in " + std::to_string(state) + "/" + std::to_string(locking);
            EXPECT_EQ(m->getAccess(), std::optional<int>(1)) << at;
            // Guards the dereference in the next check. A failing ASSERT leaves the whole test
            // body, so the remaining tabs and states are then not looked at.
            ASSERT_TRUE(m->label()) << at;
            EXPECT_EQ(m->label()->str(), c.label) << at;
            EXPECT_FALSE(m->help()) << at;
            // The four action lists are tested as one condition, so a failure tells that one of
            // them is present but not which.
            EXPECT_FALSE(m->getPreReadActions() || m->getPostReadActions() || m->getPreWriteActions() ||
                         m->getPostWriteActions())
                << at;
            // entriesOf also expects that no qualification bit other than kReadOnlyMark is set, so
            // an unexpected bit is reported even where the ids agree.
            EXPECT_EQ(entriesOf(*m), c.entries) << at;
            // The raw call list is used here instead of queries(), which drops variable reads. A
            // tab that read a variable to decide on its entries would therefore fail here, even if
            // the entries came out right.
            EXPECT_TRUE(host.calls().empty()) << at;
            EXPECT_TRUE(m->getAttributesAvailable()) << at;
        }
    }
}

// A read-only twin lists the variables of its editable menu read-only and its
// sub-pages as their own read-only twins, plain; an offline twin differs
// from its online menu only at the positions given.
TEST_F(MenuTabs, TwinsDifferFromTheirMenusAsStated) {
    // States how a twin's list follows from its editable menu. With both exception lists empty,
    // every variable is expected read-only in the same place. Tab_s_trans1 leaves out two: kTabs
    // shows 679 and 694 in the editable list and not in the read-only one.
    struct ReadOnlyTwin {
        DDLong editable, twin;
        std::vector<DDLong> leftOut;       // variables of the editable menu the twin does not show
        // Counted in the twin's list, after the left-out variables are gone, and not in the
        // editable menu's.
        std::vector<std::size_t> plainAt;  // positions (from 1) of variables the twin keeps plain
    };
    // clang-format off
    const ReadOnlyTwin readOnlyTwins[] = {
        {mnuVhIdent, mnuVhIdent_ro, {}, {}},
        {Tab_s_ident, Tab_ro_ident, {}, {}},
        {Tab_s_ident_opunit, Tab_ro_ident_opunit, {}, {}},
        {Tab_s_ident_device, Tab_ro_ident_device, {}, {}},
        {Tab_s_certificates, Tab_ro_certificates, {}, {}},
        {Tab_s_trans1, Tab_ro_trans1, {PROCPARAASSIGNLOWFLOW, PROCPARALOWFLOWCUTHYST}, {}},
        {Tab_s_control_param_trans1, Tab_ro_control_param_trans1, {}, {1}},
        {Tab_s_measrange_trans1, Tab_ro_measrange_trans1, {}, {}},
        {Tab_s_temperature_trans1, Tab_ro_temperature_trans1, {}, {}},
        {Tab_s_density_trans1, Tab_ro_density_trans1, {}, {}},
        {Tab_s_func1, Tab_ro_func1, {}, {}},
        {Tab_s_func1_batch, Tab_ro_func1_batch, {}, {}},
        {Tab_s_func1_pv_range, Tab_ro_func1_pv_range, {}, {}},
        {Tab_s_func1_outscale, Tab_ro_func1_outscale, {}, {}},
        {Tab_s_func1_limits, Tab_ro_func1_limits, {}, {}},
        {Tab_s_func1_FSafe, Tab_ro_func1_FSafe, {}, {}},
        {Tab_s_func1_interface, Tab_ro_func1_interface, {}, {}},
        {Tab_s_func2, Tab_ro_func2, {}, {}},
        {Tab_s_func2_tot_batch_info, Tab_ro_func2_tot_batch_info, {}, {}},
        {Tab_s_func2_tot_limits, Tab_ro_func2_tot_limits, {}, {}},
    };
    // clang-format on
    std::map<DDLong, DDLong> twinOf;
    // The map has to be complete before the first comparison, because a menu's row can precede the
    // rows of its sub-pages: mnuVhIdent comes first and its pages follow.
    for (const ReadOnlyTwin& t : readOnlyTwins) twinOf[t.editable] = t.twin;
    for (const ReadOnlyTwin& t : readOnlyTwins) {
        const auto editable = describeAs<CDDMenu>(t.editable);
        const auto twin = describeAs<CDDMenu>(t.twin);
        EXPECT_EQ(twin->label()->str(), editable->label()->str()) << t.twin;
        EXPECT_EQ(twin->getAccess(), editable->getAccess()) << t.twin;
        std::vector<MenuEntry> expected;
        // Builds the twin's expected list from what the module answers for the editable menu, so
        // an entry added to the editable menu alone makes the comparison fail.
        for (const MenuEntry& e : entriesOf(*editable)) {
            // Skipping comes before the position is worked out, so a left-out variable takes no
            // place: once 679 is dropped from 548, 679, 804, the 804 is at position 2.
            if (std::find(t.leftOut.begin(), t.leftOut.end(), e.id) != t.leftOut.end()) continue;
            // The item's kind decides which rule applies: a menu is replaced by its twin, anything
            // else keeps its id.
            const bool submenu = calc.definition(e.id).getKind() == DD_OBJECT_MENU;
            EXPECT_FALSE(submenu && e.readOnly) << t.editable;
            // expected.size() + 1 is the place the next entry will take. In
            // Tab_s_control_param_trans1 the first entry, 802, finds size 0 and position 1, which
            // is listed, and stays plain; 818 and 577 at 2 and 3 become read-only.
            const bool keptPlain =
                std::find(t.plainAt.begin(), t.plainAt.end(), expected.size() + 1) != t.plainAt.end();
            // at() throws for a sub-page without a row in readOnlyTwins, so a new page needs its
            // pair there. The variable's own mark is not carried over: 202, already read-only in
            // the editable device page, comes out read-only by the same rule as its neighbours.
            expected.push_back(submenu ? plain(twinOf.at(e.id)) : MenuEntry{e.id, !keptPlain});
        }
        EXPECT_EQ(entriesOf(*twin), expected) << t.twin;
    }

    // Pairs of equal length whose entries are compared place by place. A difference can lie in the
    // id, as 668 against 744 at position 6 of the analog input, or just in the mark, as 577 at
    // position 3 of the operation parameters.
    struct OtherTwin {
        DDLong menu, twin;
        std::vector<std::size_t> differAt;  // positions from 1
    };
    // clang-format off
    const OtherTwin otherTwins[] = {
        {mnuVhIdent, mnuVhIdent_offline, {3}},
        {Tab_s_trans1, Tab_s_trans1_OFFLINE, {8}},
        {Tab_s_control_param_trans1, Tab_s_control_param_trans1_OFFLINE, {3}},
        {Tab_s_func1, Tab_s_func1_offline, {6, 10}},
        {Tab_ro_func1, Tab_ro_func1_offline, {}},
        {Tab_s_func1_limits, Tab_s_func1_limits_offline, {1, 2, 3, 4}},
        // the analog input's own read-only sub-tabs are the read-only pages
        {Tab_m_func1_pv_range, Tab_ro_func1_pv_range, {}},
        {Tab_m_func1_outscale, Tab_ro_func1_outscale, {}},
        {Tab_m_func1_limits, Tab_ro_func1_limits, {}},
        {Tab_m_func1_FSafe, Tab_ro_func1_FSafe, {}},
    };
    // clang-format on
    for (const OtherTwin& t : otherTwins) {
        const auto menu = describeAs<CDDMenu>(t.menu);
        const auto twin = describeAs<CDDMenu>(t.twin);
        EXPECT_EQ(twin->label()->str(), menu->label()->str()) << t.twin;
        EXPECT_EQ(twin->getAccess(), menu->getAccess()) << t.twin;
        const auto a = entriesOf(*menu);
        const auto b = entriesOf(*twin);
        // The loop indexes both lists with one counter, so unequal lengths must stop the test
        // before b is read past its end.
        ASSERT_EQ(a.size(), b.size()) << t.twin;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const bool differs = std::find(t.differAt.begin(), t.differAt.end(), i + 1) != t.differAt.end();
            // Works in both directions: an unlisted difference fails, and so does a listed
            // position where the entries agree. For the limits page, 289 to 286 must give way to
            // 1028 to 1031, while the fifth entry, 613, must stay the same.
            EXPECT_EQ(a[i] != b[i], differs) << t.twin << " position " << i + 1;
        }
    }
}

// The temperature and density pages show one member of patch each, with the
// description and help the collection gives it; the read-only twin marks it.
TEST_F(MenuTabs, PagesOfTheTransducerShowAMemberOfPatch) {
    // Here the entry names a collection member and not a variable directly; member is the key
    // asked for in patch, variable the item it must lead to.
    struct Case {
        DDLong page;
        const char* member;
        DDLong variable;
        const char* description;
        bool readOnly;
    };
    const char kUnit[] = "Unit  |de|Einheit  |fr|Unité  |it|Unità  |es|Unidad";
    const char kDensityUnit[] =
        "Unit (Density)  |de|Einheit (Dichte)  |fr|Unité (densité)  |it|Unità (Densità)  |es|Unidad (densidad)";
    // clang-format off
    const Case cases[] = {
        {Tab_s_temperature_trans1, "trans1_temperature_unit", SYSUNITTEMPERATURE, kUnit, false},
        {Tab_ro_temperature_trans1, "trans1_temperature_unit", SYSUNITTEMPERATURE, kUnit, true},
        {Tab_s_density_trans1, "trans1_density_units", SYSUNITDENSITY, kDensityUnit, false},
        {Tab_ro_density_trans1, "trans1_density_units", SYSUNITDENSITY, kDensityUnit, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto m = describeAs<CDDMenu>(c.page);
        // Has to follow the describeAs at once, since queries() reports the last fill. Both twins
        // must make the same six calls; the mark plays no part in the lookup.
        EXPECT_EQ(queries(), memberQueries("patch", c.member)) << c.page;
        // Makes the access to items()[0] below valid.
        ASSERT_EQ(m->getMenuItems()->size(), 1u) << c.page;
        const CDDMenuItem& e = m->getMenuItems()->items()[0];
        EXPECT_EQ(e.getDefinition().getID(), c.variable) << c.page;
        // The whole value is compared, 2 for a marked entry and 0 for a plain one, so a further
        // bit would fail as well.
        EXPECT_EQ(e.qualifications(), c.readOnly ? kReadOnlyMark : 0u) << c.page;
        ASSERT_TRUE(e.description()) << c.page;
        EXPECT_EQ(e.description()->str(), c.description) << c.page;
        ASSERT_TRUE(e.help()) << c.page;
    }
    const auto temperature = describeAs<CDDMenu>(Tab_s_temperature_trans1);
    // rfind with start 0 can match at the very beginning or not at all, which makes it a test for
    // a prefix. The rest of the help is not checked here.
    EXPECT_EQ(temperature->getMenuItems()->items()[0].help()->str().rfind("Engineering unit to be displayed", 0), 0u);
    const auto density = describeAs<CDDMenu>(Tab_ro_density_trans1);
    // The density help is taken from the read-only page and the temperature help from the editable
    // one, so one twin of each kind is covered.
    EXPECT_EQ(density->getMenuItems()->items()[0].help()->str().rfind("Selected engineering unit for density.", 0), 0u);
}

}  // namespace
}  // namespace ddm
