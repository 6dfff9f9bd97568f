// The block builder: a block item (CDDBlock) gets its block type, number and
// block kind, in that order, and no label.
//
//   block(item::physical_block, 0, 1, 0),   // type 0 physical, 1 transducer, 2 function
#pragma once

#include "items/common/row_types.h"

namespace ddm::items {

struct BlockRow {
    item::Id id;
    int type;
    DDLong number;
    int kind;
    constexpr bool head() const { return true; }
    static constexpr enumDDObjectKind headKind() { return DD_OBJECT_BLOCK; }
};

constexpr BlockRow block(item::Id id, int type, DDLong number, int kind) { return BlockRow{id, type, number, kind}; }

CDDObject* fillRow(Call& call, CDDObject* object, const BlockRow* row, const BlockRow* end);

}  // namespace ddm::items
