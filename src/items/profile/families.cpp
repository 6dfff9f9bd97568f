/*
 * Supplies the hook that gives a variable a provisional label and class before its regular fill
 * runs.
 */
#include "items/profile/families.h"

#include "engine/resets.h"

namespace ddm::items::profile {

void labelEmptyAndClassFourteen(Call&, CDDVariable& variable) {
    variable.putLabel(CStrPP(""));
    resetVariableClasses(*variable.getClass());
    variable.getClass()->putClassInfo(14, true);
}

}  // namespace ddm::items::profile
