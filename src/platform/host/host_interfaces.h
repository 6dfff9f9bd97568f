/// \file
/// The interfaces through which the module reaches its host. The host calls
/// nothing here; the module calls these operations through their virtual
/// tables, so each interface keeps its slot order: an operation the module
/// never calls still holds its place as a reserved slot.
#pragma once

#include <cstdint>

#include "platform/ddlib/ddlib.h"

/// The value the host passes with every per-item request; the module hands it
/// back unchanged with every query and method run.
using Context = std::int32_t;

class MethodBuiltins;
class ItemRegistry;

/// A virtual operation that holds slot n of a table: the module never calls it.
#define DD_RESERVED_SLOT(n) \
    virtual void reservedSlot##n() {}

/// What reportError returns: the module calls issue on it at once and never
/// releases it (it stays the host's).
class ErrorNotice {
public:
    virtual ~ErrorNotice() = default;  // slot 0
    DD_RESERVED_SLOT(1)
    DD_RESERVED_SLOT(2)
    DD_RESERVED_SLOT(3)
    DD_RESERVED_SLOT(4)
    DD_RESERVED_SLOT(5)
    /// Shows the notice to the person (or logs it); what it returns the module ignores.
    virtual int issue() = 0;  // slot 6
};

/// The host as the calculation object sees it (AttributeCalculationInterface::attachHost):
/// the source of the registry, of method builtins and of error notices.
class CalculationHost {
public:
    virtual ~CalculationHost() = default;  // slot 0
    /// A new object for one method run; the run deletes it.
    virtual MethodBuiltins* getMethodBuiltins(Context context) = 0;  // slot 1
    /// The registry; fetched anew before each use, never stored or released.
    virtual ItemRegistry* getRegistry() = 0;  // slot 2
    DD_RESERVED_SLOT(3)
    DD_RESERVED_SLOT(4)
    DD_RESERVED_SLOT(5)
    /// Takes a text the module reports (an item it cannot answer for) and returns the
    /// notice the module issues at once; must not be null. The text is the caller's.
    virtual ErrorNotice* reportError(const CStrPP& text) = 0;  // slot 6
};

/// Ten reserved slots, d0 to d9.
// clang-format off
#define DD_RESERVED_SLOTS_10(d) \
    DD_RESERVED_SLOT(d##0) DD_RESERVED_SLOT(d##1) DD_RESERVED_SLOT(d##2) DD_RESERVED_SLOT(d##3) \
    DD_RESERVED_SLOT(d##4) DD_RESERVED_SLOT(d##5) DD_RESERVED_SLOT(d##6) DD_RESERVED_SLOT(d##7) \
    DD_RESERVED_SLOT(d##8) DD_RESERVED_SLOT(d##9)
// clang-format on

/// The host's store of items, relations and current values. Every object that
/// a query (getBlockObject, getCollection, getCollectionMember,
/// getVariableValue) returns is new and belongs to the caller; everything
/// handed in is copied by the registry during the call.
class ItemRegistry {
public:
    virtual ~ItemRegistry() = default;  // slot 0
    DD_RESERVED_SLOT(1)
    DD_RESERVED_SLOT(2)
    DD_RESERVED_SLOT(3)
    DD_RESERVED_SLOT(4)
    /// Takes a copy of an item the module registers (registerItems), or null for a kind no
    /// class belongs to; what it returns the module ignores.
    virtual int addObject(CDDObject* object) = 0;  // slot 5
    /// Takes the variables the request of a command's transaction carries (key: the
    /// transaction and its command).
    virtual int setRequestRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) = 0;  // 6
    /// Takes the variables the reply of a command's transaction carries.
    virtual int setReplyRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) = 0;  // 7
    /// Takes the variables related to a variable; the module registers one, empty, for each
    /// of its variables.
    virtual int setVariableRelation(const CDDDefinition& variable, const CDDDefinitionSet& related) = 0;  // 8
    DD_RESERVED_SLOT(9)
    DD_RESERVED_SLOTS_10(1)  // slots 10..19
    /// A new block object of the caller's for the block, filled with what the host keeps;
    /// null when the host has none.
    virtual CDDBlock* getBlockObject(Context context, const CDDDefinition* block) = 0;  // 20
    /// A new collection object of the caller's for the collection, with its members; null
    /// when the host has none.
    virtual CDDCollection* getCollection(Context context, const CDDDefinition* collection) = 0;  // 21
    /// A new object of the caller's: the item the member of that name of the collection
    /// refers to; null when there is no such member or item. The collection stays the caller's.
    virtual CDDObject* getCollectionMember(Context context, CDDCollection* collection, CStrPP member) = 0;  // 22
    DD_RESERVED_SLOT(23)
    DD_RESERVED_SLOT(24)
    DD_RESERVED_SLOT(25)
    DD_RESERVED_SLOT(26)
    DD_RESERVED_SLOT(27)
    DD_RESERVED_SLOT(28)
    DD_RESERVED_SLOT(29)
    DD_RESERVED_SLOTS_10(3)  // slots 30..39
    DD_RESERVED_SLOTS_10(4)
    DD_RESERVED_SLOTS_10(5)
    DD_RESERVED_SLOTS_10(6)  // slots 60..69
    DD_RESERVED_SLOT(70)
    DD_RESERVED_SLOT(71)
    DD_RESERVED_SLOT(72)
    /// A new value of the caller's: the variable's current value in the host's store; null
    /// when the host has none.
    virtual CDDCommonVariant* getVariableValue(Context context, const CDDDefinition* variable) = 0;  // 73
};

/// The host's services for one method run, made by getMethodBuiltins and
/// deleted by the run. Names are item names.
class MethodBuiltins {
public:
    virtual ~MethodBuiltins() = default;
    /// The run of method starts; runArgument is what the host handed to executeMethod.
    virtual void beginMethod(Context context, CalculationHost* host, const CDDDefinition* method,
                             DDLong runArgument) = 0;
    /// Hands over the run's local variables; the collection passes to the host.
    virtual void setLocalVariables(CVBCollection* locals) = 0;  // ownership passes
    /// The run ends; what it returns, executeMethod returns (the reference host: the code of
    /// abortMethod, or 0).
    virtual int endMethod() = 0;
    /// The run was aborted; code is -2.
    virtual void abortMethod(int code) = 0;
    /// Whether the host asks the run to stop; the module asks after each dialog.
    virtual bool shouldAbort() = 0;
    /// The run stops at the host's abort request (code 0); abortMethod follows.
    virtual void stopMethod(int code) = 0;
    /// Shows text and waits for the person; returns the person's answer (the number of the
    /// choice made, where the text offers some).
    virtual int showMessage(const CStrPP& text, int flags) = 0;
    /// Names a method to run should the run be aborted; true when taken.
    virtual bool addAbortMethod(const CStrPP& method) = 0;
    /// Shows text without waiting.
    virtual void putMessage(const CStrPP& text, int flags) = 0;
    /// Shows text for seconds.
    virtual void delayWithMessage(int seconds, const CStrPP& text, int flags) = 0;
    /// Sets the variable's value in the host's store; true when set.
    virtual bool putFloatValue(const CStrPP& variable, float value) = 0;
    /// The variable's current value.
    virtual float getFloatValue(const CStrPP& variable) = 0;
    /// Shows text and asks the person for a new value of the variable, which the host
    /// stores.
    virtual int promptForValue(const CStrPP& text, int flags, const CStrPP& variable) = 0;
    /// Sets the variable's value in the host's store; true when set.
    virtual bool putIntValue(const CStrPP& variable, int value) = 0;
    /// A value the person enters, as an integer.
    virtual DDLong getEditedIntValue() = 0;
    /// The variable's current value, as an integer.
    virtual DDLong getIntValue(const CStrPP& variable) = 0;
    /// Sets the variable's value in the host's store; true when set.
    virtual bool putLongValue(const CStrPP& variable, DDLong value) = 0;
    /// A value the person enters, as an integer.
    virtual DDLong getEditedLongValue() = 0;
    /// The variable's current value, as an integer.
    virtual DDLong getLongValue(const CStrPP& variable) = 0;
    /// The method aborts itself; abortMethod follows.
    virtual void processAbort() = 0;
    /// The values the run set are to be kept.
    virtual void saveValues() = 0;
    /// The item id of the variable of that name (the reference host: 0 for a name it does not
    /// know).
    virtual DDLong getItemId(const CStrPP& variable) = 0;
    /// Sets destination's value to source's current value; true when set.
    virtual bool assignValue(const CStrPP& destination, const CStrPP& source) = 0;
    /// Sends the command to the device to read its variables.
    virtual void sendReadCommand(const CStrPP& command) = 0;
    /// Sends the command to the device to write its variables.
    virtual void sendWriteCommand(const CStrPP& command) = 0;
};

#undef DD_RESERVED_SLOTS_10
#undef DD_RESERVED_SLOT
