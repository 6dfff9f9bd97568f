/// \file
/// What a person reads of the device through its menus, as a configuration
/// host shows it: a menu's page with its entries in the one value form, the
/// tree of menus, the labels put beside the items a message names (each
/// label as host/session/labels.h makes it), the values that a run or a
/// transfer changed, and the walk over every menu that a search, an
/// export and a comparison of data set and device read from. Labels come in
/// the session's language, without the menu accelerator's marker; values
/// through the one formatter; the access codes' values never.
///
/// Every fill here leaves no trace in the host's calls, so that a run's
/// thread may ask for labels in the middle of its run.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/session/data_set.h"
#include "host/session/labels.h"
#include "host/session/session.h"

namespace ddm::host {

// --- labels

/// Puts "<member>Label" beside every member "method", "variable", "command"
/// and "running" that names an item, at any depth of the JSON (values keyed
/// by variable names are left alone); a command that carries what makes the
/// device act ("acts", run_json.h) by the acts ("Warm start").
void addLabels(Json& json, Session& session, const ActionOwners* owners = nullptr);

/// A value as a person reads it: by the variable's display format, with its
/// unit in the present state (withUnit false: without it); "***" for a
/// code's.
std::string shownValue(Session& session, const CDDDefinition& variable, const CDDCommonVariant& value,
                       bool withUnit = true);

/// Each value that differs between `before` and `after` (the values of each
/// side, whole: each side is shown in its own state), by the variable's
/// label: [{"name", "label", "before", "after"}] (null: no value), sorted by
/// label; `listed`: only these variables (none: every one). A value differs
/// in its number or its unit: one whose number stayed while the variable
/// that holds its unit changed is listed too ("8 l" to "8 m³"). Each
/// parameter once: a copy that changed with its variable is not listed.
/// Each value in the one value form of its own side's state (its unit as
/// its relation gives it there, a code by its enumerator there), a value
/// that makes the device act by the act (acting.h: "Warm start"). A code's
/// row has "secret": true (its values masked: a face says only that it
/// changed). The session holds its own values again afterwards.
Json changesJson(Session& session, const DataSet& before, const DataSet& after,
                 const std::set<std::string>* listed = nullptr);

// --- menus

/// The side an action reaches.
enum class Side {
    DataSet,  ///< the data set: what the person edits, saves and loads
    Device,   ///< the device that commands reach
};

/// A menu's page in the present state: {"menu": {"name", "label", "key",
/// "help", "access", "accessName"}, "entries": [...], "errors": [...]}. Each
/// entry of a valid item is its JSON (a variable's in the one value form)
/// with "valid": true, "shownLabel" and "shownHelp" (the entry's own texts,
/// else the item's), "readOnly" for a variable (by the entry's qualification
/// or the variable's handling), "secret" for a code and "canRead" for a
/// variable a command reads; an invalid item is {"name", "valid": false}.
/// "errors": the reports the module made meanwhile. "tag": {"label",
/// "value"} of the device's tag.
///
/// "reaches": the side that what the page does reaches: "device" where
/// every action of the page goes to the device, "dataSet" where none does,
/// "both" where some do; absent on a page without actions (only sub-menus
/// and read-only entries). Each entry that acts (a variable that may be
/// edited, a method) carries its own "reaches" ("device" or "dataSet"). An
/// edit reaches the device where `edits` is Side::Device (an online page)
/// and a command writes the variable, or where one of its post-edit actions
/// reaches it; a method reaches it where its description gives it online
/// access, or where the host's table says it writes or makes the device act
/// (host/session/acting.def).
Json pageJson(Session& session, const CDDDefinition& menu, Side edits = Side::DataSet);

/// Whether running the method reaches the device (see pageJson).
bool methodReachesDevice(Session& session, const CDDDefinition& method);
/// Whether an edit of the variable (filled) reaches the device (see
/// pageJson): edits on the device's side and a command writes the variable,
/// or one of its post-edit actions reaches it.
bool editReachesDevice(Session& session, const CDDVariable& variable, Side edits);

/// The valid menus below the root, in their order: {"name", "label", "key",
/// "children": [...]}; a menu that holds itself somewhere below is shown
/// without its children there.
Json menuTreeJson(Session& session, const CDDDefinition& root);

/// An item of the walk over the menus (walkMenus), and where it is.
struct MenuEntry {
    std::vector<std::string> path;        ///< the menus from the root to the one that holds it (Latin-1 names)
    const CDDDefinition* item = nullptr;  ///< the item (the session's registered definition)
    std::string label;                    ///< Latin-1, every language: the entry's own, else the item's
    std::string itemLabel;                ///< Latin-1, every language: the item's own
    std::string help;                     ///< Latin-1, every language: the entry's own, else the item's
};
/// The walk's result: the entries in order, and the labels of the menus met.
struct MenuWalk {
    std::vector<MenuEntry> entries;                 ///< in the order a reader meets them
    std::vector<MenuEntry> repeats;                 ///< valid entries met again at another place, in that order
    std::map<std::string, std::string> menuLabels;  ///< raw, by menu name
};
/// Every valid item reached from the roots through valid menus, in the
/// order a reader meets them (each once, at the first place it is met).
MenuWalk walkMenus(Session& session, const std::vector<const CDDDefinition*>& roots);

/// The labels of an entry's path, in the session's language.
Json pathLabels(const Session& session, const MenuWalk& walk, const MenuEntry& entry);

/// What a row of the walk names the variable by (its first entry's label,
/// as exportRows and compareRows show it), in the session's language; its
/// label (itemLabel) where the walk does not reach it.
std::string walkLabel(Session& session, const MenuWalk& walk, const std::string& variable);

/// A row for each variable of the walk: {"path" (labels), "name", "label",
/// "value" (null: no value), "unit" (in the present state; null: none),
/// "default" (null: none), "changed" (from the default)}.
Json exportRows(Session& session, const MenuWalk& walk, const DataSet& defaults);

/// A row for each variable of the walk that the device holds, but the codes,
/// the one-shot acts and the copies (each parameter once: by its variable):
/// {"path" (labels), "name", "label", "dataSet", "device" (each with its
/// unit; null: no value), "differs", "parameter"}; the data set's texts as
/// `dataSet` shows them, the device's as `device` does. A value differs in
/// its number or its unit (roles.h: 5 l is not 5 m³). "parameter": false
/// for what the device keeps, which is never taken either way.
Json compareRows(Session& dataSet, Session& device, const MenuWalk& walk, const DataSet& deviceValues);

}  // namespace ddm::host
