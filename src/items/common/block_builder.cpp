/*
 * Copies a block row's fields onto the block object; the end pointer goes unused, as no lines
 * follow a block's head.
 */
#include "items/common/block_builder.h"

namespace ddm::items {

CDDObject* fillRow(Call& call, CDDObject* object, const BlockRow* row, const BlockRow*) {
    CDDBlock& block = objectAs<CDDBlock>(call, object);
    block.putType(row->type);
    block.putNumber(row->number);
    block.putBlockKind(row->kind);
    block.putAttributesAvailable(true);
    return object;
}

}  // namespace ddm::items
