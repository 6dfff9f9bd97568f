// Texts of the transfer lists and the local limits, in the order of their
// items. Texts that other items already carry are theirs and are not repeated
// here: the placeholder records' "STAB" (the transducer's kStabLabel), the
// four limits' labels (the profile's kLowerAlarmLimitLabel ...) and their
// helps as the device words them (the totalizer's kLowerAlarmLimitHelp ...).
// The method items of the local limits have the empty label and no help.
#pragma once

namespace ddm::transfer::texts {

// --- the list written to the device: one language, no markers
inline constexpr char kUploadVariablesLabel[] = "Upload variables";

// --- the list read from the device
// It carries the upload menu's label, access keys ("&") included.
inline constexpr char kDownloadVariablesLabel[] =
    "&Upload Menu  |de|&Uploadmenü  |fr|Menu &Upload  |it|Menu Cari&ca  |es|&Menú Cargar";

// --- the limit-error flag: English only, no help
inline constexpr char kLocalLimitErrorLabel[] = "Local limit error";

}  // namespace ddm::transfer::texts
