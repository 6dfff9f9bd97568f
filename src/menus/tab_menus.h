// What the tabs and pages of the menu tree share: each is an offline menu with
// its access code first and no help; a read-only twin lists the variables of
// its editable page as read-only entries and its sub-pages as plain entries.
#pragma once

#include "items/common/list_builder.h"

namespace ddm::menus {

constexpr items::Line tab(item::Id id, const char* label) { return items::menu(id).access(1).label(label); }

}  // namespace ddm::menus
