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

ItemRegistry& Call::registry() const {
    if (!services_.host) throw HostContractError("no host attached");
    return registryOf(*services_.host);
}

const CDDCommonVariant& Call::value(DDLong variable) {
    if constexpr (UseHostValues != 0) {
        return owed(keep(registry().getVariableValue(context_, &definition(variable))), "variable value");
    } else {
        // The variable's own description reports the value.
        auto* probe = keep(new CDDVariable(definition(variable)));
        if (AttributeFunction fill = (*services_.attributes)[static_cast<std::size_t>(variable)]) {
            Call inner(services_, context_, variable);
            fill(inner, probe);
        }
        return *keep(new CDDCommonVariant(probe->getValue()));
    }
}

bool Call::equalsAny(DDLong variable, std::initializer_list<int> constants) {
    for (int constant : constants) {
        if (equals(variable, constant)) return true;
    }
    return false;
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
