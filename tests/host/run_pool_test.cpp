// Runs on sessions of their own: each starts from the values it is given and
// keeps what it changes to itself; the one kept session serves one run at a
// time, a run that starts meanwhile gets a session of its own, and the pool
// counts the runs going on until each ends. The second session of a
// comparison is set up from the first.
#include <optional>

#include <gtest/gtest.h>

#include "host/module_loader.h"
#include "host/session/diff.h"
#include "host/session/run_pool.h"

namespace {

using ddm::host::DataSet;
using ddm::host::RunPool;
using ddm::host::Session;

TEST(RunPool, LendsItsSessionToOneRunAtATimeEachFromTheValuesItIsGiven) {
    const refhost::LoadedModule module(DDM_MODULE_PATH);
    RunPool pool(module);
    const Session::Options options{5, ddm::host::Language::De};
    const DataSet first({{"phys_write_locking", CDDCommonVariant(2457)}});
    const DataSet second({{"HMISTATELOCKING", CDDCommonVariant(61956)}});

    const Session* kept = nullptr;
    {
        RunPool::Lease outer = pool.lease();
        EXPECT_EQ(pool.running(), 1);
        Session& session = outer.open(first, options);
        kept = &session;
        EXPECT_EQ(session.context(), 5);
        EXPECT_EQ(session.language(), ddm::host::Language::De);
        session.set("func2_TOT_set_tot", CDDCommonVariant(2));  // what the run changes
        {
            // A run started while the kept session is lent: one of its own.
            RunPool::Lease inner = pool.lease();
            EXPECT_EQ(pool.running(), 2);
            Session& own = inner.open(second, options);
            EXPECT_NE(&own, kept);
            EXPECT_EQ(own.dataSet().values(), second.values());
        }
        EXPECT_EQ(pool.running(), 1);
    }
    EXPECT_EQ(pool.running(), 0);

    // The kept session again, with the next run's values only.
    RunPool::Lease next = pool.lease();
    Session& again = next.open(second, Session::Options{5, ddm::host::Language::En});
    EXPECT_EQ(&again, kept);
    EXPECT_EQ(again.dataSet().values(), second.values());
    EXPECT_EQ(again.language(), ddm::host::Language::En);
    EXPECT_TRUE(again.takeErrors().empty());
}

// The second state of a comparison starts from the first one's values and
// holds what the change sets; the first is left as it was.
TEST(Comparison, TheSecondSessionHoldsTheFirstsValuesAndTheChange) {
    const refhost::LoadedModule module(DDM_MODULE_PATH);
    Session before(module, Session::Options{3, ddm::host::Language::Fr});
    before.set("phys_write_locking", CDDCommonVariant(2457));
    const auto after = ddm::host::secondSession(
        before, nullptr, [](Session& second) { second.set("HMISTATELOCKING", CDDCommonVariant(61956)); });
    EXPECT_EQ(after->context(), 3);
    EXPECT_EQ(after->language(), ddm::host::Language::Fr);
    EXPECT_EQ(after->value("phys_write_locking")->toInt(), 2457);
    EXPECT_EQ(after->value("HMISTATELOCKING")->toInt(), 61956);
    EXPECT_FALSE(before.value("HMISTATELOCKING"));
    EXPECT_TRUE(after->host().calls().empty());
}

}  // namespace
