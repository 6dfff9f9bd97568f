// The totalizer function block (function_block_2): its block item, header,
// standard parameters, total, unit and channel, control parameters, limits and
// alarm records, collections, menus, unit relation and method items. Its
// commands are rows of the command table (relations/command_table.def).
#pragma once

#include "engine/attribute_table.h"

namespace ddm::items::totalizer {

// Binds every attribute function of the block.
void bind(AttributeTable& table);

// The variables' part of bind.
void bindVariables(AttributeTable& table);

}  // namespace ddm::items::totalizer
