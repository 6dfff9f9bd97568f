// The analog input's output value with its status quality and limit, and the
// simulated status: formats, lists, actions and handling over the values the
// host holds, with the values each fill reads.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "items/analog_input/analog_input_fixture.h"

namespace ddm {
namespace {

using test::values;

using namespace item;
using Reads = std::vector<std::string>;

// Sets the values that the host holds, describes a variable anew and checks what came out: display
// format, offered codes, actions and handling. Describing a variable evaluates its conditions
// against those values, so a changed value shows up in the next description and not in one already
// made. The tests also compare host.reads(), the names read during the fill in order, which
// reveals which conditions were evaluated and where an evaluation stopped early. Target mode 16 is
// the one tested here that makes the output's value and status writable; the simulated status does
// not depend on the mode.
class OutputStatus : public test::AnalogInput {};

// The names under which the tests set values and under which the reads are logged, so the same
// constants serve both the setup and the expected reads.
const std::string kValue = "func1_AI_out_value";
const std::string kDecimals = "func1_AI_out_decimal_point";
const std::string kTarget = "func1_AI_target_mode";
const std::string kQuality = "func1_AI_out_status_quality";
const std::string kSimQuality = "func1_AI_simulate_status_quality";

// Two decisions make the format. A value beyond 999999999 in either direction takes a "g" format
// with one digit more than the decimal point says, any other an "f" format with exactly that many:
// 2.5e9 with 3 gives ".4g", 12.5 with 7 gives ".7f". A decimal point outside 0 to 7 falls to
// "8.4g" or "7.4f".
TEST_F(OutputStatus, TheOutputValuesFormatFollowsItsMagnitudeAndTheDecimalPoint) {
    struct Case {
        CDDCommonVariant value;
        CDDCommonVariant decimals;
        const char* format;
        // False when the value already exceeds the upper bound, since the test for the lower bound
        // is then not reached.
        bool secondRead;  // the value is read again for the lower bound
    };
    // clang-format off
    const Case cases[] = {
        // the bounds themselves are not large
        {999999999.0, 2, ".2f", true},
        {-999999999.0, 2, ".2f", true},
        {999999999, 2, ".2f", true},
        {-999999999, 5, ".5f", true},
        {999999999.5, 2, ".3g", false},
        {-999999999.5, 2, ".3g", true},
        // a float value of the same number gives the same format as a double
        {2.5e9, 3, ".4g", false},
        {2.5e9f, 3, ".4g", false},
        {-1e12, 0, ".1g", true},
        {-1e12f, 0, ".1g", true},
        {12.5, 7, ".7f", true},
        {12.5f, 7, ".7f", true},
        {1e9f, 6, ".7g", false},  // 1e9 is exactly a float
        {std::numeric_limits<float>::infinity(), 1, ".2g", false},
        {-std::numeric_limits<double>::infinity(), 1, ".2g", true},
        {std::nan(""), 1, ".1f", true},  // compares neither greater nor less
        // integral kinds compare exactly
        {1000000000, 4, ".5g", false},
        {CDDCommonVariant::makeLong(-1000000000), 4, ".5g", true},
        {4000000000u, 1, ".2g", false},
        {0, 0, ".0f", true},
        // the decimal point: the first of 0 to 7 it equals; any other value the last row
        {0.0, 1, ".1f", true},
        {0.0, 6, ".6f", true},
        {0.0, 2.0, ".2f", true},
        {0.0, 8, "7.4f", true},
        {5e9, 8, "8.4g", false},
        {0.0, -1, "7.4f", true},
        {-5e9, 255, "8.4g", true},
        {0.0, 2.5, "7.4f", true},
        {0.0, "2", "7.4f", true},
        {"1e12", 3, ".3f", true},  // a text value is neither greater nor less
    };
    // clang-format on
    set(kTarget, 8);
    // Values change between the cases while the target mode stays at 8, yet it is part of each
    // fill's reads.
    for (const Case& c : cases) {
        host.setValue(kValue, c.value);
        host.setValue(kDecimals, c.decimals);
        const auto v = describeAs<CDDVariable>(func1_AI_out_value);
        const std::string at = std::to_string(c.value.toDouble()) + " / " + std::to_string(c.decimals.toDouble());
        EXPECT_EQ(displayFormat(*v), c.format) << at;
        EXPECT_EQ(v->getTypeInfo()->editFormat()->str(), "%G") << at;
        // For 2.5e9 the upper bound decides, giving value, decimal point, mode. For -1e12 it does
        // not, so the value is read a second time for the lower bound, giving four reads. NaN and
        // text also take four, because neither comparison is true for them.
        const Reads expected =
            c.secondRead ? Reads{kValue, kValue, kDecimals, kTarget} : Reads{kValue, kDecimals, kTarget};
        // Compares the exact list for one fill, so reads left over from the previous case would
        // fail it.
        EXPECT_EQ(host.reads(), expected) << at;
    }
}

TEST_F(OutputStatus, TheOutputValueIsWrittenInManOnlyAndAlwaysRereadsTheUnits) {
    // Mode 16 appears as an integer and as a double, because the comparison goes by number and not
    // by the kind of the variant.
    for (const auto& [mode, write] : std::vector<std::pair<CDDCommonVariant, bool>>{
             {16, true}, {CDDCommonVariant(16.0), true}, {8, false}, {128, false}, {0, false}}) {
        host.setValue(kTarget, mode);
        const auto v = describeAs<CDDVariable>(func1_AI_out_value);
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ)) << mode.toDouble();
        EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), write) << mode.toDouble();
        // Expected in every mode: reading the value is followed by the method for the units,
        // whether or not it can be written.
        EXPECT_EQ(actions(v->getPostReadActions()), std::vector<DDLong>{func1_AI_out_value_RereadUnits});
        // No list at all here, in contrast to the status quality and limit, which have an empty
        // list outside MAN.
        EXPECT_EQ(v->getPostEditActions(), nullptr);
        const CDDType& t = *v->getTypeInfo();
        EXPECT_EQ(t.getType(), DD_TYPE_FLOAT);
        EXPECT_FALSE(t.size());
        EXPECT_EQ(t.maxRangeNo(), std::optional<DDLong>(-1));
        // The kind is checked beside the value, since an integer 0 would also convert to 0.0.
        EXPECT_EQ(t.defaultValue()->kind(), CDDCommonVariant::Double);
        EXPECT_EQ(t.defaultValue()->toDouble(), 0.0);
    }
}

// Three things depend on the target mode: the codes offered, the action after an edit and whether
// writing is allowed.
TEST_F(OutputStatus, TheQualityListAndItsActionFollowTheTargetMode) {
    struct Case {
        CDDCommonVariant mode;
        std::size_t count;
        bool manual;
    };
    // Outside MAN the list has 35 codes; in MAN codes 2 and 5 are left out, which leaves 33.
    const Case cases[] = {{16, 33, true}, {CDDCommonVariant(16.0), 33, true}, {8, 35, false}, {128, 35, false}};
    for (const Case& c : cases) {
        host.setValue(kTarget, c.mode);
        const auto v = describeAs<CDDVariable>(func1_AI_out_status_quality);
        const std::vector<DDLong> codes = values(*v->getTypeInfo());
        ASSERT_EQ(codes.size(), c.count) << c.mode.toDouble();
        // The list keeps its table order, not a numeric one: it opens with 32 and closes with 7 in
        // either form.
        EXPECT_EQ(codes.front(), 32);
        EXPECT_EQ(codes.back(), 7);
        const bool offersTwoAndFive = std::find(codes.begin(), codes.end(), 2) != codes.end() &&
                                      std::find(codes.begin(), codes.end(), 5) != codes.end();
        EXPECT_EQ(offersTwoAndFive, !c.manual);
        if (!c.manual) {  // 2 and 5 in their table positions, after Bad (0) and 1
            // Looks at the last eight codes to show that 2 and 5 sit between their neighbours and
            // are not appended at the end. The count asserted above makes stepping back eight
            // places valid.
            EXPECT_EQ(std::vector<DDLong>(codes.end() - 8, codes.end()), (std::vector<DDLong>{0, 1, 2, 3, 4, 5, 6, 7}));
        }
        // an empty post-edit list outside MAN, not none
        ASSERT_NE(v->getPostEditActions(), nullptr);
        EXPECT_EQ(actions(v->getPostEditActions()),
                  c.manual ? std::vector<DDLong>{method_set_status_limit_1} : std::vector<DDLong>{});
        EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), c.manual);
        EXPECT_TRUE(v->getHandling(DD_HANDLING_READ));
        EXPECT_EQ(v->getTypeInfo()->defaultValue()->kind(), CDDCommonVariant::Int);
        EXPECT_EQ(v->getTypeInfo()->defaultValue()->toInt(), 0);
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), std::optional<DDLong>(0));
        // Three reads of the mode, matching the three parts that depend on it; nothing is kept
        // from one part to the next.
        EXPECT_EQ(host.reads(), (Reads{kTarget, kTarget, kTarget}));
    }
}

// Qualities 32 and 48 narrow the limits to 0 and 3, and the others tried offer 0 to 3. The mode
// has no influence on the list, but it decides the action and the write handling, hence its two
// reads at the end.
TEST_F(OutputStatus, TheLimitListFollowsTheQuality) {
    struct Case {
        CDDCommonVariant quality;
        CDDCommonVariant mode;
        std::vector<DDLong> limits;
        Reads reads;
    };
    // clang-format off
    const Case cases[] = {
        {32, 16, {0, 3}, {kQuality, kTarget, kTarget}},
        {48, 16, {0, 3}, {kQuality, kQuality, kTarget, kTarget}},
        {CDDCommonVariant(32.0), 8, {0, 3}, {kQuality, kTarget, kTarget}},
        {33, 16, {0, 1, 2, 3}, {kQuality, kQuality, kTarget, kTarget}},
        {0, 8, {0, 1, 2, 3}, {kQuality, kQuality, kTarget, kTarget}},
        {99, 128, {0, 1, 2, 3}, {kQuality, kQuality, kTarget, kTarget}},
    };
    // clang-format on
    for (const Case& c : cases) {
        host.setValue(kQuality, c.quality);
        host.setValue(kTarget, c.mode);
        const auto v = describeAs<CDDVariable>(func1_AI_out_status_limit);
        const std::string at = std::to_string(c.quality.toInt()) + " in " + std::to_string(c.mode.toInt());
        EXPECT_EQ(values(*v->getTypeInfo()), c.limits) << at;
        // The order shows how the quality is tested: 32 matches at the first read, while 48 needs
        // a second. 33 also takes two, matches neither and gets the full list.
        EXPECT_EQ(host.reads(), c.reads) << at;
        const bool manual = c.mode.toInt() == 16;
        EXPECT_EQ(actions(v->getPostEditActions()),
                  manual ? std::vector<DDLong>{method_set_status_limit_1} : std::vector<DDLong>{})
            << at;
        EXPECT_EQ(v->getHandling(DD_HANDLING_WRITE), manual) << at;
        EXPECT_FALSE(v->getTypeInfo()->defaultValue()) << at;
        // Stays at 3 even when just two limits are offered, so it does not follow the length of
        // the list.
        EXPECT_EQ(v->getTypeInfo()->maxEnumIndex(), std::optional<DDLong>(3)) << at;
    }
    // With quality 32 the list is 0 and 3, so position 1 below is limit 3 and not limit 1.
    host.setValue(kQuality, 32);
    const auto good = describeAs<CDDVariable>(func1_AI_out_status_limit);
    EXPECT_EQ(good->getTypeInfo()->enumerators().items()[1].getDescription().str(),
              "Value constant  |de|Wert konstant  |fr|Valeur constante  |it|Valore costante  |es|Valor constante");
}

TEST_F(OutputStatus, TheSimulatedStatusIsWritableInEveryModeAndNeverOffersWhatIsNotSetByHand) {
    // The 23 codes offered for the simulated quality. Codes 2 and 5 are missing as they are from
    // the output's list in MAN, but here in every mode.
    const std::vector<DDLong> basicManual = {32, 33, 34, 35, 36, 37, 38, 40, 41, 16, 17, 18,
                                             19, 20, 21, 22, 23, 0,  1,  3,  4,  6,  7};
    // The empty read log matters as much as the equal lists: the mode is not even consulted, so no
    // value of it could change the result.
    for (int mode : {8, 16, 128}) {
        set(kTarget, mode);
        const auto q = describeAs<CDDVariable>(func1_AI_simulate_status_quality);
        EXPECT_EQ(values(*q->getTypeInfo()), basicManual) << mode;
        EXPECT_TRUE(host.reads().empty());
        EXPECT_EQ(actions(q->getPostEditActions()), std::vector<DDLong>{method_set_status_limit_1});
        EXPECT_TRUE(q->getHandling(DD_HANDLING_WRITE) && q->getHandling(DD_HANDLING_READ));
    }
    struct Case {
        CDDCommonVariant quality;
        std::vector<DDLong> limits;
        std::size_t reads;
    };
    // The limit follows the same rule as for the output, with 32 found at the first read and the
    // others after two. 48 and 2 are not among the codes offered above, but the host may hold
    // them, and the limits still have to be decided.
    const Case cases[] = {{32, {0, 3}, 1}, {48, {0, 3}, 2}, {16, {0, 1, 2, 3}, 2}, {2, {0, 1, 2, 3}, 2}};
    for (const Case& c : cases) {
        host.setValue(kSimQuality, c.quality);
        const auto l = describeAs<CDDVariable>(func1_AI_simulate_status_limit);
        EXPECT_EQ(values(*l->getTypeInfo()), c.limits) << c.quality.toInt();
        // Expects the quality's name repeated once or twice and nothing more, so neither the
        // action nor the handling reads the target mode.
        EXPECT_EQ(host.reads(), Reads(c.reads, kSimQuality)) << c.quality.toInt();
        EXPECT_EQ(actions(l->getPostEditActions()), std::vector<DDLong>{method_set_status_limit_1});
        EXPECT_TRUE(l->getHandling(DD_HANDLING_WRITE) && l->getHandling(DD_HANDLING_READ));
        // As with the output's limit, no default is given, while the output's quality has the
        // integer 0.
        EXPECT_FALSE(l->getTypeInfo()->defaultValue());
    }
}

}  // namespace
}  // namespace ddm
