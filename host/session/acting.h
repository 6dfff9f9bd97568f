/// \file
/// The writes that make the device act (host/session/acting.def): a value of
/// a variable, or a method's run. The panel asks before it sends one; a
/// method's own question is marked as leading to what cannot be undone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ddm::host {

/// The codes of the variable (by its own name, as the session resolved it)
/// whose writing makes the device act, in the table's order; none: no write
/// of it acts.
std::vector<std::int64_t> actingCodes(std::string_view variable);

/// Whether running the method (by its own name) makes the device act.
bool methodActs(std::string_view method);

/// Whether running the method sends a write that the description's offline
/// access for it does not say (DDM_WRITING_METHOD).
bool methodWrites(std::string_view method);

/// Whether the method acts and its own question says so (the panel does not
/// ask a second time before it starts the run).
bool methodAsksItself(std::string_view method);

}  // namespace ddm::host
