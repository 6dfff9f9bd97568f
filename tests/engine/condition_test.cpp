// The condition vocabulary: what each kind of condition compares, in which
// operand order, and how often it reads.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/condition.h"
#include "support/engine_fixture.h"

namespace ddm {
namespace {

using namespace item;

// The order matters for the read counts: 32 is compared first, so a value of 48 takes a second
// read before kQualityGood holds.
constexpr int kGoodCodes[] = {32, 48};
constexpr Condition kQualityIs32 = equals(func1_AI_out_status_quality, 32);
constexpr Condition kQualityGood = equalsAny(func1_AI_out_status_quality, kGoodCodes);
constexpr Condition kQualityNot32 = differs(func1_AI_out_status_quality, 32);
constexpr Condition kLockingAbove = greater(phys_write_locking, 2456);
constexpr Condition kLockingBelow = less(phys_write_locking, 1);
constexpr Condition kTwoBlocks = atLeast(2, id_num_of_trans_blocks);
constexpr Condition kGoodOrLocked = anyOf(kQualityGood, kLockingBelow);
constexpr Condition kGoodAndOpen = allOf(kQualityGood, kLockingAbove);
// The member name leads through the collection func1_blank to the variable func1_AI_hi_alm_state.
constexpr Condition kMemberState = equals(memberValue(func1_blank, "hi_alm_state"), 1);

class Conditions : public test::EngineTest {
protected:
    // Tests the condition in a fresh call; returns the names of the variables read.
    std::vector<std::string> reads(const Condition& condition, bool& holds) {
        // Cleared first, so that the list returned holds this evaluation's reads alone.
        host.clearCalls();
        Call call(calc.services(), kContext, HMIFORMAT);
        holds = condition.holds(call);
        return host.reads();
    }
};

TEST_F(Conditions, CompareTheValueReadWithTheirConstants) {
    set("func1_AI_out_status_quality", 48);
    set("phys_write_locking", 2457);
    set("id_num_of_trans_blocks", 2);
    const std::vector<std::string> quality{"func1_AI_out_status_quality"};
    const std::vector<std::string> locking{"phys_write_locking"};
    struct Case {
        // A reference is enough even for the temporary Condition{} below: the braces that
        // initialize the array extend its life to that of cases.
        const Condition& condition;
        bool holds;
        std::vector<std::string> reads;
    };
    // clang-format off
    const Case cases[] = {
        {kQualityIs32, false, quality},
        {kQualityGood, true, {quality[0], quality[0]}},  // read anew for the second constant
        {kQualityNot32, true, quality},
        {kLockingAbove, true, locking},
        {kLockingBelow, false, locking},
        {kTwoBlocks, true, {"id_num_of_trans_blocks"}},
        {Condition{}, false, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        bool holds = false;
        // reads() fills holds as a side effect, so this check has to come before the one on holds.
        EXPECT_EQ(reads(c.condition, holds), c.reads) << int(c.condition.kind());
        EXPECT_EQ(holds, c.holds) << int(c.condition.kind());
    }
}

TEST_F(Conditions, TheConstantIsTheLeftOperandOfAtLeastOnly) {
    // The comparison is 2 <= count: it fails for 1 and holds from 2 on, so equality is enough.
    for (const auto& [count, holds] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, true}}) {
        set("id_num_of_trans_blocks", count);
        bool held = false;
        reads(kTwoBlocks, held);
        EXPECT_EQ(held, holds) << count;
    }
    // A value of another kind is compared by the library's operators as it is.
    host.setValue("phys_write_locking", CDDCommonVariant(2456.5));
    // 2456.5 > 2456 holds only while the fraction survives; cut to an integer, the value would be
    // 2456 and the condition would fail.
    bool held = false;
    reads(kLockingAbove, held);
    EXPECT_TRUE(held);
}

// Both combinations begin with kQualityGood, which costs one read for 32 and two for any other
// value; the locking part adds one more if it is still needed. For 48/0, anyOf is settled after
// two reads, while allOf goes on to a third and fails there, as 0 is not above 2456. For 0/0 it is
// the other way round: anyOf needs the third read and allOf stops after two.
TEST_F(Conditions, CombinationsStopAsSoonAsTheirAnswerIsKnown) {
    struct Case {
        int quality, locking;
        bool anyOf, allOf;
        std::size_t anyReads, allReads;
    };
    // clang-format off
    const Case cases[] = {
        {32, 2457, true, true, 1, 2},
        {48, 0, true, false, 2, 3},
        {0, 0, true, false, 3, 2},
        {0, 5, false, false, 3, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("func1_AI_out_status_quality", c.quality);
        set("phys_write_locking", c.locking);
        bool holds = false;
        EXPECT_EQ(reads(kGoodOrLocked, holds).size(), c.anyReads) << c.quality << "/" << c.locking;
        EXPECT_EQ(holds, c.anyOf);
        // holds is reused, so the anyOf answer must be checked before this call overwrites it.
        EXPECT_EQ(reads(kGoodAndOpen, holds).size(), c.allReads) << c.quality << "/" << c.locking;
        EXPECT_EQ(holds, c.allOf);
    }
}

TEST_F(Conditions, AMemberReadAsksForTheCollectionTheMemberAndItsVariable) {
    set("func1_AI_hi_alm_state", 1);
    host.clearCalls();
    Call call(calc.services(), kContext, HMIFORMAT);
    EXPECT_TRUE(kMemberState.holds(call));
    std::vector<std::string> asked;
    for (const auto& c : host.calls()) {
        // Registry fetches are left out; the order of the remaining requests is what the test
        // fixes.
        if (c.operation != "getRegistry") asked.push_back(c.operation + " " + c.item);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"getCollection func1_blank", "getCollectionMember hi_alm_state",
                                               "getVariableValue func1_AI_hi_alm_state"}));
}

TEST_F(Conditions, AHostFailureOrANullAnswerPassesOut) {
    host.failAtCall(2);
    Call call(calc.services(), kContext, HMIFORMAT);
    EXPECT_THROW(kQualityGood.holds(call), refhost::HostFailure);
    // 0 disarms the fault, so the null answers alone cause the second exception.
    host.failAtCall(0);
    host.answerNull(true);
    Call again(calc.services(), kContext, HMIFORMAT);
    EXPECT_THROW(kMemberState.holds(again), HostContractError);
}

}  // namespace
}  // namespace ddm
