/// \file
/// The device the host's commands reach: a reference device that lasts
/// between runs. It knows its parameters' access by asking the module, as the
/// device's own firmware would: a session of its own, in the device's state,
/// fills the variable and its handling says whether a write is offered.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "host/reference_device.h"
#include "host/session/data_set.h"
#include "host/session/session.h"

namespace ddm::host {

/// The lasting device (see the file's notes). Owns its reference device; the module it
/// was made from must outlive it.
class Device {
public:
    /// The device starts with these parameter values (see ReferenceDevice for
    /// the ones it always has).
    Device(const refhost::LoadedModule& module, Context context, refhost::DeviceValues values);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// The reference device, to attach to a host (AttachedDevice).
    refhost::ReferenceDevice& reference() { return device_; }
    /// The device's parameter values, by name.
    const refhost::DeviceValues& values() const { return device_.values(); }
    /// A copy of the device's values as a data set.
    DataSet dataSet() const { return DataSet(device_.values()); }

private:
    refhost::ReferenceDevice device_;
};

/// The names (Latin-1) of the variables that commands carry (read or
/// written): the device's own values. Every other value is the host's alone.
std::set<std::string> carriedNames(const Session& session);

/// The session's values of the variables that commands carry (read or
/// written): what a device made for the session starts with.
refhost::DeviceValues carriedValues(const Session& session);

/// The values a host reads while it is online, with a data set and a device
/// apart: the device's values, and the data set's of the variables no command
/// carries (`carried`: carriedNames). A variable a command carries has the
/// device's value or none, never the data set's.
DataSet onlineValues(const DataSet& dataSet, const DataSet& device, const std::set<std::string>& carried);

/// A device that starts with the session's values of the variables that
/// commands carry (read or written).
std::unique_ptr<Device> deviceFor(Session& session);

/// The device as the peer of the session host's commands while this lives.
class AttachedDevice {
public:
    /// Attaches device (null: none) to host until this ends; both must outlive it.
    AttachedDevice(refhost::ReferenceHost& host, Device* device) : host_(host) {
        host_.attachDevice(device ? &device->reference() : nullptr);
    }
    ~AttachedDevice() { host_.attachDevice(nullptr); }
    AttachedDevice(const AttachedDevice&) = delete;
    AttachedDevice& operator=(const AttachedDevice&) = delete;

private:
    refhost::ReferenceHost& host_;
};

}  // namespace ddm::host
