// The calculation object: the host's one way into the device description.
// The module hands it the assembly of the description (engine/assembly.h).
#pragma once

#include <array>
#include <memory>

#include "engine/assembly.h"
#include "engine/attribute_calculation_interface.h"
#include "engine/call.h"
#include "engine/catalogue.h"

namespace ddm {

class AttributeCalculation final : public AttributeCalculationInterface {
public:
    explicit AttributeCalculation(const Assembly& assembly);
    ~AttributeCalculation() override;
    AttributeCalculation(const AttributeCalculation&) = delete;
    AttributeCalculation& operator=(const AttributeCalculation&) = delete;

    void attachHost(CalculationHost* host) override;
    bool isReady() override { return true; }
    void detachHost() override { services_.host = nullptr; }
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

    // --- what attribute functions, validity conditions and method bodies reach

    CalculationHost* host() const { return services_.host; }
    // What a Call of this object reaches.
    const Services& services() const { return services_; }
    // The kept definition of an item; valid once a registration has succeeded
    // (one that fails leaves the earlier definitions kept).
    const CDDDefinition& definition(DDLong id) const { return *(*definitions_)[static_cast<std::size_t>(id)]; }
    bool isRegistered() const { return registered_; }
    // The attribute function of an item id (null where none is bound).
    AttributeFunction attributeFunction(DDLong id) const;

private:
    CDDObject* calculate(Context context, CDDObject* object);
    bool ready() const { return services_.host != nullptr && registered_; }

    // Catalogue (registration members and builders, in registration order).
    void registerKind(DefinitionTable& table, enumDDObjectKind kind);
    void addCatalogueItem(DefinitionTable& table, const CatalogueEntry& entry);
    void addVariableItem(DefinitionTable& table, const CatalogueEntry& entry, CDDVariable& variable);

    bool validity(Context context, CDDObject* object, enumDDObjectKind kind, const char* message);
    // Hands a report to the host and issues it.
    void report(const CStrPP& text);

    const Assembly& assembly_;
    AttributeTable attributeFunctions_{};
    MethodTable methodFunctions_{};
    std::unique_ptr<DefinitionTable> definitions_;  // none before the first registration
    Services services_{this, nullptr, &attributeFunctions_, nullptr};
    bool registered_ = false;
};

}  // namespace ddm
