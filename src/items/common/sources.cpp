/*
 * Resolves a source to its text, value or table for the current call.
 */
#include "items/common/sources.h"

namespace ddm::items {

template <class T>
T Source<T>::chosen(Call& call) const {
    switch (kind_) {
        case Nothing:
        case Fixed: return first_.fixed;
        case Selected: return first_.get(call);
        // The condition is tested first, and only the side it picks is asked for a result.
        case ByCondition: return (condition_->holds(call) ? first_ : second_).get(call);
        case InTwoLevels: return select(call, *levels_).get(call);
    }
    return first_.fixed;
}

template class Source<const char*>;
template class Source<Value>;
template class Source<EnumTable>;

}  // namespace ddm::items
