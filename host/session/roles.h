/// \file
/// What each variable is to a data set, decided once from the description
/// and the host's tables, and what a value's unit is: the one answer that
/// the data set and its files, the journals, compare and its take, and every
/// list of changes ask. A variable is
/// - a parameter: a value a person sets, which the data set keeps;
/// - kept by the device: its access (the codes, the access state and its
///   backup), every variable the description marks dynamic (class code 9: a
///   measurement, a status), and every variable the description lets no one
///   write even with the device open (the identification, the counters,
///   what methods leave behind); a data set carries the session's own, a
///   file none;
/// - a one-shot act: a variable whose write makes the device act
///   (host/session/acting.def's values: a restart, a reset, a warm start,
///   the address reset, the totalizer's reset or preset, the display test, a
///   failure's reset, the unit set to the bus), and a local twin whose edit
///   action passes an act on to the device (its post-edit action is one of
///   acting.def's methods); only the device performs it: a data set never
///   keeps one, nor does a file;
/// - a copy of another variable that the description keeps in step with it
///   (host/session/roles.def): it follows its variable in a data set, and a
///   list or a file names the variable alone.
/// A value with a unit goes with the variable its unit relation takes the
/// unit from: two values of one variable are the same only in the same unit.
///
/// Beneath the data set (host/session/data_set.h), the menus and the writes
/// that make the device act: it knows none of them.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/session/session.h"

namespace ddm::host {

/// What a variable is to a data set (see the file's notes).
enum class Role {
    Parameter,  ///< a value a person sets
    Kept,       ///< kept by the device: never taken from a file
    Act,        ///< a one-shot act: only the device performs it
    Copy,       ///< follows the variable it copies
};

/// The variable's role (by its own name, Latin-1, as the session resolved
/// it), as the module describes the variables with the session's values. An
/// act's variable is an act also where the device keeps it (the totalizer's
/// switch is dynamic too).
Role roleOf(Session& session, const std::string& variable);

/// The names (Latin-1) of the variables the device keeps (Role::Kept), as
/// the module describes them with the session's values.
std::set<std::string> deviceKeptState(Session& session);

/// The names (Latin-1) of the one-shot acts' variables (Role::Act).
std::set<std::string> actVariables(Session& session);

/// The variable a copy follows (Latin-1); empty where the variable is no copy.
std::string copied(std::string_view variable);
/// The copies that follow the variable (Latin-1 names); none for most.
std::vector<std::string> copiesOf(std::string_view variable);

/// The unit a value goes with in the present state: the variable its unit
/// relation takes the unit from and that variable's value, or a constant
/// unit, or none.
struct ValueUnit {
    /// The variable that holds the unit (Latin-1); empty: a constant unit, or none.
    std::string variable;
    /// That variable's value in the session; none: it holds none.
    std::optional<CDDCommonVariant> held;
    /// The unit as shown (UTF-8, in the session's language); empty: none.
    std::string text;
};
/// The unit of the variable's value, with the session's values.
ValueUnit valueUnit(Session& session, const CDDDefinition& variable);
/// The same, by the variable's own name (Latin-1); none where it names no
/// variable.
ValueUnit valueUnit(Session& session, const std::string& variable);
/// Whether `values` hold the variable's value without its unit: the value
/// is there, its unit relation takes the unit from a parameter (neither
/// kept by the device nor an act), and `values` hold none of that (in the
/// session's present state). Such a value is never kept, loaded or sent.
bool heldWithoutUnit(Session& session, const DataSet& values, const std::string& variable);
/// Whether two values' units are the same: the same variable holding the
/// same code (two codes of one shown text are two units), or the same
/// constant text.
bool sameUnit(const ValueUnit& a, const ValueUnit& b);

}  // namespace ddm::host
