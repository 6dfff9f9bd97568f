// The flow transducer block (transducer_block_1): its block item, the
// profile's parameters, the maker's flow values, limits and units, the
// version information and the local auxiliary variables, its collection,
// menus and unit relations. Its commands are rows of the command table
// (relations/command_table.def).
#pragma once

#include "engine/attribute_table.h"

namespace ddm::items::transducer {

// Binds every attribute function of the block.
void bind(AttributeTable& table);

// The variables' part of bind.
void bindVariables(AttributeTable& table);

}  // namespace ddm::items::transducer
