/// \file
/// What names an item for a person: its label in the session's language,
/// without the menu accelerator's marker, a module text as shown, and the
/// item filled quietly to read them. Beneath the menus (host/session/menus.h)
/// and the writes that make the device act (host/session/acting.h), which
/// both name items by it; it knows neither of them.
///
/// Every fill here leaves no trace in the host's calls, so that a run's
/// thread may ask for labels in the middle of its run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/session/session.h"

namespace ddm::host {

/// A label as a desktop menu shows it: "&" marks the character after it as
/// the accelerator and is not shown; "&&" shows one "&".
struct MenuLabel {
    std::string text;  ///< the label as shown (UTF-8)
    std::string key;   ///< the marked character (UTF-8); empty when the label marks none
};
/// The label as a desktop menu shows it (UTF-8 in, UTF-8 out).
MenuLabel menuLabel(std::string_view label);

/// The item filled in the present state, its calls not recorded.
std::unique_ptr<CDDObject> quietFill(Session& session, const CDDDefinition& item);

/// A raw text of the module as a person reads it: in the session's language,
/// UTF-8, the accelerator's marker taken out.
std::string shownText(const Session& session, const std::string& raw);

/// The variable each method acts for, by the method's name: the first
/// variable, in registration order, whose edit, read or write actions
/// include it (Latin-1 names).
using ActionOwners = std::map<std::string, std::string>;
/// The variable each method of the session's module acts for.
ActionOwners actionOwners(Session& session);

/// What names an item for a person: its label, else its name; a command by
/// the labels of the variables it carries; a method without a label of its
/// own (none, or its name again) by the label of the variable it acts for,
/// else by nothing (empty). Unknown names stay as they are.
std::string itemLabel(Session& session, const std::string& name, const ActionOwners* owners = nullptr);

}  // namespace ddm::host
