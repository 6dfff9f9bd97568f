/*
 * Checks which device items count as valid for the host's current values, and how many host reads
 * each answer costs. Table rows go through one helper that loads the values, asks for the answer
 * and compares both the verdict and the read count, so the order in which a rule tries its
 * conditions is pinned along with its result. The later tests ask the calculation directly: menus
 * and methods, ids of the wrong kind or out of range, a host that fails or answers null, and no
 * host at all. The fixture's host and calculation are shared by the steps within a test, so values
 * set and calls recorded carry over until cleared or replaced.
 */
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/call.h"
#include "items/common/access_rules.h"
#include "module/assembly.h"
#include "support/engine_fixture.h"

namespace ddm {
namespace {

using test::EngineTest;
using Values = std::vector<std::pair<std::string, int>>;

struct Case {
    DDLong item;
    Values values;
    bool valid;
    // Expected number of value reads, not of distinct variables: a rule that compares one variable
    // with five codes reads it up to five times. Zero means that the answer is fixed and the host
    // is not asked.
    std::size_t reads;
};

// Runs one table row from a clean host, so rows can stand in any order.
class Validity : public EngineTest {
protected:
    void check(const Case& c) {
        // Values of the row before must go first: a leftover HMIASSIGNLINE2, say, could make
        // HMIFORMAT valid in a row that sets only the first line.
        host.clearValues();
        for (const auto& [name, value] : c.values) set(name, value);
        // Cleared after the values are set and just before the question, so the counts below cover
        // this one answer.
        host.clearCalls();
        SCOPED_TRACE(catalogueEntry(c.item).name);
        EXPECT_EQ(variableValid(c.item), c.valid);
        // Each read takes one getRegistry and one getVariableValue, so both counts must equal the
        // expected reads; a registry kept between reads would fail the second check.
        EXPECT_EQ(host.count("getVariableValue"), c.reads);
        EXPECT_EQ(host.count("getRegistry"), c.reads);
    }
};

// clang-format off
const DDLong kServiceOnly[] = {
    item::SENSVORTEXPARACALIBDIAMETER,  item::SENSVORTEXPARAFILTERHIGHPASSVALFREQ,
    item::SENSVORTEXPARAFILTERLOWPASSVALFREQ, item::SERVICEVORTEXCURRENTDIFFSV,
    item::SERVICEVORTEXCURRENTSV1,      item::SERVICEVORTEXCURRENTSV2,
    item::SERVICEVORTEXDSCRESONANCEFREQALARM, item::SERVICEVORTEXHIGHERFREQALARM,
    item::SERVICEVORTEXMAXDIFFSV,       item::SERVICEVORTEXMAXFREQ,
    item::SERVICEVORTEXMAXSV1CHANGE,    item::SERVICEVORTEXMAXSV2CHANGE,
    item::SERVICEVORTEXWARNLEVEL,       item::SUPERVISIONOPERATIONHOURS,
    item::SUPERVISIONOPERATIONHOURSSINCERESET, item::VERSIONINFOAMPHWID,
    item::VERSIONINFOAMPPRODID,         item::VERSIONINFOAMPSWID,
    item::VERSIONINFOINPOUTPHWID,       item::VERSIONINFOINPOUTPPRODID,
    item::VERSIONINFOINPOUTPSWID,
};
// clang-format on

TEST_F(Validity, AccessStateDecidesTheServiceAndCustomerItems) {
    struct Row {
        int state;
        bool service, reset, privateCode;
        // The reset item accepts two states and stops at the first match: the customer state
        // answers after one read, the service state after two, and a refusal also needs both.
        std::size_t resetReads;
    };
    // clang-format off
    const Row rows[] = {
        {items::kServiceAccessState, true, true, true, 2},
        {items::kCustomerAccessState, false, true, true, 1},
        {items::kAccessLocked, false, false, false, 2},
        {12345, false, false, true, 2},
    };
    // clang-format on
    for (const Row& r : rows) {
        // The unknown state 12345 tells the two kinds of rule apart: it fails the items that need
        // a particular state, yet passes HMIPRIVATECODE, which is refused only for kAccessLocked
        // among these rows.
        const Values state{{"HMISTATELOCKING", r.state}};
        for (DDLong id : kServiceOnly) check({id, state, r.service, 1});
        check({item::SUPERVISIONRSTFCTBLOCKFAILURE, state, r.reset, r.resetReads});
        check({item::HMIPRIVATECODE, state, r.privateCode, 1});
    }
}

// The read counts show the order of the comparisons. HMIFORMAT tries five codes on the first line,
// then five on the second, and stops at a match: 61470 on the second line is the fourth there, so
// 5 + 4 = 9 reads, and no match costs 10. The two hundred-percent items each look at one line
// only, with three and six codes, so a matching code on the other line neither helps nor shortens
// the search.
TEST_F(Validity, DisplayLinesAndSelectionsDecideTheirItems) {
    // clang-format off
    const Case cases[] = {
        {item::HMIFORMAT, {{"HMIASSIGNLINE", 61456}}, true, 1},
        {item::HMIFORMAT, {{"HMIASSIGNLINE", 61497}}, true, 5},
        {item::HMIFORMAT, {{"HMIASSIGNLINE", 61440}, {"HMIASSIGNLINE2", 61497}}, true, 10},
        {item::HMIFORMAT, {{"HMIASSIGNLINE", 61440}, {"HMIASSIGNLINE2", 61470}}, true, 9},
        {item::HMIFORMAT, {{"HMIASSIGNLINE", 61959}, {"HMIASSIGNLINE2", 61964}}, false, 10},
        {item::HMIHUNDREDPERCENTVAL, {{"HMIASSIGNLINE", 61959}}, true, 1},
        {item::HMIHUNDREDPERCENTVAL, {{"HMIASSIGNLINE", 61984}}, true, 3},
        {item::HMIHUNDREDPERCENTVAL, {{"HMIASSIGNLINE", 61457}, {"HMIASSIGNLINE2", 61959}}, false, 3},
        {item::HMIHUNDREDPERCENTVALMULTMAIN, {{"HMIASSIGNLINE2", 61959}}, true, 1},
        {item::HMIHUNDREDPERCENTVALMULTMAIN, {{"HMIASSIGNLINE2", 61958}}, true, 2},
        {item::HMIHUNDREDPERCENTVALMULTMAIN, {{"HMIASSIGNLINE2", 61984}}, true, 3},
        {item::HMIHUNDREDPERCENTVALMULTMAIN, {{"HMIASSIGNLINE2", 61964}}, true, 4},
        {item::HMIHUNDREDPERCENTVALMULTMAIN, {{"HMIASSIGNLINE2", 61963}}, true, 5},
        {item::HMIHUNDREDPERCENTVALMULTMAIN, {{"HMIASSIGNLINE", 61959}, {"HMIASSIGNLINE2", 61983}}, true, 6},
        {item::HMIHUNDREDPERCENTVALMULTMAIN, {{"HMIASSIGNLINE2", 61457}}, false, 6},
        {item::PROCPARALOWFLOWCUTHYST, {{"PROCPARAASSIGNLOWFLOW", 61440}}, false, 1},
        {item::PROCPARALOWFLOWCUTHYST, {{"PROCPARAASSIGNLOWFLOW", 61457}}, true, 1},
        {item::trans1_low_flow_cutoff_vh, {{"PROCPARAASSIGNLOWFLOW", 61440}}, false, 1},
        {item::trans1_low_flow_cutoff_vh, {{"PROCPARAASSIGNLOWFLOW", 61458}}, true, 1},
        {item::func1_AI_FSafeValue, {{"func1_AI_FSafeType", 0}}, true, 1},
        {item::func1_AI_FSafeValue, {{"func1_AI_FSafeType", 1}}, false, 1},
        {item::func1_AI_FSafeValue, {{"func1_AI_FSafeType", 2}}, false, 1},
        {item::SUPERVISIONCATEGORYSYSERROR, {{"SUPERVISIONASSIGNSYSERROR", 61442}}, false, 1},
        {item::SUPERVISIONCATEGORYSYSERROR, {{"SUPERVISIONASSIGNSYSERROR", 61443}}, true, 1},
        {item::SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61440}}, false, 1},
        {item::SUPERVISIONSIMVAL, {{"SUPERVISIONSIMMEASVAR", 61456}}, true, 1},
    };
    // clang-format on
    for (const Case& c : cases) check(c);
}

// A block's counter is valid when the count of its own kind is at least its number; the other
// kind's count has no say, as the rows that set both show. The first block of each kind is valid
// without a read. A count above 20, such as 255, is accepted as it is.
TEST_F(Validity, StaticRevisionCountersFollowTheBlockCounts) {
    // clang-format off
    const Case cases[] = {
        {item::id_trans02_st_rev, {{"id_num_of_trans_blocks", 2}}, true, 1},
        {item::id_trans03_st_rev, {{"id_num_of_trans_blocks", 2}}, false, 1},
        {item::id_trans20_st_rev, {{"id_num_of_trans_blocks", 20}}, true, 1},
        {item::id_trans20_st_rev, {{"id_num_of_trans_blocks", 255}}, true, 1},
        {item::id_func03_st_rev, {{"id_num_of_func_blocks", 3}, {"id_num_of_trans_blocks", 1}}, true, 1},
        {item::id_func04_st_rev, {{"id_num_of_func_blocks", 3}}, false, 1},
        {item::id_trans02_st_rev, {{"id_num_of_func_blocks", 3}, {"id_num_of_trans_blocks", 1}}, false, 1},
        {item::id_trans01_st_rev, {}, true, 0},
        {item::id_func01_st_rev, {}, true, 0},
        {item::id_trans_st_rev_online, {}, true, 0},
        {item::id_num_of_trans_blocks, {}, true, 0},
    };
    // clang-format on
    for (const Case& c : cases) check(c);
    // Every counter k + 1 of both kinds is valid exactly when the count reaches k + 1.
    for (int count : {0, 1, 7, 20}) {
        // Starts at 2 because the first counter reads nothing and would not fit the expected
        // single read. Adding n to the base id relies on the counters having consecutive ids. With
        // a count of 7, n = 7 is valid and n = 8 is not; with 0, none in this range is.
        for (int n = 2; n <= 20; ++n) {
            check({item::id_trans_st_rev_online + n, {{"id_num_of_trans_blocks", count}}, n <= count, 1});
            check({item::id_func_st_rev_online + n, {{"id_num_of_func_blocks", count}}, n <= count, 1});
        }
    }
}

// No answer may be remembered: the same calculation is asked again after the value changes and
// must follow it. The last question passes an object of menu kind under another name, so the rule
// has to be chosen by the id alone.
TEST_F(Validity, AnswersFollowTheHostsCurrentValue) {
    set("HMISTATELOCKING", items::kServiceAccessState);
    EXPECT_TRUE(variableValid(item::SENSVORTEXPARACALIBDIAMETER));
    set("HMISTATELOCKING", items::kCustomerAccessState);
    EXPECT_FALSE(variableValid(item::SENSVORTEXPARACALIBDIAMETER));
    // Any object carrying the id gets the same answer.
    set("HMISTATELOCKING", items::kServiceAccessState);
    EXPECT_TRUE(calc.calculateVariableValidity(kContext,
                                               carrying(item::SENSVORTEXPARACALIBDIAMETER, "x", DD_OBJECT_MENU).get()));
}

TEST_F(Validity, EveryMenuAndMethodIsValidAndReadsNothing) {
    std::size_t menus = 0, methods = 0;
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
        const auto kind = catalogueEntry(id).kind;
        if (kind == DD_OBJECT_MENU) {
            ++menus;
            EXPECT_TRUE(calc.calculateMenuValidity(kContext, fresh(id).get())) << id;
        } else if (kind == DD_OBJECT_METHOD) {
            ++methods;
            EXPECT_TRUE(calc.calculateMethodValidity(kContext, fresh(id).get())) << id;
        }
    }
    // The totals keep the loop from passing by finding too few items; they have to be updated when
    // menus or methods are added to or removed from the catalogue.
    EXPECT_EQ(menus, 185u);
    EXPECT_EQ(methods, 43u);
    EXPECT_TRUE(host.calls().empty());
}

// An id that the asked switch has no rule for yields false and exactly one reportError, with no
// value read. The report names the kind that was asked for and the name carried by the object,
// which is why made-up names such as "zero" and "beyond" turn up in the expected text.
TEST_F(Validity, RequestsOfAnotherKindAreReportedAndAnsweredFalse) {
    const std::string prefix = ":   0,  0 : ";
    const std::string variable = "illegal object ID (calculate Variable validity) for object ";
    const std::string menu = "illegal object ID (calculate Menu validity) for object ";
    const std::string method = "illegal object ID (calculate Method validity) for object ";
    struct Row {
        bool (AttributeCalculation::*ask)(Context, CDDObject*);
        DDLong id;
        const char* name;
        std::string report;
    };
    // clang-format off
    const Row rows[] = {
        {&AttributeCalculation::calculateVariableValidity, 89, "read_id_directory", prefix + variable + "read_id_directory"},
        {&AttributeCalculation::calculateVariableValidity, 0, "zero", prefix + variable + "zero"},
        {&AttributeCalculation::calculateMenuValidity, 0, "zero", prefix + menu + "zero"},
        {&AttributeCalculation::calculateMethodValidity, 0, "zero", prefix + method + "zero"},
        {&AttributeCalculation::calculateMenuValidity, item::HMIFORMAT, "HMIFORMAT", prefix + menu + "HMIFORMAT"},
        {&AttributeCalculation::calculateVariableValidity, 1040, "m", prefix + variable + "m"},
        {&AttributeCalculation::calculateMethodValidity, item::Menu_CommError, "Menu_CommError", prefix + method + "Menu_CommError"},
        {&AttributeCalculation::calculateVariableValidity, 1046, "beyond", prefix + variable + "beyond"},
        {&AttributeCalculation::calculateMenuValidity, 2147483647, "largest", prefix + menu + "largest"},
    };
    // clang-format on
    for (const Row& r : rows) {
        host.clearCalls();
        // Taken anew for each row, so the check below is for one more notice whatever the earlier
        // rows issued.
        const std::size_t issued = host.issuedNotices();
        EXPECT_FALSE((calc.*r.ask)(kContext, carrying(r.id, r.name).get()));
        // Stops the test on a mismatch, since the lines below index the first call.
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].operation, "reportError");
        EXPECT_EQ(host.calls()[0].item, r.report);
        EXPECT_EQ(host.issuedNotices(), issued + 1);
    }
}

TEST_F(Validity, NegativeIdsAreAnsweredFalseSilently) {
    // The last value is the smallest 32-bit integer, written as a subtraction because 2147483648
    // does not fit in an int and the list needs elements of one type.
    for (DDLong id : {-1, -1045, -2147483647 - 1}) {
        EXPECT_FALSE(calc.calculateVariableValidity(kContext, carrying(id).get()));
        EXPECT_FALSE(calc.calculateMenuValidity(kContext, carrying(id).get()));
        EXPECT_FALSE(calc.calculateMethodValidity(kContext, carrying(id).get()));
    }
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(Validity, AHostFailureInARuleReachesTheCallerAndFreesTheValuesRead) {
    set("HMIASSIGNLINE", 61440);
    // With the first line at 61440 and the second unset, HMIFORMAT finds no match and makes ten
    // reads of two calls each. The loop therefore fails each of those 20 calls in turn, and none
    // may be swallowed or turned into an answer.
    for (std::size_t k = 1; k <= 20; ++k) {
        host.failAtCall(k);
        EXPECT_THROW(variableValid(item::HMIFORMAT), refhost::HostFailure) << k;
    }
    // On the report path too, for each switch.
    for (auto ask : {&AttributeCalculation::calculateVariableValidity, &AttributeCalculation::calculateMenuValidity,
                     &AttributeCalculation::calculateMethodValidity}) {
        // Id 0 has no rule in any of the three switches, so the first host call is the report
        // itself.
        host.failAtCall(1);
        EXPECT_THROW((calc.*ask)(kContext, carrying(0).get()), refhost::HostFailure);
    }
}

TEST_F(Validity, AHostThatAnswersNullIsAClearFailure) {
    // A null answer must surface as HostContractError, both while a rule reads a value and while
    // an illegal id is being reported.
    host.answerNull(true);
    EXPECT_THROW(variableValid(item::HMIFORMAT), HostContractError);
    EXPECT_THROW(calc.calculateVariableValidity(kContext, carrying(0).get()), HostContractError);
}

// Uses no fixture, as the calculation is built without a host. HMIFORMAT would need reads and the
// menu question would need a report; with nobody to ask or tell, both give false, and so does a
// null object.
TEST(ValidityWithoutHost, AnswersFalseAndCallsNothing) {
    AttributeCalculation calc{deviceAssembly()};
    CDDVariable v(CDDDefinition(item::HMIFORMAT, "HMIFORMAT", DD_OBJECT_VARIABLE));
    EXPECT_FALSE(calc.calculateVariableValidity(0, &v));
    EXPECT_FALSE(calc.calculateMenuValidity(0, &v));
    EXPECT_FALSE(calc.calculateVariableValidity(0, nullptr));
}

}  // namespace
}  // namespace ddm
