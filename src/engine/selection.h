// Selection by another variable's value: the selector is read once through the
// condition primitive, copied, and the copy is compared (as the left operand of
// ==) with each case's int constant in order; the first equal case wins.
#pragma once

#include "engine/call.h"

namespace ddm {

// A case is anything with an int member `when`. Returns the first case whose
// constant equals the selector's current value, or null when none does.
template <class Case>
const Case* selectByValue(Call& call, DDLong selector, const Case* first, const Case* last) {
    const CDDCommonVariant value = call.value(selector);
    for (; first != last; ++first) {
        if (value == CDDCommonVariant(first->when)) return first;
    }
    return nullptr;
}

}  // namespace ddm
