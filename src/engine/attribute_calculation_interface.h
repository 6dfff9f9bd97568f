/// \file
/// The calculation object as the host sees it: a virtual destructor and 26
/// operations in a fixed slot order. The host calls them through the virtual
/// table, so the order below must never change.
#pragma once

#include "platform/host/host_interfaces.h"

class AttributeCalculationInterface {
public:
    virtual ~AttributeCalculationInterface() = default;  // 0
    virtual void attachHost(CalculationHost* host) = 0;  // 1
    virtual bool isReady() = 0;                          // 2
    virtual void detachHost() = 0;                       // 3
    virtual void registerItems() = 0;                    // 4
    /// The typed entry points all behave alike: they fill the object through the
    /// attribute function of its item id and return it. Which kind of object a
    /// host sends to which of them is the host's affair.
    virtual CDDObject* calculateVariableAttributes(Context context, CDDObject* object) = 0;         // 5
    virtual CDDObject* calculateCommandAttributes(Context context, CDDObject* object) = 0;          // 6
    virtual CDDObject* calculateMenuAttributes(Context context, CDDObject* object) = 0;             // 7
    virtual CDDObject* calculateEditDisplayAttributes(Context context, CDDObject* object) = 0;      // 8
    virtual CDDObject* calculateMethodAttributes(Context context, CDDObject* object) = 0;           // 9
    virtual CDDObject* calculateRefreshAttributes(Context context, CDDObject* object) = 0;          // 10
    virtual CDDObject* calculateUnitAttributes(Context context, CDDObject* object) = 0;             // 11
    virtual CDDObject* calculateWriteAsOneAttributes(Context context, CDDObject* object) = 0;       // 12
    virtual CDDObject* calculateArrayAttributes(Context context, CDDObject* object) = 0;            // 13
    virtual bool calculateMenuValidity(Context context, CDDObject* object) = 0;                     // 14
    virtual CDDObject* calculateCollectionAttributes(Context context, CDDObject* object) = 0;       // 15
    virtual bool calculateMethodValidity(Context context, CDDObject* object) = 0;                   // 16
    virtual int executeMethod(Context context, CDDObject* method, DDLong argument, bool flag) = 0;  // 17
    virtual CDDObject* calculateItemArrayAttributes(Context context, CDDObject* object) = 0;        // 18
    virtual CDDObject* calculateConnectionAttributes(Context context, CDDObject* object) = 0;       // 19
    virtual CDDObject* calculateBlockAttributes(Context context, CDDObject* object) = 0;            // 20
    virtual CDDObject* calculateRecordAttributes(Context context, CDDObject* object) = 0;           // 21
    virtual CDDObject* calculateVariableListAttributes(Context context, CDDObject* object) = 0;     // 22
    virtual bool calculateVariableValidity(Context context, CDDObject* object) = 0;                 // 23
    virtual CDDObject* calculateResponseCodesAttributes(Context context, CDDObject* object) = 0;    // 24
    virtual CDDObject* calculateReservedAttributes25(Context context, CDDObject* object) = 0;       // 25
    virtual CDDObject* calculateReservedAttributes26(Context context, CDDObject* object) = 0;       // 26
};
