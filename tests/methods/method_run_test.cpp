// The run frame every method runs in: dispatch by id, the builtins' life,
// the abort paths, the hand-over of locals, nested runs and failures.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/catalogue.h"
#include "methods/method_fixture.h"
#include "methods/method_table.h"
#include "support/fault_sweep.h"

namespace ddm::test {
namespace {

using namespace item;

class MethodRunTest : public MethodTest {};

TEST_F(MethodRunTest, TheTableHoldsEveryMethodOfTheCatalogueAndNothingElse) {
    std::size_t methods = 0;
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
        const bool isMethod = catalogueEntry(id).kind == DD_OBJECT_METHOD;
        methods += isMethod;
        EXPECT_EQ(methods::methodEntry(id) != nullptr, isMethod) << id;
    }
    EXPECT_EQ(methods, 43u);
    EXPECT_EQ(static_cast<std::size_t>(methods::methodTableEnd() - methods::methodTableBegin()), methods);
    for (DDLong id : {-1, 0, 1046}) EXPECT_EQ(methods::methodEntry(id), nullptr);
}

// Each method begins with the host's method object and its run argument,
// ends with endMethod, whose answer is the result, and deletes its builtins.
TEST_F(MethodRunTest, EveryMethodBeginsAndEndsItsOwnBuiltins) {
    for (const methods::MethodEntry* e = methods::methodTableBegin(); e != methods::methodTableEnd(); ++e) {
        const int result = run(e->method);
        const auto& builtinCalls = host.builtinCalls();
        ASSERT_GE(builtinCalls.size(), 2u);
        EXPECT_EQ(formatCall(builtinCalls.front()),
                  "beginMethod 7 " + std::string(catalogueEntry(e->method).name) + " 55");
        EXPECT_EQ(builtinCalls.back().operation, "endMethod");
        // Two end through the abort path of their own accord: the totalizer's
        // post-edit action always, the ordered limit write when all limits are
        // equal (the two warning limits must differ).
        const bool aborts = e->method == func2_TOT_set_tot_post_edit || e->method == meth_write_limits;
        EXPECT_EQ(result, aborts ? -2 : 0) << e->method;
    }
}

TEST_F(MethodRunTest, AMethodWithoutStatementsOnlyBeginsAndEnds) {
    for (DDLong id : {downloadVariablesPreReadActions, UpdatePrivateCode, meth_set_unit_to_bus, SetNodeAddress}) {
        EXPECT_EQ(run(id, {{}, {}, 1}), 0);
        EXPECT_EQ(calls().size(), 2u) << id;
        EXPECT_TRUE(statements().empty()) << id;
    }
}

TEST_F(MethodRunTest, IdsOfOtherItemsAreReportedOnceNegativeOnesNot) {
    for (DDLong id : {DDLong{1}, DDLong{0}, DDLong{PB_SET_UNIT_TO_BUS}, DDLong{1046}}) {
        host.clearCalls();
        EXPECT_EQ(calc.executeMethod(kContext, carrying(id).get(), 0, false), -1);
        ASSERT_EQ(host.calls().size(), 1u) << id;
        EXPECT_EQ(host.calls()[0].operation, "reportError");
        EXPECT_EQ(host.calls()[0].item, ":   0,  0 : illegal method ID (execute)");
    }
    host.clearCalls();
    EXPECT_EQ(calc.executeMethod(kContext, carrying(-5).get(), 0, false), -1);
    EXPECT_EQ(calc.executeMethod(kContext, nullptr, 0, false), -1);
    EXPECT_TRUE(host.calls().empty());
}

TEST(MethodRunBeforeRegistration, AnswersWithoutAskingTheHost) {
    AttributeCalculation calc{deviceAssembly()};
    refhost::ReferenceHost host;
    CDDMethod method(CDDDefinition(SetNodeAddress, "SetNodeAddress", DD_OBJECT_METHOD));
    EXPECT_EQ(calc.executeMethod(0, &method, 0, false), -1);
    calc.attachHost(&host);
    EXPECT_EQ(calc.executeMethod(0, &method, 0, false), -1);
    EXPECT_TRUE(host.calls().empty());
}

// The abort test: where it fires, with and without ignoreAbort.
TEST_F(MethodRunTest, AnAbortAfterACommandEndsTheRunUnlessIgnored) {
    const Lines sent = {"putIntValue phys_factory_reset 2712", "sendWriteCommand write_phys_factory_reset"};
    EXPECT_EQ(run(method_phys_factory_reset_address, {{}, {}, 1}), -2);
    EXPECT_EQ(statements(), sent + kAbortLines);

    EXPECT_EQ(run(method_phys_factory_reset_address, {{}, {}, 1, true}), 0);
    EXPECT_EQ(statements(), sent + Lines({"shouldAbort", "saveValues", "saveValues"}));
}

TEST_F(MethodRunTest, AnAbortRequestWaitsForTheNextTestedBuiltin) {
    // Values only: nothing asks, nothing stops.
    EXPECT_EQ(run(SyncUnitTotChannel, {{{"func2_TOT_channel_vh", 277}}, {}, 1}), 0);
    EXPECT_EQ(statements(),
              (Lines{"getLongValue func2_TOT_channel_vh", "putLongValue func2_TOT_unit_tot 1088", "saveValues"}));
    // The request stands from the second question on: the first test passes.
    EXPECT_EQ(run(PB_SET_UNIT_TO_BUS_PostWrite, {{}, {}, 2}), -2);
    EXPECT_EQ(statements(), (Lines{"sendReadCommand read_PB_SET_UNIT_TO_BUS", "shouldAbort",
                                   "sendReadCommand read_func1_AI_out_scale_2"} +
                             kAbortLines));
}

// A person in place of the scripted list: every call that shows or asks
// something reaches them once, in order, and their answers are taken where
// scripted ones would be; their stop request is seen by the next abort test.
TEST_F(MethodRunTest, APersonSeesEveryMessageAnswersTheQuestionsAndStops) {
    std::vector<std::string> seen;
    refhost::MethodScript person;
    person.ask = [&](const refhost::BuiltinCall& call) -> std::optional<CDDCommonVariant> {
        seen.push_back(call.operation);
        if (call.operation == "getEditedIntValue") return CDDCommonVariant(3);
        return CDDCommonVariant(1);
    };
    host.scriptMethods(person);
    host.clearCalls();
    calc.executeMethod(kContext, fresh(func2_TOT_set_tot_post_edit).get(), 0, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"showMessage", "getEditedIntValue", "delayWithMessage"}));
    const auto& calls = host.builtinCalls();
    const auto edited = std::find_if(calls.begin(), calls.end(),
                                     [](const refhost::BuiltinCall& c) { return c.operation == "getEditedIntValue"; });
    ASSERT_NE(edited, calls.end());
    EXPECT_EQ(edited->answer->toLong(), 3);

    bool stop = false;
    person.ask = nullptr;
    person.stopRequested = [&] { return stop; };
    host.scriptMethods(person);
    EXPECT_EQ(calc.executeMethod(kContext, fresh(method_phys_factory_reset_address).get(), 0, false), 0);
    stop = true;
    EXPECT_EQ(calc.executeMethod(kContext, fresh(method_phys_factory_reset_address).get(), 0, false), -2);
    // Withdrawn, as before the abort methods run: the request is no longer seen.
    host.withdrawAbortRequests();
    EXPECT_EQ(calc.executeMethod(kContext, fresh(method_phys_factory_reset_address).get(), 0, false), 0);
    EXPECT_EQ(host.builtinsAlive(), 0u);
}

// An int that a builtin throws inside the body ends the run as an abort does.
TEST_F(MethodRunTest, AnIntThrownByABuiltinEndsTheRunAsAnAbort) {
    host.failAtCall(3, true);  // getMethodBuiltins, beginMethod, then the first statement
    EXPECT_EQ(calc.executeMethod(kContext, fresh(HMITST_LOCAL_PostEdit).get(), 0, false), -2);
    EXPECT_EQ(statements(), (Lines{"putLongValue HMITST 61441", "abortMethod -2"}));
    EXPECT_EQ(host.builtinsAlive(), 0u);
}

// No run begins for an id that is no method: an int thrown at its report
// passes out, and no builtins object is taken.
TEST_F(MethodRunTest, AnIntThrownAtTheReportOfAnIdThatIsNoMethodPassesOut) {
    host.failAtCall(1, true);
    EXPECT_THROW(calc.executeMethod(kContext, carrying(0).get(), 0, false), int);
    EXPECT_EQ(host.count("getMethodBuiltins"), 0u);
}

// Outside the protected region an int passes out, as every other exception.
TEST_F(MethodRunTest, AnIntThrownByBeginMethodPassesOut) {
    host.failAtCall(2, true);
    EXPECT_THROW(calc.executeMethod(kContext, fresh(SetNodeAddress).get(), 0, false), int);
    EXPECT_EQ(host.builtinsAlive(), 0u);
}

// A host failure at any call of a run passes out of executeMethod; the run
// deletes its builtins (nested ones too) and holds nothing (the sanitizer
// build sees a leak). It does not end the builtins it could not finish with.
TEST_F(MethodRunTest, AFailureAtAnyCallOfAnyMethodPassesOutAndLeavesNothing) {
    // Local limits in order (every order check runs its nested run, the
    // ordered write takes three passes) and invalid hystereses (messages).
    const Script script{{{"func1_AI_lo_lim_local", 1.0},
                         {"func1_AI_hi_lim_local", 2.0},
                         {"func1_AI_hi_hi_lim_local", 3.0},
                         {"func1_AI_alarm_hys", -1.0}}};
    for (const methods::MethodEntry* e = methods::methodTableBegin(); e != methods::methodTableEnd(); ++e) {
        host.clearValues();
        run(e->method, script);
        const std::size_t calls = host.calls().size();
        for (std::size_t k = 1; k <= calls; ++k) {
            host.clearValues();
            prepare(script);
            host.failAtCall(k);
            EXPECT_THROW(calc.executeMethod(kContext, fresh(e->method).get(), 0, false), refhost::HostFailure)
                << e->method << "/" << k;
            EXPECT_EQ(host.builtinsAlive(), 0u) << e->method << "/" << k;
            host.failAtCall(0);
        }
    }
}

// Runs with the user's answers, the host's abort requests and ignoreAbort,
// the host failing at every call as a host failure and as an int: the host
// failure passes out; the int ends the run it is thrown in as an abort
// (abortMethod(-2), then endMethod) when it is thrown inside the statements
// (a nested run's start among them), and passes out when it is thrown by the
// run's own getMethodBuiltins or beginMethod; no builtins object is left.
TEST_F(MethodRunTest, AnIntOrAFailureAtAnyCallOfAScriptedRunEndsItAsTheContractSays) {
    // clang-format off
    const Script::Values limits = {{"func1_AI_lo_lo_lim_local", 0.0}, {"func1_AI_lo_lim_local", 1.0},
                                   {"func1_AI_hi_lim_local", 2.0}, {"func1_AI_hi_hi_lim_local", 3.0},
                                   {"func1_AI_alarm_hys", -1.0}};
    const std::vector<Script> scripts = {
        {limits, {1, 2.5, 3}},
        {limits, {0, 1}, 2},
        {limits, {1, 1, 1}, 1, true},
        {{{"HMIPRIVATECODE", 1234}}, {1234, 2917}, 3, true},
    };
    // clang-format on
    for (const Script& script : scripts) {
        for (const methods::MethodEntry* e = methods::methodTableBegin(); e != methods::methodTableEnd(); ++e) {
            const auto object = fresh(e->method);
            int result = 0;
            sweepHostFailures(
                host,
                [&] {
                    host.clearValues();
                    prepare(script);
                    host.clearCalls();
                },
                [&] { result = calc.executeMethod(kContext, object.get(), kRunArgument, script.ignoreAbort); },
                [&](const SweepPoint& p) {
                    const std::string at = std::to_string(e->method) + "/" + std::to_string(p.call);
                    EXPECT_EQ(host.builtinsAlive(), 0u) << at;
                    if (!p.asInt) {
                        EXPECT_EQ(p.outcome, Outcome::hostFailure) << at;
                        return;
                    }
                    const std::string failed = host.calls()[p.call - 1].operation;
                    if (p.call <= 2) {  // the run's getMethodBuiltins and beginMethod
                        EXPECT_EQ(p.outcome, Outcome::integer) << at;
                        return;
                    }
                    if (p.outcome == Outcome::integer) {
                        // Only the run's own ending calls let it pass.
                        EXPECT_TRUE(failed == "builtins.endMethod" || failed == "builtins.abortMethod") << at << failed;
                        return;
                    }
                    // The run it was thrown in (the outer one, or a nested one
                    // the outer goes on after) aborts.
                    ASSERT_EQ(p.outcome, Outcome::returned) << at << " " << failed;
                    EXPECT_TRUE(result == 0 || result == -2) << at;
                    const std::size_t builtin = builtinIndexOf(host, p.call);
                    const auto& calls = host.builtinCalls();
                    ASSERT_LT(builtin, calls.size()) << at;
                    EXPECT_TRUE(
                        std::any_of(calls.begin() + static_cast<std::ptrdiff_t>(builtin), calls.end(),
                                    [](const refhost::BuiltinCall& c) { return formatCall(c) == "abortMethod -2"; }))
                        << at << " " << failed;
                    EXPECT_EQ(calls.back().operation, "endMethod") << at;
                });
        }
    }
}

TEST_F(MethodRunTest, AHostWithoutBuiltinsBreaksItsContract) {
    host.answerNull(true);
    EXPECT_THROW(calc.executeMethod(kContext, fresh(meth_abort).get(), 0, false), HostContractError);
}

// An accepted order check refreshes the shadows in a run of its own, begun
// with the calling method's object.
TEST_F(MethodRunTest, ANestedRunHasBuiltinsOfItsOwn) {
    const Script script{{{"func1_AI_lo_lo_lim_local", 0.0},
                         {"func1_AI_lo_lim_local", 1.0},
                         {"func1_AI_hi_lim_local", 2.0},
                         {"func1_AI_hi_hi_lim_local", 3.0}}};
    EXPECT_EQ(run(check_lo_lim_local, script), 0);
    EXPECT_EQ(calls(),
              (Lines{"beginMethod 7 check_lo_lim_local 55", "getFloatValue func1_AI_lo_lim_local",
                     "getFloatValue func1_AI_hi_lim_local", "getFloatValue func1_AI_lo_lo_lim_local",
                     "beginMethod 7 check_lo_lim_local 55", "getFloatValue func1_AI_lo_lo_lim_local",
                     "putFloatValue func1_AI_lo_lo_lim_local_shadow 0", "getFloatValue func1_AI_lo_lim_local",
                     "putFloatValue func1_AI_lo_lim_local_shadow 1", "getFloatValue func1_AI_hi_lim_local",
                     "putFloatValue func1_AI_hi_lim_local_shadow 2", "getFloatValue func1_AI_hi_hi_lim_local",
                     "putFloatValue func1_AI_hi_hi_lim_local_shadow 3", "saveValues", "endMethod", "endMethod"}));
    EXPECT_EQ(host.count("getMethodBuiltins"), 2u);
}

// An abort inside the nested run ends only that run; the caller goes on.
TEST_F(MethodRunTest, AnAbortedNestedRunLetsTheCallerEndNormally) {
    const Script script{{{"func1_AI_hi_lim_local", 2.0}, {"func1_AI_hi_hi_lim_local", 3.0}}};
    prepare(script);
    host.clearCalls();
    // getMethodBuiltins, beginMethod, two reads, getMethodBuiltins, beginMethod: the nested run's first read.
    host.failAtCall(7, true);
    EXPECT_EQ(calc.executeMethod(kContext, fresh(check_hi_hi_lim_local).get(), 0, false), 0);
    EXPECT_EQ(statements(), (Lines{"getFloatValue func1_AI_hi_hi_lim_local", "getFloatValue func1_AI_hi_lim_local",
                                   "beginMethod 7 check_hi_hi_lim_local 0", "getFloatValue func1_AI_lo_lo_lim_local",
                                   "abortMethod -2", "endMethod"}));
    EXPECT_EQ(host.builtinsAlive(), 0u);
}

// The locals are handed over with their current values and kinds right
// before the message, a new collection each time.
TEST_F(MethodRunTest, TheHandOverCarriesTheLocalsCurrentValues) {
    const Script script{
        {{"func1_AI_hi_hi_lim_local", 10.0}, {"func1_AI_lo_lo_lim_local", -10.0}, {"func1_AI_alarm_hys", 25.0}}};
    run(method_check_func1_AI_alarm_hys_local, script);
    const auto& handOver = host.builtinCalls()[9];
    ASSERT_EQ(handOver.operation, "setLocalVariables");
    ASSERT_EQ(handOver.locals.size(), 6u);
    const std::pair<const char*, CDDCommonVariant::Kind> kinds[] = {
        {"hi_hi_lim", CDDCommonVariant::Float}, {"lo_lo_lim", CDDCommonVariant::Float},
        {"hyst", CDDCommonVariant::Float},      {"hyst_new", CDDCommonVariant::Float},
        {"fDiff", CDDCommonVariant::Double},    {"var_id", CDDCommonVariant::IdList}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(handOver.locals[i].first, kinds[i].first);
        EXPECT_EQ(handOver.locals[i].second.kind(), kinds[i].second) << kinds[i].first;
    }
    EXPECT_EQ(formatCall(handOver),
              "setLocalVariables hi_hi_lim=10 lo_lo_lim=-10 hyst=25 hyst_new=1 fDiff=20 var_id=[613,311,0]");
    EXPECT_EQ(host.builtinCalls()[10].operation, "showMessage");

    run(func2_preset_totalizer);
    EXPECT_EQ(statements()[0], "setLocalVariables sz=preset iLen=250");
    EXPECT_EQ(statements()[6], "setLocalVariables sz=preset iLen=250");
}

}  // namespace
}  // namespace ddm::test
