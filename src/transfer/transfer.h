// The transfer lists (upload_variables, download_variables), the placeholder
// records the download list names, and the analog input's local limits with
// their shadows, the limit-error flag and their method items.
#pragma once

#include "engine/attribute_table.h"

namespace ddm::transfer {

// Binds every attribute function of these items.
void bind(AttributeTable& table);

// The lists' and the placeholder records' part of bind.
void bindLists(AttributeTable& table);

}  // namespace ddm::transfer
