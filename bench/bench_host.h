// The host of the full-pass and page benchmarks: answers as a host does that
// keeps what it has built. A collection comes as a copy of the object it had
// the module fill once; a member query comes as the member's object, unfilled;
// every variable reads its kept value (0 unless set). It records nothing.
#pragma once

#include <map>
#include <memory>

#include "engine/attribute_calculation_interface.h"
#include "platform/host/host_interfaces.h"

namespace bench {

// What the benchmarks' hosts share: the registration taken and forgotten, no
// method runs, no error notices, a block object of the definition asked.
class SilentHost : public CalculationHost, public ItemRegistry {
public:
    MethodBuiltins* getMethodBuiltins(Context) override { return nullptr; }
    ItemRegistry* getRegistry() override { return this; }
    ErrorNotice* reportError(const CStrPP&) override { return nullptr; }
    int addObject(CDDObject*) override { return 0; }
    int setRequestRelation(const CDDTransactionRef&, const CDDDefinitionSet&) override { return 0; }
    int setReplyRelation(const CDDTransactionRef&, const CDDDefinitionSet&) override { return 0; }
    int setVariableRelation(const CDDDefinition&, const CDDDefinitionSet&) override { return 0; }
    CDDBlock* getBlockObject(Context, const CDDDefinition* d) override { return new CDDBlock(*d); }
};

class BenchHost final : public SilentHost {
public:
    void serve(AttributeCalculationInterface* module) { module_ = module; }

    CDDCollection* getCollection(Context context, const CDDDefinition* d) override {
        auto& kept = collections_[d->getID()];
        if (!kept) {
            kept = std::make_unique<CDDCollection>(*d);
            module_->calculateCollectionAttributes(context, kept.get());
        }
        return kept->clone();
    }

    CDDObject* getCollectionMember(Context, CDDCollection* collection, CStrPP member) override {
        const CDDMemberSet* members = collection->getMemberSet();
        const CDDMember* found = members ? members->getItem(member) : nullptr;
        return found ? newObjectOfKind(found->getDefinition()) : nullptr;
    }

    CDDCommonVariant* getVariableValue(Context, const CDDDefinition* d) override {
        const auto value = values_.find(d->getID());
        return new CDDCommonVariant(value == values_.end() ? 0 : value->second);
    }

    void setValue(DDLong id, int value) { values_[id] = value; }

private:
    AttributeCalculationInterface* module_ = nullptr;
    std::map<DDLong, std::unique_ptr<CDDCollection>> collections_;
    std::map<DDLong, int> values_;
};

}  // namespace bench
