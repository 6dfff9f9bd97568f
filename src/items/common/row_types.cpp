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

bool Rule::holds(Frame& frame) const {
    switch (kind) {
        case Never: return false;
        case WriteLocking: return ddm::writeLockingAccess(frame);
        case CustomerWrite: return ddm::customerWriteAccess(frame);
        case ServiceWrite: return ddm::serviceWriteAccess(frame);
        case ManualMode: return ddm::manualModeWriteAccess(frame, subject);
        case ServiceAccess: return ddm::serviceAccess(frame);
        case CustomerOrServiceAccess: return ddm::customerOrServiceAccess(frame);
        case EqualsAny:
            for (std::uint8_t i = 0; i < constantCount; ++i) {
                if (frame.equals(subject, constants[i])) return true;
            }
            return false;
        case Differs: return frame.differs(subject, constants[0]);
        case Custom: return test && test(frame);
    }
    return false;
}

}  // namespace ddm::items
