// The call every attribute function, validity test and method body runs in:
// the request's context, the item being served and the call's TempObjectBag,
// with the calculation object's services (its kept definitions, the attached
// host) and the host queries that put what they return into that bag.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/attribute_calculation_interface.h"
#include "engine/attribute_table.h"
#include "engine/temp_object_bag.h"

namespace ddm {

// Where a condition takes another variable's value from: the host's current
// value (set), or the value the variable's own attribute function reports.
constexpr int UseHostValues = 1;

// A host that broke its contract (no registry, no value, no object where one
// is owed). Passes out of the module like any exception of the host.
class HostContractError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Failure of a request the module cannot serve as asked (an object of another
// kind than its item, for instance).
class RequestError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The host's registry; a host that has none breaks its contract.
ItemRegistry& registryOf(CalculationHost& host);

// What a condition or a selection reads: the current value of a variable, or
// that of the variable a collection member names (the member read: the
// collection, then the member, then the member's variable's value).
struct ValueRead {
    DDLong variable = 0;           // the variable; for a member read, the collection
    const char* member = nullptr;  // the member's name; null: the variable is read itself

    constexpr ValueRead() = default;
    constexpr ValueRead(item::Id read) : variable(read) {}  // NOLINT: rows name variables bare
    constexpr ValueRead(item::Id collection, const char* memberName) : variable(collection), member(memberName) {}
};

// The value of the variable that a collection member names.
constexpr ValueRead memberValue(item::Id collection, const char* member) { return ValueRead(collection, member); }

// What a call reaches of the calculation object: the object itself as the
// host sees it, the attached host (null when none) and its two tables.
struct Services {
    AttributeCalculationInterface* calculation = nullptr;
    CalculationHost* host = nullptr;
    const AttributeTable* attributes = nullptr;
    const DefinitionTable* definitions = nullptr;
};

class Call {
public:
    Call(const Services& services, Context context, DDLong id) : services_(services), context_(context), id_(id) {}
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    AttributeCalculationInterface& calculation() const { return *services_.calculation; }
    Context context() const { return context_; }
    DDLong id() const { return id_; }
    // The kept definition of an item; valid once the items are registered.
    const CDDDefinition& definition(DDLong id) const { return *(*services_.definitions)[static_cast<std::size_t>(id)]; }
    const CDDDefinition& ownDefinition() const { return definition(id_); }

    // Hands an object to the call's bag; returns it.
    template <class T>
    T* keep(T* object) {
        return bag_.add(object);
    }

    // The attached host (a method run asks it for its builtins).
    CalculationHost& host() const;
    // The host's registry, fetched anew for every use.
    ItemRegistry& registry() const;

    // The condition primitive: the current value of a variable, or of the
    // variable a collection member names, read afresh. What the host returns
    // on the way (collection, member, value) belongs to the bag.
    const CDDCommonVariant& read(const ValueRead& what) {
        return what.member ? memberValue(what) : value(what.variable);
    }
    const CDDCommonVariant& value(DDLong variable) { return valueOf(definition(variable)); }

    // The host's block object of a block item, the caller's to keep (a
    // command takes it as its block); never null.
    std::unique_ptr<CDDBlock> blockObjectToKeep(DDLong block);

    // Host queries whose results belong to the bag.
    CDDBlock& blockObject(DDLong block);
    CDDCollection& collection(DDLong collection);
    CDDObject& collectionMember(CDDCollection& collection, const CStrPP& member);

private:
    const CDDCommonVariant& valueOf(const CDDDefinition& variable);
    const CDDCommonVariant& memberValue(const ValueRead& member);

    const Services& services_;
    Context context_;
    DDLong id_;
    TempObjectBag bag_;
};

// The object as its item's class; a request that sends an object of another
// class for the item fails with RequestError instead of corrupting memory.
// An object of exactly that class, as hosts send, needs no search of its
// bases.
template <class T>
[[gnu::noinline]] T& objectOfDerivedClassAs(Call& call, CDDObject* object) {
    if (auto* typed = dynamic_cast<T*>(object)) return *typed;
    throw RequestError("object of another kind than item " + std::to_string(call.id()));
}

template <class T>
[[gnu::always_inline]] inline T& objectAs(Call& call, CDDObject* object) {
    if (object && typeid(*object) == typeid(T)) return static_cast<T&>(*object);
    return objectOfDerivedClassAs<T>(call, object);
}

}  // namespace ddm
