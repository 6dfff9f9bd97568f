// The access code around an upload and after it was entered or read. Before
// the upload list is written the device's access state is saved and the
// device unlocked at service level; afterwards the code of the saved state is
// entered again. After an edit or a read of HMIACCESSCODE the access state the
// code stands for goes into the host's value store.
#include <cmath>

#include "items/common/access_rules.h"
#include "methods/bodies.h"

namespace ddm::methods {
namespace {

using namespace item;
using items::AccessState;
using items::kAccessLocked;
constexpr AccessState kCustomerAccess = items::kCustomerAccessState;
constexpr AccessState kServiceAccess = items::kServiceAccessState;

// The device's service access code. The device must be sent it, so it is a
// constant of the build; it is never put into a text.
constexpr int kServiceAccessCode = 2917;
// The code that locks the device.
constexpr float kLockingCode = 0.0f;

// The access state an access code stands for. code() gives the code; it is
// asked again for the second comparison, and the private code is read only
// when the service code does not match.
template <class Code>
AccessState accessStateOf(MethodRun& run, Code code) {
    if (code() == kServiceAccessCode) return kServiceAccess;
    const DDLong entered = code();
    return entered == run.getIntValue(HMIPRIVATECODE) ? kCustomerAccess : kAccessLocked;
}

}  // namespace

// Once the state is saved, an abort of the upload runs the post-write action,
// which enters the saved state's code again: the device is not left unlocked.
void run_uploadVariablesPreWriteActions(MethodRun& run) {
    run.sendReadCommand(read_HMISTATELOCKING);
    run.assignValue(HMISTATELOCKING_BACKUP, HMISTATELOCKING);
    run.addAbortMethod(uploadVariablesPostWriteActions);
    run.putIntValue(HMIACCESSCODE, kServiceAccessCode);
    run.sendWriteCommand(write_HMIACCESSCODE);
    run.sendReadCommand(read_HMISTATELOCKING);
    run.sendReadCommand(read_phys_write_locking);
    run.saveValues();
}

// The saved state selects the code, truncated toward zero; a saved value
// outside the three states locks the device rather than leave it at service
// access.
void run_uploadVariablesPostWriteActions(MethodRun& run) {
    const float saved = run.getFloatValue(HMISTATELOCKING_BACKUP);
    const double state = std::trunc(saved);
    float code = kLockingCode;
    if (state == kCustomerAccess) {
        code = run.getFloatValue(HMIPRIVATECODE);
    } else if (state == kServiceAccess) {
        code = static_cast<float>(kServiceAccessCode);
    }
    run.putFloatValue(HMIACCESSCODE, code);
    run.sendWriteCommand(write_HMIACCESSCODE);
    run.sendReadCommand(read_HMISTATELOCKING);
    run.sendReadCommand(read_phys_write_locking);
}

void run_UpdateAccessCode(MethodRun& run) {
    const DDLong code = run.getEditedLongValue();
    run.putLongValue(HMISTATELOCKING, accessStateOf(run, [code] { return code; }));
    run.sendReadCommand(read_phys_write_locking);
    run.saveValues();
}

void run_UpdateAccessCodeAfterRead(MethodRun& run) {
    run.putLongValue(HMISTATELOCKING, accessStateOf(run, [&run] { return run.getIntValue(HMIACCESSCODE); }));
    run.saveValues();
}

}  // namespace ddm::methods
