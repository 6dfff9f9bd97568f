// A device for the reference host to send commands to: its parameter values
// by variable name, and the few rules by which it answers what is written.
// It keeps the analog input's four limits in order (a write that would break
// lo_lo <= lo < hi <= hi_hi is refused as a whole) and sets its access state
// from an access code written to it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ddlib/ddlib.h"

namespace refhost {

class ReferenceDevice {
public:
    using Values = std::map<std::string, CDDCommonVariant>;
    using Data = std::vector<std::pair<std::string, CDDCommonVariant>>;

    // The device starts with these values; its access state is locked and the
    // limits are at their defaults (-3.4e38, -3.4e38, 3.4e38, 3.4e38) unless
    // they give them.
    explicit ReferenceDevice(Values values = {});

    const Values& values() const { return values_; }
    // The device's value of a variable; the int 0 when it has none.
    CDDCommonVariant value(const std::string& variable) const;
    bool holds(const std::string& variable) const { return values_.count(variable) != 0; }

    // Takes the values one write command carries. Returns false, changing
    // nothing, when the device refuses them.
    bool write(const Data& data);

private:
    Values values_;
};

}  // namespace refhost
