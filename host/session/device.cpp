#include "host/session/device.h"

#include <utility>

#include "host/module_access.h"

namespace ddm::host {

Device::Device(const refhost::LoadedModule& module, Context context, refhost::DeviceValues values)
    : device_(std::move(values),
              std::make_unique<refhost::ModuleParameterAccess>(
                  std::unique_ptr<AttributeCalculationInterface>(module.getAttributeCalculation()), context)) {}

refhost::DeviceValues carriedValues(const Session& session) {
    const refhost::ReferenceHost& host = session.host();
    refhost::DeviceValues parameters;
    for (const auto& [name, value] : host.values()) {
        if (host.commandFor(name, false) || host.commandFor(name, true)) parameters.emplace(name, value);
    }
    return parameters;
}

std::unique_ptr<Device> deviceFor(Session& session) {
    return std::make_unique<Device>(session.module(), session.context(), carriedValues(session));
}

}  // namespace ddm::host
