// The analog input function block (function_block_1): its block item,
// variables, alarm records, collections, menus, unit relation and method
// items. Its commands are rows of the command table
// (relations/command_table.def).
#pragma once

#include "engine/attribute_table.h"

namespace ddm::items::analog_input {

// Binds every attribute function of the block.
void bind(AttributeTable& table);

// The variables' part of bind.
void bindVariables(AttributeTable& table);

}  // namespace ddm::items::analog_input
