#include "engine/bindings.h"

#include "items/analog_input/analog_input.h"
#include "items/common/command_frame.h"
#include "items/physical_block/physical_block.h"

namespace ddm {

void bindAttributeFunctions(AttributeTable& table) {
    // Commands bind themselves once their addressing is written in the command table.
    items::bindAddressedCommands(table);
    // Each block of items adds its binding here as it is built.
    items::physical_block::bind(table);
    items::analog_input::bind(table);
}

MethodBody methodBody(DDLong /*id*/) { return nullptr; }

}  // namespace ddm
