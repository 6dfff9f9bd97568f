// Value sources: a selection's comparison of the value read with its
// constants; a source keeps the address of a named way of choosing, never of a
// temporary one.
#include <cmath>
#include <limits>
#include <type_traits>

#include <gtest/gtest.h>

#include "items/common/sources.h"

namespace ddm::items {
namespace {

// EqualsConstant answers as the library's comparison with an int variant, for
// values of every kind and constants at the edges.
TEST(EqualsConstant, AnswersAsTheComparisonWithAnIntVariant) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CDDCommonVariant values[] = {
        CDDCommonVariant(),
        CDDCommonVariant(true),
        CDDCommonVariant(false),
        CDDCommonVariant(61457),
        CDDCommonVariant(-1),
        CDDCommonVariant(0u),
        CDDCommonVariant(4294967295u),
        CDDCommonVariant::makeLong(7),
        CDDCommonVariant(61457.0f),
        CDDCommonVariant(61457.0),
        CDDCommonVariant(61457.5),
        CDDCommonVariant(-0.0),
        CDDCommonVariant(nan),
        CDDCommonVariant(inf),
        CDDCommonVariant(2147483648.0),
        CDDCommonVariant("61457"),
        CDDCommonVariant::makeIdList({1}),
    };
    const int constants[] = {0, 1, -1, 7, 61457, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (const CDDCommonVariant& value : values) {
        const EqualsConstant equals(value);
        for (int c : constants) {
            EXPECT_EQ(equals(c), value == CDDCommonVariant(c)) << "kind " << value.kind() << ", constant " << c;
        }
    }
}

// A source holds the address of its selection, levels or choice by a
// condition: one made in place, which would be gone when the row is filled,
// does not compile.
static_assert(std::is_constructible_v<TextSource, const ByCondition<const char*>&>);
static_assert(!std::is_constructible_v<TextSource, ByCondition<const char*>>);
static_assert(!std::is_constructible_v<ValueSource, ByCondition<Value>>);
static_assert(!std::is_constructible_v<EnumSource, ByCondition<EnumTable>>);
static_assert(!std::is_constructible_v<TextSource, TextSelection>);
static_assert(!std::is_constructible_v<TextSource, TextLevels>);

}  // namespace
}  // namespace ddm::items
