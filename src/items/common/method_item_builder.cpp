/*
 * Interprets a constant row as a sequence of put calls on a method object, then sets its validity
 * and marks its attributes available.
 */
#include "items/common/method_item_builder.h"

#include "engine/resets.h"
#include "items/common/builder_parts.h"

namespace ddm::items {

CDDObject* fillRow(Call& call, CDDObject* object, const MethodItemRow* row, const MethodItemRow*) {
    CDDMethod& method = objectAs<CDDMethod>(call, object);
    // With kClassAccessLabel, access(0) and classes(14), this resets the classes, sets code 14,
    // puts access 0 and puts the label last.
    for (MethodItemStep step : row->order_) {
        switch (step) {
            case MethodItemStep::Label: method.putLabel(CStrPP::Constant(row->label_)); break;
            case MethodItemStep::Help:
                if (row->help_) method.putHelp(CStrPP::Constant(row->help_));
                break;
            case MethodItemStep::Access: method.putAccess(row->access_); break;
            case MethodItemStep::Classes:
                // The reset must precede the codes; reversed, it would act on the ones just set.
                resetMethodClasses(*method.getClass());
                setClassCodes(method, row->classes_);
                break;
        }
    }
    AttributeCalculationInterface& calculation = call.calculation();
    method.putValidity(calculation.calculateMethodValidity(call.context(), object));
    method.putAttributesAvailable(true);
    return object;
}

}  // namespace ddm::items
