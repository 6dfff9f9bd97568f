// The engineering-unit catalogue: the output unit of the analog input block
// (func1_AI_out_unit), whose enumeration is the device's table of unit codes.
#pragma once

#include "engine/attribute_table.h"
#include "items/common/row_types.h"

namespace ddm::items::unit_catalogue {

// The unit codes with symbol and help, in the order they are offered.
EnumTable unitCodeTable();

// Binds the attribute function of func1_AI_out_unit.
void bind(AttributeTable& table);

}  // namespace ddm::items::unit_catalogue
