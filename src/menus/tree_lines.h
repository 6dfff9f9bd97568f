// The lines and guards the files of the device menu tree share. Every menu of the tree
// is a labelledMenu (items/common/list_builder.h: access code 1 first, no
// help); most member entries show a member of patch.
#pragma once

#include "engine/catalogue.h"
#include "items/common/access_rules.h"
#include "items/common/list_builder.h"

namespace ddm::menus {

// The guards of entries by the names the menus give them: present only in
// service access, or only in customer or service access.
inline constexpr const Condition& kServiceOnlyMenuItem = items::kServiceAccess;
inline constexpr const Condition& kCustomerOrServiceMenuItem = items::kCustomerOrServiceAccess;

constexpr items::Line patchMember(const char* name) { return items::memberEntry(item::patch, name); }
constexpr items::Line readOnlyPatchMember(const char* name) { return items::readOnlyMemberEntry(item::patch, name); }

}  // namespace ddm::menus
