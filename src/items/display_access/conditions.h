// Conditions on the local display's settings and the access state, which
// decide the validity of display and access items and the entries of the
// upload list.
#pragma once

#include "engine/catalogue.h"
#include "engine/condition.h"
#include "items/common/access_rules.h"

namespace ddm::items::display_access {

// What a display line shows (values of HMIASSIGNLINE and HMIASSIGNLINE2).
enum DisplayLineCode : int {
    kCalculatedMassFlow = 61456,
    kVolumeFlow = 61457,
    kCorrectedVolumeFlow = 61458,
    kAnalogInputFlow = 61470,
    kTotalizer = 61497,
    kCalculatedMassFlowPercent = 61958,
    kVolumeFlowPercent = 61959,
    kCalculatedMassFlowBarGraph = 61963,
    kVolumeFlowBarGraph = 61964,
    kCorrectedVolumeFlowBarGraph = 61983,
    kCorrectedVolumeFlowPercent = 61984,
};

// A line showing a flow or the totalizer.
inline constexpr int kFlowOrTotalizer[] = {kCalculatedMassFlow, kVolumeFlow, kCorrectedVolumeFlow, kAnalogInputFlow,
                                           kTotalizer};
// Line 1 showing a flow in %; line 2 showing a flow in % or as a bar graph.
inline constexpr int kLine1Percentages[] = {kVolumeFlowPercent, kCalculatedMassFlowPercent,
                                            kCorrectedVolumeFlowPercent};
inline constexpr int kLine2Percentages[] = {kVolumeFlowPercent,          kCalculatedMassFlowPercent,
                                            kCorrectedVolumeFlowPercent, kVolumeFlowBarGraph,
                                            kCalculatedMassFlowBarGraph, kCorrectedVolumeFlowBarGraph};

inline constexpr Condition kLine1ShowsFlowOrTotalizer = equalsAny(item::HMIASSIGNLINE, kFlowOrTotalizer);
inline constexpr Condition kLine2ShowsFlowOrTotalizer = equalsAny(item::HMIASSIGNLINE2, kFlowOrTotalizer);

// DisplayLineGroup A: a line shows a flow or the totalizer (line 1 first):
// the display format matters (HMIFORMAT).
inline constexpr Condition kDisplayLineGroupA = anyOf(kLine1ShowsFlowOrTotalizer, kLine2ShowsFlowOrTotalizer);
// DisplayLineGroup B: line 1 shows a percentage (HMIHUNDREDPERCENTVAL).
inline constexpr Condition kDisplayLineGroupB = equalsAny(item::HMIASSIGNLINE, kLine1Percentages);
// DisplayLineGroup C: line 2 shows a percentage or a bar graph
// (HMIHUNDREDPERCENTVALMULTMAIN).
inline constexpr Condition kDisplayLineGroupC = equalsAny(item::HMIASSIGNLINE2, kLine2Percentages);

// The private code is shown unless the display is locked (HMIPRIVATECODE).
inline constexpr Condition kDisplayNotLocked = differs(item::HMISTATELOCKING, kAccessLocked);

}  // namespace ddm::items::display_access
