/// \file
/// The description-object library: item definitions, the item classes of every
/// kind and their parts.
///
/// Ownership, throughout:
/// - set operations (setTypeInfo, setIndex, setMenuItems, ...) take an object made
///   with new and own it; they free what they replace;
/// - constructors, put operations, Add and Insert take const references and keep
///   copies; Add and Insert also take a part the caller gives up (an rvalue),
///   and keep it without copying;
/// - getters return parts owned by the object (null where nothing was set).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/ddlib/common_variant.h"
#include "platform/ddlib/copy_on_write.h"
#include "platform/ddlib/cstrpp.h"
#include "platform/ddlib/enums.h"
#include "platform/ddlib/persistent.h"

// ---------------------------------------------------------------- definitions

class CDDDefinition : public CDDPersistent {
public:
    CDDDefinition() = default;
    CDDDefinition(DDLong id, const CStrPP& name, enumDDObjectKind kind) : id_(id), name_(name), kind_(kind) {}
    DD_CLONEABLE(CDDDefinition)

    DDLong getID() const { return id_; }
    CStrPP getName() const { return name_; }
    const CStrPP& name() const { return name_; }
    enumDDObjectKind getKind() const { return kind_; }
    bool isEmpty() const { return id_ == 0 && name_.isEmpty(); }

private:
    DDLong id_ = 0;
    CStrPP name_;
    enumDDObjectKind kind_ = DD_OBJECT_VARIABLE;
};

bool operator==(const CDDDefinition& a, const CDDDefinition& b);

/// Ordered collections of definitions. A definition inserted twice stays twice.
class CDDDefinitionSequence : public CDDPersistent {
public:
    const std::vector<CDDDefinition>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

protected:
    std::vector<CDDDefinition> items_;
};

class CDDDefinitionSet : public CDDDefinitionSequence {
public:
    DD_CLONEABLE(CDDDefinitionSet)
    void Insert(const CDDDefinition& d) { items_.push_back(d); }
};

class CDDVariableDefinitionSet : public CDDDefinitionSequence {
public:
    DD_CLONEABLE(CDDVariableDefinitionSet)
    void Insert(const CDDDefinition& d) { items_.push_back(d); }
};

/// Action lists: the methods a host runs around an edit, read or write.
class CDDDefinitionList : public CDDDefinitionSequence {
public:
    DD_CLONEABLE(CDDDefinitionList)
    /// position and count are accepted for compatibility; -1, -1 appends.
    void Add(const CDDDefinition& d, DDLong position, DDLong count);
};

/// Keyed values: the local variables a method hands to the host.
class CVBCollection : public CDDPersistent {
public:
    DD_CLONEABLE(CVBCollection)
    /// Adds or replaces the value under key.
    void Add(const CStrPP& key, const CDDCommonVariant& value);
    const CDDCommonVariant* getItem(const CStrPP& key) const;
    const std::vector<std::pair<CStrPP, CDDCommonVariant>>& items() const { return items_; }

private:
    std::vector<std::pair<CStrPP, CDDCommonVariant>> items_;
};

// ---------------------------------------------------------------- items

class CDDObject : public CDDPersistent {
public:
    explicit CDDObject(const CDDDefinition& d) : definition_(d) {}

    virtual CDDDefinition* getDefinition() { return &definition_; }
    virtual const CDDDefinition* getcDefinition() const { return &definition_; }

    void putAttributesAvailable(bool available) { available_ = available; }
    bool getAttributesAvailable() const { return available_; }

private:
    CDDDefinition definition_;
    bool available_ = false;
};

namespace ddlib {

/// The bit of a class or qualification code; throws std::out_of_range for a
/// code outside 0..31.
inline std::uint32_t codeBit(int code) {
    if (code < 0 || code >= 32) throw std::out_of_range("class or qualification code out of range");
    return std::uint32_t{1} << code;
}

}  // namespace ddlib

/// Class codes of a variable or a method.
class CDDClassBits : public CDDPersistent {
public:
    void putClassInfo(enumDDVariableClassType code, bool set) {
        mask_ = set ? mask_ | ddlib::codeBit(code) : mask_ & ~ddlib::codeBit(code);
    }
    bool getClassInfo(enumDDVariableClassType code) const { return (mask_ & ddlib::codeBit(code)) != 0; }
    std::uint32_t mask() const { return mask_; }

private:
    std::uint32_t mask_ = 0;
};

class CDDVariableClass : public CDDClassBits {
public:
    DD_CLONEABLE(CDDVariableClass)
};

class CDDMethodClass : public CDDClassBits {
public:
    DD_CLONEABLE(CDDMethodClass)
};

class CDDEnumerator : public CDDPersistent {
public:
    CDDEnumerator() = default;
    explicit CDDEnumerator(const CDDCommonVariant& value) : value_(value) {}
    DD_CLONEABLE(CDDEnumerator)

    void putValue(const CDDCommonVariant& v) { value_ = v; }
    void putDescription(const CStrPP& t) { description_ = t; }
    void putHelp(const CStrPP& t) { help_ = t; }
    const CDDCommonVariant& getValue() const { return value_; }
    const CStrPP& getDescription() const { return description_; }
    const CStrPP& getHelp() const { return help_; }

private:
    CDDCommonVariant value_;
    CStrPP description_;
    CStrPP help_;
};

class CDDBitEnumerator : public CDDEnumerator {
public:
    CDDBitEnumerator() = default;
    explicit CDDBitEnumerator(const CDDCommonVariant& value) : CDDEnumerator(value) {}
    DD_CLONEABLE(CDDBitEnumerator)

    void putMethod(const CDDDefinition& method) { method_ = method; }
    const CDDDefinition& getMethod() const { return method_; }

private:
    CDDDefinition method_;
};

template <class Item>
class CDDSequence : public CDDPersistent {
public:
    const std::vector<Item>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

protected:
    std::vector<Item> items_;
};

class CDDEnumeratorSet : public CDDSequence<CDDEnumerator> {
public:
    DD_CLONEABLE(CDDEnumeratorSet)
    void Add(const CDDEnumerator& e) { items_.push_back(e); }
    void Add(CDDEnumerator&& e) { items_.push_back(std::move(e)); }
};

class CDDBitEnumeratorSet : public CDDSequence<CDDBitEnumerator> {
public:
    DD_CLONEABLE(CDDBitEnumeratorSet)
    void Add(const CDDBitEnumerator& e) { items_.push_back(e); }
    void Add(CDDBitEnumerator&& e) { items_.push_back(std::move(e)); }
};

/// A variable's data type with its size, scaling, formats, ranges, default and
/// enumerations. An attribute that was never put reads as absent.
class CDDType : public CDDPersistent {
public:
    explicit CDDType(enumDDVariableType type) : type_(type) {}
    DD_CLONEABLE(CDDType)

    enumDDVariableType getType() const { return type_; }

    void putSize(DDLong size) { size_ = size; }
    void putScalingFactor(double factor) { scaling_ = factor; }
    void putDisplayFormat(const CStrPP& f) { displayFormat_ = f; }
    void putEditFormat(const CStrPP& f) { editFormat_ = f; }
    void putMaxRangeNo(DDLong n) { maxRangeNo_ = n; }
    void putMinValues(DDLong range, const CDDCommonVariant& v) { minValues_[range] = v; }
    void putMaxValues(DDLong range, const CDDCommonVariant& v) { maxValues_[range] = v; }
    void putDefaultValue(const CDDCommonVariant& v) { default_ = v; }
    void putInitialValue(const CDDCommonVariant& v) { initial_ = v; }
    void putMaxEnumIndex(DDLong n) { maxEnumIndex_ = n; }
    void putMaxBitEnumIndex(DDLong n) { maxBitEnumIndex_ = n; }

    CDDEnumeratorSet* getEnumeratorSet() { return &enumerators_; }
    CDDBitEnumeratorSet* getBitEnumeratorSet() { return &bitEnumerators_; }
    const CDDEnumeratorSet& enumerators() const { return enumerators_; }
    const CDDBitEnumeratorSet& bitEnumerators() const { return bitEnumerators_; }

    const std::optional<DDLong>& size() const { return size_; }
    const std::optional<double>& scalingFactor() const { return scaling_; }
    const std::optional<CStrPP>& displayFormat() const { return displayFormat_; }
    const std::optional<CStrPP>& editFormat() const { return editFormat_; }
    const std::optional<DDLong>& maxRangeNo() const { return maxRangeNo_; }
    const std::map<DDLong, CDDCommonVariant>& minValues() const { return minValues_; }
    const std::map<DDLong, CDDCommonVariant>& maxValues() const { return maxValues_; }
    const std::optional<CDDCommonVariant>& defaultValue() const { return default_; }
    const std::optional<CDDCommonVariant>& initialValue() const { return initial_; }
    const std::optional<DDLong>& maxEnumIndex() const { return maxEnumIndex_; }
    const std::optional<DDLong>& maxBitEnumIndex() const { return maxBitEnumIndex_; }

private:
    enumDDVariableType type_;
    std::optional<DDLong> size_;
    std::optional<double> scaling_;
    std::optional<CStrPP> displayFormat_, editFormat_;
    std::optional<DDLong> maxRangeNo_;
    std::map<DDLong, CDDCommonVariant> minValues_, maxValues_;
    std::optional<CDDCommonVariant> default_, initial_;
    std::optional<DDLong> maxEnumIndex_, maxBitEnumIndex_;
    CDDEnumeratorSet enumerators_;
    CDDBitEnumeratorSet bitEnumerators_;
};

/// The actions that surround an edit, a read or a write of an item.
class CDDActions {
public:
    void setPreEditActions(CDDDefinitionList* l) { preEdit_.reset(l); }
    void setPostEditActions(CDDDefinitionList* l) { postEdit_.reset(l); }
    void setPreReadActions(CDDDefinitionList* l) { preRead_.reset(l); }
    void setPostReadActions(CDDDefinitionList* l) { postRead_.reset(l); }
    void setPreWriteActions(CDDDefinitionList* l) { preWrite_.reset(l); }
    void setPostWriteActions(CDDDefinitionList* l) { postWrite_.reset(l); }
    CDDDefinitionList* getPreEditActions() const { return preEdit_.get(); }
    CDDDefinitionList* getPostEditActions() const { return postEdit_.get(); }
    CDDDefinitionList* getPreReadActions() const { return preRead_.get(); }
    CDDDefinitionList* getPostReadActions() const { return postRead_.get(); }
    CDDDefinitionList* getPreWriteActions() const { return preWrite_.get(); }
    CDDDefinitionList* getPostWriteActions() const { return postWrite_.get(); }

private:
    ddlib::Owned<CDDDefinitionList> preEdit_, postEdit_, preRead_, postRead_, preWrite_, postWrite_;
};

/// Label and help of an item; absent until put.
class CDDTexts {
public:
    void putLabel(const CStrPP& t) { label_ = t; }
    void putHelp(const CStrPP& t) { help_ = t; }
    const std::optional<CStrPP>& label() const { return label_; }
    const std::optional<CStrPP>& help() const { return help_; }

private:
    std::optional<CStrPP> label_, help_;
};

class CDDObjectVariable : public CDDObject {
public:
    using CDDObject::CDDObject;
};

class CDDVariable : public CDDObjectVariable, public CDDTexts, public CDDActions {
public:
    using CDDObjectVariable::CDDObjectVariable;
    DD_CLONEABLE(CDDVariable)

    CDDVariableClass* getClass() { return &class_; }
    const CDDVariableClass& classes() const { return class_; }

    void setTypeInfo(CDDType* type) { type_.reset(type); }
    CDDType* getTypeInfo() const { return type_.get(); }

    /// code 1 is read, 0 write. A fresh variable has neither permission.
    void putHandling(int code, bool granted);
    bool getHandling(int code) const {
        return code == DD_HANDLING_READ ? read_ : (code == DD_HANDLING_WRITE && write_);
    }
    bool handlingPut() const { return handlingPut_; }

    void putConstantUnit(const CStrPP& unit) { unit_ = unit; }
    const std::optional<CStrPP>& constantUnit() const { return unit_; }

    void putValue(const CDDCommonVariant& v) { value_ = v; }
    CDDCommonVariant getValue() const { return value_; }

private:
    CDDVariableClass class_;
    ddlib::Owned<CDDType> type_;
    bool read_ = false, write_ = false, handlingPut_ = false;
    std::optional<CStrPP> unit_;
    CDDCommonVariant value_;
};

class CDDArray : public CDDObjectVariable {
public:
    using CDDObjectVariable::CDDObjectVariable;
    DD_CLONEABLE(CDDArray)
};

// --- commands

class CDDBlock : public CDDObject {
public:
    explicit CDDBlock(const CDDDefinition& d, enumDDBlockKind kind = 0) : CDDObject(d), blockKind_(kind) {}
    DD_CLONEABLE(CDDBlock)

    void putType(enumDDBlockType t) { type_ = t; }
    void putNumber(DDLong n) { number_ = n; }
    void putBlockKind(enumDDBlockKind k) { blockKind_ = k; }
    const std::optional<int>& getType() const { return type_; }
    const std::optional<DDLong>& getNumber() const { return number_; }
    enumDDBlockKind getBlockKind() const { return blockKind_; }

private:
    std::optional<int> type_;
    std::optional<DDLong> number_;
    enumDDBlockKind blockKind_;
};

class CDDIndex : public CDDPersistent {
public:
    explicit CDDIndex(DDLong index) : index_(index) {}
    DD_CLONEABLE(CDDIndex)
    DDLong getIndex() const { return index_; }

private:
    DDLong index_;
};

class CDDSlot : public CDDPersistent {
public:
    explicit CDDSlot(DDLong slot) : slot_(slot) {}
    DD_CLONEABLE(CDDSlot)
    DDLong getSlot() const { return slot_; }

private:
    DDLong slot_;
};

class CDDReference : public CDDPersistent {
public:
    DD_CLONEABLE(CDDReference)
    void putDefinition(const CDDDefinition& d) { definition_ = d; }
    const CDDDefinition& getDefinition() const { return definition_; }

private:
    CDDDefinition definition_;
};

class CDDDataItem : public CDDPersistent {
public:
    DD_CLONEABLE(CDDDataItem)
    void putKind(enumDDDataItemType k) { kind_ = k; }
    void putMask(DDLong m) { mask_ = m; }
    CDDReference* getReference() { return &reference_; }
    const CDDReference& reference() const { return reference_; }
    enumDDDataItemType getKind() const { return kind_; }
    DDLong getMask() const { return mask_; }

private:
    enumDDDataItemType kind_ = DD_DATA_ITEM_CONSTANT;
    CDDReference reference_;
    DDLong mask_ = 0;
};

class CDDDataItemList : public CDDSequence<CDDDataItem> {
public:
    DD_CLONEABLE(CDDDataItemList)
    void Add(const CDDDataItem& item, DDLong position, DDLong count);
    void Add(CDDDataItem&& item, DDLong position, DDLong count);
};

class CDDTransaction : public CDDPersistent {
public:
    explicit CDDTransaction(int number) : number_(number) {}
    DD_CLONEABLE(CDDTransaction)

    int getNumber() const { return number_; }
    void setRequest(CDDDataItemList* l) { request_.reset(l); }
    void setReply(CDDDataItemList* l) { reply_.reset(l); }
    CDDDataItemList* getRequest() const { return request_.get(); }
    CDDDataItemList* getReply() const { return reply_.get(); }

private:
    int number_;
    ddlib::Owned<CDDDataItemList> request_, reply_;
};

class CDDTransactionSet : public CDDSequence<CDDTransaction> {
public:
    DD_CLONEABLE(CDDTransactionSet)
    void Insert(const CDDTransaction& t) { items_.push_back(t); }
    void Insert(CDDTransaction&& t) { items_.push_back(std::move(t)); }
};

/// Key of a command relation: a transaction of a command.
class CDDTransactionRef : public CDDPersistent {
public:
    CDDTransactionRef(int number, const CDDDefinition& command) : number_(number), command_(command) {}
    DD_CLONEABLE(CDDTransactionRef)
    int getNumber() const { return number_; }
    const CDDDefinition& getCommand() const { return command_; }

private:
    int number_;
    CDDDefinition command_;
};

class CDDCommand : public CDDObject {
public:
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDCommand)

    void putBlock(const CDDBlock& b) { block_.reset(b.clone()); }
    void setSlot(CDDSlot* s) { slot_.reset(s); }
    void setIndex(CDDIndex* i) { index_.reset(i); }
    void putOperation(enumDDCommandOperationType op) { operation_ = op; }
    void setTransactionSet(CDDTransactionSet* s) { transactions_.reset(s); }

    CDDBlock* getBlock() const { return block_.get(); }
    CDDSlot* getSlot() const { return slot_.get(); }
    CDDIndex* getIndex() const { return index_.get(); }
    const std::optional<enumDDCommandOperationType>& getOperation() const { return operation_; }
    CDDTransactionSet* getTransactionSet() const { return transactions_.get(); }

private:
    ddlib::Owned<CDDBlock> block_;
    ddlib::Owned<CDDSlot> slot_;
    ddlib::Owned<CDDIndex> index_;
    std::optional<enumDDCommandOperationType> operation_;
    ddlib::Owned<CDDTransactionSet> transactions_;
};

// --- menus

class CDDMenuItem : public CDDPersistent {
public:
    CDDMenuItem() = default;
    explicit CDDMenuItem(const CDDDefinition& d) : definition_(d) {}
    DD_CLONEABLE(CDDMenuItem)

    void putQualification(enumDDMenuItemQualificationType q, bool set);
    void putDefinition(const CDDDefinition& d) { definition_ = d; }
    void putDescription(const CStrPP& t) { description_ = t; }
    void putHelp(const CStrPP& t) { help_ = t; }

    std::uint32_t qualifications() const { return qualifications_; }
    const CDDDefinition& getDefinition() const { return definition_; }
    const std::optional<CStrPP>& description() const { return description_; }
    const std::optional<CStrPP>& help() const { return help_; }

private:
    std::uint32_t qualifications_ = 0;
    CDDDefinition definition_;
    std::optional<CStrPP> description_, help_;
};

class CDDMenuItemList : public CDDSequence<CDDMenuItem> {
public:
    DD_CLONEABLE(CDDMenuItemList)
    void Add(const CDDMenuItem& item, DDLong position, DDLong count);
    void Add(CDDMenuItem&& item, DDLong position, DDLong count);
};

class CDDMenu : public CDDObject, public CDDTexts, public CDDActions {
public:
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDMenu)

    void putAccess(int access) { access_ = access; }
    const std::optional<int>& getAccess() const { return access_; }
    void setMenuItems(CDDMenuItemList* l) { items_.reset(l); }
    CDDMenuItemList* getMenuItems() const { return items_.get(); }

private:
    std::optional<int> access_;
    ddlib::Owned<CDDMenuItemList> items_;
};

// --- methods

class CDDMethod : public CDDObject, public CDDTexts {
public:
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDMethod)

    void putAccess(int access) { access_ = access; }
    const std::optional<int>& getAccess() const { return access_; }
    CDDMethodClass* getClass() { return &class_; }
    const CDDMethodClass& classes() const { return class_; }
    void putValidity(bool valid) { validity_ = valid; }
    const std::optional<bool>& getValidity() const { return validity_; }

private:
    std::optional<int> access_;
    CDDMethodClass class_;
    std::optional<bool> validity_;
};

// --- collections

class CDDMember : public CDDPersistent {
public:
    explicit CDDMember(CStrPP name) : name_(std::move(name)) {}
    DD_CLONEABLE(CDDMember)

    const CStrPP& getName() const { return name_; }
    void putDefinition(const CDDDefinition& d) { definition_ = d; }
    void putDescription(const CStrPP& t) { description_ = t; }
    void putHelp(const CStrPP& t) { help_ = t; }
    const CDDDefinition& getDefinition() const { return definition_; }
    const CStrPP& getDescription() const { return description_; }
    const CStrPP& getHelp() const { return help_; }

private:
    CStrPP name_;
    CDDDefinition definition_;
    CStrPP description_, help_;
};

/// Copies of a member set share its members until one of them is changed
/// (ddlib::CopyOnWrite), so a host hands out copies of a collection cheaply.
/// What items() returns is valid until the set is changed or destroyed.
class CDDMemberSet : public CDDPersistent {
public:
    DD_CLONEABLE(CDDMemberSet)
    const std::vector<CDDMember>& items() const { return members_.read(); }
    std::size_t size() const { return items().size(); }
    void Add(const CDDMember& m);
    void Add(CDDMember&& m) { members_.change().push_back(std::move(m)); }
    /// The member of that name, or null; the set goes on sharing its members.
    const CDDMember* getItem(const CStrPP& name) const;
    /// The member of that name, to be changed, or null. The set stops sharing
    /// its members: a change through the result reaches no copy, made before
    /// or after.
    CDDMember* getItem(const CStrPP& name);

private:
    ddlib::CopyOnWrite<std::vector<CDDMember>> members_;
};

class CDDCollection : public CDDObject, public CDDTexts {
public:
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDCollection)

    void setMemberSet(CDDMemberSet* s) { members_.reset(s); }
    CDDMemberSet* getMemberSet() const { return members_.get(); }

private:
    ddlib::Owned<CDDMemberSet> members_;
};

// --- unit relations

class CDDUnit : public CDDObject {
public:
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDUnit)

    void putUnit(const CDDDefinition& unitVariable) { unit_ = unitVariable; }
    const std::optional<CDDDefinition>& getUnit() const { return unit_; }
    void setReread(CDDVariableDefinitionSet* s) { reread_.reset(s); }
    CDDVariableDefinitionSet* getReread() const { return reread_.get(); }

private:
    std::optional<CDDDefinition> unit_;
    ddlib::Owned<CDDVariableDefinitionSet> reread_;
};

// --- item arrays

class CDDElement : public CDDPersistent {
public:
    DD_CLONEABLE(CDDElement)
    void putValue(DDLong v) { value_ = v; }
    void putDefinition(const CDDDefinition& d) { definition_ = d; }
    void putDescription(const CStrPP& t) { description_ = t; }
    void putHelp(const CStrPP& t) { help_ = t; }
    DDLong getValue() const { return value_; }
    const CDDDefinition& getDefinition() const { return definition_; }
    const CStrPP& getDescription() const { return description_; }
    const CStrPP& getHelp() const { return help_; }

private:
    DDLong value_ = 0;
    CDDDefinition definition_;
    CStrPP description_, help_;
};

class CDDElementSet : public CDDPersistent {
public:
    DD_CLONEABLE(CDDElementSet)
    /// Stores a copy under index k, replacing an earlier element of that index.
    void Add(DDLong k, const CDDElement& e) { items_.insert_or_assign(k, e); }
    void Add(DDLong k, CDDElement&& e) { items_.insert_or_assign(k, std::move(e)); }
    const std::map<DDLong, CDDElement>& items() const { return items_; }

private:
    std::map<DDLong, CDDElement> items_;
};

class CDDItemArray : public CDDObject, public CDDTexts {
public:
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDItemArray)

    void setElementSet(CDDElementSet* s) { elements_.reset(s); }
    CDDElementSet* getElementSet() const { return elements_.get(); }

private:
    ddlib::Owned<CDDElementSet> elements_;
};

// --- kinds this device describes no item of

#define DD_PLAIN_KIND(Class)         \
    class Class : public CDDObject { \
    public:                          \
        using CDDObject::CDDObject;  \
        DD_CLONEABLE(Class)          \
    };

DD_PLAIN_KIND(CDDEditDisplay)
DD_PLAIN_KIND(CDDRefresh)
DD_PLAIN_KIND(CDDWriteAsOne)
DD_PLAIN_KIND(CDDConnection)
DD_PLAIN_KIND(CDDRecord)
DD_PLAIN_KIND(CDDResponseCodes)
DD_PLAIN_KIND(CDDVariableList)

#undef DD_PLAIN_KIND

namespace ddlib {

/// Names a class of items: what visitClassOfKind hands its function.
template <class Class>
struct ClassOf {
    using type = Class;
};

/// Calls visit(ClassOf<C>()) with the class C that belongs to kind and returns
/// its result; for a code no class belongs to, returns what none() returns.
template <class Visit, class None>
auto visitClassOfKind(enumDDObjectKind kind, Visit&& visit, None&& none) {
    switch (kind) {
        case DD_OBJECT_VARIABLE: return visit(ClassOf<CDDVariable>());
        case DD_OBJECT_COMMAND: return visit(ClassOf<CDDCommand>());
        case DD_OBJECT_MENU: return visit(ClassOf<CDDMenu>());
        case DD_OBJECT_EDIT_DISPLAY: return visit(ClassOf<CDDEditDisplay>());
        case DD_OBJECT_METHOD: return visit(ClassOf<CDDMethod>());
        case DD_OBJECT_REFRESH: return visit(ClassOf<CDDRefresh>());
        case DD_OBJECT_UNIT: return visit(ClassOf<CDDUnit>());
        case DD_OBJECT_WRITE_AS_ONE: return visit(ClassOf<CDDWriteAsOne>());
        case DD_OBJECT_ARRAY: return visit(ClassOf<CDDArray>());
        case DD_OBJECT_COLLECTION: return visit(ClassOf<CDDCollection>());
        case DD_OBJECT_ITEM_ARRAY: return visit(ClassOf<CDDItemArray>());
        case DD_OBJECT_CONNECTION: return visit(ClassOf<CDDConnection>());
        case DD_OBJECT_BLOCK: return visit(ClassOf<CDDBlock>());
        case DD_OBJECT_RECORD: return visit(ClassOf<CDDRecord>());
        case DD_OBJECT_VARIABLE_LIST: return visit(ClassOf<CDDVariableList>());
        case DD_OBJECT_RESPONSE_CODES: return visit(ClassOf<CDDResponseCodes>());
    }
    return none();
}

}  // namespace ddlib

/// A fresh, empty object of the class that belongs to kind, carrying only the
/// definition; null for a code no class belongs to.
CDDObject* newObjectOfKind(const CDDDefinition& definition);
