// The command builder: fills a CDDCommand from its row of the command table
// (relations/command_table.def), the same row that gives the command's
// registered relations.
//
// The fill: the addressing (BLOCK: the host's block object of the block item,
// which the command takes, setBlock; SLOT: a new CDDSlot), a new CDDIndex,
// the operation (2 read, 3 write), a new transaction set, and one transaction
// numbered 0: a new, empty request list; for a read a new reply list that takes
// the data items, for a write the data items in the request list and then a new,
// empty reply list. The list that takes the data items reserves room for all
// of them first (CDDSequence::reserve); each data item is of kind 1, refers to
// its variable's definition and carries its mask; it is complete before it is
// added. The transaction is inserted, the attributes are marked available.
//
// A block's commands need no code: their rows of the command table bind them
// (bindCommands).
#pragma once

#include "engine/attribute_table.h"
#include "engine/call.h"
#include "relations/command_table.h"

namespace ddm::items {

// Fills the command (object must be a CDDCommand) by its table row.
CDDObject* fillCommand(Call& call, CDDObject* object, const CommandEntry& entry);

// The attribute function of every command.
CDDObject* commandAttributes(Call& call, CDDObject* object);

// Binds every command of the table.
void bindCommands(AttributeTable& table);

}  // namespace ddm::items
