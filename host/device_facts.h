/// \file
/// What the reference host knows of the device beyond its description: the
/// variables that hold its access state and codes, the codes' values the
/// simulated device answers to, and what the faces never show. Everything
/// here is said once; every face, the reference device and the fuzz targets
/// take it from here.
#pragma once

#include <string_view>

#include "host/words.h"

namespace ddm::host::facts {

/// The variables of the device's access: the one written to open the device.
inline constexpr char kAccessCode[] = "HMIACCESSCODE";  // written to open the device
/// The variable that holds the customer's own code.
inline constexpr char kPrivateCode[] = "HMIPRIVATECODE";  // the customer's own code
/// The variable that holds the access state.
inline constexpr char kAccessState[] = "HMISTATELOCKING";
/// The access state saved around an upload, to be entered again after it.
inline constexpr char kAccessStateBackup[] = "HMISTATELOCKING_BACKUP";
/// The variable that holds the write locking.
inline constexpr char kWriteLocking[] = "phys_write_locking";

/// The access states, as HMISTATELOCKING holds them (the word table's):
/// locked.
inline constexpr int kLocked = static_cast<int>(AccessState::Locked);
/// Open at customer level.
inline constexpr int kCustomerAccess = static_cast<int>(AccessState::Customer);
/// Open at service level.
inline constexpr int kServiceAccess = static_cast<int>(AccessState::Service);

/// The variable that holds the device's tag, which names the device where a
/// person confirms what makes it act and atop a printed report.
inline constexpr char kTag[] = "phys_tag_desc";

/// The write locking that lets the device be written.
inline constexpr int kWritingAllowed = 2457;

/// \cond
// Left out of the API reference, which would show its value.
/// The code that opens the simulated device at service level, as a real
/// device carries it. It is put into no text: no message, answer or file
/// shows it.
inline constexpr int kServiceCode = 2917;
/// \endcond

/// The code entered to lock the device. It locks unless it is the private
/// code too (a private code of 0 opens at customer level, as the methods read
/// it).
inline constexpr int kLockingCode = 0;

/// What every face shows in place of a secret value.
inline constexpr char kMasked[] = "***";

/// Whether the variable (by its own name, as the session resolved it, never
/// by a name or id as typed) holds a code whose value is never shown: its
/// value, default, an answer entering it, and the value just edited in one
/// of its edit actions are masked in every answer. Its range is shown.
constexpr bool isSecret(std::string_view variable) { return variable == kAccessCode || variable == kPrivateCode; }

/// The variables that hold codes, in the order the faces list them.
inline constexpr std::string_view kSecrets[] = {kAccessCode, kPrivateCode};

/// The variables of the device's access, which the device keeps and no data
/// set carries: the codes, the access state and its backup.
inline constexpr std::string_view kAccessVariables[] = {kAccessCode, kPrivateCode, kAccessState, kAccessStateBackup};

/// Whether the variable (by its own name) is one of the device's access
/// variables above: a code, the access state or its backup.
constexpr bool isAccessVariable(std::string_view variable) {
    for (const std::string_view access : kAccessVariables) {
        if (variable == access) return true;
    }
    return false;
}

/// The class code the description gives a dynamic variable: a value the
/// device makes (a measurement, a status), never a parameter.
inline constexpr int kDynamicClass = 9;

}  // namespace ddm::host::facts
