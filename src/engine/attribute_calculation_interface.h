/// \file
/// The calculation object as the host sees it: a virtual destructor and 26
/// operations in a fixed slot order. The host calls them through the virtual
/// table, so the order below must never change.
#pragma once

#include "platform/host/host_interfaces.h"

/// The module's calculation object (made by GetAttributeCalculation): registers the items
/// with the host and fills the objects the host sends with their attributes in the present
/// state. Every object handed in stays the caller's.
class AttributeCalculationInterface {
public:
    virtual ~AttributeCalculationInterface() = default;  // 0
    /// Takes the host the object answers to; the host stays the caller's. Attaching again
    /// (another host, or the same) binds every item anew.
    virtual void attachHost(CalculationHost* host) = 0;  // 1
    /// Always true: the object can take calls as soon as it exists.
    virtual bool isReady() = 0;  // 2
    /// Lets go of the host; until one is attached again, every call answers as before
    /// registerItems.
    virtual void detachHost() = 0;  // 3
    /// Hands every item to the host's registry (ItemRegistry::addObject) and then the command
    /// and unit relations; without an attached host does nothing.
    virtual void registerItems() = 0;  // 4
    /// The typed entry points all behave alike: they fill the object through the
    /// attribute function of its item id and return it. Which kind of object a
    /// host sends to which of them is the host's affair.
    ///
    /// Fills a variable object (or any other: see above) and returns it; the object stays
    /// the caller's. A null object gives null; an object whose item the module
    /// does not know, or a call before registerItems, comes back unchanged.
    virtual CDDObject* calculateVariableAttributes(Context context, CDDObject* object) = 0;  // 5
    /// Fills a command object (see calculateVariableAttributes).
    virtual CDDObject* calculateCommandAttributes(Context context, CDDObject* object) = 0;  // 6
    /// Fills a menu object (see calculateVariableAttributes).
    virtual CDDObject* calculateMenuAttributes(Context context, CDDObject* object) = 0;  // 7
    /// Fills an edit display object (see calculateVariableAttributes).
    virtual CDDObject* calculateEditDisplayAttributes(Context context, CDDObject* object) = 0;  // 8
    /// Fills a method object (see calculateVariableAttributes).
    virtual CDDObject* calculateMethodAttributes(Context context, CDDObject* object) = 0;  // 9
    /// Fills a refresh relation object (see calculateVariableAttributes).
    virtual CDDObject* calculateRefreshAttributes(Context context, CDDObject* object) = 0;  // 10
    /// Fills a unit relation object (see calculateVariableAttributes).
    virtual CDDObject* calculateUnitAttributes(Context context, CDDObject* object) = 0;  // 11
    /// Fills a write-as-one relation object (see calculateVariableAttributes).
    virtual CDDObject* calculateWriteAsOneAttributes(Context context, CDDObject* object) = 0;  // 12
    /// Fills an array object (see calculateVariableAttributes).
    virtual CDDObject* calculateArrayAttributes(Context context, CDDObject* object) = 0;  // 13
    /// Whether the menu is valid in the present state; false for a null object, an item that
    /// is no menu (reported through CalculationHost::reportError) or before registerItems.
    virtual bool calculateMenuValidity(Context context, CDDObject* object) = 0;  // 14
    /// Fills a collection object (see calculateVariableAttributes).
    virtual CDDObject* calculateCollectionAttributes(Context context, CDDObject* object) = 0;  // 15
    /// Whether the method is valid in the present state; false as calculateMenuValidity is.
    virtual bool calculateMethodValidity(Context context, CDDObject* object) = 0;  // 16
    /// Runs the method's body with the host's MethodBuiltins (CalculationHost::getMethodBuiltins)
    /// and returns what MethodBuiltins::endMethod returns; -1 for a null object, an item that is
    /// no method (reported) or before registerItems. With flag set, the host's abort requests
    /// (MethodBuiltins::shouldAbort) do not stop the run.
    virtual int executeMethod(Context context, CDDObject* method, DDLong argument, bool flag) = 0;  // 17
    /// Fills an item array object (see calculateVariableAttributes).
    virtual CDDObject* calculateItemArrayAttributes(Context context, CDDObject* object) = 0;  // 18
    /// Fills a connection object (see calculateVariableAttributes).
    virtual CDDObject* calculateConnectionAttributes(Context context, CDDObject* object) = 0;  // 19
    /// Fills a block object (see calculateVariableAttributes).
    virtual CDDObject* calculateBlockAttributes(Context context, CDDObject* object) = 0;  // 20
    /// Fills a record object (see calculateVariableAttributes).
    virtual CDDObject* calculateRecordAttributes(Context context, CDDObject* object) = 0;  // 21
    /// Fills a variable list object (see calculateVariableAttributes).
    virtual CDDObject* calculateVariableListAttributes(Context context, CDDObject* object) = 0;  // 22
    /// Whether the variable is valid in the present state; false as calculateMenuValidity is.
    virtual bool calculateVariableValidity(Context context, CDDObject* object) = 0;  // 23
    /// Fills a response codes object (see calculateVariableAttributes).
    virtual CDDObject* calculateResponseCodesAttributes(Context context, CDDObject* object) = 0;  // 24
    /// A reserved entry point; behaves as calculateVariableAttributes.
    virtual CDDObject* calculateReservedAttributes25(Context context, CDDObject* object) = 0;  // 25
    /// A reserved entry point; behaves as calculateVariableAttributes.
    virtual CDDObject* calculateReservedAttributes26(Context context, CDDObject* object) = 0;  // 26
};
