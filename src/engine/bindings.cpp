#include "engine/bindings.h"

#include "items/analog_input/analog_input.h"
#include "items/common/command_frame.h"
#include "items/identification/identification.h"
#include "items/physical_block/physical_block.h"
#include "items/unit_catalogue/unit_catalogue.h"

namespace ddm {

void bindAttributeFunctions(AttributeTable& table) {
    // Commands bind themselves once their addressing is written in the command table.
    items::bindAddressedCommands(table);
    // Each block of items adds its binding here as it is built.
    items::identification::bind(table);
    items::physical_block::bind(table);
    items::analog_input::bind(table);
    items::unit_catalogue::bind(table);
}

}  // namespace ddm
