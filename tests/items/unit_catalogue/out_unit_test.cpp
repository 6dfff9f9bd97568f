/*
 * Checks the attributes calculated for the variable func1_AI_out_unit: its texts, class mask,
 * type, default value, handling and list of enumerators. The helper fill builds a variable from
 * its definition, has calc fill in the attributes and hands the variable over to the test, which
 * reads the list through the type info. One test looks at the single attributes, one at the
 * content and order of the 616 enumerators, and one sets two values first and then fills the same
 * variable twice. Two tests also require that the calculation leaves host.calls() empty.
 */
#include <string>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace ddm {
namespace {

using test::EngineTest;

class OutUnit : public EngineTest {
protected:
    std::unique_ptr<CDDVariable> fill(Context context = kContext) {
        std::unique_ptr<CDDVariable> v(new CDDVariable(calc.definition(item::func1_AI_out_unit)));
        // The calculation must return the very pointer it was given, so the caller's object is
        // filled in place and ownership stays with v.
        EXPECT_EQ(calc.calculateVariableAttributes(context, v.get()), v.get());
        return v;
    }
    static const CDDEnumerator* find(const CDDVariable& v, DDLong code) {
        for (const auto& e : v.getTypeInfo()->enumerators().items()) {
            if (e.getValue() == CDDCommonVariant(static_cast<int>(code))) return &e;
        }
        return nullptr;
    }
};

TEST_F(OutUnit, IsAnEnumerationOfTheUnitCodesWritableInEveryState) {
    const auto v = fill();
    EXPECT_TRUE(v->getAttributesAvailable());
    EXPECT_EQ(v->label()->str(), "Unit  |de|Einheit  |fr|Unit\xE9  |it|Unit\xE0  |es|Unidad");
    const std::string help = v->help()->str();
    // Searching backwards from position 0 can match at index 0 alone, so a result of 0 means the
    // help starts with this text.
    EXPECT_EQ(help.rfind("Engineering unit to be displayed with the Digital Value representation,   Minimum Span, "
                         "Upper Range Value, Lower Range Value, Lower Sensor   Limit, and Upper Sensor Limit.  |de|",
                         0),
              0u);
    EXPECT_EQ(help.size(), 913u);
    std::size_t at = 0;
    for (const char* marker : {"  |de|", "  |fr|", "  |it|", "  |es|"}) {
        const std::size_t next = help.find(marker, at);
        ASSERT_NE(next, std::string::npos) << marker;
        // A third blank would make find match one place later, and the character before the match
        // would then be a blank.
        EXPECT_NE(help[next - 1], ' ') << marker;  // exactly two blanks before each marker
        // Skips the six characters of the marker, two blanks and four for the tag, so the next
        // language must follow this one.
        at = next + 6;
    }
    EXPECT_EQ(v->classes().mask(), (1u << 11) | (1u << 14));
    const CDDType& t = *v->getTypeInfo();
    EXPECT_EQ(t.getType(), DD_TYPE_ENUMERATED);
    EXPECT_EQ(t.size(), 2);
    EXPECT_EQ(t.maxEnumIndex(), 0);
    ASSERT_TRUE(t.defaultValue().has_value());
    EXPECT_EQ(t.defaultValue()->kind(), CDDCommonVariant::Int);
    EXPECT_EQ(t.defaultValue()->toInt(), 1996);
    EXPECT_FALSE(t.displayFormat() || t.editFormat() || t.scalingFactor() || v->constantUnit());
    EXPECT_TRUE(v->getHandling(DD_HANDLING_READ));
    EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE));
    EXPECT_TRUE(host.calls().empty());  // asks the host for nothing
}

TEST_F(OutUnit, OffersTheTableInItsOrder) {
    const auto v = fill();
    const auto& items = v->getTypeInfo()->enumerators().items();
    ASSERT_EQ(items.size(), 616u);
    EXPECT_EQ(items.front().getValue().toLong(), 1000);
    EXPECT_EQ(items.front().getDescription().str(), "K");
    EXPECT_EQ(items.back().getValue().toLong(), 57358);
    EXPECT_EQ(items.back().getDescription().str(), "CUSTOM UNIT");
    std::size_t specials = 0;
    while (items[specials].getValue().toLong() != 1996) ++specials;
    EXPECT_EQ(items[specials + 1].getValue().toLong(), 1998);
    EXPECT_EQ(items[specials + 2].getValue().toLong(), 1999);
    EXPECT_EQ(items[specials + 3].getValue().toLong(), 1997);
    EXPECT_EQ(items[specials + 3].getDescription().str(), " ");
    EXPECT_EQ(items[specials + 3].getHelp().str(), "");
    EXPECT_EQ(items[specials].getDescription().str(),
              "Not used  |de|Nicht verwendet  |fr|Non utilis\xE9  |it|Non utilizzato  |es|No utilizado");
    int pH = 0, customUnit = 0;
    for (const auto& e : items) {
        pH += e.getDescription().str() == "pH";
        customUnit += e.getDescription().str() == "CUSTOM UNIT";
    }
    EXPECT_EQ(pH, 2);
    EXPECT_EQ(customUnit, 4);
    // 1521 falls in the gap between 1520 and 1522, and 33536 lies above the block that ends at
    // 33287.
    EXPECT_EQ(find(*v, 1521), nullptr);
    EXPECT_EQ(find(*v, 33536), nullptr);
}

TEST_F(OutUnit, GivesTheSameAttributesWhateverTheStateAndWhenFilledTwice) {
    set("HMISTATELOCKING", 61954);
    set("phys_write_locking", 0);
    auto v = fill(-3);
    EXPECT_TRUE(v->getHandling(DD_HANDLING_WRITE));
    // The second fill must replace the list: appending would give 1232 entries.
    calc.calculateVariableAttributes(kContext, v.get());
    EXPECT_EQ(v->getTypeInfo()->enumerators().size(), 616u);
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
}  // namespace ddm
