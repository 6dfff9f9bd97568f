// Checking a block's commands as the host receives them: each command of a
// table of cases addresses its block at its relative index, reads or writes,
// and carries its data items (variable and mask) on one side of transaction 0,
// and the relations registered for it name the same variables.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/item_fixture.h"

namespace ddm::testing {

using Place = std::pair<DDLong, DDLong>;  // variable, mask

struct CommandCase {
    DDLong id;
    DDLong index;  // relative to the block
    bool read;
    std::vector<Place> items;
};

inline std::vector<Place> one(DDLong variable) { return {{variable, 0}}; }
inline std::vector<Place> unmasked(const std::vector<DDLong>& ids) {
    std::vector<Place> out;
    for (DDLong id : ids) out.emplace_back(id, 0);
    return out;
}

class CommandTest : public ItemTest {
protected:
    // Fills the command once and checks it against its case.
    void expectCommand(DDLong block, const CommandCase& c) {
        const std::string name = catalogueEntry(c.id).name;
        const auto command = describeAs<CDDCommand>(c.id);
        ASSERT_TRUE(command->getAttributesAvailable()) << name;
        EXPECT_EQ(command->getBlock()->getcDefinition()->getID(), block) << name;
        EXPECT_EQ(command->getSlot(), nullptr) << name;
        EXPECT_EQ(command->getIndex()->getIndex(), c.index) << name;
        EXPECT_EQ(command->getOperation(), c.read ? DD_OPERATION_READ : DD_OPERATION_WRITE) << name;
        EXPECT_EQ(host.count("getBlockObject"), 1u) << name;
        EXPECT_TRUE(host.reads().empty()) << name;
        ASSERT_EQ(command->getTransactionSet()->size(), 1u) << name;
        const CDDTransaction& t = command->getTransactionSet()->items()[0];
        EXPECT_EQ(t.getNumber(), 0) << name;
        const CDDDataItemList& carrying = c.read ? *t.getReply() : *t.getRequest();
        const CDDDataItemList& empty = c.read ? *t.getRequest() : *t.getReply();
        EXPECT_EQ(places(carrying), c.items) << name;
        EXPECT_EQ(empty.size(), 0u) << name;
        // The registered relations carry the same variables, in the same order.
        std::vector<DDLong> variables;
        for (const Place& p : c.items) variables.push_back(p.first);
        EXPECT_EQ(related(c.id, c.read), variables) << name;
        EXPECT_TRUE(related(c.id, !c.read).empty()) << name;
    }

private:
    static std::vector<Place> places(const CDDDataItemList& list) {
        std::vector<Place> out;
        for (const CDDDataItem& d : list.items()) {
            EXPECT_EQ(d.getKind(), DD_DATA_ITEM_REFERENCE);
            out.emplace_back(d.reference().getDefinition().getID(), d.getMask());
        }
        return out;
    }
    // The variables of the relation registered for the command's side.
    std::vector<DDLong> related(DDLong command, bool reply) const {
        for (const auto& r : reply ? host.replyRelations() : host.requestRelations()) {
            if (r.key.getID() != command) continue;
            std::vector<DDLong> out;
            for (const auto& d : r.items) out.push_back(d.getID());
            return out;
        }
        ADD_FAILURE() << "no relation for " << command;
        return {};
    }
};

}  // namespace ddm::testing
