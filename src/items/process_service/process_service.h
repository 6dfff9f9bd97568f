// The process, sensor, service and supervision parameters (ids 679 to 743 and
// 745 to 801): their variables and the method item of the local system reset.
// Their commands are rows of the command table (relations/command_table.def).
#pragma once

#include "engine/attribute_table.h"

namespace ddm::items::process_service {

// Binds every attribute function of the parameters.
void bind(AttributeTable& table);

}  // namespace ddm::items::process_service
