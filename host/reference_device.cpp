#include "host/reference_device.h"

#include <array>
#include <cmath>

#include "host/device_facts.h"

namespace refhost {
namespace {

using namespace ddm::host::facts;

// The analog input's limits, ascending: the two warning limits must differ,
// an alarm limit may equal its warning limit.
const std::array<const char*, 4> kLimits = {"func1_AI_lo_lo_lim", "func1_AI_lo_lim", "func1_AI_hi_lim",
                                            "func1_AI_hi_hi_lim"};
// Their values when the device is new: as far apart as they go.
const std::array<double, 4> kLimitDefaults = {-3.4e38, -3.4e38, 3.4e38, 3.4e38};

// What the variable holds once the device took the data: the data's last
// value of it, else the device's.
CDDCommonVariant valueAfter(const ReferenceDevice& device, const ReferenceDevice::Data& data, const std::string& name) {
    for (auto it = data.rbegin(); it != data.rend(); ++it) {
        if (it->first == name) return it->second;
    }
    return device.value(name);
}

bool touchesLimits(const ReferenceDevice::Data& data) {
    for (const auto& [name, value] : data) {
        for (const char* limit : kLimits) {
            if (name == limit) return true;
        }
    }
    return false;
}

// Whether the limits are still in order once the device took the data.
bool limitsInOrderAfter(const ReferenceDevice& device, const ReferenceDevice::Data& data) {
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < kLimits.size(); ++i) v[i] = valueAfter(device, data, kLimits[i]).toDouble();
    return v[0] <= v[1] && v[1] < v[2] && v[2] <= v[3];
}

}  // namespace

ReferenceDevice::ReferenceDevice(Values values, std::unique_ptr<ParameterAccess> access)
    : values_(std::move(values)), access_(std::move(access)) {
    values_.emplace(kAccessState, CDDCommonVariant(kLocked));
    values_.emplace(kWriteLocking, CDDCommonVariant(kWritingAllowed));
    for (std::size_t i = 0; i < kLimits.size(); ++i) values_.emplace(kLimits[i], CDDCommonVariant(kLimitDefaults[i]));
}

CDDCommonVariant ReferenceDevice::value(const std::string& variable) const {
    const auto it = values_.find(variable);
    return it == values_.end() ? CDDCommonVariant(0) : it->second;
}

// Whether the device's write locking and access state let it take the data.
bool ReferenceDevice::admits(const Data& data) {
    if (value(kWriteLocking).toDouble() != kWritingAllowed) {
        for (const auto& item : data) {
            if (item.first != kWriteLocking) return false;
        }
    }
    if (!access_ || value(kAccessState).toDouble() == kServiceAccess) return true;
    std::vector<const std::string*> closed;  // what the present access state does not offer
    for (const auto& item : data) {
        if (!access_->offersForWriting(item.first, values_)) closed.push_back(&item.first);
    }
    if (closed.empty()) return true;
    // Would service level open them? Asked with the access state raised for
    // the question alone, whatever it throws.
    CDDCommonVariant& state = values_[kAccessState];
    struct Restore {
        CDDCommonVariant& state;
        CDDCommonVariant was;
        ~Restore() { state = std::move(was); }
    } restore{state, state};
    state = CDDCommonVariant(kServiceAccess);
    for (const std::string* name : closed) {
        if (access_->offersForWriting(*name, values_)) return false;
    }
    return true;
}

bool ReferenceDevice::write(const Data& data) {
    if (!admits(data)) return false;
    if (touchesLimits(data) && !limitsInOrderAfter(*this, data)) return false;
    for (const auto& [name, value] : data) values_[name] = value;
    for (const auto& [name, value] : data) {
        if (name != kAccessCode) continue;
        // The code is cut toward zero, as the module's methods take it: the
        // service code opens at service level, the private code at customer
        // level (0 too, when the private code is 0: the methods read it so),
        // any other code locks.
        const double code = std::trunc(value.toDouble());
        int state = kLocked;
        if (code == kServiceCode)
            state = kServiceAccess;
        else if (code == std::trunc(this->value(kPrivateCode).toDouble()))
            state = kCustomerAccess;
        values_[kAccessState] = CDDCommonVariant(state);
    }
    return true;
}

}  // namespace refhost
