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
    virtual int issue() = 0;  // slot 6
};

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
    virtual ErrorNotice* reportError(const CStrPP& text) = 0;  // slot 6
};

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
    virtual int addObject(CDDObject* object) = 0;                                                         // slot 5
    virtual int setRequestRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) = 0;  // 6
    virtual int setReplyRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) = 0;    // 7
    virtual int setVariableRelation(const CDDDefinition& variable, const CDDDefinitionSet& related) = 0;  // 8
    DD_RESERVED_SLOT(9)
    DD_RESERVED_SLOTS_10(1)                                                                      // slots 10..19
    virtual CDDBlock* getBlockObject(Context context, const CDDDefinition* block) = 0;           // 20
    virtual CDDCollection* getCollection(Context context, const CDDDefinition* collection) = 0;  // 21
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
    virtual CDDCommonVariant* getVariableValue(Context context, const CDDDefinition* variable) = 0;  // 73
};

/// The host's services for one method run, made by getMethodBuiltins and
/// deleted by the run. Names are item names.
class MethodBuiltins {
public:
    virtual ~MethodBuiltins() = default;
    virtual void beginMethod(Context context, CalculationHost* host, const CDDDefinition* method,
                             DDLong runArgument) = 0;
    virtual void setLocalVariables(CVBCollection* locals) = 0;  // ownership passes
    virtual int endMethod() = 0;
    virtual void abortMethod(int code) = 0;
    virtual bool shouldAbort() = 0;
    virtual void stopMethod(int code) = 0;
    virtual int showMessage(const CStrPP& text, int flags) = 0;
    virtual bool addAbortMethod(const CStrPP& method) = 0;
    virtual void putMessage(const CStrPP& text, int flags) = 0;
    virtual void delayWithMessage(int seconds, const CStrPP& text, int flags) = 0;
    virtual bool putFloatValue(const CStrPP& variable, float value) = 0;
    virtual float getFloatValue(const CStrPP& variable) = 0;
    virtual int promptForValue(const CStrPP& text, int flags, const CStrPP& variable) = 0;
    virtual bool putIntValue(const CStrPP& variable, int value) = 0;
    virtual DDLong getEditedIntValue() = 0;
    virtual DDLong getIntValue(const CStrPP& variable) = 0;
    virtual bool putLongValue(const CStrPP& variable, DDLong value) = 0;
    virtual DDLong getEditedLongValue() = 0;
    virtual DDLong getLongValue(const CStrPP& variable) = 0;
    virtual void processAbort() = 0;
    virtual void saveValues() = 0;
    virtual DDLong getItemId(const CStrPP& variable) = 0;
    virtual bool assignValue(const CStrPP& destination, const CStrPP& source) = 0;
    virtual void sendReadCommand(const CStrPP& command) = 0;
    virtual void sendWriteCommand(const CStrPP& command) = 0;
};

#undef DD_RESERVED_SLOTS_10
#undef DD_RESERVED_SLOT
