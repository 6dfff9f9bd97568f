/*
 * Splits a session's values between host and device. The variables in request and reply relations
 * are the device's: carriedNames collects them, carriedValues picks their values to start a device
 * with, and onlineValues takes the same names to keep the data set's values of them out of what
 * the host reads.
 */
#include "host/session/device.h"

#include <utility>

#include "host/module_access.h"

namespace ddm::host {

Device::Device(const refhost::LoadedModule& module, Context context, refhost::DeviceValues values)
    : device_(std::move(values),
              std::make_unique<refhost::ModuleParameterAccess>(
                  std::unique_ptr<AttributeCalculationInterface>(module.getAttributeCalculation()), context)) {}

std::set<std::string> carriedNames(const Session& session) {
    std::set<std::string> names;
    // Variable relations are left out on purpose, since they belong to no command.
    for (const auto* relations : {&session.host().requestRelations(), &session.host().replyRelations()}) {
        for (const refhost::Relation& relation : *relations) {
            for (const CDDDefinition& variable : relation.items) names.insert(variable.name().str());
        }
    }
    return names;
}

refhost::DeviceValues carriedValues(const Session& session) {
    const std::set<std::string> carried = carriedNames(session);
    refhost::DeviceValues parameters;
    for (const auto& [name, value] : session.values()) {
        if (carried.count(name) != 0) parameters.emplace(name, value);
    }
    return parameters;
}

DataSet onlineValues(const DataSet& dataSet, const DataSet& device, const std::set<std::string>& carried) {
    DataSet online;
    for (const auto& [name, value] : dataSet.values()) {
        // Skipped even when the device has no value for the name: with a carried, a=1 and b=2 in
        // the data set and an empty device, only b=2 remains.
        if (carried.count(name) == 0) online.set(name, value);
    }
    for (const auto& [name, value] : device.values()) online.set(name, value);
    return online;
}

std::unique_ptr<Device> deviceFor(Session& session) {
    return std::make_unique<Device>(session.module(), session.context(), carriedValues(session));
}

}  // namespace ddm::host
