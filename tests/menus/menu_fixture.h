// Asking the module about the menu tree's items: the entries of a menu as
// (item, read-only) pairs, the access state and write locking, and the host
// queries of a collection-member entry.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/item_fixture.h"

namespace ddm::test {

// One entry of a menu: the item it shows, and whether it is read-only.
struct MenuEntry {
    DDLong id;
    bool readOnly;
    bool operator==(const MenuEntry& o) const { return id == o.id && readOnly == o.readOnly; }
    bool operator!=(const MenuEntry& o) const { return !(*this == o); }
};
inline std::ostream& operator<<(std::ostream& out, const MenuEntry& e) {
    return out << e.id << (e.readOnly ? " read-only" : " plain");
}
constexpr MenuEntry plain(DDLong id) { return {id, false}; }
constexpr MenuEntry readOnly(DDLong id) { return {id, true}; }

class MenuTest : public ItemTest {
protected:
    using Entry = MenuEntry;
    using Call = std::pair<std::string, std::string>;

    static constexpr std::uint32_t kReadOnlyMark = 1u << 1;  // qualification 1

    static std::vector<Entry> entriesOf(const CDDMenu& m) {
        std::vector<Entry> out;
        for (const CDDMenuItem& e : m.getMenuItems()->items()) {
            EXPECT_EQ(e.qualifications() & ~kReadOnlyMark, 0u);
            out.push_back({e.getDefinition().getID(), e.qualifications() == kReadOnlyMark});
        }
        return out;
    }
    std::vector<Entry> entriesOf(DDLong menu) { return entriesOf(*describeAs<CDDMenu>(menu)); }

    void setAccess(int state, int writeLocking) {
        set("HMISTATELOCKING", state);
        set("phys_write_locking", writeLocking);
    }

    // The host calls of the last fill but the reads, each with the registry
    // fetched for it: the reads the host makes while it fills the member
    // object it returns for getCollectionMember are its own.
    std::vector<Call> queries() const {
        std::vector<Call> out;
        for (const auto& c : host.calls()) {
            if (c.operation != "getVariableValue") {
                out.emplace_back(c.operation, c.item);
            } else if (!out.empty() && out.back().first == "getRegistry") {
                out.pop_back();
            }
        }
        return out;
    }
    // The host queries of one collection-member entry: collection, member,
    // collection again, each through the registry fetched anew.
    static std::vector<Call> memberQueries(const std::string& collection, const std::string& member) {
        return {{"getRegistry", ""}, {"getCollection", collection},
                {"getRegistry", ""}, {"getCollectionMember", member},
                {"getRegistry", ""}, {"getCollection", collection}};
    }
};

}  // namespace ddm::test
