// The tables whose home is the analog input and that the other function
// blocks offer too: their rows, subsets and order, and the byte form of their
// texts (ISO 8859-1, one byte per letter).
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/analog_input/shared_tables.h"
#include "support/enum_values.h"

namespace ddm::items {
namespace {

using ddm::testing::valuesOf;

// The four quality code lists are compared as whole vectors, so a code out of order fails just as
// a missing one does. The order is not ascending: the full list runs from 32 to 41, 48 to 57, 16
// to 25, then 0 to 7. The basic list is the same without 48 to 57, 24 and 25. Each manual list
// also lacks 2 and 5, which takes 35 to 33 and 25 to 23.
TEST(AnalogInputTables, TheQualitySubsetsKeepTheTablesOrder) {
    const std::vector<DDLong> full = {32, 33, 34, 35, 36, 37, 38, 40, 41, 48, 49, 50, 51, 53, 54, 56, 57, 16,
                                      17, 18, 19, 20, 21, 22, 23, 24, 25, 0,  1,  2,  3,  4,  5,  6,  7};
    const std::vector<DDLong> basic = {32, 33, 34, 35, 36, 37, 38, 40, 41, 16, 17, 18, 19,
                                       20, 21, 22, 23, 0,  1,  2,  3,  4,  5,  6,  7};
    // Copies the kept codes in their given order; the set serves lookup alone, so its sorting
    // never reaches the result.
    auto without = [](std::vector<DDLong> codes, std::set<DDLong> left) {
        std::vector<DDLong> out;
        for (DDLong c : codes) {
            if (!left.count(c)) out.push_back(c);
        }
        return out;
    };
    EXPECT_EQ(valuesOf(kQualityCodesFull), full);
    EXPECT_EQ(valuesOf(kQualityCodesFullManual), without(full, {2, 5}));
    EXPECT_EQ(valuesOf(kQualityCodesBasic), basic);
    EXPECT_EQ(valuesOf(kQualityCodesBasicManual), without(basic, {2, 5}));
    EXPECT_EQ(kQualityCodesFull.count(), 35u);
    EXPECT_EQ(kQualityCodesFullManual.count(), 33u);
    EXPECT_EQ(kQualityCodesBasic.count(), 25u);
    EXPECT_EQ(kQualityCodesBasicManual.count(), 23u);
    for (const Enumerator& e : kQualityCodeTable) {
        EXPECT_STREQ(e.help, "") << e.value;
        // Good (cascade) and the simulated and calibration states speak English and German only.
        const bool twoLanguages = (e.value >= 48 && e.value <= 57) || e.value == 24 || e.value == 25;
        // Two truth values are compared, so a row fails when French is absent from an ordinary
        // code and also when it turns up in 24, 25 or 48 to 57.
        EXPECT_EQ(std::strstr(e.description, "|fr|") == nullptr, twoLanguages) << e.value;
        EXPECT_NE(std::strstr(e.description, "  |de|"), nullptr) << e.value;
    }
    EXPECT_STREQ(kQualityCodeTable[0].description, "Good  |de|Gut  |fr|Bon  |it|Buono  |es|Bueno ");
    // With start 0, rfind can match at position 0 alone, which makes this a test of the prefix.
    EXPECT_EQ(std::string(kQualityCodeTable[9].description).rfind("Good (cascade)", 0), 0u);
}

TEST(AnalogInputTables, AGoodQualityAllowsOnlyOkAndValueConstant) {
    EXPECT_EQ(valuesOf(kStatusLimits), (std::vector<DDLong>{0, 1, 2, 3}));
    EXPECT_EQ(valuesOf(kStatusLimitsWhenGood), (std::vector<DDLong>{0, 3}));
    // The condition is inspected through its parts and not evaluated, so no host is needed here.
    const Condition good = goodQuality(item::func1_AI_out_status_quality);
    EXPECT_EQ(good.kind(), Condition::EqualsAny);
    EXPECT_EQ(good.subject().variable, item::func1_AI_out_status_quality);
    EXPECT_EQ((std::vector<int>(good.constants().begin(), good.constants().end())), (std::vector<int>{32, 48}));
    EXPECT_STREQ(kStatusLimitEnumeration[0].description, "OK  |fr|OK  |it|OK  |es|OK");
}

TEST(AnalogInputTables, AlarmSummaryBitsNameTheLimitsAndTheParameterModification) {
    const std::vector<DDLong> bits = {512, 1024, 2048, 4096, 32768};
    EXPECT_EQ(valuesOf(kAlarmSummaryBits), bits);
    // kModificationBit and the four names below are positions in the table, not masks; the mask is
    // the value found there.
    EXPECT_EQ(kAlarmSummaryBits[kModificationBit].value, kLargestAlarmSummaryBit);
    for (std::size_t at : {kHighHighBit, kHighBit, kLowBit, kLowLowBit}) {
        EXPECT_NE(std::strstr(kAlarmSummaryBits[at].description, "   |es|"), nullptr) << at;
    }
    // 154 characters, "é" and "í" one byte each (not two as in UTF-8).
    EXPECT_EQ(std::strlen(kAlarmSummaryBits[kHighHighBit].description), 154u);
}

TEST(AnalogInputTables, FormatsByDecimalPointAndTheLimitDefaults) {
    // The sizes are asserted because the loop below indexes eight choices and would read past the
    // end of a shorter list.
    ASSERT_EQ(kDecimalPointFormat.choices.size(), 8u);
    ASSERT_EQ(kOutputValueLargeFormat.choices.size(), 8u);
    ASSERT_EQ(kOutputValueFormat.choices.size(), 8u);
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(kDecimalPointFormat.choices[d].when, d);
        EXPECT_EQ(std::string(kDecimalPointFormat.choices[d].then), "." + std::to_string(d) + "e");
        // In printf terms g counts significant digits, while e and f count those after the point,
        // so d = 3 gives ".4g" beside ".3e" and ".3f".
        EXPECT_EQ(std::string(kOutputValueLargeFormat.choices[d].then), "." + std::to_string(d + 1) + "g");
        EXPECT_EQ(std::string(kOutputValueFormat.choices[d].then), "." + std::to_string(d) + "f");
    }
    EXPECT_STREQ(kDecimalPointFormat.otherwise, ".4e");
    EXPECT_STREQ(kOutputValueLargeFormat.otherwise, "8.4g");
    EXPECT_STREQ(kOutputValueFormat.otherwise, "7.4f");
    EXPECT_EQ(kDecimalPointFormat.selector.variable, item::func1_AI_out_decimal_point);
    EXPECT_EQ(kUpperLimitDefault.kind, Value::Double);
    EXPECT_EQ(kUpperLimitDefault.real, 3.4e38);
    EXPECT_EQ(kLowerLimitDefault.real, -3.4e38);
}

}  // namespace
}  // namespace ddm::items
