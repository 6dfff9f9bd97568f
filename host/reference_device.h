/// \file
/// A device for the reference host to send commands to: its parameter values
/// by variable name, and the rules by which it answers what is written. It
/// refuses, taking none of a command's values:
/// - while its write locking is on (phys_write_locking other than 2457), every
///   write but one of the write locking alone;
/// - a parameter that the module offers for writing at service level but not
///   at the device's own access state (asked of the module, when the device
///   knows it: see ParameterAccess);
/// - a write that would break the order lo_lo <= lo < hi <= hi_hi of the
///   analog input's four limits.
/// It sets its access state from an access code written to it, the code cut
/// toward zero as the module's methods take it: the service code opens at
/// service level, the private code at customer level, the locking code 0 and
/// any other lock.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ddlib/ddlib.h"

namespace refhost {

/// A device's parameter values by variable name.
using DeviceValues = std::map<std::string, CDDCommonVariant>;

/// What a device knows of its parameters' access.
class ParameterAccess {
public:
    virtual ~ParameterAccess() = default;
    /// Whether the variable is offered for writing while the device's values
    /// are these.
    virtual bool offersForWriting(const std::string& variable, const DeviceValues& state) = 0;
};

/// The reference device (see the file's notes): its values and what it takes of a write.
class ReferenceDevice {
public:
    /// Parameter values by variable name.
    using Values = DeviceValues;
    /// The values one command carries: variable names and values, in the command's order.
    using Data = std::vector<std::pair<std::string, CDDCommonVariant>>;

    /// The device starts with these values; its access state is locked, its
    /// write locking off and the limits at their defaults (-3.4e38, -3.4e38,
    /// 3.4e38, 3.4e38) unless they give them. Without access it takes a
    /// parameter whatever its access state.
    explicit ReferenceDevice(Values values = {}, std::unique_ptr<ParameterAccess> access = nullptr);

    /// Every value the device holds, by variable name.
    const Values& values() const { return values_; }
    /// The device's value of a variable; the int 0 when it has none.
    CDDCommonVariant value(const std::string& variable) const;
    /// Whether the device holds a value of the variable.
    bool holds(const std::string& variable) const { return values_.count(variable) != 0; }

    /// Takes the values one write command carries. Returns false, changing
    /// nothing, when the device refuses them.
    bool write(const Data& data);

private:
    bool admits(const Data& data);

    Values values_;
    std::unique_ptr<ParameterAccess> access_;
};

}  // namespace refhost
