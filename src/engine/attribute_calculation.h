// The calculation object: the host's one way into the device description.
#pragma once

#include <array>
#include <memory>

#include "engine/attribute_calculation_interface.h"
#include "engine/catalogue.h"

namespace ddm {

class Frame;

// An item's attribute function: fills the object given for the frame's item
// and returns it.
using AttributeFunction = CDDObject* (*)(Frame& frame, CDDObject* object);

using AttributeTable = std::array<AttributeFunction, kItemTableSize>;

class AttributeCalculation final : public AttributeCalculationInterface {
public:
    AttributeCalculation();
    ~AttributeCalculation() override;
    AttributeCalculation(const AttributeCalculation&) = delete;
    AttributeCalculation& operator=(const AttributeCalculation&) = delete;

    void attachHost(CalculationHost* host) override;
    bool isReady() override { return true; }
    void detachHost() override { host_ = nullptr; }
    void registerItems() override;

    CDDObject* calculateVariableAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateCommandAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateMenuAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateEditDisplayAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateMethodAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateRefreshAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateUnitAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateWriteAsOneAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateArrayAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    bool calculateMenuValidity(Context context, CDDObject* object) override;
    CDDObject* calculateCollectionAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    bool calculateMethodValidity(Context context, CDDObject* object) override;
    int executeMethod(Context context, CDDObject* method, DDLong argument, bool flag) override;
    CDDObject* calculateItemArrayAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateConnectionAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateBlockAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateRecordAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateVariableListAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    bool calculateVariableValidity(Context context, CDDObject* object) override;
    CDDObject* calculateResponseCodesAttributes(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateReservedAttributes25(Context c, CDDObject* o) override { return calculate(c, o); }
    CDDObject* calculateReservedAttributes26(Context c, CDDObject* o) override { return calculate(c, o); }

    // --- for attribute functions, validity rules and method runs

    CalculationHost* host() const { return host_; }
    // The kept definition of an item; valid once registerItems has run.
    const CDDDefinition& definition(DDLong id) const { return *definitions_[static_cast<std::size_t>(id)]; }
    bool isRegistered() const { return registered_; }
    // The attribute function of an item id (null where none is built).
    AttributeFunction attributeFunction(DDLong id) const;

    // Clears the class codes an attribute function may set, in the order
    // 2, 15, 14, 9, 10, 11, 16, 13, 18, 12.
    static void resetVariableClasses(CDDVariableClass& classes);
    static void resetMethodClasses(CDDMethodClass& classes);
    // Takes both handling permissions away: write, then read.
    static void resetVariableHandling(CDDVariable& variable);

private:
    CDDObject* calculate(Context context, CDDObject* object);
    bool ready() const { return host_ != nullptr && registered_; }

    // Catalogue (registration members and builders, in registration order).
    void addCatalogueItem(const CatalogueEntry& entry);
    void addVariableItem(const CatalogueEntry& entry);
    void registerKind(enumDDObjectKind kind);
    void registerCommandRelations();
    void registerVariableRelations();

    bool validity(Context context, CDDObject* object, enumDDObjectKind kind, const char* message);
    // Hands a report to the host and issues it.
    void report(const CStrPP& text);

    void fillAttributeTable();
    void onHostAttached() {}

    CalculationHost* host_ = nullptr;
    AttributeTable attributeFunctions_{};
    std::array<std::unique_ptr<CDDDefinition>, kItemTableSize> definitions_;
    bool registered_ = false;
};

}  // namespace ddm
