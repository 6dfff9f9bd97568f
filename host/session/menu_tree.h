/// \file
/// The menus a host shows at the top, and the menu tree below them as the
/// module fills it in the present state: which items a person reaches, and
/// through which menus.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/session/session.h"

namespace ddm::host {

/// A root menu: by the index of its name in the module information
/// (getMenuName), or by its own name where the information names none (the
/// device menu, which no menu lists either); and the role the faces give it.
struct RootMenu {
    int index;         ///< -1: by name
    const char* name;  ///< by index: null
    const char* role;  ///< the role the faces give it ("online", "device", ...)
};

/// The root menus, in the order a host shows them.
const std::vector<RootMenu>& rootMenuTable();

/// A root menu this module has.
struct Root {
    std::string role;  ///< the role the faces give it (RootMenu::role)
    std::string menu;  ///< Latin-1
};

/// The root menus this module has: those whose name it gives and registers.
std::vector<Root> rootMenus(const Session& session);

/// The menus walked from the starting menus down, each filled once in the
/// present state (its entries as its conditions choose them now; a menu's
/// validity does not stop the walk), and for every item reached the paths of
/// menus that lead to it, from a starting menu to the menu that lists it. A
/// menu that lists itself, or one above it, is not walked again. An item keeps
/// its first kMostPaths paths: the tree below a menu reached that often is
/// not walked again.
class MenuTree {
public:
    using Path = std::vector<std::string>;  ///< menu names (Latin-1), from the top

    /// The most paths an item keeps.
    static constexpr std::size_t kMostPaths = 32;

    /// Starts: menu names (Latin-1); names that are no menus are passed by.
    MenuTree(Session& session, const std::vector<std::string>& starts);

    /// Every item reached (menus included), in the order the walk first
    /// reached it.
    const std::vector<std::string>& reached() const { return reached_; }
    /// The paths to an item; none for an item not reached (a starting menu
    /// has none).
    const std::vector<Path>& pathsTo(const std::string& item) const;
    /// A path as a person reads it: the menus' labels in the session's
    /// language (a menu without a label by its name), joined by " > ".
    std::string pathText(const Path& path) const;
    /// Every path to the item as pathText gives it.
    Json pathsJson(const std::string& item) const;

private:
    void walk(Session& session, const std::string& menu, Path& path);

    std::vector<std::string> reached_;
    std::map<std::string, std::vector<Path>> paths_;
    std::map<std::string, std::string> labels_;                // menu -> label (UTF-8)
    std::map<std::string, std::vector<std::string>> entries_;  // menu -> its entries' items, as filled
};

}  // namespace ddm::host
