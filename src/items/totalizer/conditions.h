// Conditions on the totalizer's own variables: its mode and the quality of its
// total.
#pragma once

#include "engine/catalogue.h"
#include "engine/condition.h"
#include "items/common/access_rules.h"
#include "items/profile/tables.h"

namespace ddm::items::totalizer {

// The total and its status are written by hand only while the target mode is
// MAN; so long the quality offers the codes a user may set and an edit of the
// status is followed by method_set_status_limit_func2_TOT.
inline constexpr Condition kManualMode = manualModeWriteAccess(item::func2_TOT_target_mode);

// StatusLimitByQuality: the limits a Good quality of the total allows (see
// kStatusLimitsWhenGood).
inline constexpr Condition kGoodTotalQuality = goodQuality(item::func2_TOT_total_status_quality);

}  // namespace ddm::items::totalizer
