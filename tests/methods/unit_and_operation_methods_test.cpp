// Units kept consistent between the blocks; the local display, the system
// reset and the user's notices.
#include <gtest/gtest.h>

#include "methods/method_fixture.h"

namespace ddm::test {
namespace {

using namespace item;

class UnitAndOperationMethods : public MethodTest {};

// The channel decides the unit code: 273 gives 1034, 277 gives 1088 and 398 gives 1521. For
// another channel no unit is put, yet the values are still saved.
TEST_F(UnitAndOperationMethods, TheTotalizerUnitFollowsItsChannel) {
    // One read is expected in every case, so the method has to fetch the channel once and compare
    // that value, not read it again for each comparison.
    const Lines read = {"getLongValue func2_TOT_channel_vh"};
    // The unit starts at 1, which is none of the three codes. A unit of 1 at the end therefore
    // shows that the method left it alone.
    auto channel = [](int c) { return Script::Values{{"func2_TOT_channel_vh", c}, {"func2_TOT_unit_tot", 1}}; };
    // The last case is a separate method that only sends the command. It puts no unit itself, so
    // the value it sends has to be set beforehand, as SyncUnitTotChannel does.
    expectRuns({
        RunCase("volume flow", SyncUnitTotChannel, {channel(273)},
                read + Lines{"putLongValue func2_TOT_unit_tot 1034", "saveValues"}),
        RunCase("mass flow", SyncUnitTotChannel, {channel(277)},
                read + Lines{"putLongValue func2_TOT_unit_tot 1088", "saveValues"}, 0,
                {{"func2_TOT_unit_tot", "1088"}}),
        RunCase("corrected volume flow", SyncUnitTotChannel, {channel(398)},
                read + Lines{"putLongValue func2_TOT_unit_tot 1521", "saveValues"}),
        RunCase("another channel", SyncUnitTotChannel, {channel(0)}, read + Lines{"saveValues"}, 0,
                {{"func2_TOT_unit_tot", "1"}}),
        RunCase("written after the channel", SyncUnitTotChannel_WRITE, {},
                {"sendWriteCommand write_func2_TOT_unit_tot", "shouldAbort"}),
    });
}

// Three reads in a fixed order, each with its own abort check. An abort at the first check leaves
// both output scales unread, and the method returns -2.
TEST_F(UnitAndOperationMethods, TheOutputScaleIsReadBackAfterSettingTheUnit) {
    expectRuns({
        RunCase("read back", PB_SET_UNIT_TO_BUS_PostWrite, {},
                {"sendReadCommand read_PB_SET_UNIT_TO_BUS", "shouldAbort", "sendReadCommand read_func1_AI_out_scale_2",
                 "shouldAbort", "sendReadCommand read_func1_AI_out_scale", "shouldAbort"}),
        RunCase("aborted after the first read", PB_SET_UNIT_TO_BUS_PostWrite, {{}, {}, 1},
                Lines{"sendReadCommand read_PB_SET_UNIT_TO_BUS"} + kAbortLines, -2),
    });
}

// SetUnitToBusOffline works as a one-time trigger: at 0 the method only saves, at 1 it clears the
// trigger and copies unit and range to the output. No command is sent; the work is done on the
// stored variables alone.
TEST_F(UnitAndOperationMethods, OfflineTheOutputTakesTheMeasuredValuesUnitAndRange) {
    // The three source units and the output's 1000 all differ, so a unit taken from the wrong
    // source shows in the trace. The limits 1.5 and 9.5 are exact in binary, so their printed text
    // has no rounding in it.
    auto offline = [](int trigger, int channel) {
        return Script::Values{{"SetUnitToBusOffline", trigger},
                              {"func1_AI_channel", channel},
                              {"trans1_volume_flow_units_vh", 1349},
                              {"trans1_mass_flow_units_vh", 1322},
                              {"SYSUNITSTDVOLFLOW", 1527},
                              {"func1_AI_out_unit", 1000},
                              {"func1_AI_pv_lower_range_value", 1.5},
                              {"func1_AI_pv_upper_range_value", 9.5}};
    };
    // The trigger is cleared before the channel is read, so it returns to 0 for an unknown channel
    // too, and the next run is idle.
    const Lines trigger = {"getIntValue SetUnitToBusOffline", "putIntValue SetUnitToBusOffline 0",
                           "getIntValue func1_AI_channel"};
    // Follows the unit in each triggered case. Lower and upper limit are copied one after the
    // other, and the save comes last so that it includes both.
    const Lines range = {"getFloatValue func1_AI_pv_lower_range_value",
                         "putFloatValue func1_AI_out_lower_range_value 1.5",
                         "getFloatValue func1_AI_pv_upper_range_value",
                         "putFloatValue func1_AI_out_upper_range_value 9.5", "saveValues"};
    // Channel 277, for example, reads the mass flow unit 1322 and puts it in place of 1000.
    // Channel 0 reads no unit and keeps 1000, but its output range still becomes 1.5 to 9.5.
    expectRuns({
        RunCase("idle", SetUnitToBusOfflineMeth, {offline(0, 398)}, {"getIntValue SetUnitToBusOffline", "saveValues"},
                0, {{"func1_AI_out_unit", "1000"}}),
        RunCase(
            "corrected volume flow", SetUnitToBusOfflineMeth, {offline(1, 398)},
            trigger + Lines{"getIntValue SYSUNITSTDVOLFLOW", "putIntValue func1_AI_out_unit 1527"} + range, 0,
            {{"SetUnitToBusOffline", "0"}, {"func1_AI_out_unit", "1527"}, {"func1_AI_out_upper_range_value", "9.5"}}),
        RunCase(
            "volume flow", SetUnitToBusOfflineMeth, {offline(1, 273)},
            trigger + Lines{"getIntValue trans1_volume_flow_units_vh", "putIntValue func1_AI_out_unit 1349"} + range),
        RunCase("mass flow", SetUnitToBusOfflineMeth, {offline(1, 277)},
                trigger + Lines{"getIntValue trans1_mass_flow_units_vh", "putIntValue func1_AI_out_unit 1322"} + range),
        // The range is copied whatever the channel.
        RunCase("another channel", SetUnitToBusOfflineMeth, {offline(1, 0)}, trigger + range, 0,
                {{"func1_AI_out_unit", "1000"}, {"func1_AI_out_lower_range_value", "1.5"}}),
    });
}

// The local variable goes back to its idle value only after the command and its abort check. An
// aborted run therefore keeps the user's choice, while the device variable has already been
// changed.
TEST_F(UnitAndOperationMethods, TriggersStartTheirDeviceFunctionAndReturnToIdle) {
    // The display test puts the fixed 61441 whatever was chosen, whereas the system reset passes
    // the chosen code on, here 62336. Their idle values differ as well: 61440 and 61444. The
    // aborted display test starts from 61441, since a start at 61440 could not tell a kept choice
    // from a reset one.
    expectRuns({
        // Every edit starts the display test, also one that chose off.
        RunCase("display test", HMITST_LOCAL_PostEdit, {{{"HMITST_LOCAL", 61440}}},
                {"putLongValue HMITST 61441", "sendWriteCommand write_HMITST", "shouldAbort",
                 "putLongValue HMITST_LOCAL 61440", "saveValues"},
                0, {{"HMITST", "61441"}, {"HMITST_LOCAL", "61440"}}),
        RunCase("display test aborted", HMITST_LOCAL_PostEdit, {{{"HMITST_LOCAL", 61441}}, {}, 1},
                Lines{"putLongValue HMITST 61441", "sendWriteCommand write_HMITST"} + kAbortLines, -2,
                {{"HMITST_LOCAL", "61441"}}),
        RunCase("system restart", SUPERVISIONRST_LOCAL_PostEdit, {{{"SUPERVISIONRST_LOCAL", 62336}}},
                {"assignValue SUPERVISIONRST SUPERVISIONRST_LOCAL", "sendWriteCommand write_SUPERVISIONRST",
                 "shouldAbort", "putLongValue SUPERVISIONRST_LOCAL 61444", "saveValues"},
                0, {{"SUPERVISIONRST", "62336"}, {"SUPERVISIONRST_LOCAL", "61444"}}),
        RunCase("system reset aborted", SUPERVISIONRST_LOCAL_PostEdit, {{{"SUPERVISIONRST_LOCAL", 62336}}, {}, 1},
                Lines{"assignValue SUPERVISIONRST SUPERVISIONRST_LOCAL", "sendWriteCommand write_SUPERVISIONRST"} +
                    kAbortLines,
                -2, {{"SUPERVISIONRST_LOCAL", "62336"}}),
    });
}

// Neither notice sends a command or saves. meth_abort marks local_abort before it shows its
// message, so the mark does not depend on how the message ends. It returns 0 when the message is
// not aborted, so a caller learns of the aborted procedure from local_abort and not from the
// result.
TEST_F(UnitAndOperationMethods, NoticesAreShown) {
    expectRuns({
        RunCase("update notice", give_update_notice, {},
                {"setLocalVariables", "showMessage «update notice» 0", "shouldAbort"}),
        RunCase("update notice aborted", give_update_notice, {{}, {}, 1},
                Lines{"setLocalVariables", "showMessage «update notice» 0"} + kAbortLines, -2),
        RunCase("procedure aborted", meth_abort, {},
                {"putIntValue local_abort 1", "setLocalVariables", "showMessage «aborted» 0", "shouldAbort"}, 0,
                {{"local_abort", "1"}}),
        // The mark stays when the message is aborted.
        RunCase("procedure aborted, message aborted", meth_abort, {{}, {}, 1},
                Lines{"putIntValue local_abort 1", "setLocalVariables", "showMessage «aborted» 0"} + kAbortLines, -2,
                {{"local_abort", "1"}}),
    });
}

}  // namespace
}  // namespace ddm::test
