#include "platform/ddlib/ddlib.h"

bool operator==(const CDDDefinition& a, const CDDDefinition& b) {
    return a.getID() == b.getID() && a.getKind() == b.getKind() && a.name() == b.name();
}

namespace {

// Inserts at position, or appends for -1 (or any position past the end).
template <class Item>
void insertAt(std::vector<Item>& items, const Item& item, DDLong position) {
    if (position < 0 || static_cast<std::size_t>(position) >= items.size()) {
        items.push_back(item);
    } else {
        items.insert(items.begin() + position, item);
    }
}

std::uint32_t bit(int code) {
    if (code < 0 || code >= 32) throw std::out_of_range("class or qualification code out of range");
    return std::uint32_t{1} << code;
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

void CDDClassBits::putClassInfo(enumDDVariableClassType code, bool set) {
    if (set) {
        mask_ |= bit(code);
    } else {
        mask_ &= ~bit(code);
    }
}

bool CDDClassBits::getClassInfo(enumDDVariableClassType code) const { return (mask_ & bit(code)) != 0; }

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

void CDDMenuItem::putQualification(enumDDMenuItemQualificationType q, bool set) {
    if (set) {
        qualifications_ |= bit(q);
    } else {
        qualifications_ &= ~bit(q);
    }
}

void CDDMenuItemList::Add(const CDDMenuItem& item, DDLong position, DDLong) { insertAt(items_, item, position); }

CDDMember* CDDMemberSet::getItem(const CStrPP& name) {
    for (auto& m : items_) {
        if (m.getName() == name) return &m;
    }
    return nullptr;
}

CDDObject* newObjectOfKind(const CDDDefinition& d) {
    switch (d.getKind()) {
        case DD_OBJECT_VARIABLE: return new CDDVariable(d);
        case DD_OBJECT_COMMAND: return new CDDCommand(d);
        case DD_OBJECT_MENU: return new CDDMenu(d);
        case DD_OBJECT_EDIT_DISPLAY: return new CDDEditDisplay(d);
        case DD_OBJECT_METHOD: return new CDDMethod(d);
        case DD_OBJECT_REFRESH: return new CDDRefresh(d);
        case DD_OBJECT_UNIT: return new CDDUnit(d);
        case DD_OBJECT_WRITE_AS_ONE: return new CDDWriteAsOne(d);
        case DD_OBJECT_ARRAY: return new CDDArray(d);
        case DD_OBJECT_COLLECTION: return new CDDCollection(d);
        case DD_OBJECT_ITEM_ARRAY: return new CDDItemArray(d);
        case DD_OBJECT_CONNECTION: return new CDDConnection(d);
        case DD_OBJECT_BLOCK: return new CDDBlock(d, 0);
        case DD_OBJECT_RECORD: return new CDDRecord(d);
        case DD_OBJECT_VARIABLE_LIST: return new CDDVariableList(d);
        case DD_OBJECT_RESPONSE_CODES: return new CDDResponseCodes(d);
    }
    return nullptr;
}
