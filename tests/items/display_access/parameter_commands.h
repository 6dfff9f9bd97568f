// The commands of the maker's parameters (display, access, process, service
// and supervision) as the host receives them: each addresses a slot or a
// block at an index and carries one variable, unmasked, in transaction 0: in
// the reply of a read, in the request of a write; the other list is there and
// empty. The relations registered for the command name the same variable.
#pragma once

#include <string>
#include <vector>

#include "engine/catalogue.h"
#include "relations/command_table.h"
#include "support/item_fixture.h"

namespace ddm::testing {

// Where a command addresses the device: a block item, or a slot.
struct CommandAt {
    DDLong block;  // 0 for a slot
    DDLong slot;
};
constexpr CommandAt slot(DDLong n) { return {0, n}; }
constexpr CommandAt block(DDLong item) { return {item, -1}; }

enum CommandOperation { kWrite, kRead };

struct ParameterCommand {
    DDLong id;
    CommandAt at;
    DDLong index;
    CommandOperation operation;
    DDLong variable;
};

class ParameterCommands : public ItemTest {
protected:
    // Fills the command and checks it against its case and its relations.
    void expectCommand(const ParameterCommand& c) {
        const std::string name = catalogueEntry(c.id).name;
        const bool read = c.operation == kRead;
        const auto command = describeAs<CDDCommand>(c.id);
        ASSERT_TRUE(command->getAttributesAvailable()) << name;
        if (c.at.block != 0) {
            ASSERT_NE(command->getBlock(), nullptr) << name;
            EXPECT_EQ(command->getBlock()->getcDefinition()->getID(), c.at.block) << name;
            EXPECT_EQ(command->getSlot(), nullptr) << name;
            EXPECT_EQ(host.count("getBlockObject"), 1u) << name;
        } else {
            ASSERT_NE(command->getSlot(), nullptr) << name;
            EXPECT_EQ(command->getSlot()->getSlot(), c.at.slot) << name;
            EXPECT_EQ(command->getBlock(), nullptr) << name;
            EXPECT_TRUE(host.calls().empty()) << name;
        }
        EXPECT_TRUE(host.reads().empty()) << name;
        EXPECT_EQ(command->getIndex()->getIndex(), c.index) << name;
        EXPECT_EQ(command->getOperation(), read ? DD_OPERATION_READ : DD_OPERATION_WRITE) << name;

        ASSERT_EQ(command->getTransactionSet()->size(), 1u) << name;
        const CDDTransaction& t = command->getTransactionSet()->items()[0];
        EXPECT_EQ(t.getNumber(), 0) << name;
        ASSERT_TRUE(t.getRequest() && t.getReply()) << name;
        const CDDDataItemList& carrying = read ? *t.getReply() : *t.getRequest();
        const CDDDataItemList& empty = read ? *t.getRequest() : *t.getReply();
        ASSERT_EQ(carrying.size(), 1u) << name;
        const CDDDataItem& item = carrying.items()[0];
        EXPECT_EQ(item.getKind(), DD_DATA_ITEM_REFERENCE) << name;
        EXPECT_EQ(item.reference().getDefinition().getID(), c.variable) << name;
        EXPECT_EQ(item.getMask(), 0) << name;
        EXPECT_EQ(empty.size(), 0u) << name;

        EXPECT_EQ(related(c.id, read), std::vector<DDLong>{c.variable}) << name;
        EXPECT_TRUE(related(c.id, !read).empty()) << name;
    }

    // The commands of the table between the ids, both included.
    static std::vector<DDLong> tableCommands(DDLong first, DDLong last) {
        std::vector<DDLong> out;
        for (const CommandEntry* e = commandTableBegin(); e != commandTableEnd(); ++e) {
            if (e->command >= first && e->command <= last) out.push_back(e->command);
        }
        return out;
    }

private:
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
