// Methods of the analog input and totalizer blocks.
#include <cmath>

#include <gtest/gtest.h>

#include "methods/method_fixture.h"

namespace ddm::test {
namespace {

using namespace item;

class FunctionBlockMethods : public MethodTest {};

// The lines of an invalid hysteresis after the three reads.
Lines replaced(const std::string& hystNew, const Lines& saved, const std::string& locals) {
    // The corrected value is written, and saved where the method saves, before the first abort
    // test, so an abort can only suppress the message. The three abort tests follow the two item
    // ids and the message; a script that aborts at test 1 stops at the first id, and one that
    // aborts at test 3 stops after the message.
    return Lines{"putFloatValue func1_AI_alarm_hys " + hystNew} + saved +
           Lines{"getItemId func1_AI_alarm_hys",
                 "shouldAbort",
                 "getItemId func1_AI_out_unit",
                 "shouldAbort",
                 "setLocalVariables " + locals,
                 "showMessage «hysteresis» 0",
                 "shouldAbort"};
}

// A hysteresis is valid from 0 up to, but not including, the distance between the two limits,
// taken without sign. An invalid one becomes 5 percent of that distance: limits 100 and 0 give 5,
// and the swapped limits -10 and 10 give a distance of 20 and so 1. With equal limits even 0 is
// invalid, since it is not below 0, and it is replaced by 0 with the message shown.
TEST_F(FunctionBlockMethods, TheBlockHysteresisStaysBelowTheAlarmSpan) {
    const Lines reads = {"getFloatValue func1_AI_hi_hi_lim", "getFloatValue func1_AI_lo_lo_lim",
                         "getFloatValue func1_AI_alarm_hys"};
    // Used twice in the invalid cases: once inside the replacement, before the message, and once
    // at the end of the method. A valid value is saved only at the end.
    const Lines saved = {"saveValues"};
    auto limits = [](double hiHi, double loLo, double hyst) {
        return Script::Values{{"func1_AI_hi_hi_lim", hiHi}, {"func1_AI_lo_lo_lim", loLo}, {"func1_AI_alarm_hys", hyst}};
    };
    expectRuns({
        RunCase("valid", method_check_func1_AI_alarm_hys, {limits(100, 0, 2)}, reads + saved, 0,
                {{"func1_AI_alarm_hys", "2"}}),
        RunCase("equal to the span", method_check_func1_AI_alarm_hys, {limits(100, 0, 100)},
                reads +
                    replaced("5", saved, "hi_hi_lim=100 lo_lo_lim=0 hyst=100 hyst_new=5 fDiff=100 var_id=[613,311,0]") +
                    saved,
                0, {{"func1_AI_alarm_hys", "5"}}),
        RunCase("limits swapped, negative", method_check_func1_AI_alarm_hys, {limits(-10, 10, -1)},
                reads +
                    replaced("1", saved, "hi_hi_lim=-10 lo_lo_lim=10 hyst=-1 hyst_new=1 fDiff=20 var_id=[613,311,0]") +
                    saved),
        RunCase("equal limits", method_check_func1_AI_alarm_hys, {limits(5, 5, 0)},
                reads + replaced("0", saved, "hi_hi_lim=5 lo_lo_lim=5 hyst=0 hyst_new=0 fDiff=0 var_id=[613,311,0]") +
                    saved),
        // Aborted at the first item id: written and saved, not announced.
        RunCase("aborted", method_check_func1_AI_alarm_hys, {limits(100, 0, 100), {}, 1},
                reads + Lines{"putFloatValue func1_AI_alarm_hys 5", "saveValues", "getItemId func1_AI_alarm_hys"} +
                    kAbortLines,
                -2, {{"func1_AI_alarm_hys", "5"}}),
    });
}

// Only the limits come from the local copies; the hysteresis checked and corrected is the same
// func1_AI_alarm_hys as in the block check. An empty list stands in place of the save, and the
// valid run ends after its three reads.
TEST_F(FunctionBlockMethods, TheLocalHysteresisCheckSavesNothing) {
    const Lines reads = {"getFloatValue func1_AI_hi_hi_lim_local", "getFloatValue func1_AI_lo_lo_lim_local",
                         "getFloatValue func1_AI_alarm_hys"};
    auto limits = [](double hiHi, double loLo, double hyst) {
        return Script::Values{
            {"func1_AI_hi_hi_lim_local", hiHi}, {"func1_AI_lo_lo_lim_local", loLo}, {"func1_AI_alarm_hys", hyst}};
    };
    // The limits 10 and -10 give a distance of 20, so 19.9 still passes while 25 and -1 both
    // become 1. In the last case the helper already ends with the third abort test, so just the
    // two lines that follow an abort are added.
    expectRuns({
        RunCase("too big", method_check_func1_AI_alarm_hys_local, {limits(10, -10, 25)},
                reads + replaced("1", {}, "hi_hi_lim=10 lo_lo_lim=-10 hyst=25 hyst_new=1 fDiff=20 var_id=[613,311,0]"),
                0, {{"func1_AI_alarm_hys", "1"}}),
        RunCase("valid", method_check_func1_AI_alarm_hys_local, {limits(10, -10, 19.9)}, reads),
        RunCase("negative", method_check_func1_AI_alarm_hys_local, {limits(10, -10, -1)},
                reads + replaced("1", {}, "hi_hi_lim=10 lo_lo_lim=-10 hyst=-1 hyst_new=1 fDiff=20 var_id=[613,311,0]")),
        RunCase("aborted at the message", method_check_func1_AI_alarm_hys_local, {limits(10, -10, 25), {}, 3},
                reads + replaced("1", {}, "hi_hi_lim=10 lo_lo_lim=-10 hyst=25 hyst_new=1 fDiff=20 var_id=[613,311,0]") +
                    Lines{"stopMethod 0", "abortMethod -2"},
                -2),
    });
}

// Alarm limits at the ends of the float range lie further apart than a float
// reaches: the span is taken in double, so every hysteresis of 0 or more
// passes and an invalid one becomes 5 percent of the true span, never
// infinite.
TEST_F(FunctionBlockMethods, AlarmLimitsAtTheEndsOfTheFloatRangeGiveAFiniteHysteresis) {
    // Both checks must hold at the extremes, and they differ here only in the names of the limits
    // they read.
    for (DDLong method : {method_check_func1_AI_alarm_hys, method_check_func1_AI_alarm_hys_local}) {
        const bool local = method == method_check_func1_AI_alarm_hys_local;
        const Script::Values limits = {{local ? "func1_AI_hi_hi_lim_local" : "func1_AI_hi_hi_lim", 3.4e38},
                                       {local ? "func1_AI_lo_lo_lim_local" : "func1_AI_lo_lo_lim", -3.4e38}};
        // The distance is 6.8e38, beyond the largest float of about 3.4028e38. Both values lie at
        // or above 0 and below that distance, so no correction may be written.
        for (double hyst : {0.0, 3.4e38}) {
            Script::Values values = limits;
            values.emplace_back("func1_AI_alarm_hys", hyst);
            run(method, {values});
            EXPECT_EQ(host.count("builtins.putFloatValue"), 0u) << method << " " << hyst;
        }
        Script::Values values = limits;
        // A negative value forces the correction. Had the distance overflowed to infinity, 5
        // percent of it would be infinite too.
        values.emplace_back("func1_AI_alarm_hys", -1.0);
        run(method, {values});
        const double written = host.currentValue("func1_AI_alarm_hys").toDouble();
        EXPECT_TRUE(std::isfinite(written)) << method;
        // 5 percent of 6.8e38 is 3.4e37, which a float can hold. Neighbouring floats there are
        // about 2.5e30 apart, so the tolerance allows for rounding to float and little more.
        EXPECT_NEAR(written, 3.4e37, 1e31) << method;
    }
}

TEST_F(FunctionBlockMethods, GoodQualitiesTakeTheirStatusLimitBackToOk) {
    auto status = [](int simulation, int mode, int output) {
        // The limits start at 2 and 1, neither of them 0 and each different, so a limit left alone
        // can be told from one that was reset.
        return Script::Values{{"func1_AI_simulate_status_quality", simulation},
                              {"func1_AI_target_mode", mode},
                              {"func1_AI_out_status_quality", output},
                              {"func1_AI_simulate_status_limit", 2},
                              {"func1_AI_out_status_limit", 1}};
    };
    // Both values are read in every case, even when the mode is automatic and already rules out a
    // change of the output limit.
    const Lines modeAndOutput = {"getIntValue func1_AI_target_mode", "getIntValue func1_AI_out_status_quality"};
    auto totalizer = [](int mode, int quality) {
        return Script::Values{{"func2_TOT_target_mode", mode},
                              {"func2_TOT_total_status_quality", quality},
                              {"func2_TOT_total_status_limit", 3}};
    };
    // The totalizer method follows the output rule, needing mode 16 and quality 48 together, but
    // it has no simulation part and does not save.
    const Lines totalizerReads = {"getIntValue func2_TOT_target_mode", "getIntValue func2_TOT_total_status_quality"};
    expectRuns({
        // The simulation limit regardless of the mode, the output limit only by hand.
        RunCase("simulation good, automatic", method_set_status_limit_1, {status(48, 8, 32)},
                Lines{"getIntValue func1_AI_simulate_status_quality", "putIntValue func1_AI_simulate_status_limit 0"} +
                    modeAndOutput + Lines{"saveValues"},
                0, {{"func1_AI_simulate_status_limit", "0"}, {"func1_AI_out_status_limit", "1"}}),
        RunCase("output good, manual", method_set_status_limit_1, {status(0, 16, 48)},
                Lines{"getIntValue func1_AI_simulate_status_quality"} + modeAndOutput +
                    Lines{"putIntValue func1_AI_out_status_limit 0", "saveValues"},
                0, {{"func1_AI_simulate_status_limit", "2"}, {"func1_AI_out_status_limit", "0"}}),
        RunCase("neither good", method_set_status_limit_1, {status(36, 16, 36)},
                Lines{"getIntValue func1_AI_simulate_status_quality"} + modeAndOutput + Lines{"saveValues"}),
        RunCase("totalizer automatic", method_set_status_limit_func2_TOT, {totalizer(8, 32)}, totalizerReads, 0,
                {{"func2_TOT_total_status_limit", "3"}}),
        RunCase("totalizer manual", method_set_status_limit_func2_TOT, {totalizer(16, 48)},
                totalizerReads + Lines{"putIntValue func2_TOT_total_status_limit 0"}, 0,
                {{"func2_TOT_total_status_limit", "0"}}),
    });
}

// The method is one read command followed by one abort test, so an abort comes after the command
// has been sent and shows only in the result of -2.
TEST_F(FunctionBlockMethods, TheOutputScaleIsReadAgain) {
    expectRuns({
        RunCase("read", func1_AI_out_value_RereadUnits, {},
                {"sendReadCommand read_func1_AI_out_scale_2", "shouldAbort"}),
        RunCase("aborted", func1_AI_out_value_RereadUnits, {{}, {}, 1},
                Lines{"sendReadCommand read_func1_AI_out_scale_2"} + kAbortLines, -2),
    });
}

// Putting the value changes the variable, and the write command sends it. This sequence ends the
// mode switch and both pulses, and it equals what choosing 0 in the post-edit action sends.
const Lines kBackToTotalize = {"putIntValue func2_TOT_set_tot 0", "sendWriteCommand write_func2_TOT_set_tot",
                               "shouldAbort"};

// The post-edit action of the local copy always ends through the abort path,
// so that its abort method returns the local copy to Totalize.
TEST_F(FunctionBlockMethods, TheModeSwitchIsSentAndReturnedToTotalize) {
    // The abort method is registered before the question is asked, so it is already in place at
    // the first abort test. The edited value is fetched only after that test.
    const Lines asked = {"addAbortMethod func2_TOT_set_tot_abort", "setLocalVariables",
                         "showMessage «totalizer question» 0", "shouldAbort", "getEditedIntValue"};
    const Lines waited = {"setLocalVariables", "delayWithMessage 1 «totalizer wait» 0", "shouldAbort"};
    // A run that goes through still returns -2, because it ends with processAbort. Choosing 0
    // takes no shortcut: 0 is sent, the wait runs and 0 is sent again. The abort method resets and
    // saves func2_TOT_set_tot_local alone, while the post-read method copies the other way, from
    // func2_TOT_set_tot to the local variable.
    expectRuns({
        // The first answer is the question's, the second the value chosen.
        RunCase(
            "preset chosen", func2_TOT_set_tot_post_edit, {{}, {1, 2}},
            asked +
                Lines{"putIntValue func2_TOT_set_tot 2", "sendWriteCommand write_func2_TOT_set_tot", "shouldAbort"} +
                waited + kBackToTotalize + Lines{"processAbort", "abortMethod -2"},
            -2, {{"func2_TOT_set_tot", "0"}}),
        RunCase("totalize chosen", func2_TOT_set_tot_post_edit, {{}, {1, 0}},
                asked + kBackToTotalize + waited + kBackToTotalize + Lines{"processAbort", "abortMethod -2"}, -2),
        // Aborted after the first write: the switch is not returned.
        RunCase(
            "aborted after the write", func2_TOT_set_tot_post_edit, {{}, {1, 1}, 2},
            asked + Lines{"putIntValue func2_TOT_set_tot 1", "sendWriteCommand write_func2_TOT_set_tot"} + kAbortLines,
            -2, {{"func2_TOT_set_tot", "1"}}),
        RunCase("abort method", func2_TOT_set_tot_abort, {{{"func2_TOT_set_tot_local", 1}}},
                {"putIntValue func2_TOT_set_tot_local 0", "saveValues"}, 0, {{"func2_TOT_set_tot_local", "0"}}),
        RunCase("post-read", func2_TOT_set_tot_post_read, {{{"func2_TOT_set_tot", 2}}},
                {"assignValue func2_TOT_set_tot_local func2_TOT_set_tot", "saveValues"}, 0,
                {{"func2_TOT_set_tot_local", "2"}}),
    });
}

TEST_F(FunctionBlockMethods, ResetAndPresetPulseTheModeSwitch) {
    // The text appears in the local variables, the message and the wait, and the local variables
    // are set afresh before each of the two displays. The value is 1 for reset and 2 for preset;
    // after the wait the switch goes back to 0.
    auto pulse = [](const std::string& text, int value) {
        const std::string locals = "setLocalVariables sz=" + text + " iLen=250";
        return Lines{locals,
                     "showMessage " + text + " 0",
                     "shouldAbort",
                     "putIntValue func2_TOT_set_tot " + std::to_string(value),
                     "sendWriteCommand write_func2_TOT_set_tot",
                     "shouldAbort",
                     locals,
                     "delayWithMessage 1 " + text + " 0",
                     "shouldAbort"} +
               kBackToTotalize;
    };
    // Unlike the post-edit action, these methods register no abort method and finish normally. The
    // abort at test 2 falls after the write command and before the wait, so the switch value is
    // still 1 when the run ends.
    expectRuns({
        RunCase("reset", func2_reset_totalizer, {}, pulse("reset", 1)),
        RunCase("preset", func2_preset_totalizer, {}, pulse("preset", 2)),
        RunCase("reset aborted after the write", func2_reset_totalizer, {{}, {}, 2},
                Lines{"setLocalVariables sz=reset iLen=250", "showMessage reset 0", "shouldAbort",
                      "putIntValue func2_TOT_set_tot 1", "sendWriteCommand write_func2_TOT_set_tot"} +
                    kAbortLines,
                -2, {{"func2_TOT_set_tot", "1"}}),
    });
}

}  // namespace
}  // namespace ddm::test
