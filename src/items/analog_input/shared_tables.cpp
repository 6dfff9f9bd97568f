#include "items/analog_input/shared_tables.h"

namespace ddm::items {

bool outputValueIsLarge(Frame& frame) {
    if (frame.value(item::func1_AI_out_value) > CDDCommonVariant(kLargeOutputValue)) return true;
    return frame.value(item::func1_AI_out_value) < CDDCommonVariant(-kLargeOutputValue);
}

}  // namespace ddm::items
