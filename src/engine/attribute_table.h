// The tables the calculation object keeps by item id, and the forms of what
// fills them. A block of items binds its attribute functions into an
// AttributeTable; this header is all of the engine it needs for that.
#pragma once

#include <array>
#include <optional>

#include "engine/catalogue.h"

namespace ddm {

class Call;

// An item's attribute function: fills the object given for the call's item
// and returns it.
using AttributeFunction = CDDObject* (*)(Call& call, CDDObject* object);

// The attribute function of every item id, each with the source file whose
// rows bound it. An id is bound once: binding an id again (two rows of one
// id) is a fault of the assembly and throws std::logic_error naming the item
// and both sources, the first binding kept.
class AttributeTable {
public:
    // Binds `function` to `id` from the rows of the file `source` (its path as
    // the compiler saw it; kept from the folder src/ on).
    void bind(DDLong id, AttributeFunction function, const char* source);

    // The attribute function of an id; null where none is bound.
    AttributeFunction operator[](std::size_t id) const { return functions_[id]; }
    // The source file whose rows bound an id ("src/items/totalizer/variables.cpp");
    // null where none is bound.
    const char* source(std::size_t id) const { return sources_[id]; }

private:
    std::array<AttributeFunction, kItemTableSize> functions_{};
    std::array<const char*, kItemTableSize> sources_{};
};

// A method's function, what executeMethod calls for a method id: runs the
// method for one request (the host's method object, its run argument, whether
// abort requests are ignored) and returns the run's result.
using MethodFunction = int (*)(Call& call, CDDObject& method, DDLong argument, bool ignoreAbort);
using MethodTable = std::array<MethodFunction, kItemTableSize>;

// The kept definition of every item, made by the registration: entry k holds
// item k's, entry 0 none. The definitions lie side by side, so that the
// items a fill names one after another (a menu's entries, a command's data
// items) share cache lines.
using DefinitionTable = std::array<std::optional<CDDDefinition>, kItemTableSize>;

}  // namespace ddm
