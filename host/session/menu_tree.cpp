/*
 * Finds the menus a module starts from and records through which menus each item is reached.
 * rootMenus() keeps the root names that are registered menus. The MenuTree constructor walks depth
 * first from each start it is given, storing entries, labels and paths; the lookups then read only
 * what was stored. Labels therefore stay in the language the session had during the walk.
 */
#include "host/session/menu_tree.h"

#include <algorithm>
#include <memory>

#include "host/json/json.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// The registered menu of a (Latin-1) name; null when it is none.
const CDDDefinition* menuNamed(const Session& session, const std::string& name) {
    const CDDObject* item = session.host().item(name);
    if (!item || item->getcDefinition()->getKind() != DD_OBJECT_MENU) return nullptr;
    return item->getcDefinition();
}

}  // namespace

// The order of the rows is the order of the roots. The index counts only in rows without a name.
const std::vector<RootMenu>& rootMenuTable() {
    // clang-format off
    static const std::vector<RootMenu> table = {
        {2,     nullptr,          "online"},
        {4,     nullptr,          "offline"},
        {9,     nullptr,          "diagnosis"},
        {10003, nullptr,          "reset"},
        {10004, nullptr,          "write-locking"},
        {8,     nullptr,          "simulation"},
        {-1,    "Menu_S_Device",  "device"},
    };
    // clang-format on
    return table;
}

std::vector<Root> rootMenus(const Session& session) {
    // Owned here, and it may be null: then only rows with a fixed name can give a root.
    const std::unique_ptr<ModuleInformationInterface> information(session.module().getInformation());
    std::vector<Root> out;
    for (const RootMenu& root : rootMenuTable()) {
        std::string name;
        if (root.name)
            name = root.name;
        else if (information)
            name = information->getMenuName(root.index).str();
        if (!name.empty() && menuNamed(session, name)) out.push_back({root.role, name});
    }
    return out;
}

MenuTree::MenuTree(Session& session, const std::vector<std::string>& starts) {
    for (const std::string& start : starts) {
        // walk() dereferences the result of menuNamed(), so only registered menus may get that
        // far.
        if (!menuNamed(session, start)) continue;
        if (std::find(reached_.begin(), reached_.end(), start) == reached_.end()) reached_.push_back(start);
        Path path;
        walk(session, start, path);
    }
}

// If menu A holds B and B holds V, B gets the path [A] and V the path [A, B]: a path names the
// menus above an item, not the item itself.
void MenuTree::walk(Session& session, const std::string& menu, Path& path) {
    // A menu met again on another path is not filled again; its stored entries are walked anew.
    if (!entries_.count(menu)) {
        std::vector<std::string>& entries = entries_[menu];
        const std::unique_ptr<CDDObject> filled = session.fill(*menuNamed(session, menu));
        const auto& shown = dynamic_cast<const CDDMenu&>(*filled);
        if (shown.label()) labels_[menu] = textIn(*shown.label(), session.language());
        if (const CDDMenuItemList* list = shown.getMenuItems()) {
            for (const CDDMenuItem& entry : list->items()) entries.push_back(entry.getDefinition().name().str());
        }
    }
    path.push_back(menu);
    // A copy: walking an entry adds menus to entries_.
    const std::vector<std::string> entries = entries_[menu];
    for (const std::string& item : entries) {
        std::vector<Path>& paths = paths_[item];
        // The limit also stops the descent, which bounds the work when menus are shared by many
        // others.
        if (paths.size() >= kMostPaths) continue;
        // Tested before the path is added: no path yet means a first encounter, unless the item is
        // a start, which is listed without one.
        if (paths.empty() && std::find(reached_.begin(), reached_.end(), item) == reached_.end()) {
            reached_.push_back(item);
        }
        paths.push_back(path);
        // A menu already on the path gets its path recorded but is not entered, so menus that
        // contain each other cannot recurse forever.
        if (menuNamed(session, item) && std::find(path.begin(), path.end(), item) == path.end()) {
            walk(session, item, path);
        }
    }
    path.pop_back();
}

const std::vector<MenuTree::Path>& MenuTree::pathsTo(const std::string& item) const {
    // Static, so that the reference returned for an unreached item stays valid.
    static const std::vector<Path> none;
    const auto found = paths_.find(item);
    return found == paths_.end() ? none : found->second;
}

std::string MenuTree::pathText(const Path& path) const {
    std::string out;
    for (const std::string& menu : path) {
        const auto label = labels_.find(menu);
        out += (out.empty() ? "" : " > ") + (label == labels_.end() ? latin1ToUtf8(menu) : label->second);
    }
    return out;
}

// Gives an empty array for an item no walked menu holds, such as a start that is nobody's entry.
Json MenuTree::pathsJson(const std::string& item) const {
    Json out = Json::array();
    for (const Path& path : pathsTo(item)) out.push_back(pathText(path));
    return out;
}

}  // namespace ddm::host
