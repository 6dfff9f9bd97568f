// The variable builder's conditional settings: a display format chosen between
// two selections by a rule, and a post-edit list whose method a rule admits.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/common/variable_builder.h"
#include "support/engine_fixture.h"

namespace ddm::items {
namespace {

using namespace item;

// Fills rows whose display format or post-edit method depends on the mode, and checks both the
// result and the variables read on the way. The rule kManual holds at mode 16; the tests set modes
// on both sides of it. The two tables share the keys 1 and 2 but not their texts, so the format
// found on the variable tells which selection answered.
constexpr Choice<const char*> kWide[] = {{1, "w1"}, {2, "w2"}};
constexpr Choice<const char*> kNarrow[] = {{1, "n1"}, {2, "n2"}};
constexpr TextSelection kWideFormats{HMIASSIGNLINE, kWide, "w?"};
constexpr TextSelection kNarrowFormats{HMIASSIGNLINE, kNarrow, "n?"};
constexpr Condition kManual = equals(func1_AI_target_mode, 16);
constexpr auto kFormatsByMode = chosen(kManual, kWideFormats, kNarrowFormats);

class ConditionalSettings : public ddm::test::EngineTest {
protected:
    std::unique_ptr<CDDVariable> fill(const VariableRow& row) {
        auto v = std::make_unique<CDDVariable>(calc.definition(row.id));
        // Cleared after the definition is fetched, so that the recorded reads are those of the
        // fill.
        host.clearCalls();
        Call call(calc.services(), kContext, row.id);
        EXPECT_EQ(fillVariable(call, v.get(), row), v.get());
        return v;
    }
};

TEST_F(ConditionalSettings, ChoosesTheFormatSelectionByTheRuleBeforeReadingTheSelector) {
    struct Case {
        int mode, line;
        bool alsoEdit;
        std::string display, edit;
    };
    // clang-format off
    const Case cases[] = {
        {16, 1, false, "w1", "%G"}, {16, 2, true, "w2", "w2"}, {16, 9, false, "w?", "%G"},
        {8, 1, false, "n1", "%G"},  {8, 7, true, "n?", "n?"},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("func1_AI_target_mode", c.mode);
        set("HMIASSIGNLINE", c.line);
        // With the flag false the edit format stays at the "%G" that floating() put; with true it
        // takes the chosen display format.
        const auto v = fill(variable(HMIFORMAT).floating().reformat(kFormatsByMode, c.alsoEdit));
        EXPECT_EQ(v->getTypeInfo()->displayFormat()->str(), c.display) << c.mode << "/" << c.line;
        EXPECT_EQ(v->getTypeInfo()->editFormat()->str(), c.edit) << c.mode << "/" << c.line;
        // Two reads in this order: the mode for the rule, then the line for the one selection
        // chosen. The other selection adds no read.
        EXPECT_EQ(host.reads(), (std::vector<std::string>{"func1_AI_target_mode", "HMIASSIGNLINE"}));
    }
}

TEST_F(ConditionalSettings, HandsOverAPostEditListInAnyCaseNamingTheMethodOnlyUnderTheRule) {
    for (const auto& [mode, listed] : std::vector<std::pair<int, bool>>{{16, true}, {8, false}, {128, false}}) {
        set("func1_AI_target_mode", mode);
        const auto v = fill(variable(HMIFORMAT).enumerated(1, 0).postEdit(method_set_status_limit_1, kManual));
        // The list must exist even where the rule refuses the method; at modes 8 and 128 it is
        // present and empty.
        ASSERT_NE(v->getPostEditActions(), nullptr) << mode;
        ASSERT_EQ(v->getPostEditActions()->size(), listed ? 1u : 0u) << mode;
        if (listed) {
            EXPECT_EQ(v->getPostEditActions()->items()[0].getID(), method_set_status_limit_1);
        }
        // The mode is read once whether or not the rule holds.
        EXPECT_EQ(host.reads(), std::vector<std::string>{"func1_AI_target_mode"});
    }
    // An unconditional post-edit row reads nothing and names its method.
    const auto plain = fill(variable(HMIFORMAT).enumerated(1, 0).postEdit(method_set_status_limit_1));
    EXPECT_EQ(plain->getPostEditActions()->size(), 1u);
    EXPECT_TRUE(host.reads().empty());
}

}  // namespace
}  // namespace ddm::items
