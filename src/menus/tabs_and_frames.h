// The menu tree's tabs (identification, flow transducer, function blocks) with
// their read-only twins, its title variables and method items, the frame
// menus the host opens by name, the simulation menus and the simulation unit
// relation. Each group is a rows file of its own, bound here.
#pragma once

#include "engine/attribute_table.h"

namespace ddm::menus {

// Binds every attribute function of the groups below.
void bindTabsAndFrames(AttributeTable& table);

void bindTitleVariables(AttributeTable& table);      // title_variables.cpp
void bindIdentificationTabs(AttributeTable& table);  // identification_tabs.cpp
void bindTransducerTabs(AttributeTable& table);      // transducer_tabs.cpp
void bindFunctionBlockTabs(AttributeTable& table);   // function_block_tabs.cpp
void bindMethodItems(AttributeTable& table);         // method_items.cpp
void bindFrameMenus(AttributeTable& table);          // frame_menus.cpp
void bindSimulationMenus(AttributeTable& table);     // simulation_menus.cpp

}  // namespace ddm::menus
