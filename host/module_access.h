/// \file
/// The device's knowledge of its parameters' access, asked of the module: a
/// calculation object of the device's own, attached to a reference host of
/// its own that holds the state asked about, fills the variable; its handling
/// says whether the variable is offered for writing in that state.
#pragma once

#include <memory>
#include <string>

#include "engine/attribute_calculation_interface.h"
#include "host/reference_device.h"
#include "host/reference_host.h"

namespace refhost {

/// The device's knowledge of its parameters' access, asked of the module (see the file's
/// notes). Owns the calculation object and the host it is attached to.
class ModuleParameterAccess final : public ParameterAccess {
public:
    /// Attaches the host to the calculation object and registers its catalogue.
    ModuleParameterAccess(std::unique_ptr<AttributeCalculationInterface> calculation, Context context);
    ~ModuleParameterAccess() override;
    ModuleParameterAccess(const ModuleParameterAccess&) = delete;
    ModuleParameterAccess& operator=(const ModuleParameterAccess&) = delete;

    /// A name that is no variable of the catalogue is offered: nothing is
    /// known against it.
    bool offersForWriting(const std::string& variable, const DeviceValues& state) override;

private:
    ReferenceHost host_;  // outlives the calculation object attached to it
    std::unique_ptr<AttributeCalculationInterface> calculation_;
    Context context_;
};

}  // namespace refhost
