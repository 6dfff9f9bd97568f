/*
 * Fills one attribute table by handing the same reference to seven group binders, one after
 * another.
 */
#include "menus/tabs_and_frames.h"

namespace ddm::menus {

void bindTabsAndFrames(AttributeTable& table) {
    bindTitleVariables(table);
    bindIdentificationTabs(table);
    bindTransducerTabs(table);
    bindFunctionBlockTabs(table);
    bindMethodItems(table);
    bindFrameMenus(table);
    bindSimulationMenus(table);
}

}  // namespace ddm::menus
