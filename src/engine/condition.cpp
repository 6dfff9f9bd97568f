/*
 * Evaluates the two halves of Condition::holds: a single comparison gets a value already read,
 * while the other kinds do their own reading.
 */
#include "engine/condition.h"

namespace ddm {

bool Condition::combined(Call& call) const {
    switch (kind_) {
        case AnyOf: return first_->holds(call) || second_->holds(call);
        case AllOf: return first_->holds(call) && second_->holds(call);
        case EqualsAny:
            // An empty list gives false without reading the subject.
            for (int constant : constants_) {
                if (call.read(subject_) == CDDCommonVariant(constant)) return true;
            }
            return false;
        default: return false;  // Never
    }
}

bool Condition::compares(const CDDCommonVariant& value) const {
    const CDDCommonVariant constant(constant_);
    switch (kind_) {
        case Equals: return value == constant;
        case Differs: return value != constant;
        case Greater: return value > constant;
        case Less: return value < constant;
        // Equality counts: with constant 3, a value of 3 holds and 2 does not.
        case AtLeast: return constant <= value;
        default: return false;
    }
}

}  // namespace ddm
