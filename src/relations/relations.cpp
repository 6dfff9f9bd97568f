#include "relations/relations.h"

#include "engine/call.h"
#include "relations/command_table.h"

namespace ddm::relations {
namespace {

const CDDDefinition& kept(const DefinitionTable& definitions, DDLong id) {
    return *definitions[static_cast<std::size_t>(id)];
}

}  // namespace

void registerCommandRelations(CalculationHost& host, const DefinitionTable& definitions) {
    for (const CommandEntry* entry = commandTableBegin(); entry != commandTableEnd(); ++entry) {
        auto key = std::make_unique<CDDTransactionRef>(0, kept(definitions, entry->command));
        auto request = std::make_unique<CDDDefinitionSet>();
        auto reply = std::make_unique<CDDDefinitionSet>();
        CDDDefinitionSet& carried = entry->side == CommandEntry::REPLY ? *reply : *request;
        for (const CommandPlace& place : entry->places) carried.Insert(kept(definitions, place.variable));
        registryOf(host).setRequestRelation(*key, *request);
        registryOf(host).setReplyRelation(*key, *reply);
        request.reset();
        reply.reset();
        key.reset();
    }
}

const std::array<DDLong, 478>& variableRelationOrder() {
    static const auto order = [] {
        std::array<DDLong, 478> ids{};
        std::size_t n = 0;
        using namespace item;
#define ONE(variable) ids[n++] = variable;
#define RUN(first, last) \
    for (DDLong id = first; id <= last; ++id) ids[n++] = id;
#include "relations/variable_relation_order.def"
#undef RUN
#undef ONE
        return ids;
    }();
    return order;
}

void registerVariableRelations(CalculationHost& host, const DefinitionTable& definitions) {
    ItemRegistry& registry = registryOf(host);
    for (DDLong id : variableRelationOrder()) {
        const auto related = std::make_unique<CDDDefinitionSet>();
        registry.setVariableRelation(kept(definitions, id), *related);
    }
}

}  // namespace ddm::relations
