/// \file
/// The parameter list: one row per variable, with what a person looks up
/// about a parameter (its texts, type, unit, default and value, range, who
/// may write it, where it is), as every face gives it: ddhost params prints
/// it as JSON, CSV or Markdown, Python's params() as a list of dicts.
#pragma once

#include <string>
#include <vector>

#include "host/session/session.h"

namespace ddm::host {

/// Which variables the parameter list holds.
struct ParamsOptions {
    /// Only the variables of this block (a block item's name or id): those
    /// whose read command (else write command) addresses it, in registration
    /// order. Empty: no such choice.
    std::string block;
    /// Only the variables reached from this menu (a name or id), in the order
    /// its tree shows them first. Empty, with no block either: those reached
    /// from the root menus.
    std::string menu;
};

/// The columns of a row, in their order:
///   name, id, label, help: the variable's; texts in the session's language
///   type: its type's name ("float", "enumerated", ...)
///   unit: its unit in the present state (null: none)
///   default: its default (else its initial value), as the display format
///     writes it (null: none)
///   value: its value now, so written (null: never set)
///   range: its ranges as the edit format writes them, "MIN … MAX", "≥ MIN",
///     "≤ MAX", several joined by "; " (null: none)
///   read, write: its handling in the present state (null: the module gives
///     none)
///   access: the access states (their enumerators' descriptions) in which
///     the module offers it for writing, the other values as they are now
///   valid: its validity now
///   block: the block item its commands address (null: none, or a slot)
///   menuPaths: the paths of menus to it, as MenuTree::pathText writes them
/// The access codes' default, value and range are "***".
const std::vector<std::string>& paramColumns();

/// The rows, as a JSON array of objects. Throws Refusal(Unknown) for a block
/// or menu that is none, Refusal(BadValue) when both are given.
Json paramsJson(Session& session, const ParamsOptions& options);

}  // namespace ddm::host
