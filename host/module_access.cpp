/*
 * Decides whether a variable is open for writing by having the module fill a temporary variable
 * from the given state and reading its write handling.
 */
#include "host/module_access.h"

#include <stdexcept>
#include <utility>

namespace refhost {

ModuleParameterAccess::ModuleParameterAccess(std::unique_ptr<AttributeCalculationInterface> calculation,
                                             Context context)
    : calculation_(std::move(calculation)), context_(context) {
    // Thrown before attachHost, so no detach is owed: the destructor does not run when the
    // constructor throws.
    if (!calculation_) throw std::runtime_error("the module made no calculation object");
    host_.serve(calculation_.get());
    calculation_->attachHost(&host_);
    calculation_->registerItems();
    host_.clearCalls();
}

// Runs before the members go, calculation_ first and host_ last, so both still exist during the
// detach.
ModuleParameterAccess::~ModuleParameterAccess() { calculation_->detachHost(); }

// Earlier values are cleared first, so a name absent from `state` keeps nothing from the previous
// question.
bool ModuleParameterAccess::offersForWriting(const std::string& variable, const DeviceValues& state) {
    const CDDObject* registered = host_.item(variable);
    if (!registered || registered->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) return true;
    host_.clearValues();
    host_.forgetFilled();  // what was filled for the last state is filled anew from this one
    for (const auto& [name, value] : state) host_.setValue(name, value);
    CDDVariable probe(*registered->getcDefinition());
    calculation_->calculateVariableAttributes(context_, &probe);
    host_.clearCalls();
    return probe.getHandling(DD_HANDLING_WRITE);
}

}  // namespace refhost
