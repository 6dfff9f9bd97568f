// What the tests of the process, sensor, service and supervision parameters
// share: the block's ids, and a fixture whose assembly stands in for the
// collection patch while the device's menus do not bind it.
#pragma once

#include <string>
#include <vector>

#include "items/common/bind_rows.h"
#include "items/common/list_builder.h"
#include "module/assembly.h"
#include "support/item_fixture.h"

namespace ddm::testing {

// The block's ids: 679 to 743 and 745 to 801 (744 belongs to the unit transfer).
inline constexpr DDLong kFirst = 679;
inline constexpr DDLong kLastBefore = 743;
inline constexpr DDLong kFirstAfter = 745;
inline constexpr DDLong kLast = 801;

// The collection patch as the device's menus describe it, standing in while
// the menus do not bind it: its member "SYSUNITNOMINALDIAMETER" names the
// nominal-size unit.
inline constexpr char kUnitLength[] = "UNIT LENGTH|de|EINHEIT LÄNGE|fr|UNITE LONGUEUR|it|UNITA'LUNGHEZZA";
inline constexpr items::Line kPatch[] = {
    items::collection(item::patch),
    items::member("SYSUNITNOMINALDIAMETER", item::trans1_nominal_size_units, kUnitLength, kUnitLength),
};
inline void bindWithPatch(AttributeTable& table) {
    deviceAssembly().bindAttributes(table);
    if (!table[item::patch]) items::bindRows<kPatch>(table);
}
inline const Assembly& withPatch() {
    static const Assembly assembly{bindWithPatch, deviceAssembly().validity, deviceAssembly().bindMethods,
                                   deviceAssembly().registerRelations};
    return assembly;
}

class ProcessService : public ItemTest {
protected:
    ProcessService() : ItemTest(withPatch()) {}

    void access(int state, int locking) {
        set("HMISTATELOCKING", state);
        set("phys_write_locking", locking);
    }
    // The reads of the last fill but those of the access rules.
    std::vector<std::string> ownReads() const {
        std::vector<std::string> out;
        for (const std::string& r : host.reads()) {
            if (r != "HMISTATELOCKING" && r != "phys_write_locking") out.push_back(r);
        }
        return out;
    }
    static std::vector<DDLong> ids() {
        std::vector<DDLong> out;
        for (DDLong id = kFirst; id <= kLast; ++id) {
            if (id <= kLastBefore || id >= kFirstAfter) out.push_back(id);
        }
        return out;
    }
};

}  // namespace ddm::testing
