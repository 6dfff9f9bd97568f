/*
 * Fills a method object from one constant row. The row's order list drives the calls, so a step it
 * leaves out is not performed.
 */
#include "items/common/method_frame.h"

#include "engine/resets.h"
#include "items/common/frame_parts.h"

namespace ddm::items {

CDDObject* fillRow(Call& call, CDDObject* object, const MethodRow* row, const MethodRow*) {
    CDDMethod& method = objectAs<CDDMethod>(call, object);
    for (MethodStep step : row->order_) {
        switch (step) {
            case MethodStep::Label: method.putLabel(CStrPP(row->label_)); break;
            // Help text reaches the method only if the order lists Help; the default order does
            // not.
            case MethodStep::Help:
                if (row->help_) method.putHelp(CStrPP(row->help_));
                break;
            case MethodStep::Access: method.putAccess(row->access_); break;
            case MethodStep::Classes:
                resetMethodClasses(*method.getClass());
                setClassCodes(method, row->classes_);
                break;
        }
    }
    AttributeCalculationInterface& calculation = call.calculation();
    // Comes after the steps, so the calculation receives the object with its row settings already
    // put.
    method.putValidity(calculation.calculateMethodValidity(call.context(), object));
    method.putAttributesAvailable(true);
    return object;
}

}  // namespace ddm::items
