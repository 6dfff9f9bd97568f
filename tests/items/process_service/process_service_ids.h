// The ids of the process, sensor, service and supervision parameters, as
// their tests name them.
#pragma once

#include <vector>

#include "engine/catalogue.h"

namespace ddm::test {

// The block's ids: 679 to 743 and 745 to 801 (744 belongs to the unit transfer).
inline constexpr DDLong kFirst = 679;
inline constexpr DDLong kLastBefore = 743;
inline constexpr DDLong kFirstAfter = 745;
inline constexpr DDLong kLast = 801;

// Every id of the block, in order.
inline std::vector<DDLong> processServiceIds() {
    std::vector<DDLong> out;
    for (DDLong id = kFirst; id <= kLast; ++id) {
        if (id <= kLastBefore || id >= kFirstAfter) out.push_back(id);
    }
    return out;
}

}  // namespace ddm::test
