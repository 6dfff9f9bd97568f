// An in-memory host for the module: keeps copies of what the module registers,
// holds current values by variable name, answers block, collection and member
// queries from the module's own attribute functions, records every call it
// receives, and can be told to fail at a chosen call.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/attribute_calculation_interface.h"
#include "platform/host/host_interfaces.h"

namespace refhost {

// The failure the host raises when told to (see failAtCall).
class HostFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One call the host received: the operation and the item it concerned (name,
// or empty).
struct HostCall {
    std::string operation;
    std::string item;
};

struct Relation {
    CDDDefinition key;                 // the command, or the variable
    int transaction = 0;
    std::vector<CDDDefinition> items;  // as inserted, repeats included
};

class ReferenceHost final : public CalculationHost, public ItemRegistry {
public:
    ReferenceHost();
    ~ReferenceHost() override;

    // The module the host serves: its attribute functions answer the block,
    // collection and member queries.
    void serve(AttributeCalculationInterface* module) { module_ = module; }

    // --- current values (a variable never set reads as int 0)
    void setValue(const std::string& variable, const CDDCommonVariant& value) { values_[variable] = value; }
    void clearValues() { values_.clear(); }
    CDDCommonVariant currentValue(const std::string& variable) const;

    // --- what was registered
    const std::vector<std::unique_ptr<CDDObject>>& items() const { return items_; }
    // The registered object of a name or id; null when unknown.
    const CDDObject* item(const std::string& name) const;
    const CDDObject* item(DDLong id) const;
    const std::vector<Relation>& requestRelations() const { return requestRelations_; }
    const std::vector<Relation>& replyRelations() const { return replyRelations_; }
    const std::vector<Relation>& variableRelations() const { return variableRelations_; }
    void forgetRegistrations();

    // --- what was asked
    const std::vector<HostCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    std::size_t count(const std::string& operation) const;
    // Names of the variables read, in order, since the calls were last cleared.
    std::vector<std::string> reads() const;
    const std::vector<std::string>& errors() const { return errors_; }
    std::size_t issuedNotices() const { return notice_.issued; }

    // The k-th call from now (1 = the next) throws HostFailure; 0 disarms.
    void failAtCall(std::size_t k) { failAt_ = k == 0 ? 0 : calls_.size() + k; }
    // Queries answer null instead of an object (a host that breaks its contract).
    void answerNull(bool on) { answerNull_ = on; }

    // Builtins for method runs, recording into this host's calls and values.
    std::size_t builtinsAlive() const { return builtinsAlive_; }

    // --- CalculationHost
    MethodBuiltins* getMethodBuiltins(Context context) override;
    ItemRegistry* getRegistry() override;
    ErrorNotice* reportError(const CStrPP& text) override;

    // --- ItemRegistry
    int addObject(CDDObject* object) override;
    int setRequestRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override;
    int setReplyRelation(const CDDTransactionRef& key, const CDDDefinitionSet& variables) override;
    int setVariableRelation(const CDDDefinition& variable, const CDDDefinitionSet& related) override;
    CDDBlock* getBlockObject(Context context, const CDDDefinition* block) override;
    CDDCollection* getCollection(Context context, const CDDDefinition* collection) override;
    CDDObject* getCollectionMember(Context context, CDDCollection* collection, CStrPP member) override;
    CDDCommonVariant* getVariableValue(Context context, const CDDDefinition* variable) override;

private:
    friend class RecordingBuiltins;

    struct Notice final : ErrorNotice {
        std::size_t issued = 0;
        int issue() override { return static_cast<int>(++issued); }
    };

    void record(const char* operation, const std::string& item = {});
    CDDObject* fill(Context context, CDDObject* object);

    AttributeCalculationInterface* module_ = nullptr;
    std::map<std::string, CDDCommonVariant> values_;
    std::vector<std::unique_ptr<CDDObject>> items_;
    std::map<std::string, std::size_t> byName_;
    std::map<DDLong, std::size_t> byId_;
    std::vector<Relation> requestRelations_, replyRelations_, variableRelations_;
    std::vector<HostCall> calls_;
    std::vector<std::string> errors_;
    Notice notice_;
    std::size_t failAt_ = 0;
    bool answerNull_ = false;
    std::size_t builtinsAlive_ = 0;
};

// Fills an object through the module entry point that belongs to its kind.
CDDObject* calculateByKind(AttributeCalculationInterface& module, Context context, CDDObject* object);

}  // namespace refhost
