// The display, access and identification parameters as the host receives
// them: every variable's attributes, who may write them in which access
// state (and what that costs in reads), the hundred-percent values' units,
// the ident number's text and the method items.
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/item_fixture.h"

namespace ddm {
namespace {

using namespace item;
using test::defaultOf;
using test::values;

// The tests set host values by name, fill an item with describe or describeAs, then look at the
// result and at host.reads(), the names of the values asked for. Values have to be set before the
// fill, since the fill is what reads them.
class DisplayAccessParameters : public test::ItemTest {
protected:
    // The variables and method items of the block (its commands are the
    // command table's, tested beside).
    static std::vector<DDLong> itemIds() {
        std::vector<DDLong> ids;
        for (DDLong id = 613; id <= 678; ++id) {
            // The catalogue's kind decides, so a variable or method added inside the range is
            // picked up without a change here.
            if (catalogueEntry(id).kind != DD_OBJECT_COMMAND) ids.push_back(id);
        }
        // Added by name because the loop does not reach it: its id lies outside 613 to 678.
        ids.push_back(SetUnitToBusOffline);
        return ids;
    }
    // Sets the two values that customer write access depends on. For example, 61955 with 2457
    // grants it, while 61954 with 2457 or 61955 with 0 refuses it; kAccess lists the combinations.
    void setAccess(int state, int locking) {
        set("HMISTATELOCKING", state);
        set("phys_write_locking", locking);
    }
    // The reads of the last fill, S for the access state and W for the write
    // locking, the others left out.
    std::string accessReads() const {
        // Order and repeats are kept, because they show how the condition was evaluated. Reads of
        // HMISTATELOCKING, HMISTATELOCKING, phys_write_locking and a line assignment give "SSW".
        std::string letters;
        for (const std::string& name : host.reads()) {
            if (name == "HMISTATELOCKING") letters += 'S';
            if (name == "phys_write_locking") letters += 'W';
        }
        return letters;
    }
};

// A value as "i:<int>", "d:<double>" or "t:<text>"; "" for none.
std::string shown(const std::optional<CDDCommonVariant>& v) {
    // The prefix keeps the stored kind visible, so an integer 0 ("i:0") and a double 0
    // ("d:0.000000") do not compare equal. std::to_string prints a double with six decimals, hence
    // the long forms in the tables. HMILCDCONTRAST shows the difference: its limits are doubles,
    // its default is the integer 50.
    if (!v) return "";
    switch (v->kind()) {
        case CDDCommonVariant::Int: return "i:" + std::to_string(v->toInt());
        case CDDCommonVariant::Double: return "d:" + std::to_string(v->toDouble());
        case CDDCommonVariant::Text: return "t:" + v->toText().str();
        default: return "?";
    }
}
// Here "-" stands for no text, because an empty text is a result of its own: a hundred-percent
// value whose line shows no flow has the unit "", not "-".
std::string shown(const std::optional<CStrPP>& text) { return text ? text->str() : "-"; }
// Takes the limit stored under range number 0, or nothing when no limit is set.
// func1_AI_alarm_hys, for instance, has a minimum but no maximum. The key check is an EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value.
std::optional<CDDCommonVariant> bound(const std::map<DDLong, CDDCommonVariant>& bounds) {
    if (bounds.empty()) return std::nullopt;
    EXPECT_EQ(bounds.begin()->first, 0);
    return bounds.begin()->second;
}

TEST_F(DisplayAccessParameters, EveryItemIsFilledAsItsKindAndCatalogueSay) {
    // Goes through the method items as well as the variables, which kVariables alone would not
    // cover.
    for (DDLong id : itemIds()) expectFilledAsCatalogued(id);
}

// Everything but the handling (next test) and the hundred-percent units
// (further down), filled with the lines off.
struct VariableCase {
    DDLong id;
    const char* label;
    const char* help;  // English part; "-" for none put
    int type;
    // The float rows have no size; the integer, enumerated and string rows do, such as 2 for
    // OnlineTest and 32 for the tag.
    DDLong size;          // -1: none
    const char* display;  // "-": none
    const char* edit;     // "-": none
    // In the rows this is 0 for a number with a limit, -1 for a number without one and -2 for
    // enumerations and strings. The -1 is a stored value, which is why "none" needs another marker
    // here than in size.
    DDLong maxRangeNo;    // -2: none
    const char* min;      // as shown(); "" for none
    const char* max;
    const char* defaultValue;
    // Separate from the default: HMIPRIVATECODE has the default 47 but the initial value 0, and
    // many rows with a default have no initial value.
    const char* initial;
    // For enumerations the rows follow a pattern: 0 where there is a default, otherwise the
    // highest enumerator value. func2_TOT_channel_vh, with default 273, has 0; func1_AI_channel,
    // with the same values and no default, has 398.
    DDLong maxIndex;             // -2: none
    // The order is compared too and is not always ascending: HMIASSIGNLINE lists 61457 before
    // 61456.
    std::vector<DDLong> values;  // enumerator values in order
    const char* unit;            // "-": none put
    // Ids of the methods attached to each event; an empty list means that none may be attached.
    std::vector<DDLong> postEdit, postRead, postWrite;
};

// clang-format off
const VariableCase kVariables[] = {
    {func1_AI_alarm_hys,
     "Limit Hysteresis  |de|Grenzwert-Hysterese  |fr|Valeur limite de l'hystérèse   |it|Isteresi valore "
     "limite  |es|Valor límite de la histéresis",
     "Hysteresis expressed in the engineering units of the output value   scale. An alarm occurs when a value "
     "exceeds an upper limit. The alarm's   status remains true until the value drops below the limit minus the   "
     "alarm hysteresis. The directions are reversed for low limit detection.   The hysteresis is also used for the "
     "warnings.",
     DD_TYPE_FLOAT, -1, ".2f", "%G", 0, "i:0", "", "i:0", "", -2, {}, "-", {method_check_func1_AI_alarm_hys}, {}, {}},
    {func1_AI_channel, "Channel  |de|Kanal  |fr|Voie  |it|Canale  |es|Canal",
     "The number of the channel that is connected to this function   block. It defines the associated transducer "
     "block.",
     DD_TYPE_ENUMERATED, 2, "-", "-", -2, "", "", "", "", 398, {273, 277, 398}, "-", {}, {}, {}},
    {func1_AI_out_decimal_point, "Decimal Point  |de|Dezimalpunkt  |fr|Point décimal  |it|Punto decimale  "
     "|es|Punto decimal",
     "The number of digits to the right of the decimal point.",
     DD_TYPE_ENUMERATED, 1, "-", "-", -2, "", "", "i:0", "", 0, {0, 1, 2, 3, 4, 5, 6, 7}, "-", {}, {}, {}},
    {func1_AI_pv_upper_range_value, "Upper Value  |de|Endwert  |fr|Valeur finale  |it|Valore finale  |es|Valor final",
     "Defines the operational upper range value of the input value (100%)   in engineering units.",
     DD_TYPE_FLOAT, -1, "%G", "%G", -1, "", "", "i:360", "", -2, {}, "-", {}, {}, {}},
    {func2_TOT_channel_vh, "Channel  |de|Kanal  |fr|Voie  |it|Canale  |es|Canal",
     "The number of the channel that is connected to this function   block. It defines the associated transducer "
     "block.",
     DD_TYPE_ENUMERATED, 2, "-", "-", -2, "", "", "i:273", "", 0, {273, 277, 398}, "-", {SyncUnitTotChannel}, {},
     {SyncUnitTotChannel_WRITE}},
    {HMIACCESSCODE, "ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO", "-",
     DD_TYPE_FLOAT, -1, "4.0f", "4.0f", 0, "d:0.000000", "d:9999.000000", "d:0.000000", "d:0.000000", -2, {}, "-",
     {UpdateAccessCode}, {UpdateAccessCodeAfterRead}, {}},
    {HMIASSIGNLINE, "ASSIGN LINE 1|de|ZUORDNUNG ZEILE1|fr|AFFECT.LIGNE 1|it|ASSEGNAZ.LINEA 1", "-",
     DD_TYPE_ENUMERATED, 2, "-", "-", -2, "", "", "i:61457", "", 0,
     {61440, 61457, 61456, 61458, 61959, 61958, 61984, 61470, 61497}, "-", {}, {}, {}},
    {HMIASSIGNLINE2, "ASSIGN LINE 2|de|ZUORDNUNG ZEILE2|fr|AFFECT.LIGNE 2|it|ASSEGNAZ.LINEA 2", "-",
     DD_TYPE_ENUMERATED, 2, "-", "-", -2, "", "", "i:61497", "", 0,
     {61440, 61457, 61456, 61458, 61959, 61958, 61984, 61964, 61963, 61983, 61470, 61497, 61960, 61961}, "-", {}, {},
     {}},
    {HMIDAMPING, "DISPLAY DAMPING|de|DÄMPFUNG ANZEIGE|fr|AMORTISS.AFFICH.|it|SMORZAM. DISPLAY", "-",
     DD_TYPE_FLOAT, -1, "4.0f", "4.0f", 0, "d:0.000000", "d:100.000000", "d:1.000000", "", -2, {}, "s", {}, {}, {}},
    {HMIFORMAT, "FORMAT|de|FORMAT|fr|FORMAT|it|FORMATO", "-",
     DD_TYPE_ENUMERATED, 2, "-", "-", -2, "", "", "i:61968", "", 0, {61965, 61966, 61967, 61968, 61969}, "-", {}, {},
     {}},
    {HMIHUNDREDPERCENTVAL, "100%-VALUE|de|100%-WERT|fr|VALEUR 100%|it|VALORE 100%", "-",
     DD_TYPE_FLOAT, -1, "7.3f", "7.3f", -1, "", "", "", "", -2, {}, "", {}, {}, {}},
    {HMIHUNDREDPERCENTVALMULTMAIN, "100%-VALUE|de|100%-WERT|fr|VALEUR 100%|it|VALORE 100%", "-",
     DD_TYPE_FLOAT, -1, "7.3f", "7.3f", -1, "", "", "", "", -2, {}, "", {}, {}, {}},
    {HMILANGUAGE, "LANGUAGE|de|SPRACHE|fr|LANGUE|it|LINGUA", "-",
     DD_TYPE_ENUMERATED, 2, "-", "-", -2, "", "", "", "", 61982,
     {61952, 61953, 61973, 61974, 61975, 61976, 61978, 61979, 61980, 61982}, "-", {}, {}, {}},
    {HMILCDCONTRAST, "CONTRAST LCD|de|KONTRAST LCD|fr|CONTRASTE LCD|it|CONTRASTO LCD", "-",
     DD_TYPE_FLOAT, -1, "4.0f", "4.0f", 0, "d:10.000000", "d:100.000000", "i:50", "", -2, {}, "%", {}, {}, {}},
    {HMIPRIVATECODE, "DEF.PRIVATE CODE|de|KUNDENCODE|fr|CODE UTILISATEUR|it|CODICE PRIVATO", "-",
     DD_TYPE_FLOAT, -1, "4.0f", "4.0f", 0, "d:0.000000", "d:9999.000000", "d:47.000000", "d:0.000000", -2, {}, "-",
     {}, {}, {}},
    {HMISTATELOCKING, "STATUS ACCESS|de|ZUSTAND ZUGRIFF|fr|ACCES ETAT FONCT|it|STATO ACCESSO", "-",
     DD_TYPE_ENUMERATED, 2, "-", "-", -2, "", "", "i:61955", "", 0, {61954, 61955, 61956}, "-", {}, {}, {}},
    {HMITST, "TEST DISPLAY|de|TEST ANZEIGE|fr|TEST AFFICHEUR|it|TEST DISPLAY", "-",
     DD_TYPE_ENUMERATED, 2, "-", "-", -2, "", "", "", "", 61441, {61440, 61441}, "-", {}, {}, {}},
    {HMITST_LOCAL, "TEST DISPLAY|de|TEST ANZEIGE|fr|TEST AFFICHEUR|it|TEST DISPLAY", "-",
     DD_TYPE_ENUMERATED, 2, "-", "-", -2, "", "", "", "", 61441, {61440, 61441}, "-", {HMITST_LOCAL_PostEdit}, {},
     {}},
    {IDENTNUMBER, "IDENT. NUMBER|de|IDENT. NUMMER", "-",
     DD_TYPE_ENUMERATED, 1, "-", "-", -2, "", "", "i:0", "", 0, {0}, "-", {}, {}, {}},  // the profile's number
    {local_abort, "ABORT", "-", DD_TYPE_INTEGER, 1, "%d", "%d", -1, "", "", "i:0", "", -2, {}, "-", {}, {}, {}},
    {OnlineTest, "Online Test", "-", DD_TYPE_INTEGER, 2, "%d", "%d", -1, "", "", "i:0", "i:0", -2, {}, "-", {}, {}, {}},
    {PB_DEV_BUS_ADDR, "FIELDBUS ADDRESS|de|BUS-ADRESSE|fr|ADRESSE BUS|it|INDIRIZZO BUS", "-",
     DD_TYPE_INTEGER, 1, "%d", "%d", -1, "", "", "", "", -2, {}, "-", {}, {}, {}},
    {PB_SET_UNIT_TO_BUS, "Set Unit to Bus", "-",
     DD_TYPE_ENUMERATED, 1, "-", "-", -2, "", "", "", "", 1, {0, 1}, "-", {}, {}, {PB_SET_UNIT_TO_BUS_PostWrite}},
    {phys_hardware_rev,
     "Hardware Revision  |de|Hardware-Revision  |fr|Révision matériel  |it|Versione hardware  "
     "|es|Revisión de hardware",
     "Revision that corresponds to the electronics hardware of the Field Device.",
     DD_TYPE_STRING, 16, "-", "-", -2, "", "", "t:V1.00.00", "", -2, {}, "-", {}, {}, {}},
    {phys_software_rev,
     "Software Revision  |de|Software-Revision  |fr|Révision logiciel  |it|Versione software  "
     "|es|Revisión de software",
     "This revision corresponds to the software or firmware that is embedded   in the Field Device.",
     DD_TYPE_STRING, 16, "-", "-", -2, "", "", "t:V1.00.00", "", -2, {}, "-", {}, {}, {}},
    {phys_tag_desc_vh, "TAG  |fr|Repère de l'appareil  |it|TAG  |es|TAG",
     "Text; can be used in any way. A recommended use is as a unique label   for a field device in the plant.",
     DD_TYPE_STRING, 32, "-", "-", -2, "", "", "", "", -2, {}, "-", {phys_tag_desc_vh_post_edit}, {}, {}},
    {SetUnitToBusOffline, "Set Unit to Bus", "-",
     DD_TYPE_ENUMERATED, 1, "-", "-", -2, "", "", "i:0", "", 0, {0, 1}, "-", {SetUnitToBusOfflineMeth}, {}, {}},
};
// clang-format on

TEST_F(DisplayAccessParameters, VariablesCarryTheirAttributes) {
    // This pair grants customer write access. The line assignments are not set here, so both
    // hundred-percent values are expected with an empty unit; their real units have a test of
    // their own.
    setAccess(61955, 2457);
    for (const VariableCase& c : kVariables) {
        const std::string name = catalogueEntry(c.id).name;
        const auto v = describeAs<CDDVariable>(c.id);
        // The label is dereferenced on the next line, so one without a value ends the test, the
        // rows after it included.
        ASSERT_TRUE(v->label()) << name;
        EXPECT_EQ(v->label()->str(), c.label) << name;
        EXPECT_EQ(test::english(v->help()), c.help) << name;
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(t.getType(), c.type) << name;
        // The value_or fallbacks match the markers in VariableCase, so an attribute that is not
        // set and one with a wrong value both fail through the same comparison.
        EXPECT_EQ(t.size().value_or(-1), c.size) << name;
        EXPECT_EQ(shown(t.displayFormat()), c.display) << name;
        EXPECT_EQ(shown(t.editFormat()), c.edit) << name;
        // Every float and integer is scaled by 1.
        EXPECT_EQ(t.scalingFactor().value_or(0.0), c.type == DD_TYPE_FLOAT || c.type == DD_TYPE_INTEGER ? 1.0 : 0.0)
            << name;
        EXPECT_EQ(t.maxRangeNo().value_or(-2), c.maxRangeNo) << name;
        EXPECT_EQ(shown(bound(t.minValues())), c.min) << name;
        EXPECT_EQ(shown(bound(t.maxValues())), c.max) << name;
        EXPECT_EQ(defaultOf(t), c.defaultValue) << name;
        EXPECT_EQ(shown(t.initialValue()), c.initial) << name;
        EXPECT_EQ(t.maxEnumIndex().value_or(-2), c.maxIndex) << name;
        EXPECT_EQ(values(t), c.values) << name;
        // EXPECT_STREQ tells a null pointer from an empty string, so each enumerator must have a
        // help text that is present and empty.
        for (const auto& e : t.enumerators().items()) EXPECT_STREQ(e.getHelp().ptr(), "") << name;
        EXPECT_EQ(shown(v->constantUnit()), c.unit) << name;
        EXPECT_EQ(actions(v->getPostEditActions()), c.postEdit) << name;
        EXPECT_EQ(actions(v->getPostReadActions()), c.postRead) << name;
        EXPECT_EQ(actions(v->getPostWriteActions()), c.postWrite) << name;
        // No row has a column for this, because none of the variables may have pre-edit actions.
        EXPECT_FALSE(v->getPreEditActions()) << name;
    }
}

TEST_F(DisplayAccessParameters, HelpsAreTheDevicesOwnWording) {
    // The software revision's help is the device's, not the identification
    // items' (three blanks inside; a blank at the end).
    const auto software = describeAs<CDDVariable>(phys_software_rev);
    // Compares the whole text with its language parts and blanks, where kVariables holds just the
    // English part.
    EXPECT_EQ(software->help()->str(),
              "This revision corresponds to the software or firmware that is embedded   in the Field Device.  "
              "|de|Software Revision: Revisionsstand der Software oder Firmware, die   im Feldgerät vorhanden "
              "ist.  |fr|Date de révision du logiciel ou Firmware intégré à l'appareil de "
              "terrain.  |it|Versione del software o del firmware presente nell'apparecchio di campo.  "
              "|es|Estado de la revisión del software o del firmware integrado en el   aparato de campo. ");
    // The tag mirror carries the texts of the physical block's tag.
    const auto tag = describeAs<CDDVariable>(phys_tag_desc_vh);
    const auto blockTag = describeAs<CDDVariable>(phys_tag_desc);
    // The two tags are compared with each other, so a change to the label or help of one has to be
    // made to the other as well.
    EXPECT_EQ(tag->label()->str(), blockTag->label()->str());
    EXPECT_EQ(tag->help()->str(), blockTag->help()->str());
    // The equality above would still hold if both texts lost their closing blank, so it is checked
    // by itself.
    EXPECT_EQ(tag->help()->str().back(), ' ');
}

// Who may write what: the access state against the write locking.
enum class Rule { Customer, Always, ReadOnly };

// Customer follows AccessCase::customer, Always is writable in each listed state, and ReadOnly in
// none of them. The last two must be settled without reading the access state or the write
// locking.
struct RuleCase {
    DDLong id;
    Rule rule;
};
// clang-format off
const RuleCase kRules[] = {
    {func1_AI_alarm_hys, Rule::Customer},       {func1_AI_channel, Rule::Customer},
    {func1_AI_out_decimal_point, Rule::Customer}, {func1_AI_pv_upper_range_value, Rule::Customer},
    {func2_TOT_channel_vh, Rule::Customer},     {HMIACCESSCODE, Rule::Always},
    {HMIASSIGNLINE, Rule::Customer},            {HMIASSIGNLINE2, Rule::Customer},
    {HMIDAMPING, Rule::Customer},               {HMIFORMAT, Rule::Customer},
    {HMIHUNDREDPERCENTVAL, Rule::Customer},     {HMIHUNDREDPERCENTVALMULTMAIN, Rule::Customer},
    {HMILANGUAGE, Rule::Customer},              {HMILCDCONTRAST, Rule::Customer},
    {HMIPRIVATECODE, Rule::Customer},           {HMISTATELOCKING, Rule::ReadOnly},
    {HMITST, Rule::Customer},                   {HMITST_LOCAL, Rule::Customer},
    {IDENTNUMBER, Rule::ReadOnly},              {local_abort, Rule::ReadOnly},
    {OnlineTest, Rule::ReadOnly},               {PB_DEV_BUS_ADDR, Rule::ReadOnly},
    {PB_SET_UNIT_TO_BUS, Rule::Always},         {phys_hardware_rev, Rule::ReadOnly},
    {phys_software_rev, Rule::ReadOnly},        {phys_tag_desc_vh, Rule::Customer},
    {SetUnitToBusOffline, Rule::Always},
};
// clang-format on

struct AccessCase {
    int state;
    int locking;
    bool customer;      // customer write access holds
    // The string traces a short-circuited condition. 61955 matches at the first look at the state,
    // then the locking is read: "SW". 61956 matches at the second look: "SSW". 61954 and 0 match
    // neither, so the locking is not read at all: "SS". A locking of 0 or 1 costs the same reads
    // as 2457 but refuses the write.
    const char* reads;  // of the customer rule
};
// clang-format off
const AccessCase kAccess[] = {
    {61954, 2457, false, "SS"},  {61955, 2457, true, "SW"},   {61956, 2457, true, "SSW"},
    {61954, 0, false, "SS"},     {61955, 0, false, "SW"},     {61956, 0, false, "SSW"},
    {61955, 1, false, "SW"},     {0, 2457, false, "SS"},
};
// clang-format on

TEST_F(DisplayAccessParameters, WriteIsGrantedByTheAccessStateAndTheWriteLocking) {
    // Makes a variable added to one table but not to the other fail. Only the counts are compared,
    // so the ids still have to be kept in step by hand.
    ASSERT_EQ(std::size(kRules), std::size(kVariables));
    // Each of the 27 variables is filled anew in each of the 8 states, which is why the messages
    // name both the variable and the state.
    for (const AccessCase& a : kAccess) {
        setAccess(a.state, a.locking);
        for (const RuleCase& r : kRules) {
            const std::string at = std::string(catalogueEntry(r.id).name) + " at " + std::to_string(a.state) + "/" +
                                   std::to_string(a.locking);
            const auto v = describe<CDDVariable>(r.id, used(r.id));
            // Reading stays allowed even where writing is refused.
            EXPECT_TRUE(v->getHandling(DD_HANDLING_READ)) << at;
            // Only the Customer rule looks at the state: at 61954/2457 HMIDAMPING is refused,
            // while HMIACCESSCODE stays writable, so that a code can still be entered on a locked
            // device.
            const bool write = r.rule == Rule::Always || (r.rule == Rule::Customer && a.customer);
            EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), write) << at;
            // The reads are compared exactly, so a change to the condition that gives the same
            // answer with more, fewer or reordered reads fails here.
            EXPECT_EQ(accessReads(), r.rule == Rule::Customer ? a.reads : "") << at;
        }
    }
}

TEST_F(DisplayAccessParameters, ThePrivateCodeIsChangedOnlyUnderCustomerAccess) {
    // Locked, the private code must not be set: whoever then entered it as
    // the access code would unlock the device. Write locking alone does not
    // decide; the access state is asked first.
    setAccess(61954, 2457);
    auto v = describe<CDDVariable>(HMIPRIVATECODE, used(HMIPRIVATECODE));
    EXPECT_FALSE(v->getHandling(DD_HANDLING_WRITE));
    EXPECT_TRUE(v->getHandling(DD_HANDLING_READ));
    // Two looks at the state and none at the locking: the 2457 that would permit writing is not
    // consulted. The list is compared before variableValid is called, so it holds the reads of the
    // fill and the handling alone.
    EXPECT_EQ(host.reads(), (std::vector<std::string>{"HMISTATELOCKING", "HMISTATELOCKING"}));
    // Validity goes with write access here: the refused code is not valid either, though it may be
    // read.
    EXPECT_FALSE(variableValid(HMIPRIVATECODE));
    // Unlocked by the customer's code, it is changed as every other setting.
    setAccess(61955, 2457);
    // Filled again so that the handling comes from the new access state.
    v = describe<CDDVariable>(HMIPRIVATECODE, used(HMIPRIVATECODE));
    EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE));
    EXPECT_TRUE(variableValid(HMIPRIVATECODE));
}

// The hundred-percent values: the unit of the flow their line shows in
// percent, in the unit chosen for that flow; valid exactly then.
struct UnitCase {
    DDLong id;
    int line;                  // the line's assignment
    const char* unitVariable;  // null: none set, none expected read
    // The code placed in unitVariable, which selects the text in unit: 1349 in the volume flow
    // variable gives "m³/h".
    int unitCode;
    const char* unit;
    bool valid;
};
// clang-format off
const UnitCase kUnits[] = {
    {HMIHUNDREDPERCENTVAL, 61959, "trans1_volume_flow_units_vh", 1349, "m³/h", true},
    {HMIHUNDREDPERCENTVAL, 61958, "trans1_mass_flow_units_vh", 1321, "g/day", true},
    {HMIHUNDREDPERCENTVAL, 61958, "trans1_mass_flow_units_vh", 33281, "oz/min", true},
    {HMIHUNDREDPERCENTVAL, 61984, "SYSUNITSTDVOLFLOW", 33031, "Scf/day", true},
    {HMIHUNDREDPERCENTVAL, 61959, "trans1_volume_flow_units_vh", 57357, "CUSTOM UNIT", true},
    {HMIHUNDREDPERCENTVAL, 61959, "trans1_volume_flow_units_vh", 1367, "gal/s", true},
    {HMIHUNDREDPERCENTVAL, 61959, "trans1_volume_flow_units_vh", 32795, "bbl/s", true},
    {HMIHUNDREDPERCENTVAL, 61959, "trans1_volume_flow_units_vh", 0, "", true},
    {HMIHUNDREDPERCENTVAL, 61983, nullptr, 0, "", false},  // a bar graph: the second line's only
    {HMIHUNDREDPERCENTVAL, 61457, nullptr, 0, "", false},
    {HMIHUNDREDPERCENTVAL, 61440, nullptr, 0, "", false},
    {HMIHUNDREDPERCENTVALMULTMAIN, 61983, "SYSUNITSTDVOLFLOW", 33031, "Scf/day", true},
    {HMIHUNDREDPERCENTVALMULTMAIN, 61964, "trans1_volume_flow_units_vh", 1349, "m³/h", true},
    {HMIHUNDREDPERCENTVALMULTMAIN, 61963, "trans1_mass_flow_units_vh", 1325, "kg/day", true},
    {HMIHUNDREDPERCENTVALMULTMAIN, 61958, "trans1_mass_flow_units_vh", 1318, "g/s", true},
    {HMIHUNDREDPERCENTVALMULTMAIN, 61497, nullptr, 0, "", false},
};
// clang-format on

TEST_F(DisplayAccessParameters, HundredPercentValuesTakeTheUnitOfTheirLinesFlow) {
    setAccess(61955, 2457);
    for (const UnitCase& c : kUnits) {
        // Removes what the row before has set, so that its line and unit cannot leak into this
        // one. The access values go too and must be set again.
        host.clearValues();
        setAccess(61955, 2457);
        const bool first = c.id == HMIHUNDREDPERCENTVAL;
        const std::string line = first ? "HMIASSIGNLINE" : "HMIASSIGNLINE2";
        set(line, c.line);
        // Every unit variable holds a code of its chain: only the one read counts.
        set("trans1_volume_flow_units_vh", 1347);
        set("trans1_mass_flow_units_vh", 1318);
        set("SYSUNITSTDVOLFLOW", 1522);
        if (c.unitVariable) set(c.unitVariable, c.unitCode);
        const std::string at = line + "=" + std::to_string(c.line) + " " + (c.unitVariable ? c.unitVariable : "") +
                               "=" + std::to_string(c.unitCode);

        const auto v = describeAs<CDDVariable>(c.id);
        // A unit must be put even for an invalid value, where it is the empty text.
        ASSERT_TRUE(v->constantUnit()) << at;
        EXPECT_EQ(v->constantUnit()->str(), c.unit) << at;
        // The full order of reads: state 61955 matches at once, so it is read a single time, then
        // the locking, the line and, if the line shows a flow in percent, that flow's unit. A
        // second unit variable being read would fail.
        std::vector<std::string> reads = {"HMISTATELOCKING", "phys_write_locking", line};
        if (c.unitVariable) reads.push_back(c.unitVariable);
        EXPECT_EQ(host.reads(), reads) << at;
        EXPECT_EQ(variableValid(c.id), c.valid) << at;
    }
}

// The selection does not become the value. It picks the description of a single enumerator whose
// value stays 0: selection 129 gives value 0 with the text "0x153B", selection 128 the same value
// with "0x1510".
TEST_F(DisplayAccessParameters, TheIdentNumberShowsTheNumberThePhysicalBlockSelects) {
    struct Case {
        int selection;
        const char* text;  // null: no enumerator
    };
    const Case cases[] = {{129, "0x153B"}, {128, "0x1510"}, {0, "0x9740"}, {255, "Auto"}, {3, nullptr}};
    for (const Case& c : cases) {
        set("phys_ident_number", c.selection);
        const auto v = describeAs<CDDVariable>(IDENTNUMBER);
        // The block's selection must be the one read; the access state is not asked, as the number
        // is read-only.
        EXPECT_EQ(host.reads(), std::vector<std::string>{"phys_ident_number"}) << c.selection;
        EXPECT_EQ(defaultOf(*v->getTypeInfo()), "i:0") << c.selection;
        const auto& items = v->getTypeInfo()->enumerators().items();
        if (!c.text) {
            // An unlisted selection such as 3 leaves the enumerators empty, while the default
            // checked above is still 0.
            EXPECT_TRUE(items.empty()) << c.selection;
            continue;
        }
        // Guards the accesses to items[0] below.
        ASSERT_EQ(items.size(), 1u) << c.selection;
        EXPECT_EQ(items[0].getValue().toLong(), 0) << c.selection;
        EXPECT_STREQ(items[0].getDescription().ptr(), c.text) << c.selection;
    }
}

TEST_F(DisplayAccessParameters, MethodItemsPutTheEmptyLabelOnly) {
    struct Case {
        DDLong id;
        // 1 for the two post-edit methods and 0 for the post-write method.
        int access;
    };
    // The tag mirror's method item is the physical block tag's twin.
    const auto twin = describeAs<CDDMethod>(phys_tag_desc_post_edit);
    for (const Case& c :
         {Case{HMITST_LOCAL_PostEdit, 1}, Case{PB_SET_UNIT_TO_BUS_PostWrite, 0}, Case{phys_tag_desc_vh_post_edit, 1}}) {
        const auto m = describeAs<CDDMethod>(c.id);
        ASSERT_TRUE(m->label()) << c.id;
        EXPECT_EQ(m->label()->str(), "") << c.id;
        // An empty label and no help are different results: the label has to be present with no
        // text, the help must not be put at all.
        EXPECT_FALSE(m->help()) << c.id;
        EXPECT_EQ(m->getAccess(), c.access) << c.id;
        EXPECT_EQ(m->classes().mask(), twin->classes().mask()) << c.id;
        EXPECT_EQ(m->getValidity(), true) << c.id;
        EXPECT_TRUE(m->getAttributesAvailable()) << c.id;
    }
}

TEST_F(DisplayAccessParameters, ARepeatedFillMakesTheSameSettings) {
    setAccess(61956, 2457);
    set("HMIASSIGNLINE2", 61964);
    set("trans1_volume_flow_units_vh", 1349);
    // The three cover different settings: a unit taken from the host, write access that depends on
    // the state, and a list of enumerators.
    for (DDLong id : {HMIHUNDREDPERCENTVALMULTMAIN, HMIPRIVATECODE, func2_TOT_channel_vh}) {
        auto once = describe<CDDVariable>(id);
        // Copied out before the object is moved into the second fill, after which once can no
        // longer be asked.
        const std::vector<DDLong> firstValues = values(*once->getTypeInfo());
        const std::string firstUnit = shown(once->constantUnit());
        auto twice = describe<CDDVariable>(id, std::move(once));
        EXPECT_EQ(values(*twice->getTypeInfo()), firstValues) << id;
        EXPECT_EQ(shown(twice->constantUnit()), firstUnit) << id;
        // State 61956 with 2457 grants customer access, and the second fill must grant it as well.
        EXPECT_TRUE(twice->getHandling(DD_HANDLING_WRITE)) << id;
    }
}

}  // namespace
}  // namespace ddm
