// The commands of the maker's parameters (display, access, process, service
// and supervision) as the host receives them: each addresses a slot or a
// block at an index and carries one variable, unmasked, in its transaction
// (support/command_fixture.h checks the transaction and the relations).
#pragma once

#include <string>
#include <vector>

#include "engine/catalogue.h"
#include "relations/command_table.h"
#include "support/command_fixture.h"

namespace ddm::test {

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

class ParameterCommands : public CommandTest {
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
        expectTransaction(*command, read, one(c.variable));
    }

    // The commands of the table between the ids, both included.
    static std::vector<DDLong> tableCommands(DDLong first, DDLong last) {
        std::vector<DDLong> out;
        for (const CommandEntry* e = commandTableBegin(); e != commandTableEnd(); ++e) {
            if (e->command >= first && e->command <= last) out.push_back(e->command);
        }
        return out;
    }
};

}  // namespace ddm::test
