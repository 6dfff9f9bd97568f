// The tables the calculation object keeps by item id, and the forms of what
// fills them. A block of items binds its attribute functions into an
// AttributeTable; this header is all of the engine it needs for that.
#pragma once

#include <array>
#include <memory>

#include "engine/catalogue.h"

namespace ddm {

class Call;

// An item's attribute function: fills the object given for the call's item
// and returns it.
using AttributeFunction = CDDObject* (*)(Call& call, CDDObject* object);
using AttributeTable = std::array<AttributeFunction, kItemTableSize>;

// A method's function, what executeMethod calls for a method id: runs the
// method for one request (the host's method object, its run argument, whether
// abort requests are ignored) and returns the run's result.
using MethodFunction = int (*)(Call& call, CDDObject& method, DDLong argument, bool ignoreAbort);
using MethodTable = std::array<MethodFunction, kItemTableSize>;

// The kept definition of every item, made by the registration.
using DefinitionTable = std::array<std::unique_ptr<CDDDefinition>, kItemTableSize>;

}  // namespace ddm
