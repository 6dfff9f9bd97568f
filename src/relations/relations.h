// Registration of the command and variable relations with the host, after the
// catalogue.
#pragma once

#include <array>

#include "engine/attribute_table.h"
#include "engine/catalogue.h"
#include "platform/host/host_interfaces.h"

namespace ddm::relations {

// For every command, in id order: its request relation, then its reply
// relation, each a set of the kept definitions of that side's variables.
void registerCommandRelations(CalculationHost& host, const DefinitionTable& definitions);

// One empty relation set per variable, in the fixed relation order.
void registerVariableRelations(CalculationHost& host, const DefinitionTable& definitions);

// Every variable of the catalogue gets one variable relation.
constexpr std::size_t kVariableCount = countOfKind(DD_OBJECT_VARIABLE);

// The variable ids in relation order.
const std::array<DDLong, kVariableCount>& variableRelationOrder();

}  // namespace ddm::relations
