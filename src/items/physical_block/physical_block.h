// The physical block: its block item, variables, menus and method items. Its
// commands are rows of the command table (relations/command_table.def).
#pragma once

#include "engine/attribute_table.h"

namespace ddm::items::physical_block {

// Binds every attribute function of the block.
void bind(AttributeTable& table);

// The variables' part of bind.
void bindVariables(AttributeTable& table);

}  // namespace ddm::items::physical_block
