#include "engine/resets.h"

namespace ddm {
namespace {

constexpr int kItemClassCodes[] = {2, 15, 14, 9, 10, 11, 16, 13, 18, 12};

void clear(CDDClassBits& classes) {
    for (int code : kItemClassCodes) classes.putClassInfo(code, false);
}

}  // namespace

void resetVariableClasses(CDDVariableClass& classes) { clear(classes); }

void resetMethodClasses(CDDMethodClass& classes) { clear(classes); }

void resetVariableHandling(CDDVariable& variable) {
    variable.putHandling(DD_HANDLING_WRITE, false);
    variable.putHandling(DD_HANDLING_READ, false);
}

}  // namespace ddm
