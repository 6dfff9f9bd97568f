// The profile's tables (and the physical block's, which the identification
// items mirror): their rows, subsets and order, and the byte form of their
// texts (ISO 8859-1, one byte per letter).
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/physical_block/tables.h"
#include "items/profile/manufacturer_id_table.h"
#include "items/profile/tables.h"
#include "items/profile/texts.h"
#include "support/enum_values.h"

namespace ddm::items {
namespace {

using ddm::test::valuesOf;

// The expected list is built from its two runs: 1 to 113 fill rows 0 to 112 and 250 to 253 fill
// rows 113 to 116, which gives 117. A value up to 113 therefore sits one row above its index, so
// row 16 holds 17, and that must be kOwnManufacturer.
TEST(ProfileTables, ManufacturerIdTableHas117AscendingRows) {
    const EnumTable table(kManufacturerIdTable);
    // The count is asserted, not just expected, because the lines below index rows up to 116.
    ASSERT_EQ(table.count(), 117u);
    std::vector<DDLong> expected;
    for (DDLong v = 1; v <= 113; ++v) expected.push_back(v);
    for (DDLong v = 250; v <= 253; ++v) expected.push_back(v);
    EXPECT_EQ(valuesOf(table), expected);
    EXPECT_STREQ(kManufacturerIdTable[16].description, "Varnholt");
    EXPECT_EQ(kManufacturerIdTable[16].value, kOwnManufacturer);
    // Three rows carry one and the same text, so a text cannot serve as a key to a manufacturer's
    // value.
    for (std::size_t at : {4, 17, 21}) EXPECT_STREQ(kManufacturerIdTable[at].description, "Elsag Bailey");
    std::set<std::string> distinct;
    for (const Enumerator& e : kManufacturerIdTable) {
        distinct.insert(e.description);
        EXPECT_STREQ(e.help, "");
        // A German marker stands for a multi-language text here; only the four rows from 250 on
        // have one, the other 113 are plain names.
        const bool multiLanguage = std::strstr(e.description, "|de|") != nullptr;
        EXPECT_EQ(multiLanguage, e.value >= 250) << e.value;
    }
    // The text shared by three rows counts once in the set: 117 - 2 = 115. Any further repeated or
    // newly split name changes this number.
    EXPECT_EQ(distinct.size(), 115u);
    // é is the single byte 0xE9.
    EXPECT_EQ(std::string(kManufacturerIdTable[116].description)
                  .find("Sp\xE9"
                        "cial"),
              25u);
}

// These are the values that except() takes out of the mode table: {2, 8, 16, 32, 128} without 2
// and 32 leaves {8, 16, 128}, the same list that the function blocks' modes must give.
constexpr DDLong kNotAnalogInputModes[] = {2, 32};

// One table with the values its rows must have, in row order. The name is printed on failure,
// since the loop shares one check among all cases.
struct TableCase {
    const char* name;
    EnumTable table;
    std::vector<DDLong> values;
};

// Vectors are compared, so the order counts as well as the content: the write locking code must
// give 2457 before 0. In the diagnosis bits the highest byte comes first, then the next one, each
// from its lowest bit up, and 128 comes last. Values are signed, so the bit 0x80000000 is expected
// as INT32_MIN.
TEST(ProfileTables, RowsAndOrder) {
    // clang-format off
    const TableCase cases[] = {
        {"ModeCodeTable", kModeCodeTable, {2, 8, 16, 32, 128}},
        {"ProfileCodeTable", kProfileCodeTable, {16385, 16386, 16513, 16514}},
        {"ProfileRevisionTable", kProfileRevisionTable, {602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 768}},
        {"AlarmSummaryBits", kAlarmSummaryTwoBits, {0, 32768}},
        {"WriteLockingCode", physical_block::kWriteLockingCode, {2457, 0}},
        {"DiagnosisBitTable",
         physical_block::kDiagnosisBitTable,
         {0, 0x01000000, 0x02000000, 0x04000000, 0x08000000, 0x10000000, 0x20000000, 0x40000000, INT32_MIN,
          0x00010000, 0x00020000, 0x00040000, 0x00080000, 0x00100000, 0x00200000, 0x00400000, 0x00800000, 128}},
        {"the analog input's modes", EnumTable(kModeCodeTable).except(kNotAnalogInputModes), {8, 16, 128}},
        {"the function blocks' modes", kFunctionBlockModes, {8, 16, 128}},
    };
    // clang-format on
    for (const TableCase& c : cases) EXPECT_EQ(valuesOf(c.table), c.values) << c.name;
}

// The lengths are counted in bytes up to the terminating zero. An accented letter saved as UTF-8
// would take two bytes instead of one, and a trimmed blank would take one away, so either change
// shows up as a wrong length.
TEST(ProfileTables, TextsAreSingleBytesAndKeepTheirBlanks) {
    struct TextCase {
        const char* text;
        std::size_t bytes;
    };
    // clang-format off
    const TextCase cases[] = {
        {profile::texts::kSoftwareRevisionLabel, 112},  // ó and ó count once each
        {profile::texts::kStaticRevisionLabel, 127},    // ° and é
        {kModeCodeTable[0].description, 101},  // ends in a blank
        {profile::texts::kDdRevisionLabel, 81},         // ends in a blank
    };
    // clang-format on
    for (const TextCase& c : cases) EXPECT_EQ(std::strlen(c.text), c.bytes) << c.text;
    // The index is the length of the text up to and including the "N", so the byte looked at is
    // the one right after it, the degree sign. A change to the blanks or letters before it moves
    // that position.
    EXPECT_EQ(profile::texts::kStaticRevisionLabel[std::strlen("Static Revision No.  |de|Statische Rev.-Nr.  |fr|N")],
              '\xB0');
    EXPECT_EQ(std::string(kModeCodeTable[0].description).back(), ' ');
    // The escape can stay inside one literal because "n" is no hexadecimal digit. Before a letter
    // from a to f the literal has to be split, as for "Sp\xE9" "cial" above, or the escape would
    // swallow that letter.
    EXPECT_STREQ(physical_block::kDiagnosisBitTable[6].help, "  |es|Error de medici\xF3n. ");
}

TEST(ProfileTables, TheQualitySubsetsKeepTheTablesOrder) {
    // The order is neither ascending nor grouped by size: 32 to 57 come first, then 16 to 25, then
    // 0 to 7.
    const std::vector<DDLong> full = {32, 33, 34, 35, 36, 37, 38, 40, 41, 48, 49, 50, 51, 53, 54, 56, 57, 16,
                                      17, 18, 19, 20, 21, 22, 23, 24, 25, 0,  1,  2,  3,  4,  5,  6,  7};
    // The basic list is the full one without 48 to 57 and without 24 and 25: 35 - 8 - 2 = 25
    // codes.
    const std::vector<DDLong> basic = {32, 33, 34, 35, 36, 37, 38, 40, 41, 16, 17, 18, 19,
                                       20, 21, 22, 23, 0,  1,  2,  3,  4,  5,  6,  7};
    // Copies the codes that are not in the given set and keeps their order, so the expected manual
    // lists follow from the two lists above. Leaving out 2 and 5 gives 33 and 23 codes.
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
        // Both sides are truth values: a missing French marker is required for the two-language
        // codes and forbidden for the others, so a translation added to only one row fails too.
        EXPECT_EQ(std::strstr(e.description, "|fr|") == nullptr, twoLanguages) << e.value;
        EXPECT_NE(std::strstr(e.description, "  |de|"), nullptr) << e.value;
    }
    EXPECT_STREQ(kQualityCodeTable[0].description, "Good  |de|Gut  |fr|Bon  |it|Buono  |es|Bueno ");
    EXPECT_EQ(std::string(kQualityCodeTable[9].description).rfind("Good (cascade)", 0), 0u);
}

TEST(ProfileTables, AGoodQualityAllowsOnlyOkAndValueConstant) {
    EXPECT_EQ(valuesOf(kStatusLimits), (std::vector<DDLong>{0, 1, 2, 3}));
    EXPECT_EQ(valuesOf(kStatusLimitsWhenGood), (std::vector<DDLong>{0, 3}));
    // The condition is built on the variable passed in and compares it with 32 and 48 only;
    // neighbours such as 33 or 49 are not among its constants.
    const Condition good = goodQuality(item::func1_AI_out_status_quality);
    EXPECT_EQ(good.kind(), Condition::EqualsAny);
    EXPECT_EQ(good.subject().variable, item::func1_AI_out_status_quality);
    EXPECT_EQ((std::vector<int>(good.constants().begin(), good.constants().end())), (std::vector<int>{32, 48}));
    EXPECT_STREQ(kStatusLimitEnumeration[0].description, "OK  |fr|OK  |it|OK  |es|OK");
}

TEST(ProfileTables, AlarmSummaryBitsNameTheLimitsAndTheParameterModification) {
    const std::vector<DDLong> bits = {512, 1024, 2048, 4096, 32768};
    EXPECT_EQ(valuesOf(kAlarmSummaryBits), bits);
    // The bit names used here are row numbers, not bit values: kModificationBit selects the row
    // whose value must be the largest one, 32768.
    EXPECT_EQ(kAlarmSummaryBits[kModificationBit].value, kLargestAlarmSummaryBit);
    for (std::size_t at : {kHighHighBit, kHighBit, kLowBit, kLowLowBit}) {
        EXPECT_NE(std::strstr(kAlarmSummaryBits[at].description, "   |es|"), nullptr) << at;
    }
    // 154 characters, "é" and "í" one byte each (not two as in UTF-8).
    EXPECT_EQ(std::strlen(kAlarmSummaryBits[kHighHighBit].description), 154u);
}

}  // namespace
}  // namespace ddm::items
