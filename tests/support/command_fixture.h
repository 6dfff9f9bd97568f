// Commands as the host receives them: the data items of a command's one
// transaction and the relations registered for the command, checked alike for
// every block's commands.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/item_fixture.h"

namespace ddm::test {

// One data item: the variable and the mask of the part it carries.
using Place = std::pair<DDLong, DDLong>;

inline std::vector<Place> one(DDLong variable) { return {{variable, 0}}; }
inline std::vector<Place> unmasked(const std::vector<DDLong>& ids) {
    std::vector<Place> out;
    for (DDLong id : ids) out.emplace_back(id, 0);
    return out;
}

// A command of a block: its relative index, read or write, and its data items.
struct BlockCommandCase {
    DDLong id;
    DDLong index;
    bool read;
    std::vector<Place> items;
};

class CommandTest : public ItemTest {
protected:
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
    // The command's one transaction, numbered 0: a read carries the items in
    // its reply, a write in its request, and the other list is empty; the
    // registered relations name the same variables in the same order.
    void expectTransaction(const CDDCommand& command, bool read, const std::vector<Place>& items) const {
        const DDLong id = command.getcDefinition()->getID();
        const std::string name = catalogueEntry(id).name;
        ASSERT_EQ(command.getTransactionSet()->size(), 1u) << name;
        const CDDTransaction& t = command.getTransactionSet()->items()[0];
        EXPECT_EQ(t.getNumber(), 0) << name;
        const CDDDataItemList& carrying = read ? *t.getReply() : *t.getRequest();
        const CDDDataItemList& empty = read ? *t.getRequest() : *t.getReply();
        EXPECT_EQ(places(carrying), items) << name;
        EXPECT_EQ(empty.size(), 0u) << name;
        std::vector<DDLong> variables;
        for (const Place& p : items) variables.push_back(p.first);
        EXPECT_EQ(related(id, read), variables) << name;
        EXPECT_TRUE(related(id, !read).empty()) << name;
    }
    // The command addresses the block at the case's relative index with the
    // case's operation, asks the host for the block object and for no value,
    // and carries the case's data items.
    void expectBlockCommand(DDLong block, const BlockCommandCase& c) {
        const std::string name = catalogueEntry(c.id).name;
        const auto command = describeAs<CDDCommand>(c.id);
        ASSERT_TRUE(command->getAttributesAvailable()) << name;
        ASSERT_NE(command->getBlock(), nullptr) << name;
        EXPECT_EQ(command->getBlock()->getcDefinition()->getID(), block) << name;
        EXPECT_EQ(command->getSlot(), nullptr) << name;
        EXPECT_EQ(host.count("getBlockObject"), 1u) << name;
        EXPECT_EQ(command->getIndex()->getIndex(), c.index) << name;
        EXPECT_EQ(*command->getOperation(), c.read ? DD_OPERATION_READ : DD_OPERATION_WRITE) << name;
        EXPECT_TRUE(host.reads().empty()) << name;
        expectTransaction(*command, c.read, c.items);
    }
};

}  // namespace ddm::test
