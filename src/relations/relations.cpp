/*
 * Hands the host the relations of commands and variables, walking two tables fixed at compile
 * time: the command table and the variable order built here. Both registrations look ids up in the
 * same definition table, so it must be filled before either runs. A wrong variable order stops the
 * build instead of reaching the host.
 */
#include "relations/relations.h"

#include <stdexcept>

#include "engine/call.h"
#include "relations/command_table.h"

namespace ddm::relations {
namespace {

// The entry is dereferenced unchecked, so the table must hold a definition for the id.
const CDDDefinition& kept(const DefinitionTable& definitions, DDLong id) {
    return *definitions[static_cast<std::size_t>(id)];
}

using RelationOrder = std::array<DDLong, kVariableCount>;

// The order of variable_relation_order.def, checked against the catalogue when
// it compiles: every variable once, nothing else.
constexpr RelationOrder makeRelationOrder() {
    RelationOrder ids{};
    std::array<bool, kItemTableSize> seen{};
    std::size_t n = 0;
    // A throw reached during constant evaluation is a compile error. The kind is checked before
    // the id is used as an index.
    auto add = [&](DDLong id) {
        if (!isOfKind(id, DD_OBJECT_VARIABLE)) throw std::logic_error("a relation of an item that is no variable");
        if (seen[static_cast<std::size_t>(id)]) throw std::logic_error("the relation of a variable stands twice");
        if (n == ids.size()) throw std::logic_error("more relations than variables");
        seen[static_cast<std::size_t>(id)] = true;
        ids[n++] = id;
    };
    using namespace item;
#define ONE(variable) add(variable);
// Takes every id from first to last inclusive, so a run must not span an item of another kind.
#define RUN(first, last) \
    for (DDLong id = first; id <= last; ++id) add(id);
#include "relations/variable_relation_order.def"
#undef RUN
#undef ONE
    // With duplicates and other kinds already refused, a full array proves that no variable is
    // missing.
    if (n != ids.size()) throw std::logic_error("a variable without its relation");
    return ids;
}

constexpr RelationOrder kRelationOrder = makeRelationOrder();

}  // namespace

void registerCommandRelations(CalculationHost& host, const DefinitionTable& definitions) {
    for (const CommandEntry* entry = commandTableBegin(); entry != commandTableEnd(); ++entry) {
        const CDDTransactionRef key(0, kept(definitions, entry->command));
        CDDDefinitionSet request, reply;
        // Only one side gets the data items; the other set stays empty but is still registered, so
        // each command has both relations.
        CDDDefinitionSet& carried = entry->side == CommandEntry::REPLY ? reply : request;
        carried.reserve(entry->places.size());
        for (const CommandPlace& place : entry->places) carried.Insert(kept(definitions, place.variable));
        registryOf(host).setRequestRelation(key, request);
        registryOf(host).setReplyRelation(key, reply);
    }
}

const std::array<DDLong, kVariableCount>& variableRelationOrder() { return kRelationOrder; }

void registerVariableRelations(CalculationHost& host, const DefinitionTable& definitions) {
    ItemRegistry& registry = registryOf(host);
    const CDDDefinitionSet none;  // the host copies it: one serves every variable
    for (DDLong id : variableRelationOrder()) registry.setVariableRelation(kept(definitions, id), none);
}

}  // namespace ddm::relations
