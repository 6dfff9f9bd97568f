#include "host/session/device.h"

#include <utility>

namespace ddm::host {
namespace {

// The device's knowledge of its parameters' access, asked of the module.
class ModuleParameterAccess final : public refhost::ParameterAccess {
public:
    ModuleParameterAccess(const refhost::LoadedModule& module, Context context)
        : session_(module, Session::Options{context, Language::AsGiven}) {}

    // A name that is no variable of the catalogue is offered: nothing is
    // known against it.
    bool offersForWriting(const std::string& variable, const refhost::DeviceValues& state) override {
        const CDDObject* registered = session_.host().item(variable);
        if (!registered || registered->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) return true;
        session_.load(DataSet(state));
        const CDDVariable filled = session_.variable(*registered->getcDefinition());
        session_.host().clearCalls();
        return filled.getHandling(DD_HANDLING_WRITE);
    }

private:
    Session session_;
};

}  // namespace

Device::Device(const refhost::LoadedModule& module, Context context, refhost::DeviceValues values)
    : device_(std::move(values), std::make_unique<ModuleParameterAccess>(module, context)) {}

std::unique_ptr<Device> deviceFor(Session& session) {
    const refhost::ReferenceHost& host = session.host();
    refhost::DeviceValues parameters;
    for (const auto& [name, value] : host.values()) {
        if (host.commandFor(name, false) || host.commandFor(name, true)) parameters.emplace(name, value);
    }
    return std::make_unique<Device>(session.module(), session.context(), std::move(parameters));
}

}  // namespace ddm::host
