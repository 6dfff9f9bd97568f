/*
 * Answers a call's queries to the host. Each query fetches the registry, asks it for an object and
 * turns a null answer into HostContractError, so callers get references they need not check.
 * Except for the block object handed to the caller to keep, what the host returns goes into the
 * call's bag and is deleted when the call ends. A member read goes from collection to member to
 * the definition it names, then ends in the same value read as a plain variable.
 */
#include "engine/call.h"

namespace ddm {
namespace {

template <class T>
T& owed(T* object, const char* what) {
    if (!object) throw HostContractError(std::string("host returned no ") + what);
    return *object;
}

}  // namespace

ItemRegistry& registryOf(CalculationHost& host) { return owed(host.getRegistry(), "registry"); }

CalculationHost& Call::host() const {
    if (!services_.host) throw HostContractError("no host attached");
    return *services_.host;
}

ItemRegistry& Call::registry() const { return registryOf(host()); }

const CDDCommonVariant& Call::memberValue(const ValueRead& what) {
    CDDCollection& holder = collection(what.variable);
    const CDDDefinition* named = collectionMember(holder, CStrPP::Constant(what.member)).getDefinition();
    if (!named) throw HostContractError("collection member without a definition");
    return valueOf(*named);
}

const CDDCommonVariant& Call::valueOf(const CDDDefinition& variable) {
    // Both branches must keep compiling, since this is no template; the constant only picks which
    // one runs.
    if constexpr (UseHostValues != 0) {
        return owed(keep(registry().getVariableValue(context_, &variable)), "variable value");
    } else {
        // The variable's own description reports the value.
        auto* probe = keep(new CDDVariable(variable));
        const DDLong id = variable.getID();
        // The inner call has its own bag, so what the function keeps there is gone before the
        // value is taken; the probe stays in this call's bag.
        if (AttributeFunction fill = isItemId(id) ? (*services_.attributes)[static_cast<std::size_t>(id)] : nullptr) {
            Call inner(services_, context_, id);
            fill(inner, probe);
        }
        return *keep(new CDDCommonVariant(probe->getValue()));
    }
}

// Ownership passes to the caller, so the object must stay out of the bag, which would delete it a
// second time.
std::unique_ptr<CDDBlock> Call::blockObjectToKeep(DDLong block) {
    std::unique_ptr<CDDBlock> made(registry().getBlockObject(context_, &definition(block)));
    owed(made.get(), "block object");
    return made;
}

CDDBlock& Call::blockObject(DDLong block) {
    return owed(keep(registry().getBlockObject(context_, &definition(block))), "block object");
}

CDDCollection& Call::collection(DDLong collection) {
    return owed(keep(registry().getCollection(context_, &definition(collection))), "collection");
}

CDDObject& Call::collectionMember(CDDCollection& collection, const CStrPP& member) {
    return owed(keep(registry().getCollectionMember(context_, &collection, member)), "collection member");
}

}  // namespace ddm
