// Methods of the local display, the supervision reset and the user's
// guidance. The two trigger variables HMITST_LOCAL and SUPERVISIONRST_LOCAL
// start a device function when edited and return to their idle choice.
#include "items/display_access/tables.h"
#include "items/process_service/tables.h"
#include "methods/bodies.h"

namespace ddm::methods {
namespace {

using namespace item;

// HMITST and HMITST_LOCAL: off and on.
using items::display_access::kOff;
using items::display_access::kOn;
// SUPERVISIONRST_LOCAL's rest value, the choice NO.
using items::process_service::kNoReset;

constexpr int kProcedureAborted = 1;  // local_abort

constexpr const char* kUpdateNotice =
    "NOTICE - This information must be sent to the transmitter   to update dependent parameters.|de|Dieser Wert muss "
    "zum Geraet   gesendet werden um davon abhaengige Parameter zu aktualisieren.";

constexpr const char* kAbortedNotice =
    "Process was aborted,\nsettings are possibly not completed.   |de|Vorgang wurde abgebrochen,\nEinstellungen sind "
    "möglicherweise nicht   vollständig.   |fr|Le procédé a été arrêté,\nles réglages sont probablement incomplets.   "
    "|it|Interruzione dell'operazione\nprobabilmente dovuta ad impostazioni   incomplete.  |es|Procedimiento "
    "interrumpido.\nEs posible que los ajustes no estén   completos.";

}  // namespace

// Every edit starts the display test, whatever was chosen.
void run_HMITST_LOCAL_PostEdit(MethodRun& run) {
    run.putLongValue(HMITST, kOn);
    run.sendWriteCommand(write_HMITST);
    run.putLongValue(HMITST_LOCAL, kOff);
    run.saveValues();
}

// The chosen reset passes on unchanged, NO included.
void run_SUPERVISIONRST_LOCAL_PostEdit(MethodRun& run) {
    run.assignValue(SUPERVISIONRST, SUPERVISIONRST_LOCAL);
    run.sendWriteCommand(write_SUPERVISIONRST);
    run.putLongValue(SUPERVISIONRST_LOCAL, kNoReset);
    run.saveValues();
}

void run_give_update_notice(MethodRun& run) { run.showMessage(kUpdateNotice, kNoLocals); }

// The mark is set before the message, so it stays when the message is aborted.
void run_meth_abort(MethodRun& run) {
    run.putIntValue(local_abort, kProcedureAborted);
    run.showMessage(kAbortedNotice, kNoLocals);
}

}  // namespace ddm::methods
