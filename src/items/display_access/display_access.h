// The display, access and identification parameters (ids 613 to 678 and
// 744): the local display's and the access lock's variables, the extensions
// of the analog input and the totalizer, the revision and tag mirrors, and
// the method items their actions name. Their commands are rows of the
// command table (relations/command_table.def).
#pragma once

#include "engine/attribute_table.h"

namespace ddm::items::display_access {

// Binds every attribute function of the parameters.
void bind(AttributeTable& table);

}  // namespace ddm::items::display_access
