/*
 * Fills one attribute table by running the tree's five group binds in turn.
 */
#include "menus/tree.h"

namespace ddm::menus {

void bindTree(AttributeTable& table) {
    tree::bindCollections(table);
    tree::bindDeviceMenu(table);
    tree::bindViewMenu(table);
    tree::bindViews(table);
    tree::bindParameterGroups(table);
}

}  // namespace ddm::menus
