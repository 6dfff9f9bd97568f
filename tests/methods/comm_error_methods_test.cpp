// The edit actions of CommErrorSetting against the 26 check variables.
#include <array>

#include <gtest/gtest.h>

#include "methods/method_fixture.h"

namespace ddm::test {
namespace {

using namespace item;

// The check variables in id order, and the default pattern.
const char* const kChecks[] = {
    "CommError_0000_009F", "CommError_00A0_00A0", "CommError_00A1_00A1", "CommError_00A2_00A2", "CommError_00A3_00A7",
    "CommError_00A8_00A8", "CommError_00A9_00A9", "CommError_00AA_00AF", "CommError_00B0_00B0", "CommError_00B1_00B1",
    "CommError_00B2_00B2", "CommError_00B3_00B3", "CommError_00B4_00B4", "CommError_00B5_00B5", "CommError_00B6_00B6",
    "CommError_00B7_00B7", "CommError_00B8_00B8", "CommError_00B9_00B9", "CommError_00BA_00BF", "CommError_00C0_00C0",
    "CommError_00C1_00C1", "CommError_00C2_00C2", "CommError_00C3_00C3", "CommError_00C4_00C7", "CommError_00C8_00CF",
    "CommError_00D0_00FF",
};
// Must match the number of names in kChecks, because the helpers below index that list up to this
// count. A further check needs its name there, its value in kDefault and a higher count here.
constexpr std::size_t kAll = 26;
using Pattern = std::array<int, kAll>;
// Entry i belongs to kChecks[i]. The four zeros sit at positions 8, 10, 13 and 16, counted from 0:
// the B0, B2, B5 and B8 checks. The first of them decides how far a comparison with the
// all-checked pattern gets, which is eight matches and then the ninth check that differs.
constexpr Pattern kDefault = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1};

constexpr Pattern all(int value) {
    // The braces matter: before C++20 a constexpr function may not leave a local variable
    // uninitialized.
    Pattern pattern{};
    for (int& p : pattern) p = value;
    return pattern;
}

// The default pattern, but CommError_00B8_00B8 checked.
constexpr Pattern defaultButB8() {
    Pattern pattern = kDefault;
    // This is the last zero of the default, so a comparison with the default pattern now matches
    // 16 checks and fails on the 17th.
    pattern[16] = 1;
    return pattern;
}

// Values for the 26 check variables, plus further values.
Script::Values checks(const Pattern& pattern, Script::Values more = {}) {
    // The parameter is taken by value, so the checks are appended behind the caller's further
    // values without changing the caller's list.
    for (std::size_t i = 0; i < kAll; ++i) more.emplace_back(kChecks[i], pattern[i]);
    return more;
}

// The first n check variables read.
Lines reads(std::size_t n) {
    // n includes the check that ends a comparison: a difference at position 8 gives reads(9), and
    // a full match gives reads(kAll).
    Lines lines;
    for (std::size_t i = 0; i < n; ++i) lines.push_back(std::string("getIntValue ") + kChecks[i]);
    return lines;
}
Lines writes(const Pattern& pattern) {
    Lines lines;
    // A chosen pattern is written out in full, zeros included. The order has to stay that of
    // kChecks, because the expected lines are compared in sequence.
    for (std::size_t i = 0; i < kAll; ++i) {
        lines.push_back(std::string("putIntValue ") + kChecks[i] + " " + std::to_string(pattern[i]));
    }
    return lines;
}

Lines savesSetting(int setting) {
    // The first read supplies the copy, and the second decides whether the setting is 3. The copy
    // in CommErrorSettingSav is what the post-edit action compares the new choice with.
    return {"getIntValue CommErrorSetting", "putIntValue CommErrorSettingSav " + std::to_string(setting),
            "getIntValue CommErrorSetting"};
}

class CommErrorMethods : public MethodTest {};

// The patterns are tried in the order all ignored, all checked, default, and 3 is set when none
// fits. With the default pattern, the first check is 1 and ends the ignored test after one read,
// the ninth is 0 and ends the checked test, and the third test reads all 26 and yields 2.
TEST_F(CommErrorMethods, ThePreEditActionNamesThePatternTheChecksHold) {
    expectRuns({
        RunCase("all checked", pre_edit_CommErrorSetting, {checks(all(1), {{"CommErrorSetting", 0}})},
                savesSetting(0) + reads(1) + reads(kAll) + Lines{"putLongValue CommErrorSetting 1", "saveValues"}, 0,
                {{"CommErrorSettingSav", "0"}, {"CommErrorSetting", "1"}}),
        RunCase("all ignored", pre_edit_CommErrorSetting, {checks(all(0), {{"CommErrorSetting", 2}})},
                savesSetting(2) + reads(kAll) + Lines{"putLongValue CommErrorSetting 0", "saveValues"}, 0,
                {{"CommErrorSettingSav", "2"}, {"CommErrorSetting", "0"}}),
        RunCase("default pattern", pre_edit_CommErrorSetting, {checks(kDefault, {{"CommErrorSetting", 0}})},
                savesSetting(0) + reads(1) + reads(9) + reads(kAll) +
                    Lines{"putLongValue CommErrorSetting 2", "saveValues"},
                0, {{"CommErrorSetting", "2"}}),
        // Each test stops at the first check that departs from its pattern.
        RunCase(
            "default pattern but one", pre_edit_CommErrorSetting, {checks(defaultButB8(), {{"CommErrorSetting", 2}})},
            savesSetting(2) + reads(1) + reads(9) + reads(17) + Lines{"putLongValue CommErrorSetting 3", "saveValues"},
            0, {{"CommErrorSetting", "3"}}),
        // A user-specific setting stays, whatever the checks hold.
        RunCase("user specific stays", pre_edit_CommErrorSetting, {checks(all(0), {{"CommErrorSetting", 3}})},
                savesSetting(3) + Lines{"saveValues"}, 0, {{"CommErrorSettingSav", "3"}, {"CommErrorSetting", "3"}}),
    });
}

TEST_F(CommErrorMethods, ThePostEditActionWritesTheChosenPattern) {
    const Lines choice = {"getIntValue CommErrorSetting"};
    // Only the choices 0 and 2 are compared with the saved setting. A changed choice also sets
    // CommError_ShowIgnoredErrors to 1, and a change to 2 clears both delays as well, so
    // confirming 2 leaves a delay of 100 alone. Choice 1 writes its pattern without comparing, and
    // choice 3 writes no check at all.
    const Lines compare = {"getIntValue CommErrorSetting", "getIntValue CommErrorSettingSav"};
    const Lines message = {"putMessage «setting» 0"};
    expectRuns({
        RunCase("3 to default", post_edit_CommErrorSetting,
                {{{"CommErrorSetting", 2}, {"CommErrorSettingSav", 3}, {"CommError_Delay_Read", 100}}},
                choice + compare +
                    Lines{"putLongValue CommError_ShowIgnoredErrors 1", "putLongValue CommError_Delay_Read 0",
                          "putLongValue CommError_Delay_Write 0"} +
                    writes(kDefault) + message,
                0, {{"CommError_Delay_Read", "0"}, {"CommError_00B8_00B8", "0"}, {"CommError_00B9_00B9", "1"}}),
        RunCase("default confirmed", post_edit_CommErrorSetting,
                {{{"CommErrorSetting", 2}, {"CommErrorSettingSav", 2}, {"CommError_Delay_Read", 100}}},
                choice + compare + writes(kDefault) + message, 0, {{"CommError_Delay_Read", "100"}}),
        RunCase("1 to ignore all", post_edit_CommErrorSetting, {{{"CommErrorSetting", 0}, {"CommErrorSettingSav", 1}}},
                choice + compare + Lines{"putLongValue CommError_ShowIgnoredErrors 1"} + writes(all(0)) + message),
        RunCase("ignore all confirmed", post_edit_CommErrorSetting,
                {{{"CommErrorSetting", 0}, {"CommErrorSettingSav", 0}}}, choice + compare + writes(all(0)) + message),
        RunCase("check all", post_edit_CommErrorSetting, {{{"CommErrorSetting", 1}, {"CommErrorSettingSav", 2}}},
                choice + writes(all(1)) + message),
        RunCase("user specific", post_edit_CommErrorSetting, {{{"CommErrorSetting", 3}, {"CommErrorSettingSav", 0}}},
                choice + message),
    });
}

// Neither action has an abort test: an abort request changes nothing.
TEST_F(CommErrorMethods, AbortRequestsDoNotStopThem) {
    // The last script value asks for an abort at the first abort test. Setting 1 needs no saved
    // setting, so the expected lines are exactly those of an undisturbed run.
    run(post_edit_CommErrorSetting, {{{"CommErrorSetting", 1}}, {}, 1});
    EXPECT_EQ(statements(), Lines{"getIntValue CommErrorSetting"} + writes(all(1)) + Lines{"putMessage «setting» 0"});
    EXPECT_EQ(run(pre_edit_CommErrorSetting, {checks(all(1)), {}, 1}), 0);
    EXPECT_EQ(host.count("builtins.shouldAbort"), 0u);
}

}  // namespace
}  // namespace ddm::test
