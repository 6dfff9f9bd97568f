// What the module hands the calculation object. The engine assembles nothing
// of the device description itself: which attribute function, validity
// condition and method function each item id has, and the relation registration
// that follows the catalogue, come from the module (module/assembly.h).
#pragma once

#include "engine/attribute_table.h"
#include "engine/condition.h"
#include "platform/host/host_interfaces.h"

namespace ddm {

// The validity condition of every variable, menu and method id; null where
// the item is always valid.
using ValidityTable = std::array<const Condition*, kItemTableSize>;

struct Assembly {
    // Binds every attribute function to its item id (attachHost).
    void (*bindAttributes)(AttributeTable& table);
    // The condition each validity switch tests for an id of its kind.
    const ValidityTable* validity;
    // Binds every method function to its method's id (attachHost).
    void (*bindMethods)(MethodTable& table);
    // Registers the command and variable relations once the catalogue is
    // registered (last step of registerItems).
    void (*registerRelations)(CalculationHost& host, const DefinitionTable& definitions);
};

}  // namespace ddm
