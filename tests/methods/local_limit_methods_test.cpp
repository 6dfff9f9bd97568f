// The analog input's local limits: transfer, the set check, the ordered
// write and the order checks of single edits.
#include <gtest/gtest.h>

#include "methods/method_fixture.h"

namespace ddm::test {
namespace {

using namespace item;

// Runs the analog input's limit methods on a host loaded with chosen values and compares the calls
// of each run, line by line and in order, with an expected list. One set of four numbers feeds
// both sides of a case: limits() turns it into host values, and the line builders turn it into the
// reads, writes and messages it should cause. A case can also check the run's result and values
// the host holds afterwards. The host's values are cleared before each case, so whatever a case
// depends on has to stand in its own script.
class LocalLimitMethods : public MethodTest {};

// The fields run from the lowest limit to the highest, and the cases fill them by position: {0, 1,
// 2, 3} means lo_lo 0, lo 1, hi 2, hi_hi 3. Reordering the fields would silently change the
// meaning of these sets.
struct Limits {
    double loLo, lo, hi, hiHi;
};

// The four limits of one kind ("func1_AI_lo_lo_lim" plus the suffix) as values.
Script::Values limits(const char* suffix, Limits l, Script::Values more = {}) {
    // The suffix picks the copy to fill: empty for the block's variable, "_local" for the edited
    // value, "_local_shadow" for the value kept to fall back on. With "_local" and {0, 1, 2, 3},
    // func1_AI_hi_lim_local becomes 2.
    const std::pair<const char*, double> named[] = {{"func1_AI_lo_lo_lim", l.loLo},
                                                    {"func1_AI_lo_lim", l.lo},
                                                    {"func1_AI_hi_lim", l.hi},
                                                    {"func1_AI_hi_hi_lim", l.hiHi}};
    // The limits go behind the values passed in, so calls can be nested to fill two copies in one
    // script, and a name present in both is set last from the limits.
    for (const auto& [name, value] : named) more.emplace_back(std::string(name) + suffix, value);
    return more;
}

// The two transfers do not share an order: reading the block takes hi_hi before hi, refreshing the
// shadows takes hi before hi_hi. The shadow value 9 in the first case differs from the limit 1, so
// a stray write to that shadow would show.
TEST_F(LocalLimitMethods, LimitsAreCopiedBetweenBlockLocalAndShadow) {
    expectRuns({
        // The shadows keep their values.
        RunCase("after a download", meth_read_limits,
                {limits("", {0, 1, 2, 3}, {{"func1_AI_lo_lim_local_shadow", 9.0}})},
                {"getFloatValue func1_AI_lo_lo_lim", "putFloatValue func1_AI_lo_lo_lim_local 0",
                 "getFloatValue func1_AI_lo_lim", "putFloatValue func1_AI_lo_lim_local 1",
                 "getFloatValue func1_AI_hi_hi_lim", "putFloatValue func1_AI_hi_hi_lim_local 3",
                 "getFloatValue func1_AI_hi_lim", "putFloatValue func1_AI_hi_lim_local 2", "saveValues"},
                0, {{"func1_AI_hi_lim_local", "2"}, {"func1_AI_lo_lim_local_shadow", "9"}}),
        RunCase("shadows", meth_synchronize_func1_AI_X_X_lim_local_shadow, {limits("_local", {0, 1, 2, 3})},
                {"getFloatValue func1_AI_lo_lo_lim_local", "putFloatValue func1_AI_lo_lo_lim_local_shadow 0",
                 "getFloatValue func1_AI_lo_lim_local", "putFloatValue func1_AI_lo_lim_local_shadow 1",
                 "getFloatValue func1_AI_hi_lim_local", "putFloatValue func1_AI_hi_lim_local_shadow 2",
                 "getFloatValue func1_AI_hi_hi_lim_local", "putFloatValue func1_AI_hi_hi_lim_local_shadow 3",
                 "saveValues"}),
    });
}

// The reads take hi_hi before hi, unlike the order of Limits. The set check and the ordered write
// both read the local limits this way.
const Lines kLocalReads = {"getFloatValue func1_AI_lo_lo_lim_local", "getFloatValue func1_AI_lo_lim_local",
                           "getFloatValue func1_AI_hi_hi_lim_local", "getFloatValue func1_AI_hi_lim_local"};

// Three pairs are compared in a fixed order: lo_lo above lo gives M1, hi above hi_hi gives M2, lo
// above hi gives M3. For {5, 1, 3, 2}, 5 > 1 and 3 > 2 give M1 and M2, while 1 < 3 keeps M3 away.
TEST_F(LocalLimitMethods, TheSetCheckShowsEveryPairOutOfOrder) {
    auto checked = [](const char* locals, std::initializer_list<const char*> messages) {
        // The flag is cleared before the comparisons, so an error left from an earlier check does
        // not survive a good set. The case with equal values starts with the flag at 1 to show
        // this.
        Lines lines = kLocalReads + Lines{"putIntValue loc_limit_error 0"};
        for (const char* m : messages) {
            // Each bad pair sets the flag again and hands the locals over anew just before its
            // message. The check changes none of the limits, so one text for the locals serves all
            // messages of a case.
            lines = lines + Lines{"putIntValue loc_limit_error 1", std::string("setLocalVariables ") + locals,
                                  std::string("showMessage «") + m + "» 0", "shouldAbort"};
        }
        return lines + Lines{"saveValues"};
    };
    // In the aborted case the first abort test, right after M1, answers true. M2 is therefore
    // never shown although 3 > 2, and the closing saveValues is missing. kAbortLines brings its
    // own shouldAbort, so the lines before it stop at the message.
    expectRuns({
        RunCase("two pairs", meth_check_lokal_limits_local, {limits("_local", {5, 1, 3, 2})},
                checked("loc_lolo=5 loc_lo=1 loc_hi=3 loc_hihi=2", {"M1", "M2"}), 0, {{"loc_limit_error", "1"}}),
        RunCase("warnings", meth_check_lokal_limits_local, {limits("_local", {0, 2, 1, 3})},
                checked("loc_lolo=0 loc_lo=2 loc_hi=1 loc_hihi=3", {"M3"})),
        RunCase("all three", meth_check_lokal_limits_local, {limits("_local", {3, 2, 1, 0})},
                checked("loc_lolo=3 loc_lo=2 loc_hi=1 loc_hihi=0", {"M1", "M2", "M3"})),
        // Equal values pass, the two warnings included.
        RunCase("equal values", meth_check_lokal_limits_local,
                {limits("_local", {0, 1, 1, 2}, {{"loc_limit_error", 1}})}, checked("", {}), 0,
                {{"loc_limit_error", "0"}}),
        RunCase("aborted at the first message", meth_check_lokal_limits_local, {limits("_local", {5, 1, 3, 2}), {}, 1},
                kLocalReads +
                    Lines{"putIntValue loc_limit_error 0", "putIntValue loc_limit_error 1",
                          "setLocalVariables loc_lolo=5 loc_lo=1 loc_hi=3 loc_hihi=2", "showMessage «M1» 0"} +
                    kAbortLines,
                -2),
    });
}

// The ordered write up to its first write command: the local limits read,
// the device's read, and the local ones put into the block's variables.
// A limit value as a float shows.
std::string n(double value) { return formatValue(CDDCommonVariant(static_cast<float>(value))); }

// The block's variables serve twice: the read commands are followed by fetching the device's
// limits from them, and then the local limits are put into the same variables. The fetches must
// come first, or the device's values would be lost before the order of writing is worked out.
Lines beforeWrites(Limits local) {
    return Lines{"getIntValue loc_limit_error"} + kLocalReads +
           Lines{"sendReadCommand read_func1_AI_lo_lo_lim",
                 "shouldAbort",
                 "sendReadCommand read_func1_AI_lo_lim",
                 "shouldAbort",
                 "sendReadCommand read_func1_AI_hi_hi_lim",
                 "shouldAbort",
                 "sendReadCommand read_func1_AI_hi_lim",
                 "shouldAbort",
                 "getFloatValue func1_AI_lo_lo_lim",
                 "getFloatValue func1_AI_lo_lim",
                 "getFloatValue func1_AI_hi_hi_lim",
                 "getFloatValue func1_AI_hi_lim",
                 "putFloatValue func1_AI_lo_lo_lim " + n(local.loLo),
                 "putFloatValue func1_AI_lo_lim " + n(local.lo),
                 "putFloatValue func1_AI_hi_hi_lim " + n(local.hiHi),
                 "putFloatValue func1_AI_hi_lim " + n(local.hi)};
}

// The write commands of the named limits, in this order.
Lines writes(std::initializer_list<const char*> order) {
    Lines lines;
    for (const char* limit : order) {
        // An abort test follows each write command, so a run can stop with part of the limits
        // sent.
        lines.push_back(std::string("sendWriteCommand write_func1_AI_") + limit + "_lim");
        lines.push_back("shouldAbort");
    }
    return lines;
}

// A limit is written once it fits between the neighbours the device holds at that moment. For {4,
// 5, 6, 7} over {0, 1, 2, 3}, lo_lo 4 exceeds lo 1, lo 5 exceeds hi 2 and hi 6 exceeds hi_hi 3, so
// hi_hi goes first and makes room for hi, then lo, then lo_lo. For {0, 1, 2, 3} over {4, 5, 6, 7},
// each write from the bottom up fits at once.
TEST_F(LocalLimitMethods, TheLimitsAreWrittenInAnOrderTheDeviceKeeps) {
    // The device's limits are scripted under the plain names, where the method looks for them
    // after its read commands.
    auto both = [](Limits local, Limits device) { return limits("_local", local, limits("", device)); };
    const Lines saved = {"saveValues"};
    // This ending does not hang on the abort test: processAbort follows even when shouldAbort
    // answers false or aborts are ignored, so both cases with equal warnings return -2. An abort
    // fired by the test shows stopMethod instead.
    const Lines stuck = {"setLocalVariables", "showMessage «limits not written» 0", "shouldAbort", "processAbort",
                         "abortMethod -2"};
    // With {0, 1, 1, 2}, lo becomes 1 on the device and hi, also 1, would have to lie above it.
    // hi_hi 2 still fits over the device's hi 2, which makes the third write; after that nothing
    // can move.
    expectRuns({
        RunCase("set out of order", meth_write_limits, {limits("_local", {0, 1, 2, 3}, {{"loc_limit_error", 1}})},
                {"getIntValue loc_limit_error", "saveValues"}),
        RunCase("equal to the device", meth_write_limits, {both({0, 1, 2, 3}, {0, 1, 2, 3})},
                beforeWrites({0, 1, 2, 3}) + writes({"lo_lo", "lo", "hi", "hi_hi"}) + saved, 0,
                {{"func1_AI_hi_lim", "2"}}),
        RunCase("slightly above", meth_write_limits, {both({0.5, 1.5, 2.5, 3.5}, {0, 1, 2, 3})},
                beforeWrites({0.5, 1.5, 2.5, 3.5}) + writes({"lo_lo", "lo", "hi", "hi_hi"}) + saved),
        RunCase("below the device", meth_write_limits, {both({0, 1, 2, 3}, {4, 5, 6, 7})},
                beforeWrites({0, 1, 2, 3}) + writes({"lo_lo", "lo", "hi", "hi_hi"}) + saved),
        // One write a pass, from the top down.
        RunCase("above the device", meth_write_limits, {both({4, 5, 6, 7}, {0, 1, 2, 3})},
                beforeWrites({4, 5, 6, 7}) + writes({"hi_hi", "hi", "lo", "lo_lo"}) + saved),
        // Equal warnings block the upper warning for ever: the user is told
        // and the run ends through the abort path after three writes.
        RunCase("equal warnings", meth_write_limits, {both({0, 1, 1, 2}, {0, 1, 2, 3})},
                beforeWrites({0, 1, 1, 2}) + writes({"lo_lo", "lo", "hi_hi"}) + stuck, -2),
        RunCase("equal warnings, aborts ignored", meth_write_limits, {both({0, 1, 1, 2}, {0, 1, 2, 3}), {}, 1, true},
                beforeWrites({0, 1, 1, 2}) + writes({"lo_lo", "lo", "hi_hi"}) + stuck, -2),
        RunCase("aborted at the first read", meth_write_limits, {both({0, 1, 2, 3}, {0, 1, 2, 3}), {}, 1},
                Lines{"getIntValue loc_limit_error"} + kLocalReads + Lines{"sendReadCommand read_func1_AI_lo_lo_lim"} +
                    kAbortLines,
                -2),
    });
}

// The nested run of an accepted edit: all four shadows from the local limits.
Lines shadowsRefreshed(const char* method, Limits l) {
    // The nested run begins with the calling method's name and run argument. Its beginMethod and
    // endMethod stay in the compared lines because just the outermost pair is cut off.
    return {std::string("beginMethod 7 ") + method + " 55",
            "getFloatValue func1_AI_lo_lo_lim_local",
            "putFloatValue func1_AI_lo_lo_lim_local_shadow " + n(l.loLo),
            "getFloatValue func1_AI_lo_lim_local",
            "putFloatValue func1_AI_lo_lim_local_shadow " + n(l.lo),
            "getFloatValue func1_AI_hi_lim_local",
            "putFloatValue func1_AI_hi_lim_local_shadow " + n(l.hi),
            "getFloatValue func1_AI_hi_hi_lim_local",
            "putFloatValue func1_AI_hi_hi_lim_local_shadow " + n(l.hiHi),
            "saveValues",
            "endMethod"};
}

// A rejected edit: the limit ("lo_lo", "lo", ...) back from its shadow,
// saved, the locals handed over and the message shown.
Lines restored(const std::string& limit, const std::string& shadow, const std::string& locals) {
    const std::string local = "func1_AI_" + limit + "_lim_local";
    // The value is put back and saved before the message, so an abort there cannot leave the
    // rejected one in place. The hand-over still carries the rejected value as current.
    return {"getFloatValue " + local + "_shadow", "putFloatValue " + local + " " + shadow, "saveValues",
            "setLocalVariables " + locals,        "showMessage «invalid limit» 0",         "shouldAbort"};
}

// The accepted places are lo_lo <= lo < hi <= hi_hi: an alarm limit may equal its warning limit,
// but the two warning limits must differ. An edit is compared with its direct neighbours, not with
// the whole set.
TEST_F(LocalLimitMethods, AnEditedLimitKeepsItsPlaceOrReturnsFromItsShadow) {
    // Local limits as edited; the shadows hold (0, 1, 2, 3).
    auto edited = [](Limits local) { return limits("_local", local, limits("_local_shadow", {0, 1, 2, 3})); };
    // The edited limit is read first, then its neighbours, which appear as temp1 and temp2 in the
    // hand-over: for lo these are hi and lo_lo, for hi they are hi_hi and lo.
    const Lines loReads = {"getFloatValue func1_AI_lo_lim_local", "getFloatValue func1_AI_hi_lim_local",
                           "getFloatValue func1_AI_lo_lo_lim_local"};
    const Lines hiReads = {"getFloatValue func1_AI_hi_lim_local", "getFloatValue func1_AI_hi_hi_lim_local",
                           "getFloatValue func1_AI_lo_lim_local"};
    // An outer limit has one neighbour, handed over as temp.
    const Lines loLoReads = {"getFloatValue func1_AI_lo_lo_lim_local", "getFloatValue func1_AI_lo_lim_local"};
    const Lines hiHiReads = {"getFloatValue func1_AI_hi_hi_lim_local", "getFloatValue func1_AI_hi_lim_local"};
    // In the first case lo was edited to 2 with hi at 2, so it returns to its shadow 1. The
    // aborted case adds just stopMethod and abortMethod, because restored() already ends with the
    // shouldAbort that fires.
    expectRuns({
        RunCase("lo up to hi: rejected", check_lo_lim_local, {edited({0, 2, 2, 3})},
                loReads + restored("lo", "1", "temp1=2 temp2=0 current=2"), 0, {{"func1_AI_lo_lim_local", "1"}}),
        // Accepted: all four shadows follow.
        RunCase("lo down to lo_lo: accepted", check_lo_lim_local, {edited({0, 0, 2, 3})},
                loReads + shadowsRefreshed("check_lo_lim_local", {0, 0, 2, 3}), 0,
                {{"func1_AI_lo_lim_local_shadow", "0"}, {"func1_AI_hi_hi_lim_local_shadow", "3"}}),
        RunCase("hi down to lo: rejected", check_hi_lim_local, {edited({0, 1, 1, 3})},
                hiReads + restored("hi", "2", "temp1=3 temp2=1 current=1")),
        RunCase("hi up to hi_hi: accepted", check_hi_lim_local, {edited({0, 1, 3, 3})},
                hiReads + shadowsRefreshed("check_hi_lim_local", {0, 1, 3, 3})),
        RunCase("lo_lo up to lo: accepted", check_lo_lo_lim_local, {edited({1, 1, 2, 3})},
                loLoReads + shadowsRefreshed("check_lo_lo_lim_local", {1, 1, 2, 3})),
        RunCase("lo_lo above lo: rejected", check_lo_lo_lim_local, {edited({1.5, 1, 2, 3})},
                loLoReads + restored("lo_lo", "0", "temp=1 current=1.5")),
        RunCase("hi_hi down to hi: accepted", check_hi_hi_lim_local, {edited({0, 1, 2, 2})},
                hiHiReads + shadowsRefreshed("check_hi_hi_lim_local", {0, 1, 2, 2})),
        RunCase("hi_hi below hi: rejected", check_hi_hi_lim_local, {edited({0, 1, 2, 1.5})},
                hiHiReads + restored("hi_hi", "3", "temp=2 current=1.5")),
        // Aborted at the message: the value is back and saved already.
        RunCase("rejected and aborted", check_lo_lim_local, {edited({0, 2, 2, 3}), {}, 1},
                loReads + restored("lo", "1", "temp1=2 temp2=0 current=2") + Lines{"stopMethod 0", "abortMethod -2"},
                -2, {{"func1_AI_lo_lim_local", "1"}}),
    });
}

}  // namespace
}  // namespace ddm::test
