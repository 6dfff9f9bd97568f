/*
 * Turns a constant row value into a variant, reading only the union member its kind names.
 */
#include "items/common/row_types.h"

namespace ddm::items {

CDDCommonVariant Value::make() const {
    switch (kind) {
        case Int: return CDDCommonVariant(integer);
        case Double: return CDDCommonVariant(real);
        case Text: return CDDCommonVariant(text);
        case None: break;
    }
    // None ends here, as a default-constructed variant.
    return CDDCommonVariant();
}

}  // namespace ddm::items
