/// \file
/// What differs between two sessions, item by item and attribute by
/// attribute: two sets of values in one module ("what changes when this
/// value changes?"), or the same values in two modules (what a change of the
/// module changed).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/session/session.h"

namespace ddm::host {

/// What a comparison of two sessions compares.
struct DiffOptions {
    /// The items compared, by name or id; empty: every item of either session.
    std::vector<std::string> items;
    /// Also the variables each item read while it was described and while
    /// its validity was asked ("reads", "validityReads").
    bool reads = false;
    /// The validity through the switch of this kind (variable, menu or
    /// method) rather than of the item's own.
    std::optional<enumDDObjectKind> viaSwitch;
};

/// {"values": [...], "items": [...], "relations": [...]}:
/// - values: the variables whose values differ ({"variable", "before",
///   "after"}, tagged, null where it has none; the codes "***");
/// - items: each item that differs, by its name: "id", "name", "kind",
///   "kindName", "label", and "changes" ({"attribute", "before", "after"}:
///   the attribute as describe names it, a member of a member joined by "."
///   ("type.default", "handling.write"), a list or a tagged value whole;
///   "before" or "after" left out where the item lacks the attribute; beside
///   describe's attributes "valid" and "validityErrors", the error reports
///   its validity made), or "only": "before" or "after" for an item only one
///   session has;
/// - relations: the request, reply and variable relations that differ
///   ({"relation": "request"|"reply"|"variable", "item", "before",
///   "after"}: the variables of each relation of the command or variable).
/// Texts in the first session's language. Throws Refusal(Unknown) for an
/// item that neither session has.
Json diffJson(Session& before, Session& after, const DiffOptions& options);

/// The second session of a comparison: the values of `before`, in the same
/// module or in `other`, then changed by `change` (which sets the second
/// state's values, and throws to refuse them); the calls it made and the
/// error reports cleared, so that only what is asked of it shows.
std::unique_ptr<Session> secondSession(Session& before, const refhost::LoadedModule* other,
                                       const std::function<void(Session&)>& change);

/// Whether a diff found an item or a relation that differs.
bool differs(const Json& diff);

}  // namespace ddm::host
