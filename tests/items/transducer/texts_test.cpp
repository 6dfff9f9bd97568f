// The transducer block's texts, tables and unit texts: the bytes of the device
// texts that are easy to get wrong, the order and codes of its tables, the
// unit lists it takes from the unit catalogue, and the unit texts that a unit
// variable's value selects, with the values each selection reads.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/transducer/tables.h"
#include "items/transducer/texts.h"
#include "items/transducer/unit_texts.h"
#include "items/unit_catalogue/unit_catalogue.h"
#include "support/engine_fixture.h"
#include "support/enum_values.h"
#include "support/item_fixture.h"

namespace ddm::items::transducer {
namespace {

using ddm::test::languages;
using ddm::test::valuesOf;

// languages() reduces a text to its language markers, in order and separated by blanks, so a
// dropped or swapped part shows up without spelling the text out. The low flow cutoff's label
// expects "de it es"; its help expects all four.
TEST(TransducerTexts, KeepTheDevicesBlanksAndLanguages) {
    struct Case {
        const char* text;
        const char* markers;
    };
    // clang-format off
    const Case cases[] = {
        {texts::kTransducerBlock1Label, "de fr it es"},
        {texts::kHighestRelOffsetHelp, "de fr it es"},
        {texts::kLowFlowCutoffLabel, "de it es"},  // no French part
        {texts::kLowFlowCutoffHelp, "de fr it es"},
        {texts::kNominalSizeUnitHelp, "de fr it es"},
        {texts::kMeasuredValuePageLabel, "de fr it es"},
        {texts::kNominalSizeLabel, "de fr it es"},
        {texts::kUpperValueMaxHelp, "de fr it es"},
        {texts::kMassFlowUnitHelp, "de fr it es"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(languages(c.text), c.markers) << c.text;

    // The page's label and the value group's differ in the German word and in
    // the blanks before the Italian part.
    EXPECT_STREQ(texts::kMeasuredValuePageLabel,
                 "Measured Value  |de|Messwert  |fr|Valeur de mesure   |it|Valore di misura  |es|Valor medido");
    // "Me\xDFwert" spells the German word with the single byte 0xDF where the page has "ss", and
    // the French part ends in two blanks where the page has three. Merging the two constants would
    // break one of these comparisons.
    EXPECT_STREQ(texts::kMeasuredValueLabel,
                 "Measured Value  |de|Me\xDFwert  |fr|Valeur de mesure  |it|Valore di misura  |es|Valor medido");
    EXPECT_STREQ(texts::kNominalSizeLabel,
                 "Normal Size  |de|Nenndurchmesser  |fr|Diam\xE8tre nominal   |it|Diametro nominale  "
                 "|es|Di\xE1metro nominal");
    // Trailing blanks stay; the nominal size unit's help has no closing stop.
    for (const char* text : {texts::kLowFlowCutoffHelp, texts::kLowerValueMinLabel, texts::kNominalSizeHelp}) {
        EXPECT_EQ(std::string(text).back(), ' ') << text;
    }
    EXPECT_EQ(std::string(texts::kNominalSizeUnitHelp).back(), 'e');
    // The three blanks and the stop inside the Italian part belong to the expected bytes; strstr
    // gives null as soon as one is tidied away.
    EXPECT_NE(std::strstr(texts::kUpperValueMaxHelp, "di misura.   (trasduttore).  |es|"), nullptr);
}

// strlen counts bytes, so the lengths also pin the one-byte encoding. The amplifier hardware label
// is 14 + 16 + 14 + 14 for its four parts plus 4 for each of three markers, 70 in all; a two-byte
// "Ä" would give 71.
TEST(TransducerTexts, MakerTextsHaveNoBlanksAroundTheirMarkers) {
    struct Case {
        const char* text;
        std::size_t bytes;
    };
    // clang-format off
    const Case cases[] = {
        {texts::kAmplifierHardwareIdLabel, 70},  // "Ä" one byte
        {texts::kAmplifierSoftwareRevisionLabel, 70},
        {texts::kIoSoftwareIdLabel, 30},  // English and German only
        {texts::kIoSoftwareRevisionLabel, 26},
        {texts::kAccessStateLabel, 69},
        {texts::kMassFlowUnitLabel, 30},
        {texts::kVolumeFlowUnitLabel, 34},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(std::strlen(c.text), c.bytes) << c.text;
        // The two searches cover a blank before and a blank after a marker's bars; blanks within a
        // part, as in "SW-IDENT. I/O", pass.
        EXPECT_EQ(std::strstr(c.text, " |"), nullptr) << c.text;
        EXPECT_EQ(std::strstr(c.text, "| "), nullptr) << c.text;
    }
    EXPECT_STREQ(texts::kAmplifierHardwareIdLabel,
                 "HW-IDENT. AMP.|de|HW-IDENT.VERST\xC4R|fr|HW-IDENT. AMP.|it|HW-IDENT. AMP.");
    EXPECT_STREQ(texts::kIoSoftwareIdLabel, "SW-IDENT. I/O|de|SW-IDENT. A/E");
    // The amplifier's two revisions share their French part.
    EXPECT_STREQ(std::strstr(texts::kAmplifierSoftwareRevisionLabel, "|fr|"), "|fr|VER.HARDW.AMPLI.|it|REV. HW. AMP S");
}

// valuesOf gives a table's codes in row order, so a reordered table fails even with the same
// codes: the configuration check must list 1 before 0.
TEST(TransducerTables, RowsAndOrder) {
    struct Case {
        const char* name;
        EnumTable table;
        std::vector<DDLong> values;
    };
    // clang-format off
    const Case cases[] = {
        {"block object", kTransducerBlockObject, {3}},
        {"profile revisions", kProfileRevisions, {512, 605, 607, 768}},
        {"target modes", kTargetModes, {8, 16}},
        {"normal modes", kNormalModes, {8}},
        {"configuration check", kConfigurationCheck, {1, 0}},
        {"access state", kAccessStateTable, {61954, 61955, 61956}},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(valuesOf(c.table), c.values) << c.name;
    // These lines tie codes to texts by row: from the order checked above, row 0 is 512 and row 3
    // is 768.
    EXPECT_STREQ(kProfileRevisions[0].description, "2.0");
    EXPECT_STREQ(kProfileRevisions[3].description, "3.0");
    EXPECT_STREQ(kConfigurationCheck[1].description, "NOT ACCEPTED");
    EXPECT_STREQ(kAccessStateTable[1].description,
                 "ACCESS CUSTOMER|de|ZUGRIFF KUNDE|fr|ACCES UTILISAT.|it|ACCESSO UTENTE");

    // The eight-digit part numbers differ; the product code has eleven characters.
    const std::vector<std::string> parts = {kAmplifierHardwareId, kAmplifierProductNumber, kAmplifierSoftwareId,
                                            kIoHardwareId,        kIoProductNumber,        kIoSoftwareId};
    // The strings are compared by content, not by pointer, and each with the ones before it, so
    // each of the 15 pairs is checked once.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].size(), 8u);
        EXPECT_EQ(parts[i].find_first_not_of("0123456789"), std::string::npos) << parts[i];
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(parts[i], parts[j]);
    }
    EXPECT_EQ(std::strlen(kDeviceProductId), 11u);
}

// The expected codes are built from inclusive runs and a few single codes: 13 + 13 + 7 + 4 + 47 +
// 4, or 88 rows. Comparing whole vectors catches a missing, added or moved code.
TEST(TransducerTables, TheMakersVolumeFlowListKeepsEveryCode) {
    std::vector<DDLong> expected;
    auto run = [&](DDLong first, DDLong last) {
        for (DDLong c = first; c <= last; ++c) expected.push_back(c);
    };
    run(1347, 1359);
    run(1362, 1374);
    for (DDLong c : {1451, 1455, 1459, 1466, 1470, 1474, 1478}) expected.push_back(c);
    run(1511, 1514);
    run(32768, 32814);
    run(57355, 57358);
    EXPECT_EQ(valuesOf(kVolumeFlowUnitList), expected);
    std::size_t barrels = 0;
    for (const Enumerator& e : kVolumeFlowUnitList) {
        // A null help would fail here too, as EXPECT_STREQ tells null from "".
        EXPECT_STREQ(e.help, "") << e.value;
        // The comparison's result is added as 0 or 1. Several codes share the symbol "bbl/s", so a
        // symbol alone does not identify a unit.
        barrels += std::strcmp(e.description, "bbl/s") == 0;
    }
    EXPECT_EQ(barrels, 6u);
    EXPECT_STREQ(kVolumeFlowUnitList[3].description, "m\xB3/day");  // "³" is the byte 0xB3
    // The custom units must close the list, since the unit text test below finds them by counting
    // back from its end.
    EXPECT_EQ(kVolumeFlowUnitList[std::size(kVolumeFlowUnitList) - kCustomUnitCount].value, kFirstCustomUnit);
}

// The unit lists taken from the unit catalogue: every code is a row of it, and
// the rows carry the device's texts.
TEST(TransducerTables, CatalogueUnitListsAreRowsOfTheUnitCodeTable) {
    const EnumTable catalogue = unit_catalogue::unitCodeTable();
    // Searches the catalogue in order and returns the first row with the code, or null when there
    // is none, so a caller can both test membership and read the texts.
    auto row = [&](DDLong code) -> const Enumerator* {
        for (const Enumerator& e : catalogue.rows()) {
            if (e.value == code) return &e;
        }
        return nullptr;
    };
    struct Case {
        const char* name;
        Span<DDLong> codes;
        std::size_t count;
    };
    // clang-format off
    const Case cases[] = {
        {"NominalSizeUnitList", kNominalSizeUnitList, 2},
        {"ProfileVolumeFlowUnitList", kProfileVolumeFlowUnitList, 20},
        {"FrequencyUnitList", kFrequencyUnitList, 1},
        {"MassFlowUnitList", kMassFlowUnitList, 24},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The count is checked apart from the loop, which would pass on an empty list without
        // comparing anything.
        EXPECT_EQ(c.codes.size(), c.count) << c.name;
        for (DDLong code : c.codes) EXPECT_NE(row(code), nullptr) << c.name << " " << code;
    }
    // Samples of the catalogue's own symbols, which need not match a unit text: 1321 is "g/d"
    // here, while the mass flow selection below yields "g/day". Literals are split after \xFA and
    // \xED where the next letter is a hex digit.
    struct Text {
        DDLong code;
        const char* symbol;
        const char* help;
    };
    // clang-format off
    const Text texts[] = {
        {1013, "mm", "Millimeter  |fr|Millim\xE8tre  |it|Millimetri  |es|Mil\xEDmentros"},
        {1077, "Hz", "Hertz; 1 Hz = 1 s-1"},
        {1356, "CFS", "Cubic feet per second  |de|Kubikfuss pro Sekunde  |fr|Pieds cube par seconde  |it|Piedi cubi "
                      "al secondo   |es|Pies c\xFA" "bicos por segundo"},
        {1321, "g/d", "Gram per day  |de|Gramm pro Tag  |fr|Gramme par jour  |it|Grammi al giorno  |es|Gramo/d\xED" "a"},
        {33280, "oz/s (US)", ""},
    };
    // clang-format on
    for (const Text& t : texts) {
        const Enumerator* r = row(t.code);
        ASSERT_NE(r, nullptr) << t.code;
        EXPECT_STREQ(r->description, t.symbol);
        EXPECT_STREQ(r->help, t.help);
    }
    EXPECT_EQ(kNominalSizeUnitList[0], kMillimetre);
    EXPECT_EQ(kProfileVolumeFlowUnitList[2], kCubicMetrePerHour);
    EXPECT_EQ(kMassFlowUnitList[4], kKilogramPerSecond);
}

// The mass flow texts run parallel to their list, code for code; the size is asserted first
// because both are then read with the same index.
TEST(TransducerUnitTexts, TablesFollowTheirListsOrder) {
    ASSERT_EQ(std::size(kMassFlowUnitText), std::size(kMassFlowUnitList));
    for (std::size_t i = 0; i < std::size(kMassFlowUnitList); ++i) {
        EXPECT_EQ(kMassFlowUnitText[i].when, kMassFlowUnitList[i]);
    }
    // The volume flow variants: the list's codes and texts, but the custom units.
    ASSERT_EQ(kVolumeFlowUnitText.size(), std::size(kVolumeFlowUnitList));
    // Both variants are checked against the list row by row. They differ in the custom units: for
    // 57356 one gives "CUSTOM UNIT" and the numbered one keeps the list's own "CUSTOM UNIT 2".
    for (std::size_t i = 0; i < kVolumeFlowUnitText.size(); ++i) {
        const Enumerator& e = kVolumeFlowUnitList[i];
        const bool custom = i >= kVolumeFlowUnitText.size() - kCustomUnitCount;
        EXPECT_EQ(kVolumeFlowUnitText[i].when, e.value);
        EXPECT_EQ(kVolumeFlowUnitTextNumbered[i].when, e.value);
        EXPECT_STREQ(kVolumeFlowUnitTextNumbered[i].then, e.description);
        EXPECT_STREQ(kVolumeFlowUnitText[i].then, custom ? "CUSTOM UNIT" : e.description) << e.value;
    }
    std::vector<DDLong> corrected;
    for (const UnitText& t : kCorrectedVolumeFlowUnitText) corrected.push_back(t.when);
    EXPECT_EQ(corrected, (std::vector<DDLong>{1522, 1523, 1524, 1525, 1532, 1533, 1534, 1535, 33024, 33025, 33026,
                                              33027, 33028, 33029, 33030, 33031}));
}

// Selecting a unit text as an attribute function does: each selector read once
// through the host.
class TransducerUnitSelection : public ddm::test::EngineTest {
protected:
    // Clears the host's log first, so that reads() afterwards shows this selection alone. The
    // qualified items::select is needed because this member hides the free function. The result
    // may be null, and it is used after the Call is gone, so the text must not live in it.
    const char* select(const TextSelection& selection) {
        host.clearCalls();
        Call call(calc.services(), kContext, item::trans1_low_flow_cutoff_vh);
        return items::select(call, selection);
    }
    // The two levels: the quantity's fixed text, or its unit's text.
    const char* selectTwoLevels() {
        host.clearCalls();
        Call call(calc.services(), kContext, item::trans1_low_flow_cutoff_vh);
        return TextSource(kByLowFlowQuantity).get(call);
    }
};

// Codes of another quantity show what a miss looks like: 1349 is m³/h as a volume flow and has no
// mass flow text, so the result is null.
TEST_F(TransducerUnitSelection, OneLevelReadsItsSelectorOnce) {
    struct Case {
        const TextSelection& selection;
        const char* selector;
        int value;
        const char* text;  // null: no row matches, the unit stays ""
    };
    // clang-format off
    const Case cases[] = {
        {kByMassFlowUnit, "trans1_mass_flow_units_vh", 1322, "kg/s"},
        {kByMassFlowUnit, "trans1_mass_flow_units_vh", 1321, "g/day"},
        {kByMassFlowUnit, "trans1_mass_flow_units_vh", 33285, "ton/min"},
        {kByMassFlowUnit, "trans1_mass_flow_units_vh", 1349, nullptr},
        {kByVolumeFlowUnit, "trans1_volume_flow_units_vh", 1349, "m\xB3/h"},
        {kByVolumeFlowUnit, "trans1_volume_flow_units_vh", 1367, "gal/s"},
        {kByVolumeFlowUnit, "trans1_volume_flow_units_vh", 57356, "CUSTOM UNIT"},
        {kByVolumeFlowUnitNumbered, "trans1_volume_flow_units_vh", 57356, "CUSTOM UNIT 2"},
        {kByVolumeFlowUnitNumbered, "trans1_volume_flow_units_vh", 32814, "bbl/day"},
        {kByVolumeFlowUnit, "trans1_volume_flow_units_vh", 1077, nullptr},
        {kByVolumeFlowUnit, "trans1_volume_flow_units_vh", 0, nullptr},
        {kByCorrectedVolumeFlowUnit, "SYSUNITSTDVOLFLOW", 33025, "Sm\xB3/min"},
        {kByCorrectedVolumeFlowUnit, "SYSUNITSTDVOLFLOW", 33027, "Sm\xB3/day"},
    };
    // clang-format on
    for (const Case& c : cases) {
        set(c.selector, c.value);
        const char* text = select(c.selection);
        EXPECT_STREQ(text ? text : "(none)", c.text ? c.text : "(none)") << c.selector << " " << c.value;
        // A list of one name: the selector is read exactly once, also when no row matches.
        EXPECT_EQ(host.reads(), std::vector<std::string>{c.selector}) << c.value;
    }
}

// The three unit variables get different units beforehand, so a text taken from the wrong one is
// visible: "kg/day", "CUSTOM UNIT" or "Sm³/day".
TEST_F(TransducerUnitSelection, TwoLevelsReadTheQuantityAndOnlyItsUnit) {
    set("trans1_mass_flow_units_vh", 1325);
    set("trans1_volume_flow_units_vh", 57355);
    set("SYSUNITSTDVOLFLOW", 33027);
    struct Case {
        int quantity;
        const char* text;
        // The expected log in order: the quantity first, then at most one unit variable. Off has
        // the fixed text " " and a quantity of 0 gives null, both after a single read.
        std::vector<std::string> reads;
    };
    const std::string q = "PROCPARAASSIGNLOWFLOW";
    // clang-format off
    const Case cases[] = {
        {kQuantityOff, " ", {q}},
        {kQuantityMassFlow, "kg/day", {q, "trans1_mass_flow_units_vh"}},
        {kQuantityVolumeFlow, "CUSTOM UNIT", {q, "trans1_volume_flow_units_vh"}},
        {kQuantityCorrectedVolumeFlow, "Sm\xB3/day", {q, "SYSUNITSTDVOLFLOW"}},
        {0, nullptr, {q}},
    };
    // clang-format on
    for (const Case& c : cases) {
        set(q, c.quantity);
        const char* text = selectTwoLevels();
        EXPECT_STREQ(text ? text : "(none)", c.text ? c.text : "(none)") << c.quantity;
        EXPECT_EQ(host.reads(), c.reads) << c.quantity;
    }
    // A mass unit that is no mass flow code: no text, and no other unit is read.
    set("trans1_mass_flow_units_vh", 1349);
    set(q, kQuantityMassFlow);
    // The null comes from the second level: unlike with quantity 0, the mass unit has been read.
    EXPECT_EQ(selectTwoLevels(), nullptr);
    EXPECT_EQ(host.reads(), (std::vector<std::string>{q, "trans1_mass_flow_units_vh"}));
}

}  // namespace
}  // namespace ddm::items::transducer
