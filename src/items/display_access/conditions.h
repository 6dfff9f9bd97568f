// Conditions on the local display's settings and the access state, which
// decide the validity of display and access items and the entries of the
// upload list. The codes are those of the display lines' tables: a line's
// percentages are the codes its hundred-percent unit chooses by.
#pragma once

#include <array>
#include <cstddef>

#include "engine/catalogue.h"
#include "engine/condition.h"
#include "items/common/access_rules.h"
#include "items/display_access/tables.h"

namespace ddm::items::display_access {

// The codes of a selection's choices, in their order.
template <std::size_t N, class T>
constexpr std::array<int, N> choiceCodes(Span<Choice<T>> choices) {
    std::array<int, N> codes{};
    for (std::size_t i = 0; i < N; ++i) codes[i] = choices[i].when;
    return codes;
}
inline constexpr std::array<int, 3> kFirstLinePercentCodes = choiceCodes<3>(kFirstLinePercentages);
inline constexpr std::array<int, 6> kSecondLinePercentCodes = choiceCodes<6>(kSecondLinePercentages);
static_assert(kFirstLinePercentages.size() == 3 && kSecondLinePercentages.size() == 6);

inline constexpr Condition kLine1ShowsFlowOrTotalizer = equalsAny(item::HMIASSIGNLINE, kFlowOrTotalizerLines);
inline constexpr Condition kLine2ShowsFlowOrTotalizer = equalsAny(item::HMIASSIGNLINE2, kFlowOrTotalizerLines);

// A line shows a flow or the totalizer (line 1 first): the display format
// matters (HMIFORMAT).
inline constexpr Condition kEitherLineShowsFlowOrTotalizer = anyOf(kLine1ShowsFlowOrTotalizer, kLine2ShowsFlowOrTotalizer);
// Line 1 shows a percentage (HMIHUNDREDPERCENTVAL).
inline constexpr Condition kLine1ShowsPercent =
    equalsAny(item::HMIASSIGNLINE, {kFirstLinePercentCodes.data(), kFirstLinePercentCodes.size()});
// Line 2 shows a percentage or a bar graph (HMIHUNDREDPERCENTVALMULTMAIN).
inline constexpr Condition kLine2ShowsPercentOrBarGraph =
    equalsAny(item::HMIASSIGNLINE2, {kSecondLinePercentCodes.data(), kSecondLinePercentCodes.size()});

// The private code is shown unless the display is locked (HMIPRIVATECODE).
inline constexpr Condition kDisplayNotLocked = differs(item::HMISTATELOCKING, kAccessLocked);

}  // namespace ddm::items::display_access
