// The reference host answers as a host does: a block or a collection from an
// object it keeps, filled once by the module; a member query with the
// member's registered object, unfilled. What a caller's fill asks of the host
// is exactly what its own attribute function asked.
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/catalogue.h"
#include "support/engine_fixture.h"

namespace ddm {
namespace {

class ReferenceHostQueries : public test::EngineTest {
protected:
    std::vector<std::string> operations() const {
        std::vector<std::string> out;
        for (const refhost::HostCall& c : host.calls()) out.push_back(c.operation + " " + c.item);
        return out;
    }
    const CDDDefinition& definition(DDLong id) const { return calc.definition(id); }
};

TEST_F(ReferenceHostQueries, AMemberQueryAnswersTheMembersObjectUnfilled) {
    set("HMISTATELOCKING", 61956);
    set("phys_write_locking", 2457);
    struct Case {
        const char* member;
        const char* variable;
    };
    // clang-format off
    const Case cases[] = {
        {"WRITE_LOCKING",            "phys_write_locking"},
        {"PB_IDENT_NUMBER_SELECTOR", "phys_ident_number"},
        {"PROCPARALOWFLOWCUTONVAL",  "trans1_low_flow_cutoff_vh"},
        {"SYSUNITNOMINALDIAMETER",   "trans1_nominal_size_units"},
    };
    // clang-format on
    const std::unique_ptr<CDDCollection> patch(host.getCollection(kContext, &definition(item::patch)));
    ASSERT_NE(patch, nullptr);
    for (const Case& c : cases) {
        host.clearCalls();
        const std::unique_ptr<CDDObject> member(host.getCollectionMember(kContext, patch.get(), CStrPP(c.member)));
        ASSERT_NE(member, nullptr) << c.member;
        EXPECT_EQ(member->getcDefinition()->name().str(), c.variable);
        EXPECT_NE(dynamic_cast<CDDVariable*>(member.get()), nullptr) << c.member;
        EXPECT_FALSE(member->getAttributesAvailable()) << c.member;
        EXPECT_EQ(operations(), std::vector<std::string>{std::string("getCollectionMember ") + c.member});
    }
    EXPECT_THROW(host.getCollectionMember(kContext, patch.get(), CStrPP("NO_SUCH_MEMBER")), refhost::HostFailure);
}

// Each query answers a copy of the kept object for the caller to own; the
// module's fill of it is the host's own business and shows in no call list.
TEST_F(ReferenceHostQueries, BlocksAndCollectionsComeFromObjectsFilledOnce) {
    struct Case {
        DDLong id;
        bool block;
    };
    for (const Case& c : {Case{item::patch, false}, Case{item::pc, false}, Case{item::function_block_2, true}}) {
        const std::string name = definition(c.id).name().str();
        const std::string query = c.block ? "getBlockObject " : "getCollection ";
        const auto ask = [&]() -> std::unique_ptr<CDDObject> {
            if (c.block) return std::unique_ptr<CDDObject>(host.getBlockObject(kContext, &definition(c.id)));
            return std::unique_ptr<CDDObject>(host.getCollection(kContext, &definition(c.id)));
        };
        host.clearCalls();
        const auto first = ask();
        const auto second = ask();
        ASSERT_TRUE(first && second) << name;
        EXPECT_NE(first.get(), second.get()) << name;
        EXPECT_TRUE(first->getAttributesAvailable()) << name;
        EXPECT_EQ(operations(), (std::vector<std::string>{query + name, query + name}));
        if (!c.block) {
            const auto* a = dynamic_cast<CDDCollection*>(first.get());
            const auto* b = dynamic_cast<CDDCollection*>(second.get());
            ASSERT_TRUE(a && b && a->getMemberSet() && b->getMemberSet()) << name;
            EXPECT_FALSE(a->getMemberSet()->items().empty()) << name;
            EXPECT_EQ(a->getMemberSet()->items().size(), b->getMemberSet()->items().size()) << name;
        }
    }
}

// Values replaced hold exactly the values given, whatever was held: names
// gone, names new, a value of another kind (an int 5 is no float 5), a text,
// a zero of the other sign.
TEST(ReferenceHostValues, ReplacedHoldExactlyTheValuesGiven) {
    using Values = std::map<std::string, CDDCommonVariant>;
    const Values held{{"a", CDDCommonVariant(1)},
                      {"b", CDDCommonVariant(5)},
                      {"d", CDDCommonVariant(2.5)},
                      {"z", CDDCommonVariant(0.0)}};
    struct Case {
        const char* what;
        Values given;
        std::vector<std::string> changed;
    };
    const Case cases[] = {
        {"the same", held, {}},
        {"none", {}, {"a", "b", "d", "z"}},
        {"one gone, one new",
         {{"a", CDDCommonVariant(1)}, {"c", CDDCommonVariant(3)}, {"d", CDDCommonVariant(2.5)}},
         {"b", "c", "z"}},
        {"all new, before and after",
         {{"0", CDDCommonVariant(0)}, {"c", CDDCommonVariant(3)}, {"e", CDDCommonVariant(4)}},
         {"0", "a", "b", "c", "d", "e", "z"}},
        {"another kind",
         {{"a", CDDCommonVariant(1)}, {"b", CDDCommonVariant(5.0)}, {"d", CDDCommonVariant(2.5)}},
         {"b", "z"}},
        {"a text", {{"b", CDDCommonVariant("5")}}, {"a", "b", "d", "z"}},
        {"zero's sign", {{"z", CDDCommonVariant(-0.0)}}, {"a", "b", "d", "z"}},
    };
    for (const Case& c : cases) {
        refhost::ReferenceHost host;
        for (const auto& [name, value] : held) host.setValue(name, value);
        EXPECT_EQ(host.replaceValues(c.given), c.changed) << c.what;
        ASSERT_EQ(host.values().size(), c.given.size()) << c.what;
        for (auto h = host.values().begin(), g = c.given.begin(); g != c.given.end(); ++h, ++g) {
            EXPECT_EQ(h->first, g->first) << c.what;
            EXPECT_EQ(h->second.kind(), g->second.kind()) << c.what << ": " << g->first;
            EXPECT_TRUE(h->second == g->second) << c.what << ": " << g->first;
            EXPECT_EQ(std::signbit(h->second.toDouble()), std::signbit(g->second.toDouble())) << c.what;
        }
    }
}

// The command that writes or reads a variable is the first request or reply
// relation registered that carries it.
TEST(ReferenceHostRelations, AVariablesCommandIsTheFirstRelationThatCarriesIt) {
    const CDDDefinition a(1, CStrPP("a"), DD_OBJECT_VARIABLE), b(2, CStrPP("b"), DD_OBJECT_VARIABLE);
    const CDDDefinition first(10, CStrPP("first"), DD_OBJECT_COMMAND), second(11, CStrPP("second"), DD_OBJECT_COMMAND),
        reader(12, CStrPP("reader"), DD_OBJECT_COMMAND);
    const auto set = [](std::initializer_list<const CDDDefinition*> items) {
        CDDDefinitionSet out;
        for (const CDDDefinition* item : items) out.Insert(*item);
        return out;
    };
    refhost::ReferenceHost host;
    host.setRequestRelation(CDDTransactionRef(0, first), set({&a}));
    host.setRequestRelation(CDDTransactionRef(0, second), set({&b, &a}));
    host.setReplyRelation(CDDTransactionRef(0, reader), set({&b}));
    const auto named = [](const CDDDefinition* command) { return command ? command->name().str() : "none"; };
    EXPECT_EQ(named(host.commandFor("a", true)), "first");
    EXPECT_EQ(named(host.commandFor("b", true)), "second");
    EXPECT_EQ(named(host.commandFor("b", false)), "reader");
    EXPECT_EQ(named(host.commandFor("a", false)), "none");
    EXPECT_EQ(named(host.commandFor("c", true)), "none");
    // And each command's relations, by their places.
    host.setRequestRelation(CDDTransactionRef(1, first), set({&b}));
    EXPECT_EQ(host.relationsOf("first", true), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(host.relationsOf("reader", false), (std::vector<std::size_t>{0}));
    EXPECT_TRUE(host.relationsOf("reader", true).empty());
    EXPECT_TRUE(host.relationsOf("a", true).empty());
}

// A variable the module reads while a ReadsSeen lives, set or not, is seen
// by it and by every one living around it; so are the reads a caller notes
// for a result kept from an earlier fill. None is seen once they are gone.
TEST(ReferenceHostValues, AReadIsSeenByEveryReadsSeenLivingAroundIt) {
    refhost::ReferenceHost host;
    host.setValue("a", CDDCommonVariant(1));
    const auto read = [&host](const char* name) {
        const CDDDefinition variable(1, name, DD_OBJECT_VARIABLE);
        delete host.getVariableValue(0, &variable);
    };
    std::set<std::string> outer, inner;
    {
        const refhost::ReferenceHost::ReadsSeen seenOuter(host, outer);
        read("a");
        {
            const refhost::ReferenceHost::ReadsSeen seenInner(host, inner);
            read("b");
            host.noteReads({"c"});
        }
        read("d");
    }
    read("e");
    host.noteReads({"f"});
    EXPECT_EQ(outer, (std::set<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(inner, (std::set<std::string>{"b", "c"}));
}

// Identical to the last bit that shows: kind, value, a zero's sign.
TEST(ReferenceHostValues, IdenticalValuesShowTheSame) {
    const double nan = std::nan("");
    struct Case {
        CDDCommonVariant a, b;
        bool identical;
    };
    const Case cases[] = {
        {CDDCommonVariant(5), CDDCommonVariant(5), true},
        {CDDCommonVariant(5), CDDCommonVariant(5.0), false},
        {CDDCommonVariant(2.5f), CDDCommonVariant(2.5), false},
        {CDDCommonVariant(0.0), CDDCommonVariant(-0.0), false},
        {CDDCommonVariant(-0.0f), CDDCommonVariant(-0.0f), true},
        {CDDCommonVariant(nan), CDDCommonVariant(nan), true},
        {CDDCommonVariant("a"), CDDCommonVariant("a"), true},
        {CDDCommonVariant("a"), CDDCommonVariant("b"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refhost::identicalValue(c.a, c.b), c.identical) << c.a.toDouble() << " / " << c.b.toDouble();
    }
}

}  // namespace
}  // namespace ddm
