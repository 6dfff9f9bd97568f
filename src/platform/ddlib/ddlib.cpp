#include "platform/ddlib/ddlib.h"

#include <functional>

bool operator==(const CDDDefinition& a, const CDDDefinition& b) {
    return a.getID() == b.getID() && a.getKind() == b.getKind() && a.name() == b.name();
}

namespace {

// Inserts at position, or appends for -1 (or any position past the end).
template <class Item, class Given>
void insertAt(std::vector<Item>& items, Given&& item, DDLong position) {
    if (position < 0 || static_cast<std::size_t>(position) >= items.size()) {
        items.push_back(std::forward<Given>(item));
    } else {
        items.insert(items.begin() + position, std::forward<Given>(item));
    }
}

}  // namespace

void CDDDefinitionList::Add(const CDDDefinition& d, DDLong position, DDLong) { insertAt(items_, d, position); }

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

void CDDVariable::putHandling(int code, bool granted) {
    if (code == DD_HANDLING_READ) {
        read_ = granted;
    } else if (code == DD_HANDLING_WRITE) {
        write_ = granted;
    } else {
        throw std::out_of_range("handling code out of range");
    }
    handlingPut_ = true;
}

void CDDDataItemList::Add(const CDDDataItem& item, DDLong position, DDLong) { insertAt(items_, item, position); }
void CDDDataItemList::Add(CDDDataItem&& item, DDLong position, DDLong) { insertAt(items_, std::move(item), position); }

void CDDMenuItem::putQualification(enumDDMenuItemQualificationType q, bool set) {
    if (set) {
        qualifications_ |= ddlib::codeBit(q);
    } else {
        qualifications_ &= ~ddlib::codeBit(q);
    }
}

void CDDMenuItemList::Add(const CDDMenuItem& item, DDLong position, DDLong) { insertAt(items_, item, position); }
void CDDMenuItemList::Add(CDDMenuItem&& item, DDLong position, DDLong) { insertAt(items_, std::move(item), position); }

// A member of this set's own is copied first: the set lets go of the members
// it shares (and may free them) when it takes a copy of its own.
void CDDMemberSet::Add(const CDDMember& m) {
    const std::vector<CDDMember>& own = items();
    const std::less<const CDDMember*> before;
    if (!own.empty() && !before(&m, own.data()) && before(&m, own.data() + own.size())) {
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
    const auto at = found - items().data();
    return &members_.keep()[static_cast<std::size_t>(at)];
}

CDDObject* newObjectOfKind(const CDDDefinition& d) {
    return ddlib::visitClassOfKind(
        d.getKind(), [&](auto of) -> CDDObject* { return new typename decltype(of)::type(d); },
        []() -> CDDObject* { return nullptr; });
}
