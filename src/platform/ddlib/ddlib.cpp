/*
 * Compares definitions, looks up keyed values and collection members, and creates item objects by
 * kind. Lookups scan in insertion order, so the first match wins, and names and keys compare
 * through CStrPP's replaceable comparison.
 */
#include "platform/ddlib/ddlib.h"

#include <functional>

bool operator==(const CDDDefinition& a, const CDDDefinition& b) {
    return a.getID() == b.getID() && a.getKind() == b.getKind() && a.name() == b.name();
}

void CVBCollection::Add(const CStrPP& key, const CDDCommonVariant& value) {
    for (auto& entry : items_) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    items_.emplace_back(key, value);
}

const CDDCommonVariant* CVBCollection::getItem(const CStrPP& key) const {
    for (const auto& entry : items_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

// A member of this set's own is copied first: the set lets go of the members
// it shares (and may free them) when it takes a copy of its own.
void CDDMemberSet::Add(const CDDMember& m) {
    const std::vector<CDDMember>& own = items();
    // std::less orders unrelated pointers too, which the built-in < does not promise.
    const std::less<const CDDMember*> before;
    if (!own.empty() && !before(&m, own.data()) && before(&m, own.data() + own.size())) {
        // The temporary selects the rvalue Add, so this does not recurse.
        Add(CDDMember(m));
        return;
    }
    members_.change().push_back(m);
}

const CDDMember* CDDMemberSet::getItem(const CStrPP& name) const {
    for (const auto& m : items()) {
        if (m.getName() == name) return &m;
    }
    return nullptr;
}

CDDMember* CDDMemberSet::getItem(const CStrPP& name) {
    const CDDMember* found = static_cast<const CDDMemberSet&>(*this).getItem(name);
    if (!found) return nullptr;
    // The position is kept because keep() may copy the vector elsewhere, leaving found pointing at
    // the old members. A failed search returns before that, so sharing goes on.
    const auto at = found - items().data();
    return &members_.keep()[static_cast<std::size_t>(at)];
}

CDDObject* newObjectOfKind(const CDDDefinition& d) {
    return ddlib::visitClassOfKind(
        d.getKind(), [&](auto of) -> CDDObject* { return new typename decltype(of)::type(d); },
        []() -> CDDObject* { return nullptr; });
}
