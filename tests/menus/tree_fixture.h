// The device menu tree as the host receives it: menus described as lines of
// text ("831 ro (VOLUME FLOW)": the item an entry shows, its read-only mark,
// the English description a member entry carries), and the host calls a fill
// is expected to make.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "menus/tables.h"
#include "support/item_fixture.h"

namespace ddm::test {

// Where a member of patch or pc is: its collection's name and its row.
struct FoundMember {
    const char* collection = "";
    const menus::Member* row = nullptr;
};
inline FoundMember findMember(const char* member) {
    for (const menus::Member& row : menus::kPatchMembers) {
        if (std::string(row.name) == member) return {"patch", &row};
    }
    for (const menus::Member& row : menus::kPcMembers) {
        if (std::string(row.name) == member) return {"pc", &row};
    }
    ADD_FAILURE() << "no member " << member;
    return {};
}

// An expected entry: the line entriesOf makes, and for a member entry the
// member, whose queries the fill makes.
struct Expected {
    std::string line;
    const char* member = nullptr;
};
inline Expected e(DDLong id) { return {std::to_string(id)}; }
inline Expected ro(DDLong id) { return {std::to_string(id) + " ro"}; }
// A member entry of patch (or of pc), as the collection's table gives it.
inline Expected memberOf(const char* member, bool readOnly) {
    const FoundMember found = findMember(member);
    if (!found.row) return {"?", member};
    return {
        std::to_string(found.row->variable) + (readOnly ? " ro" : "") + " (" + english(found.row->description) + ")",
        member};
}
inline Expected m(const char* member) { return memberOf(member, false); }
inline Expected rom(const char* member) { return memberOf(member, true); }
inline std::vector<std::string> lines(const std::vector<Expected>& entries) {
    std::vector<std::string> out;
    for (const Expected& x : entries) out.push_back(x.line);
    return out;
}

// A step of a fill: a read of a variable's current value, or the queries of
// one member entry.
struct Step {
    std::string read;              // a variable's name, or empty
    const char* member = nullptr;  // a member of patch or pc
};
inline Step read(const char* variable) { return Step{variable}; }
inline Step query(const char* member) { return Step{"", member}; }
// The steps of a fixed menu: the queries of its member entries.
inline std::vector<Step> queries(const std::vector<Expected>& entries) {
    std::vector<Step> out;
    for (const Expected& x : entries) {
        if (x.member) out.push_back(query(x.member));
    }
    return out;
}

class MenuTree : public ItemTest {
protected:
    using HostCall = std::pair<std::string, std::string>;  // operation, item

    // The entries of a filled menu, as lines.
    static std::vector<std::string> entriesOf(const CDDMenu& menu) {
        std::vector<std::string> out;
        for (const CDDMenuItem& item : menu.getMenuItems()->items()) {
            std::string line = std::to_string(item.getDefinition().getID());
            if (item.qualifications() == kReadOnlyMark)
                line += " ro";
            else if (item.qualifications() != 0)
                line += " ?";
            if (item.description()) line += " (" + english(item.description()) + ")";
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> entriesOf(DDLong menu) { return entriesOf(*describeAs<CDDMenu>(menu)); }

    // --- expected host calls
    // The host calls of these steps, each through the registry fetched anew: a
    // member entry asks for its collection, the member (which the host fills
    // through the member's variable, with the calls that fill makes) and the
    // collection again. Made before the fill they are compared with: they
    // describe the members' variables.
    std::vector<HostCall> callsOf(const std::vector<Step>& steps) {
        std::vector<HostCall> out;
        for (const Step& s : steps) {
            if (!s.member) {
                out.insert(out.end(), {{"getRegistry", ""}, {"getVariableValue", s.read}});
                continue;
            }
            const FoundMember found = findMember(s.member);
            const std::string collection = found.collection;
            const std::vector<HostCall> fill =
                found.row ? callsOfFilling(found.row->variable) : std::vector<HostCall>{};
            out.insert(out.end(), {{"getRegistry", ""},
                                   {"getCollection", collection},
                                   {"getRegistry", ""},
                                   {"getCollectionMember", s.member}});
            out.insert(out.end(), fill.begin(), fill.end());
            out.insert(out.end(), {{"getRegistry", ""}, {"getCollection", collection}});
        }
        return out;
    }
    std::vector<HostCall> calls() const {
        std::vector<HostCall> out;
        for (const auto& c : host.calls()) out.emplace_back(c.operation, c.item);
        return out;
    }
    // The variables read, S for HMISTATELOCKING and W for phys_write_locking.
    std::string readLetters() const {
        std::string letters;
        for (const std::string& name : host.reads()) {
            letters += name == "HMISTATELOCKING" ? "S" : name == "phys_write_locking" ? "W" : "?";
        }
        return letters;
    }

    void setAccess(int state, int locking) {
        set("HMISTATELOCKING", state);
        set("phys_write_locking", locking);
    }

    static constexpr std::uint32_t kReadOnlyMark = 1u << 1;  // qualification 1

private:
    // The calls the member's variable makes when the host fills it.
    std::vector<HostCall> callsOfFilling(DDLong variable) {
        describe(variable);
        return calls();
    }
};

}  // namespace ddm::test
