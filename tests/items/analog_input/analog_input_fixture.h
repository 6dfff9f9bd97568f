// The analog input's items, ids 240 to 388 but the output unit (311), as the
// host receives them.
#pragma once

#include <string>
#include <vector>

#include "support/item_fixture.h"

namespace ddm::test {

class AnalogInput : public ItemTest {
protected:
    static constexpr DDLong kFirst = 240;
    static constexpr DDLong kLast = 388;
    static constexpr DDLong kOutputUnit = 311;  // the unit catalogue's item

    static std::vector<DDLong> itemIds() {
        std::vector<DDLong> ids;
        for (DDLong id = kFirst; id <= kLast; ++id) {
            if (id != kOutputUnit) ids.push_back(id);
        }
        return ids;
    }
    static std::string displayFormat(const CDDVariable& v) { return v.getTypeInfo()->displayFormat()->str(); }
};

}  // namespace ddm::test
