/// \file
/// The writes that make the device act (host/session/acting.def): a value of
/// a variable, or a method's run. The panel asks before it sends one; a
/// method's own question is marked as leading to what cannot be undone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/session/menus.h"
#include "host/session/runs.h"
#include "host/session/session.h"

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

/// A write that makes the device act, as a person is asked about it: the
/// item that makes it (a variable or a method) by its own name (Latin-1) and
/// by its label, and the action (a variable's value as shown, its
/// enumerator; a method's label). The texts UTF-8, in the language the
/// session's messages speak (messageLanguage).
struct ActingWrite {
    std::string name;    ///< the item's own name (Latin-1)
    std::string label;   ///< the item's label
    std::string action;  ///< the value as shown (an enumerator) or the method's label
};

/// The write of the value to the device, where it makes the device act:
/// the variable by its own name (as the session resolved it).
std::optional<ActingWrite> actingValue(Session& session, const std::string& variable, const CDDCommonVariant& value);

/// The run of the method (by its own name), where it makes the device act
/// and its own question does not say so.
std::optional<ActingWrite> actingRun(Session& session, const std::string& method);

/// What the plan's run would make the device act on that no question of
/// its own asks first: the value edited (of `edited`, the registered
/// variable; null: the plan edits none) where the edit reaches the device
/// (edits on that side: see editReachesDevice), and each of its methods that
/// acts without asking itself.
std::vector<ActingWrite> actingWrites(Session& session, const ActionPlan& plan, const CDDDefinition* edited,
                                      Side edits);

}  // namespace ddm::host
