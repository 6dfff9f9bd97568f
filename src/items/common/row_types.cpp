#include "items/common/row_types.h"

#include "engine/write_access.h"

namespace ddm::items {

CDDCommonVariant Value::make() const {
    switch (kind) {
        case Int: return CDDCommonVariant(integer);
        case Double: return CDDCommonVariant(real);
        case Text: return CDDCommonVariant(text);
        case None: break;
    }
    return CDDCommonVariant();
}

bool Rule::holds(Call& call) const {
    switch (kind) {
        case Never: return false;
        case WriteLocking: return ddm::writeLockingAccess(call);
        case CustomerWrite: return ddm::customerWriteAccess(call);
        case ServiceWrite: return ddm::serviceWriteAccess(call);
        case ManualMode: return ddm::manualModeWriteAccess(call, subject);
        case ServiceAccess: return ddm::serviceAccess(call);
        case CustomerOrServiceAccess: return ddm::customerOrServiceAccess(call);
        case EqualsAny:
            for (std::uint8_t i = 0; i < constantCount; ++i) {
                if (call.equals(subject, constants[i])) return true;
            }
            return false;
        case Differs: return call.differs(subject, constants[0]);
        case Custom: return test && test(call);
    }
    return false;
}

}  // namespace ddm::items
