#include "engine/condition.h"

namespace ddm {

bool Condition::holds(Call& call) const {
    switch (kind_) {
        case Never: return false;
        case Equals: return call.read(subject_) == CDDCommonVariant(constant_);
        case EqualsAny:
            for (int constant : constants_) {
                if (call.read(subject_) == CDDCommonVariant(constant)) return true;
            }
            return false;
        case Differs: return call.read(subject_) != CDDCommonVariant(constant_);
        case Greater: return call.read(subject_) > CDDCommonVariant(constant_);
        case Less: return call.read(subject_) < CDDCommonVariant(constant_);
        case AtLeast: {
            const CDDCommonVariant& value = call.read(subject_);
            return CDDCommonVariant(constant_) <= value;
        }
        case AnyOf: return first_->holds(call) || second_->holds(call);
        case AllOf: return first_->holds(call) && second_->holds(call);
    }
    return false;
}

}  // namespace ddm
