// The totalizer's own texts and tables: the bytes of the device texts that are
// easy to get wrong (runs of blanks, missing languages, markers without
// blanks, one byte per accented letter), and the order and codes of its
// enumerations.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "items/display_access/texts.h"
#include "items/profile/device_texts.h"
#include "items/profile/tables.h"
#include "items/profile/texts.h"
#include "items/totalizer/tables.h"
#include "items/totalizer/texts.h"
#include "items/unit_catalogue/unit_catalogue.h"
#include "support/enum_values.h"
#include "support/item_fixture.h"

namespace ddm::items::totalizer {
namespace {

using ddm::test::english;
using ddm::test::languages;
using ddm::test::valuesOf;

// The length is compared first because the sizes are unsigned: for an empty text and a one-byte
// end, the subtraction would wrap round to a huge position and compare() would throw. A text
// shorter than the end simply gives false.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The expectations for one text. They overlap on purpose: the length notices any added or lost
// byte, while the languages, the piece and the ending show which part of the text has changed.
struct TextCase {
    const char* name;
    const char* text;
    std::size_t bytes;      // ISO 8859-1: one byte per letter
    const char* languages;  // the markers after the English part, in order
    const char* contains;   // a piece whose blanks are the device's
    // True means exactly one blank at the end, since the test also rejects two.
    bool endsInBlank;
};

// clang-format off
const TextCase kTexts[] = {
    {"unit", texts::kUnitLabel, 111, "de fr it es", "Unité (compteur)", false},
    {"channel help", texts::kChannelHelp, 594, "de fr it es", "function   block.", true},
    {"total help", texts::kTotalizerValueHelp, 663, "de fr it es", "value of   the", true},
    {"set label", texts::kSetTotalizerLabel, 102, "de fr it es", "|es|Valor totalizador", false},
    {"set help", texts::kSetTotalizerHelp, 191, "de fr it", "ou  prérégler", false},
    {"mode label", texts::kTotalizingModeLabel, 52, "de fr it es", "|fr|Mode   |it|", false},
    {"fail-safe label", texts::kFailSafeLabel, 144, "de fr it es", "in caso di caduta", false},
    {"hysteresis label", display_access::texts::kAlarmHysteresisLabel, 139, "de fr it es", "l'hystérèse   |it|", false},
    {"hysteresis help", display_access::texts::kAlarmHysteresisHelp, 1842, "de fr it es", "inférieure de lhystérèse.", true},
    {"block label", texts::kFunctionBlock2Label, 147, "fr it es", "Totalizer  |fr|", false},
    {"status help", profile::device_texts::kStatusHelp, 381, "de fr it es", "folgende Qualtitätszustandsmeldungen:", false},
    {"upper alarm cause", profile::device_texts::kUpperAlarmCauseHelp, 312, "de fr it es", "d'alarme   |it|", false},
    {"lower warning cause", profile::device_texts::kLowerWarningCauseHelp, 322, "de fr it es", "de   advertencia ", true},
    {"dd revision help", profile::device_texts::kDdRevisionHelp, 1189, "de fr it es", "Revision).   |es|", false},
};
// clang-format on

TEST(TotalizerTexts, DeviceTextsKeepTheirBlanksLanguagesAndBytes) {
    // All checks are expectations, not assertions, so one run reports every deviation of every
    // text, each with the case's name.
    for (const TextCase& c : kTexts) {
        const std::string text = c.text;
        // The size is a number of bytes. In "Unité (compteur)" the accented letter counts once;
        // saved as UTF-8, it would make the unit label longer than 111.
        EXPECT_EQ(text.size(), c.bytes) << c.name;
        // Compares the list of markers in their order, so a language that is absent on purpose is
        // fixed as well: the block label has no German part and the set help no Spanish one.
        EXPECT_EQ(languages(text), c.languages) << c.name;
        // The piece is searched byte for byte. If the three blanks in "function   block." were
        // reduced to one, or a misspelt word were corrected, nothing would be found.
        EXPECT_NE(text.find(c.contains), std::string::npos) << c.name;
        EXPECT_EQ(endsWith(text, " "), c.endsInBlank) << c.name;
        // The check above is satisfied by a text that ends in two blanks; this one is not, so
        // together they allow one blank at most.
        EXPECT_FALSE(endsWith(text, "  ")) << c.name;
    }
    // The local switch's label has no blanks before its one marker; the blank
    // description is one blank, not the empty text.
    EXPECT_STREQ(texts::kSetTotalizerLocalLabel, "Totalizer Mode|de|Zählwerkmodus");
    EXPECT_STREQ(texts::kBlankDescription, " ");
    // The total and its switch differ in their Spanish part only.
    EXPECT_EQ(english(texts::kTotalizerValueLabel), english(texts::kSetTotalizerLabel));
    EXPECT_STRNE(texts::kTotalizerValueLabel, texts::kSetTotalizerLabel);
}

TEST(TotalizerTexts, TheDevicesHelpsSpeakOfWhatTheSharedOnesOfTheSameNameDo) {
    // Where the device gives this block's help in full, the totalizer keeps it
    // under the shared text's name; both have one English part.
    const std::pair<const char*, const char*> kSameEnglish[] = {
        {profile::device_texts::kStatusHelp, profile::texts::kStatusHelp},
        {profile::device_texts::kReservedParameterHelp, profile::texts::kReservedParameterHelp},
        {profile::device_texts::kDdReferenceHelp, profile::texts::kDdReferenceHelp},
        {profile::device_texts::kDdRevisionHelp, profile::texts::kDdRevisionHelp},
        {profile::device_texts::kProfileRevisionHelp, profile::texts::kProfileRevisionHelp},
        {profile::device_texts::kExecutionTimeHelp, profile::texts::kExecutionTimeHelp},
        {profile::device_texts::kIndexView1Help, profile::texts::kIndexView1Help},
        {profile::device_texts::kNumViewListsHelp, profile::texts::kNumViewListsHelp},
        {profile::device_texts::kStaticRevisionHelp, profile::texts::kStaticRevisionHelp},
        {profile::device_texts::kStrategyHelp, profile::texts::kStrategyHelp},
        {profile::device_texts::kAlertKeyHelp, profile::texts::kAlertKeyHelp},
        {profile::device_texts::kTargetModeHelp, profile::texts::kTargetModeHelp},
        {profile::device_texts::kActualModeHelp, profile::texts::kActualModeHelp},
        {profile::device_texts::kPermittedModeHelp, profile::texts::kPermittedModeHelp},
        {profile::device_texts::kNormalModeHelp, profile::texts::kNormalModeHelp},
        {profile::device_texts::kCurrentAlarmSumHelp, profile::texts::kCurrentAlarmSumHelp},
        {profile::device_texts::kUnacknowledgedAlarmSumHelp, profile::texts::kUnacknowledgedAlarmSumHelp},
        {profile::device_texts::kUnreportedAlarmSumHelp, profile::texts::kUnreportedAlarmSumHelp},
        {profile::device_texts::kDisabledAlarmSumHelp, profile::texts::kDisabledAlarmSumHelp},
    };
    // Only the English parts must agree. The other languages may differ between the two texts,
    // which is what makes it worthwhile to keep both. The device text is printed on failure
    // because the pairs have no names.
    for (const auto& [own, shared] : kSameEnglish) EXPECT_EQ(english(own), english(shared)) << own;
}

TEST(TotalizerTables, ChannelsAndTheirUnitsAndDefaults) {
    EXPECT_EQ(valuesOf(kChannelCodes), (std::vector<DDLong>{273, 277, 398}));
    // The codes ascend, so the largest is the last of the three rows. A channel added with a
    // higher code must change the constant too.
    EXPECT_EQ(kLargestChannelCode, kChannelCodes[2].value);
    for (const Enumerator& e : kChannelCodes) {
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix: the English part has its explicit marker here.
        EXPECT_EQ(std::string(e.description).rfind("|en|", 0), 0u) << e.value;
        EXPECT_EQ(std::strstr(e.description, "|es|"), nullptr) << e.value;
    }

    // first and last are the values of the first and last rows, not the smallest and largest code.
    // defaultAt is a row number in the same unit list.
    struct Group {
        int channel;
        std::size_t count;
        DDLong first, last;
        std::size_t defaultAt;
    };
    // The three lists hold 22 + 6 + 4 = 32 units. The default is the first row for 273 and 277 but
    // the second for 398, so it cannot be taken from the first row in general.
    const Group groups[] = {{273, 22, 1034, 57352, 0}, {277, 6, 1088, 34048, 0}, {398, 4, 1053, 1531, 1}};
    // Both tables are read with the index of the expected groups, so their lengths must agree
    // before the loop, and their rows must follow the same order of channels.
    ASSERT_EQ(std::size(kUnitListByChannel), std::size(groups));
    ASSERT_EQ(std::size(kDefaultUnitByChannel), std::size(groups));
    std::set<DDLong> codes;
    std::size_t barrels = 0;
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        const auto& units = kUnitListByChannel[g];
        const auto& unitDefault = kDefaultUnitByChannel[g];
        EXPECT_EQ(units.when, groups[g].channel);
        EXPECT_EQ(unitDefault.when, groups[g].channel);
        const auto rows = units.then.rows();
        // Asserted before the rows are indexed. As the expected counts are above zero, it also
        // keeps rows.size() - 1 below from wrapping round on an empty list.
        ASSERT_EQ(rows.size(), groups[g].count) << units.when;
        EXPECT_EQ(rows[0].value, groups[g].first) << units.when;
        EXPECT_EQ(rows[rows.size() - 1].value, groups[g].last) << units.when;
        // The kind is checked as well as the number, because the integer is meaningful only for a
        // value of that kind.
        EXPECT_EQ(unitDefault.then.kind, Value::Int) << units.when;
        // The default is compared with a row of the channel's own list, which proves that the user
        // can find it among the units offered for that channel.
        EXPECT_EQ(unitDefault.then.integer, rows[groups[g].defaultAt].value) << units.when;
        for (const Enumerator& e : rows) {
            // insert() reports false for a code it already holds. The set lives across the groups,
            // so a unit must be unique within its list and must not occur in another channel's
            // list either.
            EXPECT_TRUE(codes.insert(e.value).second) << e.value;
            EXPECT_STREQ(e.help, "") << e.value;
            // Every text carries the explicit English marker, but the customer unit's.
            EXPECT_EQ(std::string(e.description).rfind("|en|", 0) == 0, e.value != 57352) << e.value;
            // Adds one for each exact match, as a true comparison counts as 1.
            barrels += std::strcmp(e.description, "|en|bbl") == 0;
        }
    }
    // Six rows read the same although their codes differ, so a unit's text does not identify it;
    // only the code does.
    EXPECT_EQ(barrels, 6u);
    EXPECT_STREQ(kVolumeUnits[0].description, "|en|m³");
    // Four bytes for the marker, one for "m" and one for the raised three make 6; in UTF-8 it
    // would be 7.
    EXPECT_EQ(std::strlen(kVolumeUnits[0].description), 6u);  // "³" is one byte

    // Sixteen of the 32 codes are not in the unit catalogue.
    std::set<DDLong> catalogue;
    for (const Enumerator& e : unit_catalogue::unitCodeTable().rows()) catalogue.insert(e.value);
    std::set<DDLong> missing;
    for (DDLong c : codes) {
        if (!catalogue.count(c)) missing.insert(c);
    }
    // Five single codes and the run from 33536 to 33546, which has 11, make the sixteen.
    std::set<DDLong> expected = {1521, 1526, 1531, 34048, 57352};
    for (DDLong c = 33536; c <= 33546; ++c) expected.insert(c);
    // Sets are compared for equality, so the test fails in both directions: when another code is
    // missing from the catalogue, and when one of these sixteen is added to it.
    EXPECT_EQ(missing, expected);
}

TEST(TotalizerTables, SwitchModesFailSafeAndHeaderCodes) {
    // The constants are the values of the rows and, in the lines below, also their row numbers.
    // This works only as long as each constant equals the position of its row, so rows must not be
    // reordered or put in between.
    EXPECT_EQ(valuesOf(kTotalizerSet), (std::vector<DDLong>{kTotalize, kReset, kPreset}));
    // Reset and preset read as the labels of their methods; Totalize has no
    // Spanish part.
    EXPECT_EQ(kTotalizerSet[kReset].description, texts::kResetLabel);
    // Character pointers are compared by address here, so the row has to use the label itself; a
    // separate text that happens to read the same is not what is asked for.
    EXPECT_EQ(kTotalizerSet[kPreset].description, texts::kPresetLabel);
    EXPECT_EQ(languages(kTotalizerSet[kTotalize].description), "de fr it");

    EXPECT_EQ(valuesOf(kTotalizingModes), (std::vector<DDLong>{0, 1, 2, 3}));
    // Row 3 is the last of the four and holds the largest value, 3, since values and row numbers
    // coincide in this table.
    EXPECT_EQ(kLargestTotalizingMode, kTotalizingModes[3].value);
    EXPECT_EQ(valuesOf(kFailSafeBehaviours), (std::vector<DDLong>{0, 1, 2}));
    // Ties the constant to the first row, whose value is 0.
    EXPECT_EQ(kFailSafeBehaviours[0].value, kFailSafeRun);
    for (const Enumerator& e : kTotalizingModes) EXPECT_EQ(languages(e.description), "de fr it es") << e.value;
    for (const Enumerator& e : kFailSafeBehaviours) EXPECT_EQ(languages(e.description), "de fr it es") << e.value;

    // A one-row table: the braces build a vector holding the single value 5, not five elements.
    EXPECT_EQ(valuesOf(kCalculationParentClasses), std::vector<DDLong>{5});
    EXPECT_EQ(valuesOf(kTotalizerClasses), std::vector<DDLong>{8});
}

TEST(TotalizerTables, DefaultsLieInTheirListsAndTheLimitDefaultIsTheDoubleNearest3_40282e38) {
    // The status defaults are offered in every list the total's status can show.
    for (EnumTable t : {kQualityCodesBasic, kQualityCodesBasicManual}) {
        const auto v = valuesOf(t);
        // The manual list lacks 2 and 5, so neither of them could serve as this default, although
        // the basic list has both.
        EXPECT_NE(std::find(v.begin(), v.end(), kUncertainInitialValue), v.end());
    }
    for (EnumTable t : {kStatusLimits, kStatusLimitsWhenGood}) {
        const auto v = valuesOf(t);
        // The shorter list is the deciding one: with a good quality only 0 and 3 are offered, so a
        // default of 1 or 2 would fail.
        EXPECT_NE(std::find(v.begin(), v.end(), kLimitValueConstant), v.end());
    }

    // The bytes are copied into an integer of the same size, so the comparison is exact and no
    // printed or rounded form of the number hides a difference in the last bits.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &kLimitDefault, sizeof bits);
    // The largest float, about 3.4028235e38, is a slightly different number: widened to a double
    // it would give 0x47EFFFFFE0000000 and fail here.
    EXPECT_EQ(bits, 0x47EFFFFDBD19D02Cu);
    const double lower = -kLimitDefault;
    std::memcpy(&bits, &lower, sizeof bits);
    // Negation changes the sign bit only, so the first hexadecimal digit goes from 4 to C and the
    // rest stays the same.
    EXPECT_EQ(bits, 0xC7EFFFFDBD19D02Cu);
}

}  // namespace
}  // namespace ddm::items::totalizer
