// The write-access rules over the access state and the write locking: the
// grant, and the variables read in order (S = HMISTATELOCKING, W =
// phys_write_locking).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/common/access_rules.h"
#include "support/engine_fixture.h"

namespace ddm::items {
namespace {

// Conditions are tested against the fixture's host, which records the name of each variable read.
// The order and number of reads are part of what is expected, so swapping the tests inside a rule
// fails here even if the grant stays the same.
class AccessRules : public test::EngineTest {
protected:
    // Tests the condition in a fresh call and returns the reads as S and W letters.
    std::string readsOf(const Condition& condition, bool& granted) {
        // Drops what earlier checks recorded, so the letters belong to this one evaluation.
        host.clearCalls();
        Call call(calc.services(), kContext, item::phys_tag_desc);
        granted = condition.holds(call);
        std::string letters;
        for (const std::string& name : host.reads()) {
            // A variable outside the two known names becomes a question mark and so spoils the
            // comparison.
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

// clang-format off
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
// clang-format on

TEST_F(AccessRules, GrantAndReadInTheirOrder) {
    // State 61955 passes the customer rule's first state test and goes on to the locking (SW).
    // State 61956 needs a second state read first (SSW), and 61954 fails both and never reaches
    // the locking (SS). The service rule reads the state once and the locking for 61956 alone.
    // Both rules refuse locking 1, which the locking rule on its own grants.
    for (const AccessCase& c : kAccessCases) {
        set("HMISTATELOCKING", c.state);
        set("phys_write_locking", c.locking);
        const std::string at = std::to_string(c.state) + "/" + std::to_string(c.locking);
        bool granted = false;
        EXPECT_EQ(readsOf(kCustomerWriteAccess, granted), c.customerReads) << at;
        EXPECT_EQ(granted, c.customer) << at;
        EXPECT_EQ(readsOf(kServiceWriteAccess, granted), c.serviceReads) << at;
        EXPECT_EQ(granted, c.service) << at;
        EXPECT_EQ(readsOf(kWriteLockingAccess, granted), "W") << at;
        EXPECT_EQ(granted, c.writeLocking) << at;
    }
}

TEST_F(AccessRules, ManualModeReadsTheBlocksTargetModeOnce) {
    for (const auto& [mode, granted] : std::vector<std::pair<int, bool>>{{16, true}, {8, false}, {128, false}}) {
        set("func1_AI_target_mode", mode);
        host.clearCalls();
        Call call(calc.services(), kContext, item::func1_AI_out_value);
        // Of the three modes tried, 16 alone grants; a refusal costs the same single read.
        EXPECT_EQ(manualModeWriteAccess(item::func1_AI_target_mode).holds(call), granted) << mode;
        EXPECT_EQ(host.reads(), std::vector<std::string>{"func1_AI_target_mode"});
    }
}

// The locking is set to 0, a value under which the write rules above refuse, so the grants here
// show that these rules do not depend on it. The either-or rule needs one read for 61955, and two
// for 61956 and 61954.
TEST_F(AccessRules, TheAccessStateRulesReadTheStateOnly) {
    set("phys_write_locking", 0);
    struct Case {
        int state;
        bool service, customerOrService;
        const char* customerOrServiceReads;
    };
    // clang-format off
    const Case cases[] = {
        {61956, true, true, "SS"},
        {61955, false, true, "S"},
        {61954, false, false, "SS"},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("HMISTATELOCKING", c.state);
        bool granted = false;
        EXPECT_EQ(readsOf(kServiceAccess, granted), "S") << c.state;
        EXPECT_EQ(granted, c.service) << c.state;
        EXPECT_EQ(readsOf(kCustomerOrServiceAccess, granted), c.customerOrServiceReads) << c.state;
        EXPECT_EQ(granted, c.customerOrService) << c.state;
    }
}

}  // namespace
}  // namespace ddm::items
