/*
 * Fills a block object from its row as seen through a Frame, marking the attributes available once
 * the fields are put.
 */
#include "items/common/block_frame.h"

namespace ddm::items {

CDDObject* fillRow(Frame& frame, CDDObject* object, const BlockRow* row, const BlockRow*) {
    CDDBlock& block = objectAs<CDDBlock>(frame, object);
    block.putType(row->type);
    block.putNumber(row->number);
    block.putBlockKind(row->kind);
    block.putAttributesAvailable(true);
    return object;
}

}  // namespace ddm::items
