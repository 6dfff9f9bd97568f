// The device menu tree: the collections patch and pc, the device and view
// menus with their dialogs, the main tables, the identification views and the
// parameter matrix with the groups it opens, online and offline.
#pragma once

#include "engine/attribute_table.h"

namespace ddm::menus {

// Binds every item of the tree that the rows below build.
void bindTree(AttributeTable& table);

// One bind per group of the tree, each in its own file.
namespace tree {
void bindCollections(AttributeTable& table);      // patch, pc
void bindDeviceMenu(AttributeTable& table);       // Menu_S_Device and its dialogs
void bindViewMenu(AttributeTable& table);         // Menu_S_View, measured values, diagnosis
void bindViews(AttributeTable& table);            // the main tables, identification views, matrices
void bindParameterGroups(AttributeTable& table);  // the groups of the matrix
}  // namespace tree

}  // namespace ddm::menus
