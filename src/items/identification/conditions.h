// Conditions on the directory's block counts: the static-revision counter of
// the n-th transducer or function block (n from 2 to 20) is valid while the
// device reports at least n blocks of that kind; the first block's counter
// always is.
#pragma once

#include <array>
#include <cstddef>

#include "engine/catalogue.h"
#include "engine/condition.h"

namespace ddm::items::identification {

// Counters 2 to 20 of a kind, by block number - 2.
constexpr std::size_t kCountedBlocks = 19;
using BlockCountConditions = std::array<Condition, kCountedBlocks>;

constexpr BlockCountConditions atLeastBlocks(item::Id count) {
    BlockCountConditions conditions{};
    for (std::size_t i = 0; i < kCountedBlocks; ++i) conditions[i] = atLeast(static_cast<int>(i) + 2, count);
    return conditions;
}

// Validity of id_trans02_st_rev .. id_trans20_st_rev and of id_func02_st_rev
// .. id_func20_st_rev, in id order.
inline constexpr BlockCountConditions kTransducerBlockCounted = atLeastBlocks(item::id_num_of_trans_blocks);
inline constexpr BlockCountConditions kFunctionBlockCounted = atLeastBlocks(item::id_num_of_func_blocks);

}  // namespace ddm::items::identification
