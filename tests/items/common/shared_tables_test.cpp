// The shared enumeration tables: their rows, their order and the byte form of
// their texts (ISO 8859-1, one byte per letter).
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/identification/manufacturer_id_table.h"
#include "items/physical_block/shared_tables.h"
#include "items/physical_block/shared_texts.h"
#include "support/enum_values.h"

namespace ddm::items {
namespace {

using ddm::testing::valuesOf;

// Pins the shared enumeration tables to literal contents: the number of rows, the order of the
// values and the bytes of the texts. Values are compared as vectors, so a moved row fails just as
// a missing one does. Lengths and positions are counted in bytes, which holds as long as the
// tables keep one byte per letter; in UTF-8 each accented letter would take two and shift them.
TEST(SharedTables, ManufacturerIdTableHas117AscendingRows) {
    const EnumTable table(kManufacturerIdTable);
    // Fatal on purpose, as rows up to index 116 are read below. The count is 113 values from 1
    // upwards plus the four from 250 to 253.
    ASSERT_EQ(table.count(), 117u);
    std::vector<DDLong> expected;
    for (DDLong v = 1; v <= 113; ++v) expected.push_back(v);
    for (DDLong v = 250; v <= 253; ++v) expected.push_back(v);
    EXPECT_EQ(valuesOf(table), expected);
    EXPECT_STREQ(kManufacturerIdTable[16].description, "Varnholt");
    // Rows count from 0 and values from 1, so row 16 carries the value 17.
    EXPECT_EQ(kManufacturerIdTable[16].value, kOwnManufacturer);
    for (std::size_t at : {4, 17, 21}) EXPECT_STREQ(kManufacturerIdTable[at].description, "Elsag Bailey");
    std::set<std::string> distinct;
    for (const Enumerator& e : kManufacturerIdTable) {
        distinct.insert(e.description);
        EXPECT_STREQ(e.help, "");
        const bool multiLanguage = std::strstr(e.description, "|de|") != nullptr;
        // Comparing the two booleans checks both directions: rows from 250 on must have a German
        // part, and the rows below must not.
        EXPECT_EQ(multiLanguage, e.value >= 250) << e.value;
    }
    // One text stands in rows 4, 17 and 21, so the 117 rows give 117 - 2 = 115 different texts.
    EXPECT_EQ(distinct.size(), 115u);
    // é is the single byte 0xE9.
    EXPECT_EQ(std::string(kManufacturerIdTable[116].description).find("Sp\xE9" "cial"), 25u);
}

// Taking the values 2 and 32 out of the mode table's {2, 8, 16, 32, 128} leaves {8, 16, 128},
// still in table order.
constexpr DDLong kNotAnalogInputModes[] = {2, 32};

// The name serves the failure message alone, since the tables are otherwise told apart by their
// values.
struct TableCase {
    const char* name;
    EnumTable table;
    std::vector<DDLong> values;
};

TEST(SharedTables, RowsAndOrder) {
    const TableCase cases[] = {
        {"ModeCodeTable", kModeCodeTable, {2, 8, 16, 32, 128}},
        {"ProfileCodeTable", kProfileCodeTable, {16385, 16386, 16513, 16514}},
        {"ProfileRevisionTable", kProfileRevisionTable, {602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 768}},
        {"AlarmSummaryBits", kAlarmSummaryTwoBits, {0, 32768}},
        {"WriteLockingCode", kWriteLockingCode, {2457, 0}},
        {"DiagnosisBitTable",
         kDiagnosisBitTable,
         {0, 0x01000000, 0x02000000, 0x04000000, 0x08000000, 0x10000000, 0x20000000, 0x40000000, INT32_MIN,
          0x00010000, 0x00020000, 0x00040000, 0x00080000, 0x00100000, 0x00200000, 0x00400000, 0x00800000, 128}},
        {"the analog input's modes", EnumTable(kModeCodeTable).except(kNotAnalogInputModes), {8, 16, 128}},
    };
    for (const TableCase& c : cases) EXPECT_EQ(valuesOf(c.table), c.values) << c.name;
}

TEST(SharedTables, TextsAreSingleBytesAndKeepTheirBlanks) {
    struct TextCase {
        const char* text;
        std::size_t bytes;
    };
    const TextCase cases[] = {
        {texts::kSoftwareRevisionLabel, 112},  // ó and ó count once each
        {texts::kStaticRevisionLabel, 127},    // ° and é
        {kModeCodeTable[0].description, 101},  // ends in a blank
        {texts::kDdRevisionLabel, 81},         // ends in a blank
    };
    for (const TextCase& c : cases) EXPECT_EQ(std::strlen(c.text), c.bytes) << c.text;
    // The length of the text before the degree sign is the sign's own index.
    EXPECT_EQ(texts::kStaticRevisionLabel[std::strlen("Static Revision No.  |de|Statische Rev.-Nr.  |fr|N")], '\xB0');
    EXPECT_EQ(std::string(kModeCodeTable[0].description).back(), ' ');
    // Row 6 is the one with value 0x20000000. The escape can be followed directly by n, which is
    // no hexadecimal digit.
    EXPECT_STREQ(kDiagnosisBitTable[6].help, "  |es|Error de medici\xF3n. ");
}

}  // namespace
}  // namespace ddm::items
