/*
 * Checks the item catalogue and what registerItems makes of it. The Catalogue tests look at the
 * table alone; the Registration tests run registerItems against a host that records its calls and
 * can be told to fail, then compare the objects handed over with the table. Registration first
 * hands over all items, kind by kind, and then sets the relations between them. It needs an
 * attached host, and may be repeated. If the host fails on the way, the exception reaches the
 * caller, the earlier definitions stay and a later attempt can succeed.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/attribute_calculation.h"
#include "engine/call.h"
#include "host/reference_host.h"
#include "module/assembly.h"
#include "support/engine_fixture.h"

namespace ddm {
namespace {

// The kinds add up to 1045 items, the types and the masks to 478 variables each. A mask has one
// bit per class code: 516 is 4 + 512, that is codes 2 and 9. An item added to the catalogue or
// changed in it needs these counts adjusted.
TEST(Catalogue, HasTheCountsOfEveryKindTypeAndClassMask) {
    std::map<int, int> kinds, types, masks;
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
        const CatalogueEntry& e = catalogueEntry(id);
        ASSERT_EQ(e.id, id);
        ++kinds[e.kind];
        if (e.kind == DD_OBJECT_VARIABLE) {
            ++types[e.type];
            ++masks[static_cast<int>(e.classes)];
        }
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 478}, {1, 315}, {2, 185}, {4, 43}, {6, 6}, {9, 9}, {10, 2}, {12, 7}}));
    EXPECT_EQ(types, (std::map<int, int>{{0, 85}, {2, 41}, {3, 152}, {4, 137}, {5, 22}, {7, 37}, {18, 4}}));
    EXPECT_EQ(masks,
              (std::map<int, int>{{4, 2}, {516, 1}, {4096, 155}, {16384, 220}, {16896, 84}, {18432, 10}, {33280, 6}}));
    // An id outside the range yields an entry with id 0, which no real item has.
    EXPECT_EQ(catalogueEntry(0).id, 0);
    EXPECT_EQ(catalogueEntry(1046).id, 0);
}

TEST(Catalogue, NamesAreWellFormedAndDistinctIgnoringCase) {
    std::set<std::string> seen;
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
        std::string name = catalogueEntry(id).name;
        ASSERT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(c) || c == '_'; })) << name;
        if (catalogueEntry(id).kind == DD_OBJECT_VARIABLE) {
            EXPECT_GE(name.size(), 6u) << name;
            EXPECT_LE(name.size(), 53u) << name;
        }
        // The name is a copy, so lowering it leaves the catalogue alone. It comes after the checks
        // on the spelling, and insert then reports a name that differs from an earlier one in case
        // only.
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::tolower(c); });
        EXPECT_TRUE(seen.insert(name).second) << name;
    }
    // Commands are read_ or write_ followed by their name.
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
        const std::string name = catalogueEntry(id).name;
        if (catalogueEntry(id).kind == DD_OBJECT_COMMAND) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // a prefix.
            EXPECT_TRUE(name.rfind("read", 0) == 0 || name.rfind("write_", 0) == 0) << name;
        }
    }
}

class Registration : public ::testing::Test {
protected:
    // Attaches the host but registers nothing: each test calls registerItems itself, so that it
    // can arm a fault first.
    void SetUp() override {
        host.serve(&calc);
        calc.attachHost(&host);
    }
    // Declared before calc, so that it is destroyed after it and the attached host outlives the
    // calculation.
    test::FaultyHost host;
    AttributeCalculation calc{deviceAssembly()};
};

TEST_F(Registration, HandsTheHostEveryItemKindByKindInAscendingIds) {
    calc.registerItems();
    const auto& items = host.items();
    ASSERT_EQ(items.size(), 1045u);
    EXPECT_EQ(items.front()->getcDefinition()->getID(), item::id_physical_block);
    EXPECT_EQ(items.back()->getcDefinition()->getID(), item::bug_QZ_4461);

    // The order of handover is not numeric: kind 12 comes first and kind 6 last, which is why the
    // last item is bug_QZ_4461 and not the one with the highest id.
    const int kindOrder[] = {12, 10, 0, 1, 2, 4, 9, 6};
    // Runs on across all kinds, so an item out of place shifts every comparison after it.
    std::size_t i = 0;
    for (int kind : kindOrder) {
        // Ids ascend within a kind only, so the comparison starts again from 0 for each.
        DDLong previous = 0;
        for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) {
            if (catalogueEntry(id).kind != kind) continue;
            ASSERT_LT(i, items.size());
            const CDDDefinition& d = *items[i++]->getcDefinition();
            EXPECT_EQ(d.getID(), id);
            EXPECT_GT(d.getID(), previous);
            EXPECT_STREQ(d.name().ptr(), catalogueEntry(id).name);
            EXPECT_EQ(d.getKind(), kind);
            previous = id;
        }
    }
    // 1045 registry fetches and handovers during the catalogue steps, then relations.
    const auto& calls = host.calls();
    ASSERT_GE(calls.size(), 2090u);
    for (std::size_t k = 0; k < 2090; ++k) {
        EXPECT_EQ(calls[k].operation, k % 2 == 0 ? "getRegistry" : "addObject") << k;
    }
    // Index 2090 is the registry fetch for the first relation, so the relation itself comes at
    // 2091.
    EXPECT_EQ(calls[2091].operation, "setRequestRelation");
}

TEST_F(Registration, VariablesCarryTheirTypeAndExactlyTheirClassCodes) {
    calc.registerItems();
    std::size_t variables = 0;
    for (const auto& object : host.items()) {
        const auto* v = dynamic_cast<const CDDVariable*>(object.get());
        const CatalogueEntry& e = catalogueEntry(object->getcDefinition()->getID());
        // Works both ways: a variable must arrive as a CDDVariable, and no other kind may.
        ASSERT_EQ(v != nullptr, e.kind == DD_OBJECT_VARIABLE);
        if (!v) continue;
        ++variables;
        ASSERT_NE(v->getTypeInfo(), nullptr);
        EXPECT_EQ(v->getTypeInfo()->getType(), e.type) << e.name;
        EXPECT_EQ(v->classes().mask(), e.classes) << e.name;
        // Registration gives a variable its type and classes only; size and label are still empty
        // and the attributes count as not available.
        EXPECT_FALSE(v->getTypeInfo()->size().has_value());
        EXPECT_FALSE(v->label().has_value());
        EXPECT_FALSE(v->getAttributesAvailable());
    }
    EXPECT_EQ(variables, 478u);
    const auto classesOf = [&](DDLong id) { return dynamic_cast<const CDDVariable*>(host.item(id))->classes().mask(); };
    EXPECT_EQ(classesOf(item::phys_current_state_alarm_sum), (1u << 9) | (1u << 14));
    EXPECT_EQ(classesOf(item::PROCPARAASSIGNLOWFLOW), 1u << 2);
    EXPECT_EQ(classesOf(item::VERSIONINFOINPOUTPSWID), 1u << 2);
    EXPECT_EQ(classesOf(item::STDVOLFLOW), (1u << 2) | (1u << 9));
    EXPECT_EQ(dynamic_cast<const CDDVariable*>(host.item(item::func2_TOT_hi_hi_alm_value))->getTypeInfo()->getType(),
              DD_TYPE_UNSIGNED);
}

TEST_F(Registration, KeepsADefinitionPerItem) {
    calc.registerItems();
    const struct {
        DDLong id;
        // One case for each of the eight kinds, looked up by id in the calculation rather than in
        // the host's list.
        const char* name;
        int kind;
    } cases[] = {{892, "VH_S_Matrix", 2},
                 {421, "function_block_2", 12},
                 {65, "id_trans_st_rev", 10},
                 {1027, "bug_QZ_4461", 6},
                 {1045, "check_hi_hi_lim_local", 4},
                 {1, "__QGN__phys_device_man_id", 0},
                 {861, "read_VERSIONINFOSENSTYPE", 1},
                 {864, "patch", 9}};
    for (const auto& c : cases) {
        const CDDDefinition& d = calc.definition(c.id);
        EXPECT_EQ(d.getID(), c.id);
        EXPECT_STREQ(d.name().ptr(), c.name);
        EXPECT_EQ(d.getKind(), c.kind);
    }
}

TEST_F(Registration, RepeatedRegistrationReplacesEveryDefinition) {
    calc.registerItems();
    const CDDDefinition* first = &calc.definition(item::phys_write_locking);
    calc.registerItems();
    // Only the address of the earlier definition is compared, since it has been replaced and must
    // not be read any more.
    EXPECT_NE(&calc.definition(item::phys_write_locking), first);
    EXPECT_STREQ(calc.definition(item::phys_write_locking).name().ptr(), "phys_write_locking");
    EXPECT_EQ(host.count("addObject"), 2 * 1045u);
    EXPECT_EQ(host.count("setVariableRelation"), 2 * 478u);
}

// The earlier definitions stay kept, whole, when a repeated registration
// fails on the way (here at its 600th host call, among the variables).
TEST_F(Registration, AFailedRepeatedRegistrationKeepsTheEarlierDefinitions) {
    calc.registerItems();
    const CDDDefinition* first = &calc.definition(item::phys_write_locking);
    // The count starts here, not at the first registration. Call 600 hands over the 300th item;
    // nine items of kinds 12 and 10 come before the variables, so it is the 291st variable.
    host.failAtCall(600);
    EXPECT_THROW(calc.registerItems(), refhost::HostFailure);
    // The calculation no longer counts as registered, although the definitions from the first run
    // can still be looked up.
    EXPECT_FALSE(calc.isRegistered());
    EXPECT_EQ(&calc.definition(item::phys_write_locking), first);
    EXPECT_STREQ(first->name().ptr(), "phys_write_locking");
    host.failAtCall(0);
    calc.registerItems();
    EXPECT_TRUE(calc.isRegistered());
    EXPECT_NE(&calc.definition(item::phys_write_locking), first);
}

TEST(RegistrationWithoutHost, RegistersNothing) {
    AttributeCalculation calc{deviceAssembly()};
    calc.registerItems();
    EXPECT_FALSE(calc.isRegistered());
    refhost::ReferenceHost host;
    calc.attachHost(&host);
    // Covers the second way to have no host: first none was ever attached, now one was attached
    // and taken away again.
    calc.detachHost();
    calc.registerItems();
    EXPECT_TRUE(host.calls().empty());
}

// A host that fails at any one of its calls: the failure reaches the caller,
// nothing leaks (checked under the leak sanitizer) and a later registration
// with a healthy host completes. The calls are dealt out to kSweepParts tests,
// every kSweepParts-th call to each, so that the parts take equal time and
// CTest runs them side by side.
constexpr std::size_t kSweepParts = 8;

class RegistrationFaultSweep : public Registration, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RegistrationFaultSweep, AHostFailureAtAnyCallPassesOutAndLeaksNothing) {
    calc.registerItems();
    const std::size_t total = host.calls().size();
    // The sum is 3829. A change in the number of host calls fails here first, before the sweep
    // could miss some of them.
    ASSERT_EQ(total, 2 * 1045u + 2 * 630u + 1u + 478u);  // each registration after its registry fetch
    // Calls are counted from 1, as 0 means no fault. Part 0 takes calls 1, 9, 17 and so on, part 7
    // takes 8, 16, 24, so together they reach each call once.
    for (std::size_t k = 1 + GetParam(); k <= total; k += kSweepParts) {
        test::FaultyHost failing;
        AttributeCalculation fresh{deviceAssembly()};
        fresh.attachHost(&failing);
        failing.failAtCall(k);
        EXPECT_THROW(fresh.registerItems(), refhost::HostFailure) << k;
        // The failing call is counted too, so a size of k means that nothing, not even cleaning
        // up, called the host after the failure.
        EXPECT_EQ(failing.calls().size(), k);
        // 97 shares no factor with the 8 parts, so the 39 calls it picks are spread over all of
        // them: 97 falls to part 0, 194 to part 1. The fault strikes once, so the host needs no
        // disarming.
        if (k % 97 == 0) {  // and a later registration with a healthy host completes
            fresh.registerItems();
            EXPECT_TRUE(fresh.isRegistered());
        }
    }
}

// The end of the range is exclusive: the parameters are 0 to 7.
INSTANTIATE_TEST_SUITE_P(EveryCall, RegistrationFaultSweep, ::testing::Range<std::size_t>(0, kSweepParts));

TEST_F(Registration, AHostWithoutARegistryIsAClearFailure) {
    host.answerNull(true);
    EXPECT_THROW(calc.registerItems(), HostContractError);
}

}  // namespace
}  // namespace ddm
