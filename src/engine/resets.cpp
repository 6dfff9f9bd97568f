#include "engine/resets.h"

namespace ddm {
namespace {

// The codes as constants of the call, so that the ten puts fold into one.
template <int... Codes>
void clearCodes(CDDClassBits& classes) {
    (classes.putClassInfo(Codes, false), ...);
}

void clear(CDDClassBits& classes) { clearCodes<2, 15, 14, 9, 10, 11, 16, 13, 18, 12>(classes); }

}  // namespace

void resetVariableClasses(CDDVariableClass& classes) { clear(classes); }

void resetMethodClasses(CDDMethodClass& classes) { clear(classes); }

void resetVariableHandling(CDDVariable& variable) {
    variable.putHandling(DD_HANDLING_WRITE, false);
    variable.putHandling(DD_HANDLING_READ, false);
}

}  // namespace ddm
