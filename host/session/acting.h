/// \file
/// The writes that make the device act (host/session/acting.def): a value of
/// a variable, or a method's run. A write command that carries one leaves
/// for the device only once the person confirmed it (the panel's
/// confirmation policy, installed with ReferenceHost::GatedWrites); a
/// method's own question is marked as leading to what cannot be undone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/reference_host.h"
#include "host/session/session.h"

namespace ddm::host {

/// Whether running the method (by its own name) makes the device act.
bool methodActs(std::string_view method);

/// Whether running the method sends a write that the description's offline
/// access for it does not say (DDM_WRITING_METHOD).
bool methodWrites(std::string_view method);

/// Whether the method acts and its own question says so (nothing asks a
/// second time before the write it confirms).
bool methodAsksItself(std::string_view method);

/// Whether writing the value of the variable (by its own name) to the device
/// makes the device act.
bool actsOnDevice(std::string_view variable, const CDDCommonVariant& value);

/// Whether the method's own question, confirmed, confirms the write of the
/// value of the variable: the method asks itself and writes that value.
bool confirmedByQuestionOf(std::string_view method, std::string_view variable, const CDDCommonVariant& value);

/// A write that makes the device act, as a person is asked about it: the
/// variable by its own name (Latin-1), the code written, the variable's
/// label and the action (the value as shown: its enumerator). The texts
/// UTF-8, in the language the session's messages speak (messageLanguage).
struct ActingWrite {
    std::string name;       ///< the variable's own name (Latin-1)
    std::int64_t code = 0;  ///< the value written
    std::string label;      ///< the variable's label
    std::string action;     ///< the value as shown (an enumerator)
};

/// The writes among a command's data (variable and value, as the host
/// would send them) that make the device act, in the data's order.
std::vector<ActingWrite> actingWrites(Session& session, const refhost::ReferenceDevice::Data& data);

}  // namespace ddm::host
