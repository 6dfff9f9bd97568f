/*
 * Writes a number by a printf-style format without using that format directly. conversionOf takes
 * it apart and accepts only the forms it knows; printed builds a new format from the checked
 * parts, with a length and letter that fit the argument, and adds the surrounding text afterwards.
 * Both formatNumber functions go this way, the second after putting in another precision.
 */
#include "host/session/printf_format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "host/text.h"

namespace ddm::host {
namespace {

// The texts are already unescaped ("%%" has become "%"), so they may be joined to the result but
// not used in a format.
struct Conversion {
    std::string prefix, suffix;  // the text around it
    std::string spec;            // flags, width and precision
    char letter = 0;
};

bool isFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

// The format's one conversion; none when the format has another form.
std::optional<Conversion> conversionOf(std::string_view format) {
    // A format may leave out its '%' ("5.2f", "e"): it is then all conversion.
    std::string text(format);
    // Plain text gets a '%' too and fails later: "kg" becomes "%kg", and 'k' is no accepted
    // letter.
    if (text.find('%') == std::string::npos) text.insert(0, "%");
    Conversion c;
    std::size_t at = 0;
    const auto literal = [&](std::string& into) {
        while (at < text.size()) {
            if (text[at] != '%') {
                into += text[at++];
            } else if (at + 1 < text.size() && text[at + 1] == '%') {
                into += '%';
                at += 2;
            } else {
                return;
            }
        }
    };
    literal(c.prefix);
    if (at == text.size()) return std::nullopt;
    ++at;  // '%'
    while (at < text.size() && isFlag(text[at])) c.spec += text[at++];
    // No digits at all is fine; a third digit fails.
    const auto number = [&] {
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            c.spec += text[at++];
            if (++digits > 2) return false;  // at most 99
        }
        return true;
    };
    if (!number()) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        c.spec += text[at++];
        if (!number()) return std::nullopt;
    }
    if (at == text.size()) return std::nullopt;
    c.letter = text[at++];
    // Length modifiers fail here as well ("%ld" stops at 'l'), which leaves printed free to add
    // its own.
    if (std::string_view("diuxXfFeEgG").find(c.letter) == std::string_view::npos) return std::nullopt;
    literal(c.suffix);
    if (at != text.size()) return std::nullopt;  // a second conversion
    return c;
}

std::string printed(const Conversion& c, const CDDCommonVariant& value) {
    // Large enough because width and precision stay below 100: the longest %f has a sign, 309
    // digits, a point and 99 decimals, 410 characters.
    char buffer[512];
    const bool integral = std::string_view("diuxX").find(c.letter) != std::string_view::npos;
    const double real = value.toDouble();
    // Infinity and NaN have no integer value, so an integer conversion writes them with 'g'.
    if (!integral || !std::isfinite(real)) {
        const std::string format = "%" + c.spec + (integral ? 'g' : c.letter);
        std::snprintf(buffer, sizeof buffer, format.c_str(), real);
    } else {
        // Integers are taken exactly, not through double. Others are cut toward zero (-3.7 gives
        // -3) and held to the range of long long, since converting 1e19 would be undefined.
        const long long whole = value.isIntegral()         ? value.integer()
                                : std::fabs(real) < 9.2e18 ? static_cast<long long>(std::trunc(real))
                                                           : (real < 0 ? LLONG_MIN : LLONG_MAX);
        // A negative number is written as one, never wrapped by an
        // unsigned conversion.
        const char letter = whole < 0 ? 'd' : c.letter;
        const std::string format = "%" + c.spec + "ll" + letter;
        // The argument's signedness must match the letter. The cast changes nothing, as negative
        // numbers have taken the first branch.
        if (letter == 'd' || letter == 'i')
            std::snprintf(buffer, sizeof buffer, format.c_str(), whole);
        else
            std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<unsigned long long>(whole));
    }
    return c.prefix + buffer + c.suffix;
}

}  // namespace

std::optional<std::string> formatNumber(std::string_view format, const CDDCommonVariant& value, std::string* problem) {
    const std::optional<Conversion> conversion = conversionOf(format);
    if (!conversion) {
        if (problem) *problem = "\"" + latin1ToUtf8(format) + "\" is no format the host can use";
        return std::nullopt;
    }
    return printed(*conversion, value);
}

std::optional<std::string> formatNumber(std::string_view format, const CDDCommonVariant& value, int precision) {
    std::optional<Conversion> conversion = conversionOf(format);
    if (!conversion || std::string_view("fFeEgG").find(conversion->letter) == std::string_view::npos || precision < 0 ||
        precision > 99)
        return std::nullopt;
    std::string& spec = conversion->spec;
    // Without a '.', find gives npos, which erase would reject by throwing; min turns it into the
    // end. With precision 1, "7.3" becomes "7.1" and "5" becomes "5.1".
    spec.erase(std::min(spec.find('.'), spec.size()));
    spec += "." + std::to_string(precision);
    return printed(*conversion, value);
}

}  // namespace ddm::host
