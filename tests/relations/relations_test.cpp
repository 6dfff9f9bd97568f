/*
 * Checks the command table by itself first, then the relations that registering the items leaves
 * with the host. The first test walks the table and compares it with the catalogue and fixed
 * totals. The others run on a fixture that registers everything anew, and read back the host's
 * recorded relations and calls. Data flows from the table's places to a request or reply relation
 * for each command, and then to an empty relation for each variable; order and repeats matter
 * throughout.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "relations/command_table.h"
#include "relations/relations.h"
#include "support/engine_fixture.h"

namespace ddm {
namespace {

// Keeps order and repeats, so whole lists can be compared with the expected ones.
std::vector<DDLong> ids(const std::vector<CDDDefinition>& definitions) {
    std::vector<DDLong> out;
    for (const auto& d : definitions) out.push_back(d.getID());
    return out;
}

TEST(CommandTable, HoldsEveryCommandOnceWithTheSideItsNameSays) {
    ASSERT_EQ(commandTableSize(), 315u);
    std::map<std::size_t, int> byPlaces;
    std::set<DDLong> read, written;
    std::size_t places = 0, reads = 0;
    DDLong previous = 0;
    for (const CommandEntry* e = commandTableBegin(); e != commandTableEnd(); ++e) {
        const std::string name = catalogueEntry(e->command).name;
        ASSERT_EQ(catalogueEntry(e->command).kind, DD_OBJECT_COMMAND) << e->command;
        // Starting from 0, this demands positive, strictly ascending IDs, which also rules out a
        // command listed twice.
        EXPECT_GT(e->command, previous);
        previous = e->command;
        // Compares addresses, not contents: the lookup must return this very entry of the table.
        EXPECT_EQ(commandEntry(e->command), e);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        const bool isRead = name.rfind("read", 0) == 0;
        EXPECT_EQ(e->side == CommandEntry::REPLY, isRead) << name;
        EXPECT_EQ(e->operation(), isRead ? DD_OPERATION_READ : DD_OPERATION_WRITE);
        reads += isRead;
        ++byPlaces[e->places.size()];
        places += e->places.size();
        std::set<DDLong> distinct;
        for (const CommandPlace& p : e->places) {
            EXPECT_EQ(catalogueEntry(p.variable).kind, DD_OBJECT_VARIABLE) << name;
            (isRead ? read : written).insert(p.variable);
            distinct.insert(p.variable);
        }
        // A set drops duplicates, so a smaller size means a repeat: command 363 has places 362,
        // 362, 311, 619, four places but three distinct variables.
        const bool repeats = distinct.size() != e->places.size();
        const std::set<DDLong> withRepeats{14, 89, 90, 97, 363};
        EXPECT_EQ(repeats, withRepeats.count(e->command) == 1) << name;
    }
    EXPECT_EQ(reads, 202u);
    EXPECT_EQ(places, 498u);
    // Maps the number of places to the number of commands having it. The counts add up to 315
    // commands, and 271 + 10 + 27 + 52 + 40 + 14 + 84 gives the 498 places.
    EXPECT_EQ(byPlaces, (std::map<std::size_t, int>{{1, 271}, {2, 5}, {3, 9}, {4, 13}, {5, 8}, {7, 2}, {12, 7}}));
    std::set<DDLong> all = read;
    all.insert(written.begin(), written.end());
    // The union is no larger than the read set, since the 130 written variables all occur there
    // too.
    EXPECT_EQ(all.size(), 337u);
    EXPECT_EQ(written.size(), 130u);
    for (DDLong v : written) EXPECT_EQ(read.count(v), 1u) << v;  // nothing is only written
    EXPECT_EQ(commandEntry(item::HMIFORMAT), nullptr);
    EXPECT_EQ(commandEntry(0), nullptr);
}

class Relations : public test::EngineTest {
protected:
    // Replaces the base SetUp without calling it, because that one ends by clearing the host's
    // calls, and the tests below examine the calls made during registration.
    void SetUp() override {
        host.serve(&calc);
        calc.attachHost(&host);
        calc.registerItems();
    }
};

TEST_F(Relations, EveryCommandRegistersItsRequestThenItsReply) {
    const auto& requests = host.requestRelations();
    const auto& replies = host.replyRelations();
    // The sizes are asserted, not merely expected, because the loop below indexes both lists up to
    // 315.
    ASSERT_EQ(requests.size(), 315u);
    ASSERT_EQ(replies.size(), 315u);
    std::size_t emptyRequests = 0, emptyReplies = 0;
    const CommandEntry* e = commandTableBegin();
    // The table pointer advances with the index, so registration must follow the table's order.
    for (std::size_t i = 0; i < 315; ++i, ++e) {
        EXPECT_EQ(requests[i].key.getID(), e->command);
        EXPECT_EQ(replies[i].key.getID(), e->command);
        EXPECT_EQ(requests[i].transaction, 0);
        emptyRequests += requests[i].items.empty();
        emptyReplies += replies[i].items.empty();
        std::vector<DDLong> expected;
        for (const CommandPlace& p : e->places) expected.push_back(p.variable);
        EXPECT_EQ(ids(e->side == CommandEntry::REPLY ? replies[i].items : requests[i].items), expected);
    }
    // A read leaves its request empty and a write its reply, hence 202 reads and 315 - 202 = 113
    // writes.
    EXPECT_EQ(emptyRequests, 202u);
    EXPECT_EQ(emptyReplies, 113u);

    // In the host's order: request, reply, command after command, each after its own registry fetch.
    std::vector<std::string> sequence;
    for (const auto& c : host.calls()) {
        if (c.operation == "setRequestRelation" || c.operation == "setReplyRelation") sequence.push_back(c.item);
    }
    // Two relations for each of 315 commands make 630 calls.
    ASSERT_EQ(sequence.size(), 630u);
    EXPECT_EQ(sequence.front(), "read__QGN__phys_device_man_id");
    EXPECT_EQ(sequence.back(), "read_VERSIONINFOSENSTYPE");
}

TEST_F(Relations, KeepTheDataItemOrderAndRepeats) {
    const auto replyOf = [&](DDLong command) {
        for (const auto& r : host.replyRelations()) {
            if (r.key.getID() == command) return ids(r.items);
        }
        // An unregistered command gives the same empty list as an empty relation; the test above
        // establishes that each command has both.
        return std::vector<DDLong>{};
    };
    const auto requestOf = [&](DDLong command) {
        for (const auto& r : host.requestRelations()) {
            if (r.key.getID() == command) return ids(r.items);
        }
        return std::vector<DDLong>{};
    };
    EXPECT_EQ(replyOf(14), (std::vector<DDLong>{10, 10, 10, 10, 12, 11, 11, 13, 10, 11, 11, 10}));
    EXPECT_EQ(replyOf(89), (std::vector<DDLong>{23, 30, 23, 31, 23, 32, 25}));
    EXPECT_EQ(replyOf(90), (std::vector<DDLong>{24, 24, 34, 24, 22, 23, 23, 35, 24, 23, 23, 24}));
    EXPECT_EQ(replyOf(97), (std::vector<DDLong>{24, 24, 42, 43, 22, 23, 23, 23, 24, 23, 23, 24}));
    EXPECT_EQ(replyOf(341), (std::vector<DDLong>{281, 282, 283, 284, 240, 241, 242, 243, 244, 245, 246, 247}));
    // Commands 357 and 358 carry the same list, one in its reply and the other in its request.
    EXPECT_EQ(replyOf(357), (std::vector<DDLong>{620, 308}));
    EXPECT_EQ(requestOf(358), (std::vector<DDLong>{620, 308}));
    EXPECT_EQ(replyOf(361), (std::vector<DDLong>{309, 310, 359, 360}));
    EXPECT_EQ(replyOf(363), (std::vector<DDLong>{362, 362, 311, 619}));
    EXPECT_EQ(requestOf(364), (std::vector<DDLong>{309, 310, 311, 619}));
    EXPECT_EQ(replyOf(383), (std::vector<DDLong>{337, 338, 336, 339}));
    EXPECT_EQ(requestOf(207), std::vector<DDLong>{177});
    EXPECT_TRUE(replyOf(207).empty());
    // back() needs a non-empty list, so these three commands must have reply items.
    for (DDLong c : {807, 821, 832}) EXPECT_EQ(replyOf(c).back(), 612);
}

TEST_F(Relations, EveryVariableGetsOneEmptyRelationInTheFixedOrder) {
    const auto& relations = host.variableRelations();
    ASSERT_EQ(relations.size(), 478u);
    std::set<DDLong> seen;
    for (std::size_t i = 0; i < relations.size(); ++i) {
        EXPECT_TRUE(relations[i].items.empty());
        EXPECT_EQ(relations[i].key.getID(), relations::variableRelationOrder()[i]);
        EXPECT_EQ(relations[i].key.getKind(), DD_OBJECT_VARIABLE);
        seen.insert(relations[i].key.getID());
    }
    // As many distinct IDs as relations means no variable is registered twice.
    EXPECT_EQ(seen.size(), 478u);
    EXPECT_EQ(relations[0].key.getID(), 202);
    EXPECT_EQ(relations[1].key.getID(), 997);
    EXPECT_EQ(relations[2].key.getID(), 188);
    EXPECT_EQ(relations.back().key.getID(), 1039);

    // One registry fetch serves the whole pass, after the last command relation.
    const auto& calls = host.calls();
    // Finds where the variable pass begins, so the calls just before it can be checked.
    std::size_t firstVariable = 0;
    while (calls[firstVariable].operation != "setVariableRelation") ++firstVariable;
    EXPECT_EQ(calls[firstVariable - 1].operation, "getRegistry");
    EXPECT_EQ(calls[firstVariable - 2].operation, "setReplyRelation");
    // Exactly 478 calls remain from here, one for each variable, so no further registry fetch or
    // other call comes in between or afterwards.
    EXPECT_EQ(calls.size() - firstVariable, 478u);
}

}  // namespace
}  // namespace ddm
