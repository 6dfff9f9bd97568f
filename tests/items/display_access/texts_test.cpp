// The texts and tables of the display, access and identification parameters:
// device texts whose blanks, languages or bytes are easy to get wrong, the
// order and codes of their enumerations, and the display-line groups that the
// display format and the hundred-percent values depend on.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/display_access/tables.h"
#include "items/display_access/texts.h"
#include "support/enum_values.h"
#include "support/item_fixture.h"

namespace ddm::items::display_access {
namespace {

using ddm::test::valuesOf;

using PercentLine = Choice<TextSource>;

std::vector<DDLong> codesOf(Span<PercentLine> lines) {
    std::vector<DDLong> out;
    for (const PercentLine& line : lines) out.push_back(line.when);
    return out;
}

bool offers(EnumTable table, DDLong code) {
    for (DDLong v : valuesOf(table)) {
        if (v == code) return true;
    }
    return false;
}

TEST(DisplayAccessTexts, DeviceTextsKeepTheirBlanksLanguagesAndBytes) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        // three blanks before the Italian part
        {texts::kAlarmHysteresisLabel,
         "Limit Hysteresis  |de|Grenzwert-Hysterese  |fr|Valeur limite de l'hyst\xE9r\xE8se   |it|Isteresi valore "
         "limite  |es|Valor l\xEDmite de la hist\xE9resis"},
        // markers without blanks, only two languages
        {texts::kIdentNumberLabel, "IDENT. NUMBER|de|IDENT. NUMMER"},
        {texts::kAccessCodeLabel, "ACCESS CODE|de|CODE EINGABE|fr|ENTREE CODE|it|CODICE ACCESSO"},
        // one language only
        {texts::kAbortLabel, "ABORT"},
        {texts::kSetUnitToBusLabel, "Set Unit to Bus"},
        // the German umlaut is one byte
        {texts::kDisplayDampingLabel, "DISPLAY DAMPING|de|D\xC4MPFUNG ANZEIGE|fr|AMORTISS.AFFICH.|it|SMORZAM. DISPLAY"},
        {kTotalizerText, "TOTALIZER|de|SUMMENZ\xC4HLER|fr|TOTALISATEUR|it|TOTALIZZATORE"},
        // the offline request's rest value shows one blank
        {kSetUnitToBusOfflineRequests[0].description, " "},
        {kSetUnitToBusRequests[0].description, "Cancel|de|Abbrechen"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_STREQ(c.text, c.expected);

    // The helps speak all five languages and end with a blank; runs of three
    // blanks inside them are the device's.
    for (const char* help : {texts::kAlarmHysteresisHelp, texts::kDecimalPointHelp, texts::kUpperRangeValueHelp,
                             texts::kHardwareRevisionHelp}) {
        const std::string h = help;
        EXPECT_EQ(h.back(), ' ') << h;
        EXPECT_EQ(ddm::test::languages(h), "de fr it es") << h;
    }
    EXPECT_EQ(std::strlen(texts::kAlarmHysteresisHelp), 1842u);
}

TEST(DisplayAccessTables, TheDisplayLinesOfferTheirValuesInTheDevicesOrder) {
    EXPECT_EQ(valuesOf(kSecondLineValues), (std::vector<DDLong>{61440, 61457, 61456, 61458, 61959, 61958, 61984, 61964,
                                                                61963, 61983, 61470, 61497, 61960, 61961}));
    EXPECT_EQ(valuesOf(kFirstLineValues),
              (std::vector<DDLong>{61440, 61457, 61456, 61458, 61959, 61958, 61984, 61470, 61497}));
    EXPECT_TRUE(offers(kFirstLineValues, kVolumeFlow));  // the first line's default
    EXPECT_TRUE(offers(kSecondLineValues, kTotalizer));  // the second line's
    // 61456 is the calculated mass flow on a display line.
    EXPECT_STREQ(kDisplayLineValues[2].description, kMassFlowText);
    EXPECT_EQ(std::string(kMassFlowText).rfind("CALC. MASS FLOW|de|", 0), 0u);
    for (const Enumerator& e : kDisplayLineValues) EXPECT_STREQ(e.help, "") << e.value;
}

TEST(DisplayAccessTables, DisplayLineGroupsAreCodesTheLinesOffer) {
    // The display format: either line on a flow or the totalizer.
    for (int code : kFlowOrTotalizerLines) {
        EXPECT_TRUE(offers(kFirstLineValues, code)) << code;
        EXPECT_TRUE(offers(kSecondLineValues, code)) << code;
    }
    EXPECT_EQ(std::vector<int>(std::begin(kFlowOrTotalizerLines), std::end(kFlowOrTotalizerLines)),
              (std::vector<int>{61456, 61457, 61458, 61470, 61497}));

    // The hundred-percent values: the percentages (first line), then the bar
    // graphs (second line only), each with its unit.
    EXPECT_EQ(codesOf(kFirstLinePercentages), (std::vector<DDLong>{61959, 61958, 61984}));
    EXPECT_EQ(codesOf(kSecondLinePercentages), (std::vector<DDLong>{61959, 61958, 61984, 61964, 61963, 61983}));
    for (const PercentLine& l : kFirstLinePercentages) EXPECT_TRUE(offers(kFirstLineValues, l.when)) << l.when;
    for (const PercentLine& l : kSecondLinePercentages) EXPECT_TRUE(offers(kSecondLineValues, l.when)) << l.when;
    // A bar graph takes the unit of its percentage's quantity; the volume flow
    // the variant with one "CUSTOM UNIT".
    const TextSelection* units[] = {&transducer::kByVolumeFlowUnit, &transducer::kByMassFlowUnit,
                                    &transducer::kByCorrectedVolumeFlowUnit};
    for (std::size_t i = 0; i < kSecondLinePercentages.size(); ++i) {
        EXPECT_EQ(kSecondLinePercentages[i].then.fixed(), nullptr);
        EXPECT_EQ(kSecondLinePercentages[i].then.selection(), units[i % 3]) << kSecondLinePercentages[i].when;
    }
    EXPECT_EQ(kFirstLineHundredPercentUnit.selector.variable, item::HMIASSIGNLINE);
    EXPECT_EQ(kFirstLineHundredPercentUnit.choices.size(), 3u);
    EXPECT_EQ(kSecondLineHundredPercentUnit.selector.variable, item::HMIASSIGNLINE2);
    EXPECT_EQ(kSecondLineHundredPercentUnit.choices.size(), 6u);
}

TEST(DisplayAccessTables, EnumerationsOfTheLocalDisplayAndTheBlockExtensions) {
    struct Case {
        const char* name;
        EnumTable table;
        std::vector<DDLong> codes;
    };
    // clang-format off
    const Case cases[] = {
        {"display formats", kDisplayFormats, {61965, 61966, 61967, 61968, 61969}},
        {"languages", kDisplayLanguages, {61952, 61953, 61973, 61974, 61975, 61976, 61978, 61979, 61980, 61982}},
        {"off and on", kOffOn, {61440, 61441}},
        {"channels", kChannels, {273, 277, 398}},
        {"decimal point", kDecimalPointDigits, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"unit transfer", kSetUnitToBusRequests, {0, 1}},
        {"offline unit transfer", kSetUnitToBusOfflineRequests, {0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(valuesOf(c.table), c.codes) << c.name;

    EXPECT_STREQ(kDisplayFormats[3].description, "xx.xxx");
    EXPECT_EQ(kDisplayFormats[3].value, kFormatThreeDecimals);
    for (const Enumerator& e : kDecimalPointDigits) EXPECT_EQ(std::string(e.description), std::to_string(e.value));
    // The channels name the flow quantities with the display lines' texts.
    EXPECT_STREQ(kChannels[0].description, kVolumeFlowText);
    EXPECT_STREQ(kChannels[1].description, kMassFlowText);
    EXPECT_STREQ(kChannels[2].description, kCorrectedVolumeFlowText);
    // The language names carry no language markers.
    for (const Enumerator& e : kDisplayLanguages) EXPECT_EQ(std::strchr(e.description, '|'), nullptr) << e.value;
    EXPECT_EQ(kFactoryPrivateCode.kind, Value::Double);
    EXPECT_TRUE(kFactoryPrivateCode.real >= 10.0 && kFactoryPrivateCode.real <= 99.0);
}

TEST(DisplayAccessTables, TheIdentNumberFollowsThePhysicalBlocksSelection) {
    struct Case {
        int selection;
        const char* text;  // null: no enumerator
    };
    const Case cases[] = {{0, "0x9740"},   {1, "0x153B"}, {2, "0x1510"}, {128, "0x1510"}, {129, "0x153B"},
                          {131, "0x9700"}, {255, "Auto"}, {3, nullptr},  {130, nullptr}};
    EXPECT_EQ(kIdentNumberText.selector.variable, item::phys_ident_number);
    EXPECT_EQ(kIdentNumberText.otherwise.rows().size(), 0u);
    for (const Case& c : cases) {
        const Choice<EnumTable>* chosen = nullptr;
        for (const Choice<EnumTable>& choice : kIdentNumberText.choices) {
            if (choice.when == c.selection) {
                chosen = &choice;
                break;
            }
        }
        if (!c.text) {
            EXPECT_EQ(chosen, nullptr) << c.selection;
            continue;
        }
        ASSERT_NE(chosen, nullptr) << c.selection;
        ASSERT_EQ(chosen->then.count(), 1u) << c.selection;
        EXPECT_EQ(chosen->then.rows()[0].value, 0) << c.selection;
        EXPECT_STREQ(chosen->then.rows()[0].description, c.text) << c.selection;
    }
}

}  // namespace
}  // namespace ddm::items::display_access
