// Texts that several blocks carry and that are the device's own rather than
// the profile's (items/profile/texts.h).
#pragma once

namespace ddm::items::shared::texts {

// The access state's label (HMISTATELOCKING and its backup).
inline constexpr char kAccessStateLabel[] = "STATUS ACCESS|de|ZUSTAND ZUGRIFF|fr|ACCES ETAT FONCT|it|STATO ACCESSO";

}  // namespace ddm::items::shared::texts
