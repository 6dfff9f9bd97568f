// Value sources: a selection's comparison of the value read with its
// constants.
#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace ddm::items
