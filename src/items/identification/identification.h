// The identification and communication-error items: what the host reads to
// identify the device, and the settings with which it treats communication
// errors. The identification read commands are rows of the command table
// (relations/command_table.def).
#pragma once

#include "engine/attribute_table.h"

namespace ddm::items::identification {

// Binds every attribute function of the identification and the
// communication-error items.
void bind(AttributeTable& table);

// The parts of bind.
void bindIdentificationItems(AttributeTable& table);
void bindCommErrorItems(AttributeTable& table);

}  // namespace ddm::items::identification
