/*
 * Sends requests to AttributeCalculation and checks on a recording host which of them get through.
 * Attributes are worked out only for ids within the catalogue, and only once a host is attached
 * and the items are registered; otherwise the object is expected back as it was. The EngineTest
 * cases use the fixture's calculation, while the Dispatch and Exports cases build their own and so
 * control the order of attachHost, registerItems and detachHost. Method requests go through a
 * table that the assembly binds, and one without a body there ends in -1 and a message to the
 * host. The exported functions and the reset helpers are checked directly.
 */
#include <gtest/gtest.h>

#include "engine/attribute_calculation.h"
#include "engine/resets.h"
#include "module/assembly.h"
#include "module/exports.h"
#include "support/engine_fixture.h"

namespace ddm {
namespace {

using test::EngineTest;

// Id 1 is a variable and 1045, the last id of the catalogue, is not: the same pointer comes back
// even where the entry point does not fit the object's kind.
TEST_F(EngineTest, EntryPointsReturnTheObjectTheyAreGiven) {
    for (DDLong id : {DDLong{1}, DDLong{89}, DDLong{863}, DDLong{1045}}) {
        auto object = fresh(id);
        EXPECT_EQ(calc.calculateVariableAttributes(kContext, object.get()), object.get());
        EXPECT_EQ(calc.calculateReservedAttributes26(kContext, object.get()), object.get());
    }
}

TEST_F(EngineTest, IdsOutsideTheCatalogueComeBackUntouched) {
    // The valid ids are 1 to 1045, so 0 and 1046 are the nearest misses on either side.
    for (DDLong id : {-1, 0, 1046, 2147483647}) {
        auto object = carrying(id);
        EXPECT_EQ(calc.calculateCommandAttributes(kContext, object.get()), object.get());
        EXPECT_FALSE(object->getAttributesAvailable());
    }
    EXPECT_EQ(calc.calculateVariableAttributes(kContext, nullptr), nullptr);
    // Checked once at the end, this covers the null object as well as the four ids.
    EXPECT_TRUE(host.calls().empty());
}

TEST(Dispatch, BeforeRegistrationObjectsComeBackUntouched) {
    AttributeCalculation calc{deviceAssembly()};
    refhost::ReferenceHost host;
    CDDVariable v(CDDDefinition(item::phys_write_locking, "phys_write_locking", DD_OBJECT_VARIABLE));
    EXPECT_EQ(calc.calculateVariableAttributes(0, &v), &v);
    // The first request ran without a host, the next one runs with a host but without registered
    // items. Attaching must not call the host either, or the last check fails.
    calc.attachHost(&host);
    EXPECT_EQ(calc.calculateVariableAttributes(0, &v), &v);
    EXPECT_FALSE(v.getAttributesAvailable());
    EXPECT_TRUE(host.calls().empty());
}

TEST(Dispatch, AttachingAgainReachesTheNewHost) {
    AttributeCalculation calc{deviceAssembly()};
    refhost::ReferenceHost first, second;
    calc.attachHost(&first);
    calc.registerItems();
    // There is no second registerItems: the definitions belong to the calculation, not to the
    // host, so a change of host keeps them usable.
    calc.attachHost(&second);
    EXPECT_EQ(calc.host(), &second);
    CDDVariable v(CDDDefinition(item::HMIFORMAT, "HMIFORMAT", DD_OBJECT_VARIABLE));
    // Drops the calls that registration made on the first host, so that an empty list proves the
    // calculation went elsewhere.
    first.clearCalls();
    calc.calculateVariableValidity(0, &v);
    EXPECT_TRUE(first.calls().empty());
    EXPECT_FALSE(second.calls().empty());
    calc.detachHost();
    EXPECT_EQ(calc.host(), nullptr);
    EXPECT_EQ(calc.definition(item::HMIFORMAT).getID(), item::HMIFORMAT);  // definitions stay
}

TEST(Exports, DataCategoriesMarkOnlyTheTimeout) {
    const std::uint16_t* table = nullptr;
    int count = 0;
    GetAttributeCalcDataCategory(&table, &count);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(count, 1046);
    EXPECT_EQ(table[610], 3);
    int marked = 0;
    // Counts the nonzero entries. A total of 1, together with table[610] being 3, means that every
    // other entry is 0.
    for (int i = 0; i < count; ++i) marked += table[i] != 0;
    EXPECT_EQ(marked, 1);
}

TEST(Exports, EveryCallMakesAnIndependentObject) {
    std::unique_ptr<AttributeCalculationInterface> a(GetAttributeCalculation());
    std::unique_ptr<AttributeCalculationInterface> b(GetAttributeCalculation());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    refhost::ReferenceHost host;
    a->attachHost(&host);
    a->registerItems();
    EXPECT_TRUE(a->isReady());
    // isReady holds for b too, which has neither host nor items, so it cannot serve as a sign that
    // registration has been done.
    EXPECT_TRUE(b->isReady());
    EXPECT_FALSE(static_cast<AttributeCalculation*>(b.get())->isRegistered());
    EXPECT_EQ(static_cast<AttributeCalculation*>(b.get())->host(), nullptr);
}

TEST(Exports, DestroyingAfterDetachDeletesTheDefinitions) {
    refhost::ReferenceHost host;
    std::unique_ptr<AttributeCalculationInterface> calc(GetAttributeCalculation());
    calc->attachHost(&host);
    calc->registerItems();
    calc->detachHost();
    host.clearCalls();
    // The host has been detached by now, so destruction must manage without it; a single recorded
    // call would fail the test.
    calc.reset();  // the leak sanitizer checks that every definition went
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(EngineTest, ResetsClearTheClassCodesAndHandling) {
    CDDVariable v(CDDDefinition(1, "v", DD_OBJECT_VARIABLE));
    // Every code is set beforehand, so the mask left after the reset shows exactly which codes it
    // spares. Codes 2 and 9 to 16, for example, have to be gone.
    for (int code = 0; code < DD_CLASS_CODE_COUNT; ++code) v.getClass()->putClassInfo(code, true);
    v.putHandling(DD_HANDLING_READ, true);
    v.putHandling(DD_HANDLING_WRITE, true);
    resetVariableClasses(*v.getClass());
    resetVariableHandling(v);
    // Only the ten codes an item may carry are cleared.
    const std::uint32_t kept =
        (1u << 0) | (1u << 1) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 8) | (1u << 17);
    EXPECT_EQ(v.classes().mask(), kept);
    EXPECT_FALSE(v.getHandling(DD_HANDLING_READ));
    EXPECT_FALSE(v.getHandling(DD_HANDLING_WRITE));

    CDDMethod m(CDDDefinition(139, "m", DD_OBJECT_METHOD));
    m.getClass()->putClassInfo(12, true);
    m.getClass()->putClassInfo(2, true);
    resetMethodClasses(*m.getClass());
    EXPECT_EQ(m.classes().mask(), 0u);
}

TEST_F(EngineTest, MethodRequestsOfAnotherKindAreReported) {
    // HMIFORMAT is in the catalogue but is a variable; 0 and 1046 lie just outside. All three give
    // -1 and exactly one message.
    for (DDLong id : {DDLong{0}, DDLong{item::HMIFORMAT}, DDLong{1046}}) {
        host.clearCalls();
        EXPECT_EQ(calc.executeMethod(kContext, carrying(id).get(), 0, false), -1);
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].item, ":   0,  0 : illegal method ID (execute)");
    }
    host.clearCalls();
    // A negative id is refused with the same -1, but without a message to the host.
    EXPECT_EQ(calc.executeMethod(kContext, carrying(-5).get(), 0, false), -1);
    EXPECT_TRUE(host.calls().empty());
}

// A method function as the module's method table hands it over: what it was run
// with, seen from inside.
struct MethodRun {
    int runs = 0;
    DDLong id = 0, argument = 0;
    Context context = 0;
    bool ignoreAbort = false;
    CDDObject* method = nullptr;
    CalculationHost* host = nullptr;
};
// recordingMethod is a plain function with no object to keep its findings in, so they go here. A
// test has to reset it before it counts runs.
MethodRun lastRun;

int recordingMethod(Call& call, CDDObject& method, DDLong argument, bool ignoreAbort) {
    // The old count is read before the assignment replaces the record, so runs adds up while the
    // other fields show the latest run. The 42 differs from the -1 of a refused request.
    lastRun = {lastRun.runs + 1, call.id(), argument, call.context(), ignoreAbort, &method, &call.host()};
    return 42;
}

void bindOneMethod(MethodTable& table) { table[item::method_check_func1_AI_alarm_hys] = recordingMethod; }

TEST(Dispatch, ExecuteMethodRunsTheBodyTheAssemblyBindsAndReportsAnyOtherMethod) {
    Assembly assembly = deviceAssembly();
    // The binder must be replaced before the calculation is built from the assembly. Only one slot
    // gets a body, which leaves the other methods to take the refusal path.
    assembly.bindMethods = bindOneMethod;
    AttributeCalculation calc{assembly};
    refhost::ReferenceHost host;
    host.serve(&calc);
    calc.attachHost(&host);
    calc.registerItems();
    host.clearCalls();
    lastRun = {};

    CDDMethod method(calc.definition(item::method_check_func1_AI_alarm_hys));
    // Context 7, argument 3 and true all differ from the defaults in MethodRun, so a value that is
    // dropped or swapped on the way shows up.
    EXPECT_EQ(calc.executeMethod(7, &method, 3, true), 42);
    EXPECT_EQ(lastRun.runs, 1);
    EXPECT_EQ(lastRun.id, item::method_check_func1_AI_alarm_hys);
    EXPECT_EQ(lastRun.argument, 3);
    EXPECT_EQ(lastRun.context, 7);
    EXPECT_TRUE(lastRun.ignoreAbort);
    EXPECT_EQ(lastRun.method, &method);
    EXPECT_EQ(lastRun.host, &host);
    EXPECT_TRUE(host.calls().empty());

    // A method without a body is reported as before.
    CDDMethod other(calc.definition(item::method_phys_factory_reset_warm));
    EXPECT_EQ(calc.executeMethod(7, &other, 0, false), -1);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].item, ":   0,  0 : illegal method ID (execute)");
    // Still 1: the refused request did not fall through to the bound body.
    EXPECT_EQ(lastRun.runs, 1);
}

}  // namespace
}  // namespace ddm
