// The write-access rules over the access state and the write locking: the
// grant, and the variables read in order (S = HMISTATELOCKING, W =
// phys_write_locking).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/write_access.h"
#include "items/common/row_types.h"
#include "support/engine_fixture.h"

namespace ddm {
namespace {

class AccessRules : public testing::EngineTest {
protected:
    // Runs the test in a fresh call and returns the reads as S and W letters.
    template <class Test>
    std::string readsOf(Test test, bool& granted) {
        host.clearCalls();
        Call call(calc.services(), kContext, item::phys_tag_desc);
        granted = test(call);
        std::string letters;
        for (const std::string& name : host.reads()) {
            letters += name == "HMISTATELOCKING" ? "S" : name == "phys_write_locking" ? "W" : "?";
        }
        return letters;
    }
};

struct AccessCase {
    int state;
    int locking;
    bool customer;
    const char* customerReads;
    bool service;
    const char* serviceReads;
    bool writeLocking;  // reads W alone
};

constexpr AccessCase kAccessCases[] = {
    {61954, 2457, false, "SS", false, "S", true},
    {61954, 0, false, "SS", false, "S", false},
    {61955, 2457, true, "SW", false, "S", true},
    {61955, 0, false, "SW", false, "S", false},
    {61955, 1, false, "SW", false, "S", true},
    {61956, 2457, true, "SSW", true, "SW", true},
    {61956, 0, false, "SSW", false, "SW", false},
    {61956, 1, false, "SSW", false, "SW", true},
    {61956, -1, false, "SSW", false, "SW", false},
    {0, 2457, false, "SS", false, "S", true},
};

TEST_F(AccessRules, GrantAndReadInTheirOrder) {
    for (const AccessCase& c : kAccessCases) {
        set("HMISTATELOCKING", c.state);
        set("phys_write_locking", c.locking);
        const std::string at = std::to_string(c.state) + "/" + std::to_string(c.locking);
        bool granted = false;
        EXPECT_EQ(readsOf(customerWriteAccess, granted), c.customerReads) << at;
        EXPECT_EQ(granted, c.customer) << at;
        EXPECT_EQ(readsOf(serviceWriteAccess, granted), c.serviceReads) << at;
        EXPECT_EQ(granted, c.service) << at;
        EXPECT_EQ(readsOf(writeLockingAccess, granted), "W") << at;
        EXPECT_EQ(granted, c.writeLocking) << at;
    }
}

TEST_F(AccessRules, ManualModeReadsTheBlocksTargetModeOnce) {
    for (const auto& [mode, granted] : std::vector<std::pair<int, bool>>{{16, true}, {8, false}, {128, false}}) {
        set("func1_AI_target_mode", mode);
        host.clearCalls();
        Call call(calc.services(), kContext, item::func1_AI_out_value);
        EXPECT_EQ(manualModeWriteAccess(call, item::func1_AI_target_mode), granted) << mode;
        EXPECT_EQ(host.reads(), std::vector<std::string>{"func1_AI_target_mode"});
    }
}

TEST_F(AccessRules, RowRulesTestWhatTheyName) {
    using items::Rule;
    set("HMISTATELOCKING", 61955);
    set("phys_write_locking", 2457);
    set("func2_TOT_target_mode", 16);
    set("func1_AI_out_status_quality", 48);
    struct RuleCase {
        Rule rule;
        bool holds;
        std::size_t reads;
    };
    const RuleCase cases[] = {
        {items::kCustomerWriteAccess, true, 2},
        {items::kServiceWriteAccess, false, 1},
        {items::kWriteLockingAccess, true, 1},
        {items::kServiceAccess, false, 1},
        {items::kCustomerOrServiceAccess, true, 1},
        {items::manualModeWriteAccess(item::func2_TOT_target_mode), true, 1},
        {items::equalsEither(item::func1_AI_out_status_quality, 32, 48), true, 2},
        {items::equals(item::func1_AI_out_status_quality, 32), false, 1},
        {items::differs(item::func1_AI_out_status_quality, 32), true, 1},
        {items::customRule([](Call& f) { return f.greater(item::phys_write_locking, 2456); }), true, 1},
        {Rule{}, false, 0},
    };
    for (const RuleCase& c : cases) {
        host.clearCalls();
        Call call(calc.services(), kContext, item::phys_tag_desc);
        EXPECT_EQ(c.rule.holds(call), c.holds) << int(c.rule.kind);
        EXPECT_EQ(host.reads().size(), c.reads) << int(c.rule.kind);
    }
}

}  // namespace
}  // namespace ddm
