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

namespace ddlib {

/// Inserts a part at position, or appends it for -1 (or any position past the
/// end): the Add of the lists that take a position. Inline, so that the common
/// append is a plain append where the position is a constant.
template <class Item, class Given>
void insertAt(std::vector<Item>& items, Given&& item, DDLong position) {
    if (position < 0 || static_cast<std::size_t>(position) >= items.size()) {
        items.push_back(std::forward<Given>(item));
    } else {
        items.insert(items.begin() + position, std::forward<Given>(item));
    }
}

}  // namespace ddlib

// ---------------------------------------------------------------- definitions

/// The identity of an item: its id, name and kind. An empty definition (id 0, no name)
/// refers to no item.
class CDDDefinition : public CDDPersistent {
public:
    /// An empty definition.
    CDDDefinition() = default;
    /// The definition of item id, of that name and kind.
    CDDDefinition(DDLong id, const CStrPP& name, enumDDObjectKind kind) : id_(id), name_(name), kind_(kind) {}
    DD_CLONEABLE(CDDDefinition)

    /// The item id.
    DDLong getID() const { return id_; }
    /// A copy of the item's name.
    CStrPP getName() const { return name_; }
    /// The item's name, without a copy.
    const CStrPP& name() const { return name_; }
    /// The kind of item.
    enumDDObjectKind getKind() const { return kind_; }
    /// Whether the definition refers to no item (id 0 and no name).
    bool isEmpty() const { return id_ == 0 && name_.isEmpty(); }

private:
    DDLong id_ = 0;
    CStrPP name_;
    enumDDObjectKind kind_ = DD_OBJECT_VARIABLE;
};

/// Whether a and b are the same item: same id, kind and name.
bool operator==(const CDDDefinition& a, const CDDDefinition& b);

/// Ordered collections of definitions. A definition inserted twice stays twice.
class CDDDefinitionSequence : public CDDPersistent {
public:
    /// The definitions, in the order inserted.
    const std::vector<CDDDefinition>& items() const { return items_; }
    /// The number of definitions.
    std::size_t size() const { return items_.size(); }
    /// Room for n definitions in all, taken once before the first of them
    /// (as CDDSequence::reserve does for its parts).
    void reserve(std::size_t n) { items_.reserve(n); }

protected:
    /// The definitions, for the derived classes' Insert and Add.
    std::vector<CDDDefinition> items_;
};

/// A set of definitions: the variables a relation names.
class CDDDefinitionSet : public CDDDefinitionSequence {
public:
    DD_CLONEABLE(CDDDefinitionSet)
    /// Appends a copy of d.
    void Insert(const CDDDefinition& d) { items_.push_back(d); }
};

/// A set of variable definitions: the variables a unit relation rereads.
class CDDVariableDefinitionSet : public CDDDefinitionSequence {
public:
    DD_CLONEABLE(CDDVariableDefinitionSet)
    /// Appends a copy of d.
    void Insert(const CDDDefinition& d) { items_.push_back(d); }
};

/// Action lists: the methods a host runs around an edit, read or write.
class CDDDefinitionList : public CDDDefinitionSequence {
public:
    DD_CLONEABLE(CDDDefinitionList)
    /// Inserts a copy of d before position, or appends it for -1 (or a position past the
    /// end); count is accepted for compatibility and ignored.
    void Add(const CDDDefinition& d, DDLong position, DDLong) { ddlib::insertAt(items_, d, position); }
};

/// Keyed values: the local variables a method hands to the host.
class CVBCollection : public CDDPersistent {
public:
    DD_CLONEABLE(CVBCollection)
    /// Adds or replaces the value under key.
    void Add(const CStrPP& key, const CDDCommonVariant& value);
    /// The value under key, or null; valid until the collection is changed.
    const CDDCommonVariant* getItem(const CStrPP& key) const;
    /// The keys and values, in the order first added.
    const std::vector<std::pair<CStrPP, CDDCommonVariant>>& items() const { return items_; }

private:
    std::vector<std::pair<CStrPP, CDDCommonVariant>> items_;
};

// ---------------------------------------------------------------- items

/// An item's description: its definition and, once the module has filled it, its
/// attributes (in the derived class of its kind).
class CDDObject : public CDDPersistent {
public:
    /// An object for the item d, with no attributes yet.
    explicit CDDObject(const CDDDefinition& d) : definition_(d) {}

    /// The item's definition, owned by the object.
    virtual CDDDefinition* getDefinition() { return &definition_; }
    /// The item's definition, owned by the object.
    virtual const CDDDefinition* getcDefinition() const { return &definition_; }

    /// Marks whether the attributes were filled in.
    void putAttributesAvailable(bool available) { available_ = available; }
    /// Whether the module filled in the attributes; false for a fresh object.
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
    /// Sets or clears class code code; throws std::out_of_range outside 0..31.
    void putClassInfo(enumDDVariableClassType code, bool set) {
        mask_ = set ? mask_ | ddlib::codeBit(code) : mask_ & ~ddlib::codeBit(code);
    }
    /// Whether class code code is set; throws std::out_of_range outside 0..31.
    bool getClassInfo(enumDDVariableClassType code) const { return (mask_ & ddlib::codeBit(code)) != 0; }
    /// The class codes as a mask: bit i is code i.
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

/// One value of an enumeration, with its description and help.
class CDDEnumerator : public CDDPersistent {
public:
    CDDEnumerator() = default;
    /// An enumerator of value, with no texts.
    explicit CDDEnumerator(const CDDCommonVariant& value) : value_(value) {}
    DD_CLONEABLE(CDDEnumerator)

    /// Sets the value.
    void putValue(const CDDCommonVariant& v) { value_ = v; }
    /// Sets the description: the text shown for the value.
    void putDescription(const CStrPP& t) { description_ = t; }
    /// Sets the help text.
    void putHelp(const CStrPP& t) { help_ = t; }
    /// The value.
    const CDDCommonVariant& getValue() const { return value_; }
    /// The description; empty until put.
    const CStrPP& getDescription() const { return description_; }
    /// The help text; empty until put.
    const CStrPP& getHelp() const { return help_; }

private:
    CDDCommonVariant value_;
    CStrPP description_;
    CStrPP help_;
};

/// One bit of a bit enumeration, and the method that belongs to it, if any.
class CDDBitEnumerator : public CDDEnumerator {
public:
    CDDBitEnumerator() = default;
    /// A bit enumerator of value, with no texts.
    explicit CDDBitEnumerator(const CDDCommonVariant& value) : CDDEnumerator(value) {}
    DD_CLONEABLE(CDDBitEnumerator)

    /// Sets the method that belongs to the bit.
    void putMethod(const CDDDefinition& method) { method_ = method; }
    /// The method that belongs to the bit; empty when none was put.
    const CDDDefinition& getMethod() const { return method_; }

private:
    CDDDefinition method_;
};

/// An ordered list of parts of one class: the lists a filler adds parts to one at a time
/// (enumerators, bit enumerators, data items, transactions, menu items) among them.
template <class Item>
class CDDSequence : public CDDPersistent {
public:
    /// The parts, in order.
    const std::vector<Item>& items() const { return items_; }
    /// The number of parts.
    std::size_t size() const { return items_.size(); }
    /// Room for n parts in all. A list grows by reallocation, moving every
    /// part it holds each time its room runs out; a filler that knows how many
    /// parts will come reserves them before the first, and the list then
    /// takes its room once. Changes no part nor their order (though parts
    /// already held may move, as on an Add) and never shrinks the room; a copy
    /// takes room for just the parts it holds.
    void reserve(std::size_t n) { items_.reserve(n); }

protected:
    /// The parts, for the derived classes' Add and Insert.
    std::vector<Item> items_;
};

/// A variable's enumeration: its enumerators in order.
class CDDEnumeratorSet : public CDDSequence<CDDEnumerator> {
public:
    DD_CLONEABLE(CDDEnumeratorSet)
    /// Appends a copy of e.
    void Add(const CDDEnumerator& e) { items_.push_back(e); }
    /// Appends e.
    void Add(CDDEnumerator&& e) { items_.push_back(std::move(e)); }
};

/// A variable's bit enumeration: its bit enumerators in order.
class CDDBitEnumeratorSet : public CDDSequence<CDDBitEnumerator> {
public:
    DD_CLONEABLE(CDDBitEnumeratorSet)
    /// Appends a copy of e.
    void Add(const CDDBitEnumerator& e) { items_.push_back(e); }
    /// Appends e.
    void Add(CDDBitEnumerator&& e) { items_.push_back(std::move(e)); }
};

/// A variable's data type with its size, scaling, formats, ranges, default and
/// enumerations. An attribute that was never put reads as absent.
class CDDType : public CDDPersistent {
public:
    /// A type of that data type, with no attributes.
    explicit CDDType(enumDDVariableType type) : type_(type) {}
    DD_CLONEABLE(CDDType)

    /// The data type.
    enumDDVariableType getType() const { return type_; }

    /// Sets the size in bytes.
    void putSize(DDLong size) { size_ = size; }
    /// Sets the scaling factor.
    void putScalingFactor(double factor) { scaling_ = factor; }
    /// Sets the display format.
    void putDisplayFormat(const CStrPP& f) { displayFormat_ = f; }
    /// Sets the edit format.
    void putEditFormat(const CStrPP& f) { editFormat_ = f; }
    /// Sets the maximum range number.
    void putMaxRangeNo(DDLong n) { maxRangeNo_ = n; }
    /// Sets the least value of range range.
    void putMinValues(DDLong range, const CDDCommonVariant& v) { minValues_[range] = v; }
    /// Sets the greatest value of range range.
    void putMaxValues(DDLong range, const CDDCommonVariant& v) { maxValues_[range] = v; }
    /// Sets the default value.
    void putDefaultValue(const CDDCommonVariant& v) { default_ = v; }
    /// Sets the initial value.
    void putInitialValue(const CDDCommonVariant& v) { initial_ = v; }
    /// Sets the highest enumerator index.
    void putMaxEnumIndex(DDLong n) { maxEnumIndex_ = n; }
    /// Sets the highest bit enumerator index.
    void putMaxBitEnumIndex(DDLong n) { maxBitEnumIndex_ = n; }

    /// The enumeration, owned by the type, to fill.
    CDDEnumeratorSet* getEnumeratorSet() { return &enumerators_; }
    /// The bit enumeration, owned by the type, to fill.
    CDDBitEnumeratorSet* getBitEnumeratorSet() { return &bitEnumerators_; }
    /// The enumeration (empty for a type without one).
    const CDDEnumeratorSet& enumerators() const { return enumerators_; }
    /// The bit enumeration (empty for a type without one).
    const CDDBitEnumeratorSet& bitEnumerators() const { return bitEnumerators_; }

    /// The size in bytes, if put.
    const std::optional<DDLong>& size() const { return size_; }
    /// The scaling factor, if put.
    const std::optional<double>& scalingFactor() const { return scaling_; }
    /// The display format, if put.
    const std::optional<CStrPP>& displayFormat() const { return displayFormat_; }
    /// The edit format, if put.
    const std::optional<CStrPP>& editFormat() const { return editFormat_; }
    /// The maximum range number, if put.
    const std::optional<DDLong>& maxRangeNo() const { return maxRangeNo_; }
    /// The least value of each range put, by range number.
    const std::map<DDLong, CDDCommonVariant>& minValues() const { return minValues_; }
    /// The greatest value of each range put, by range number.
    const std::map<DDLong, CDDCommonVariant>& maxValues() const { return maxValues_; }
    /// The default value, if put.
    const std::optional<CDDCommonVariant>& defaultValue() const { return default_; }
    /// The initial value, if put.
    const std::optional<CDDCommonVariant>& initialValue() const { return initial_; }
    /// The highest enumerator index, if put.
    const std::optional<DDLong>& maxEnumIndex() const { return maxEnumIndex_; }
    /// The highest bit enumerator index, if put.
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
    /// Takes l as the methods run before an edit (null: none).
    void setPreEditActions(CDDDefinitionList* l) { preEdit_.reset(l); }
    /// Takes l as the methods run after an edit (null: none).
    void setPostEditActions(CDDDefinitionList* l) { postEdit_.reset(l); }
    /// Takes l as the methods run before a read (null: none).
    void setPreReadActions(CDDDefinitionList* l) { preRead_.reset(l); }
    /// Takes l as the methods run after a read (null: none).
    void setPostReadActions(CDDDefinitionList* l) { postRead_.reset(l); }
    /// Takes l as the methods run before a write (null: none).
    void setPreWriteActions(CDDDefinitionList* l) { preWrite_.reset(l); }
    /// Takes l as the methods run after a write (null: none).
    void setPostWriteActions(CDDDefinitionList* l) { postWrite_.reset(l); }
    /// The methods run before an edit, or null.
    CDDDefinitionList* getPreEditActions() const { return preEdit_.get(); }
    /// The methods run after an edit, or null.
    CDDDefinitionList* getPostEditActions() const { return postEdit_.get(); }
    /// The methods run before a read, or null.
    CDDDefinitionList* getPreReadActions() const { return preRead_.get(); }
    /// The methods run after a read, or null.
    CDDDefinitionList* getPostReadActions() const { return postRead_.get(); }
    /// The methods run before a write, or null.
    CDDDefinitionList* getPreWriteActions() const { return preWrite_.get(); }
    /// The methods run after a write, or null.
    CDDDefinitionList* getPostWriteActions() const { return postWrite_.get(); }

private:
    ddlib::Owned<CDDDefinitionList> preEdit_, postEdit_, preRead_, postRead_, preWrite_, postWrite_;
};

/// Label and help of an item; absent until put.
class CDDTexts {
public:
    /// Sets the label.
    void putLabel(const CStrPP& t) { label_ = t; }
    /// Sets the help text.
    void putHelp(const CStrPP& t) { help_ = t; }
    /// The label, if put.
    const std::optional<CStrPP>& label() const { return label_; }
    /// The help text, if put.
    const std::optional<CStrPP>& help() const { return help_; }

private:
    std::optional<CStrPP> label_, help_;
};

/// The base of the variable-like items: variables and arrays.
class CDDObjectVariable : public CDDObject {
public:
    /// An object for the item d, with no attributes yet.
    using CDDObject::CDDObject;
};

/// A variable: its classes, type, handling, constant unit, value, texts and actions.
class CDDVariable : public CDDObjectVariable, public CDDTexts, public CDDActions {
public:
    using CDDObjectVariable::CDDObjectVariable;
    DD_CLONEABLE(CDDVariable)

    /// The class codes, owned by the variable, to set.
    CDDVariableClass* getClass() { return &class_; }
    /// The class codes.
    const CDDVariableClass& classes() const { return class_; }

    /// Takes type (null: none), freeing the one it replaces.
    void setTypeInfo(CDDType* type) { type_.reset(type); }
    /// The type, owned by the variable, or null.
    CDDType* getTypeInfo() const { return type_.get(); }

    /// code 1 is read, 0 write (another code throws std::out_of_range). A fresh variable
    /// has neither permission.
    void putHandling(int code, bool granted) {
        if (code == DD_HANDLING_READ) {
            read_ = granted;
        } else if (code == DD_HANDLING_WRITE) {
            write_ = granted;
        } else {
            throw std::out_of_range("handling code out of range");
        }
        handlingPut_ = true;
    }
    /// Whether the permission of code (DD_HANDLING_READ or DD_HANDLING_WRITE) was granted;
    /// false for any other code.
    bool getHandling(int code) const {
        return code == DD_HANDLING_READ ? read_ : (code == DD_HANDLING_WRITE && write_);
    }
    /// Whether putHandling was called.
    bool handlingPut() const { return handlingPut_; }

    /// Sets the unit text that is always shown with the variable.
    void putConstantUnit(const CStrPP& unit) { unit_ = unit; }
    /// The constant unit, if put.
    const std::optional<CStrPP>& constantUnit() const { return unit_; }

    /// Sets the value.
    void putValue(const CDDCommonVariant& v) { value_ = v; }
    /// A copy of the value; empty until put.
    CDDCommonVariant getValue() const { return value_; }

private:
    CDDVariableClass class_;
    ddlib::Owned<CDDType> type_;
    bool read_ = false, write_ = false, handlingPut_ = false;
    std::optional<CStrPP> unit_;
    CDDCommonVariant value_;
};

/// An array of values.
class CDDArray : public CDDObjectVariable {
public:
    using CDDObjectVariable::CDDObjectVariable;
    DD_CLONEABLE(CDDArray)
};

// --- commands

/// A block: its type, number and kind.
class CDDBlock : public CDDObject {
public:
    /// An object for block d of that kind, with no type or number.
    explicit CDDBlock(const CDDDefinition& d, enumDDBlockKind kind = 0) : CDDObject(d), blockKind_(kind) {}
    DD_CLONEABLE(CDDBlock)

    /// Sets the block's type code.
    void putType(enumDDBlockType t) { type_ = t; }
    /// Sets the block's number.
    void putNumber(DDLong n) { number_ = n; }
    /// Sets the block's kind code.
    void putBlockKind(enumDDBlockKind k) { blockKind_ = k; }
    /// The type code, if put.
    const std::optional<int>& getType() const { return type_; }
    /// The number, if put.
    const std::optional<DDLong>& getNumber() const { return number_; }
    /// The kind code.
    enumDDBlockKind getBlockKind() const { return blockKind_; }

private:
    std::optional<int> type_;
    std::optional<DDLong> number_;
    enumDDBlockKind blockKind_;
};

/// The index a command addresses.
class CDDIndex : public CDDPersistent {
public:
    /// The index index.
    explicit CDDIndex(DDLong index) : index_(index) {}
    DD_CLONEABLE(CDDIndex)
    /// The index.
    DDLong getIndex() const { return index_; }

private:
    DDLong index_;
};

/// The slot a command addresses.
class CDDSlot : public CDDPersistent {
public:
    /// The slot slot.
    explicit CDDSlot(DDLong slot) : slot_(slot) {}
    DD_CLONEABLE(CDDSlot)
    /// The slot.
    DDLong getSlot() const { return slot_; }

private:
    DDLong slot_;
};

/// A reference to an item.
class CDDReference : public CDDPersistent {
public:
    DD_CLONEABLE(CDDReference)
    /// Sets the item referred to.
    void putDefinition(const CDDDefinition& d) { definition_ = d; }
    /// The item referred to; empty until put.
    const CDDDefinition& getDefinition() const { return definition_; }

private:
    CDDDefinition definition_;
};

/// One data item of a request or reply: a constant, or a reference to a variable with a
/// mask.
class CDDDataItem : public CDDPersistent {
public:
    DD_CLONEABLE(CDDDataItem)
    /// Sets what the data item is.
    void putKind(enumDDDataItemType k) { kind_ = k; }
    /// Sets the mask that selects the variable's bits.
    void putMask(DDLong m) { mask_ = m; }
    /// The reference, owned by the data item, to set.
    CDDReference* getReference() { return &reference_; }
    /// The reference.
    const CDDReference& reference() const { return reference_; }
    /// What the data item is; a constant until put.
    enumDDDataItemType getKind() const { return kind_; }
    /// The mask; 0 until put.
    DDLong getMask() const { return mask_; }

private:
    enumDDDataItemType kind_ = DD_DATA_ITEM_CONSTANT;
    CDDReference reference_;
    DDLong mask_ = 0;
};

/// The data items of a request or reply, in order.
class CDDDataItemList : public CDDSequence<CDDDataItem> {
public:
    DD_CLONEABLE(CDDDataItemList)
    /// Inserts a copy of item before position, or appends it for -1 (or a position past the
    /// end); count is ignored.
    void Add(const CDDDataItem& item, DDLong position, DDLong) { ddlib::insertAt(items_, item, position); }
    /// Inserts item as the other Add does.
    void Add(CDDDataItem&& item, DDLong position, DDLong) { ddlib::insertAt(items_, std::move(item), position); }
};

/// One transaction of a command: its number, request and reply.
class CDDTransaction : public CDDPersistent {
public:
    /// Transaction number, with no request or reply.
    explicit CDDTransaction(int number) : number_(number) {}
    DD_CLONEABLE(CDDTransaction)

    /// The transaction's number.
    int getNumber() const { return number_; }
    /// Takes l as the request (null: none), freeing the one it replaces.
    void setRequest(CDDDataItemList* l) { request_.reset(l); }
    /// Takes l as the reply (null: none), freeing the one it replaces.
    void setReply(CDDDataItemList* l) { reply_.reset(l); }
    /// The request, owned by the transaction, or null.
    CDDDataItemList* getRequest() const { return request_.get(); }
    /// The reply, owned by the transaction, or null.
    CDDDataItemList* getReply() const { return reply_.get(); }

private:
    int number_;
    ddlib::Owned<CDDDataItemList> request_, reply_;
};

/// The transactions of a command, in order.
class CDDTransactionSet : public CDDSequence<CDDTransaction> {
public:
    DD_CLONEABLE(CDDTransactionSet)
    /// Appends a copy of t. The first transaction of a set without room takes room for
    /// itself alone (a command mostly has one), made in place rather than through the
    /// general growth path.
    void Insert(const CDDTransaction& t) {
        if (items_.capacity() == 0) items_.reserve(1);
        items_.push_back(t);
    }
    /// Appends t, as the other Insert does.
    void Insert(CDDTransaction&& t) {
        if (items_.capacity() == 0) items_.reserve(1);
        items_.push_back(std::move(t));
    }
};

/// Key of a command relation: a transaction of a command.
class CDDTransactionRef : public CDDPersistent {
public:
    /// The key of transaction number of command.
    CDDTransactionRef(int number, const CDDDefinition& command) : number_(number), command_(command) {}
    DD_CLONEABLE(CDDTransactionRef)
    /// The transaction's number.
    int getNumber() const { return number_; }
    /// The command.
    const CDDDefinition& getCommand() const { return command_; }

private:
    int number_;
    CDDDefinition command_;
};

/// A command: the block, slot and index it addresses, its operation and transactions.
class CDDCommand : public CDDObject {
public:
    /// An object for the item d, with no attributes yet.
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDCommand)

    /// Keeps a copy of b as the block addressed.
    void putBlock(const CDDBlock& b) { block_.reset(b.clone()); }
    /// Takes b, made with new, as the block addressed (null: none), freeing the one it
    /// replaces: the block a host made for the command is kept without a copy.
    void setBlock(CDDBlock* b) { block_.reset(b); }
    /// Takes s as the slot (null: none), freeing the one it replaces.
    void setSlot(CDDSlot* s) { slot_.reset(s); }
    /// Takes i as the index (null: none), freeing the one it replaces.
    void setIndex(CDDIndex* i) { index_.reset(i); }
    /// Sets the operation.
    void putOperation(enumDDCommandOperationType op) { operation_ = op; }
    /// Takes s as the transactions (null: none), freeing those it replaces.
    void setTransactionSet(CDDTransactionSet* s) { transactions_.reset(s); }

    /// The block addressed, owned by the command, or null.
    CDDBlock* getBlock() const { return block_.get(); }
    /// The slot, owned by the command, or null.
    CDDSlot* getSlot() const { return slot_.get(); }
    /// The index, owned by the command, or null.
    CDDIndex* getIndex() const { return index_.get(); }
    /// The operation, if put.
    const std::optional<enumDDCommandOperationType>& getOperation() const { return operation_; }
    /// The transactions, owned by the command, or null.
    CDDTransactionSet* getTransactionSet() const { return transactions_.get(); }

private:
    ddlib::Owned<CDDBlock> block_;
    ddlib::Owned<CDDSlot> slot_;
    ddlib::Owned<CDDIndex> index_;
    std::optional<enumDDCommandOperationType> operation_;
    ddlib::Owned<CDDTransactionSet> transactions_;
};

// --- menus

/// One entry of a menu: the item it shows, its qualifications and texts.
class CDDMenuItem : public CDDPersistent {
public:
    /// An entry that shows no item.
    CDDMenuItem() = default;
    /// An entry that shows item d.
    explicit CDDMenuItem(const CDDDefinition& d) : definition_(d) {}
    DD_CLONEABLE(CDDMenuItem)

    /// Sets or clears qualification q; throws std::out_of_range outside 0..31.
    void putQualification(enumDDMenuItemQualificationType q, bool set) {
        qualifications_ = set ? qualifications_ | ddlib::codeBit(q) : qualifications_ & ~ddlib::codeBit(q);
    }
    /// Sets the item shown.
    void putDefinition(const CDDDefinition& d) { definition_ = d; }
    /// Sets the text shown for the entry.
    void putDescription(const CStrPP& t) { description_ = t; }
    /// Sets the help text.
    void putHelp(const CStrPP& t) { help_ = t; }

    /// The qualifications as a mask: bit i is qualification i.
    std::uint32_t qualifications() const { return qualifications_; }
    /// The item shown.
    const CDDDefinition& getDefinition() const { return definition_; }
    /// The text shown for the entry, if put.
    const std::optional<CStrPP>& description() const { return description_; }
    /// The help text, if put.
    const std::optional<CStrPP>& help() const { return help_; }

private:
    std::uint32_t qualifications_ = 0;
    CDDDefinition definition_;
    std::optional<CStrPP> description_, help_;
};

/// The entries of a menu, in order.
class CDDMenuItemList : public CDDSequence<CDDMenuItem> {
public:
    DD_CLONEABLE(CDDMenuItemList)
    /// Inserts a copy of item before position, or appends it for -1 (or a position past the
    /// end); count is ignored.
    void Add(const CDDMenuItem& item, DDLong position, DDLong) { ddlib::insertAt(items_, item, position); }
    /// Inserts item as the other Add does.
    void Add(CDDMenuItem&& item, DDLong position, DDLong) { ddlib::insertAt(items_, std::move(item), position); }
};

/// A menu: its access, entries, texts and actions.
class CDDMenu : public CDDObject, public CDDTexts, public CDDActions {
public:
    /// An object for the item d, with no attributes yet.
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDMenu)

    /// Sets the access code.
    void putAccess(int access) { access_ = access; }
    /// The access code, if put.
    const std::optional<int>& getAccess() const { return access_; }
    /// Takes l as the entries (null: none), freeing those it replaces.
    void setMenuItems(CDDMenuItemList* l) { items_.reset(l); }
    /// The entries, owned by the menu, or null.
    CDDMenuItemList* getMenuItems() const { return items_.get(); }

private:
    std::optional<int> access_;
    ddlib::Owned<CDDMenuItemList> items_;
};

// --- methods

/// A method: its access, classes, validity and texts.
class CDDMethod : public CDDObject, public CDDTexts {
public:
    /// An object for the item d, with no attributes yet.
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDMethod)

    /// Sets the access code.
    void putAccess(int access) { access_ = access; }
    /// The access code, if put.
    const std::optional<int>& getAccess() const { return access_; }
    /// The class codes, owned by the method, to set.
    CDDMethodClass* getClass() { return &class_; }
    /// The class codes.
    const CDDMethodClass& classes() const { return class_; }
    /// Sets whether the method is valid.
    void putValidity(bool valid) { validity_ = valid; }
    /// Whether the method is valid, if put.
    const std::optional<bool>& getValidity() const { return validity_; }

private:
    std::optional<int> access_;
    CDDMethodClass class_;
    std::optional<bool> validity_;
};

// --- collections

/// One member of a collection: its name, the item it refers to and its texts.
class CDDMember : public CDDPersistent {
public:
    /// A member of that name, referring to no item.
    explicit CDDMember(CStrPP name) : name_(std::move(name)) {}
    DD_CLONEABLE(CDDMember)

    /// The member's name.
    const CStrPP& getName() const { return name_; }
    /// Sets the item the member refers to.
    void putDefinition(const CDDDefinition& d) { definition_ = d; }
    /// Sets the text shown for the member.
    void putDescription(const CStrPP& t) { description_ = t; }
    /// Sets the help text.
    void putHelp(const CStrPP& t) { help_ = t; }
    /// The item the member refers to; empty until put.
    const CDDDefinition& getDefinition() const { return definition_; }
    /// The text shown for the member; empty until put.
    const CStrPP& getDescription() const { return description_; }
    /// The help text; empty until put.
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
    /// The members, in the order added.
    const std::vector<CDDMember>& items() const { return members_.read(); }
    /// The number of members.
    std::size_t size() const { return items().size(); }
    /// Appends a copy of m (which may be one of the set's own).
    void Add(const CDDMember& m);
    /// Appends m.
    void Add(CDDMember&& m) { members_.change().push_back(std::move(m)); }
    /// Room for n members in all, taken once before the first of them (as
    /// CDDSequence::reserve does for its parts). A set that shares its members
    /// takes a copy of its own first, as an Add does; no room is taken where
    /// the set already has n.
    void reserve(std::size_t n) {
        if (n > items().capacity()) members_.change().reserve(n);
    }
    /// The member of that name, or null; the set goes on sharing its members.
    const CDDMember* getItem(const CStrPP& name) const;
    /// The member of that name, to be changed, or null. The set stops sharing
    /// its members: a change through the result reaches no copy, made before
    /// or after.
    CDDMember* getItem(const CStrPP& name);

private:
    ddlib::CopyOnWrite<std::vector<CDDMember>> members_;
};

/// A collection: its members and texts.
class CDDCollection : public CDDObject, public CDDTexts {
public:
    /// An object for the item d, with no attributes yet.
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDCollection)

    /// Takes s as the members (null: none), freeing those it replaces.
    void setMemberSet(CDDMemberSet* s) { members_.reset(s); }
    /// The members, owned by the collection, or null.
    CDDMemberSet* getMemberSet() const { return members_.get(); }

private:
    ddlib::Owned<CDDMemberSet> members_;
};

// --- unit relations

/// A unit relation: the variable that holds the unit and the variables shown in it.
class CDDUnit : public CDDObject {
public:
    /// An object for the item d, with no attributes yet.
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDUnit)

    /// Sets the variable that holds the unit.
    void putUnit(const CDDDefinition& unitVariable) { unit_ = unitVariable; }
    /// The variable that holds the unit, if put.
    const std::optional<CDDDefinition>& getUnit() const { return unit_; }
    /// Takes s as the variables to reread when the unit changes (null: none), freeing
    /// those it replaces.
    void setReread(CDDVariableDefinitionSet* s) { reread_.reset(s); }
    /// The variables to reread when the unit changes, owned by the relation, or null.
    CDDVariableDefinitionSet* getReread() const { return reread_.get(); }

private:
    std::optional<CDDDefinition> unit_;
    ddlib::Owned<CDDVariableDefinitionSet> reread_;
};

// --- item arrays

/// One element of an item array: its index value, the item it refers to and its texts.
class CDDElement : public CDDPersistent {
public:
    DD_CLONEABLE(CDDElement)
    /// Sets the element's index value.
    void putValue(DDLong v) { value_ = v; }
    /// Sets the item the element refers to.
    void putDefinition(const CDDDefinition& d) { definition_ = d; }
    /// Sets the text shown for the element.
    void putDescription(const CStrPP& t) { description_ = t; }
    /// Sets the help text.
    void putHelp(const CStrPP& t) { help_ = t; }
    /// The element's index value; 0 until put.
    DDLong getValue() const { return value_; }
    /// The item the element refers to; empty until put.
    const CDDDefinition& getDefinition() const { return definition_; }
    /// The text shown for the element; empty until put.
    const CStrPP& getDescription() const { return description_; }
    /// The help text; empty until put.
    const CStrPP& getHelp() const { return help_; }

private:
    DDLong value_ = 0;
    CDDDefinition definition_;
    CStrPP description_, help_;
};

/// The elements of an item array, by index.
class CDDElementSet : public CDDPersistent {
public:
    DD_CLONEABLE(CDDElementSet)
    /// Stores a copy under index k, replacing an earlier element of that index.
    void Add(DDLong k, const CDDElement& e) { items_.insert_or_assign(k, e); }
    /// Stores e under index k, replacing an earlier element of that index.
    void Add(DDLong k, CDDElement&& e) { items_.insert_or_assign(k, std::move(e)); }
    /// The elements by index.
    const std::map<DDLong, CDDElement>& items() const { return items_; }

private:
    std::map<DDLong, CDDElement> items_;
};

/// An item array: its elements and texts.
class CDDItemArray : public CDDObject, public CDDTexts {
public:
    /// An object for the item d, with no attributes yet.
    using CDDObject::CDDObject;
    DD_CLONEABLE(CDDItemArray)

    /// Takes s as the elements (null: none), freeing those it replaces.
    void setElementSet(CDDElementSet* s) { elements_.reset(s); }
    /// The elements, owned by the array, or null.
    CDDElementSet* getElementSet() const { return elements_.get(); }

private:
    ddlib::Owned<CDDElementSet> elements_;
};

// --- kinds this device describes no item of

/// Declares Class: an object of a kind whose attributes this module never fills.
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
    /// The class.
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
