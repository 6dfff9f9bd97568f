/*
 * Checks func1_AI_out_value against two bounds: 1000000000 is decided by the first comparison, 0
 * needs both.
 */
#include "items/analog_input/shared_tables.h"

namespace ddm::items {

bool outputValueIsLarge(Call& call) {
    if (call.value(item::func1_AI_out_value) > CDDCommonVariant(kLargeOutputValue)) return true;
    return call.value(item::func1_AI_out_value) < CDDCommonVariant(-kLargeOutputValue);
}

}  // namespace ddm::items
