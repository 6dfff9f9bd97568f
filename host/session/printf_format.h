/// \file
/// The printf-style formats of the description ("%u", "%G", "5.2f",
/// "%7.3f"), parsed and written by the host itself: a format is never handed
/// to printf as it stands, so one the host cannot use is no way into the
/// process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ddlib/common_variant.h"

namespace ddm::host {

/// The number written by a printf-style format of the description ("%u",
/// "%G", "5.2f", "%7.3f"): flags, a width and a precision, and one of the
/// conversions d, i, u, x, X, f, F, e, E, g and G, with text around it but no
/// other conversion. Nothing, with `problem` set, when the format is none of
/// these: it is never handed to printf.
std::optional<std::string> formatNumber(std::string_view format, const CDDCommonVariant& value,
                                        std::string* problem = nullptr);

/// The number written by the format's conversion with the precision given in
/// place of its own (its flags, width and the text around it kept): a
/// floating-point conversion's (f, F, e, E, g, G) only; nothing for any other
/// format. `precision` from 0 to 99.
std::optional<std::string> formatNumber(std::string_view format, const CDDCommonVariant& value, int precision);

}  // namespace ddm::host
