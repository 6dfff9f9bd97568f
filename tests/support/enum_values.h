// The values an enumeration table offers, in its order (rows it leaves out
// excluded).
#pragma once

#include <vector>

#include "items/common/row_types.h"

namespace ddm::test {

inline std::vector<DDLong> valuesOf(items::EnumTable table) {
    std::vector<DDLong> out;
    for (const items::Enumerator& e : table.rows()) {
        if (!table.skips(e.value)) out.push_back(e.value);
    }
    return out;
}

}  // namespace ddm::test
