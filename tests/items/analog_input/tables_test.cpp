// The analog input's own tables: the display formats chosen by the decimal
// point and the default of the alarm limits.
#include <string>

#include <gtest/gtest.h>

#include "items/analog_input/tables.h"

namespace ddm::items::analog_input {
namespace {

// Checks the three format tables and the limit defaults under the names that code inside
// ddm::items::analog_input sees.
TEST(AnalogInputTables, FormatsByDecimalPointAndTheLimitDefaults) {
    ASSERT_EQ(kDecimalPointFormat.choices.size(), 8u);
    ASSERT_EQ(kOutputValueLargeFormat.choices.size(), 8u);
    ASSERT_EQ(kOutputValueFormat.choices.size(), 8u);
    // The position of a choice must equal the decimal point it answers to: d = 0 gives ".0e",
    // ".1g" and ".0f", and d = 7 gives ".7e", ".8g" and ".7f".
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(kDecimalPointFormat.choices[d].when, d);
        EXPECT_EQ(std::string(kDecimalPointFormat.choices[d].then), "." + std::to_string(d) + "e");
        EXPECT_EQ(std::string(kOutputValueLargeFormat.choices[d].then), "." + std::to_string(d + 1) + "g");
        EXPECT_EQ(std::string(kOutputValueFormat.choices[d].then), "." + std::to_string(d) + "f");
    }
    EXPECT_STREQ(kDecimalPointFormat.otherwise, ".4e");
    EXPECT_STREQ(kOutputValueLargeFormat.otherwise, "8.4g");
    EXPECT_STREQ(kOutputValueFormat.otherwise, "7.4f");
    EXPECT_EQ(kDecimalPointFormat.selector.variable, item::func1_AI_out_decimal_point);
    EXPECT_EQ(kUpperLimitDefault.kind, Value::Double);
    // The comparison is exact, so the default has to be the double 3.4e38; a value rounded through
    // float would differ.
    EXPECT_EQ(kUpperLimitDefault.real, 3.4e38);
    EXPECT_EQ(kLowerLimitDefault.real, -3.4e38);
}

}  // namespace
}  // namespace ddm::items::analog_input
