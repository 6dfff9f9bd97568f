// Conditions on the analog input's own variables: its mode, the quality of
// its output and simulation values, the size of its output value and its
// fail-safe mode.
#pragma once

#include "engine/catalogue.h"
#include "engine/condition.h"
#include "items/common/access_rules.h"
#include "items/profile/tables.h"

namespace ddm::items::analog_input {

// The output, its status and the output scale are written by hand only while
// the target mode is MAN.
inline constexpr Condition kManualMode = manualModeWriteAccess(item::func1_AI_target_mode);

// StatusLimitByQuality: the limits a Good quality allows (see kStatusLimitsWhenGood).
inline constexpr Condition kGoodOutputQuality = goodQuality(item::func1_AI_out_status_quality);
inline constexpr Condition kGoodSimulationQuality = goodQuality(item::func1_AI_simulate_status_quality);

// The output value is large beyond +-999999999 (both bounds excluded): its
// current value, whatever its numeric kind, is compared with the int bound
// (value > 999999999, or else, read again, value < -999999999).
constexpr int kLargeOutputValue = 999999999;
inline constexpr Condition kOutputValueAboveLarge = greater(item::func1_AI_out_value, kLargeOutputValue);
inline constexpr Condition kOutputValueBelowLarge = less(item::func1_AI_out_value, -kLargeOutputValue);
inline constexpr Condition kOutputValueIsLarge = anyOf(kOutputValueAboveLarge, kOutputValueBelowLarge);

// func1_AI_FSafeValue matters only while the fail-safe mode makes the default
// value the output (func1_AI_FSafeType 0).
constexpr int kFailSafeDefaultValue = 0;
inline constexpr Condition kFailSafeValueInUse = equals(item::func1_AI_FSafeType, kFailSafeDefaultValue);

}  // namespace ddm::items::analog_input
