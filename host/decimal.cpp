/*
 * Reads decimal texts into a sign, digits and a power of ten, and compares and converts that form
 * without binary rounding on the way. Doubles are first printed by std::to_chars and then go
 * through the same reader, so both sources end with the same stripped digits; the comparisons and
 * the whole-number conversion depend on that. The way back to a double or float builds a plain
 * text and lets std::from_chars pick the nearest value.
 */
#include "host/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace ddm::host {
namespace {

// Far beyond the exponent of any number a type holds, and far below what
// would overflow a sum of it with a text's length.
constexpr std::int64_t kExponentBound = 1'000'000'000'000'000;

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Where the number's leading digit stands: the number lies in
// [10^(place - 1), 10^place).
std::int64_t place(const Decimal& number) { return static_cast<std::int64_t>(number.digits.size()) + number.exponent; }

// The number in a form the C++ library reads whatever the locale: digits and
// an exponent, with no decimal separator.
std::string plainText(const Decimal& number) {
    return (number.negative ? "-" : "") + number.digits + "e" + std::to_string(number.exponent);
}

template <class Real>
std::optional<Real> nearest(const Decimal& number) {
    // 0 has no digits, so its text would be "e0", which from_chars cannot read, and the check for
    // a result of 0 below would refuse it anyway.
    if (number.zero()) return Real(0);
    const std::string text = plainText(number);
    Real out = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number is not 0 here, so a result of 0 or infinity means it lies outside the type's
    // range, whether or not the library reports an error.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(out) || out == 0) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<Decimal> readDecimal(std::string_view text, char separator) {
    Decimal out;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) out.negative = text[at++] == '-';
    std::string digits;
    std::int64_t fraction = 0;  // digits after the separator
    while (at < text.size() && isDecimalDigit(text[at])) digits += text[at++];
    if (at < text.size() && text[at] == separator) {
        ++at;
        for (; at < text.size() && isDecimalDigit(text[at]); ++at, ++fraction) digits += text[at];
    }
    if (digits.empty()) return std::nullopt;
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool below = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) below = text[at++] == '-';
        const std::size_t first = at;
        for (; at < text.size() && isDecimalDigit(text[at]); ++at) {
            // Past the bound further digits are still consumed but no longer counted, so a very
            // long exponent stays readable and the multiplication cannot overflow.
            if (exponent < kExponentBound) exponent = exponent * 10 + (text[at] - '0');
        }
        // An exponent mark needs a digit after it: "1e" and "1e+" are no numbers.
        if (at == first) return std::nullopt;
        if (exponent > kExponentBound) exponent = kExponentBound;
        if (below) exponent = -exponent;
    }
    if (at != text.size()) return std::nullopt;
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return Decimal{};  // 0, whatever its sign
    const std::size_t last = digits.find_last_not_of('0');
    out.digits = digits.substr(lead, last + 1 - lead);
    // "12.50" has the digits 1250 and a fraction of 2; one trailing zero is cut, so the exponent
    // is 0 - 2 + 1 = -1 and the value 125 × 10^-1.
    out.exponent = exponent - fraction + static_cast<std::int64_t>(digits.size() - 1 - last);
    return out;
}

Decimal decimalOf(double number, bool asFloat) {
    if (!std::isfinite(number)) return {};
    char buffer[64];
    // The cast selects the float overload: the float nearest 0.1 prints as 1e-01, while the same
    // value as a double needs many more digits.
    const auto done = asFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(number),
                                              std::chars_format::scientific)
                              : std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    return readDecimal(std::string_view(buffer, static_cast<std::size_t>(done.ptr - buffer))).value_or(Decimal{});
}

Decimal roundedDecimal(double number, std::size_t digits) {
    if (!std::isfinite(number)) return {};
    // A double's exact decimal form has at most 767 significant digits.
    const auto precision = static_cast<int>(std::clamp<std::size_t>(digits, 1, 767) - 1);
    char buffer[800];
    // The precision counts the digits after the leading one, hence one fewer than asked for. Even
    // 767 digits with sign, point and exponent fit the buffer.
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific, precision);
    return readDecimal(std::string_view(buffer, static_cast<std::size_t>(done.ptr - buffer))).value_or(Decimal{});
}

int compareSize(const Decimal& a, const Decimal& b) {
    // 0 has to be settled first: its place would come out as 0, above the -1 of 0.05.
    if (a.zero() || b.zero()) return (a.zero() ? 0 : 1) - (b.zero() ? 0 : 1);
    if (place(a) != place(b)) return place(a) < place(b) ? -1 : 1;
    // Only the length both share is compared: for 1.25 and 1.3 that is "12" against "13".
    const int digits = a.digits.compare(0, b.digits.size(), b.digits, 0, a.digits.size());
    if (digits != 0) return digits < 0 ? -1 : 1;
    // One's digits begin the other's: the one with more is the larger (no
    // trailing zeros).
    return a.digits.size() == b.digits.size() ? 0 : a.digits.size() < b.digits.size() ? -1 : 1;
}

int compare(const Decimal& a, const Decimal& b) {
    const auto sign = [](const Decimal& d) { return d.zero() ? 0 : d.negative ? -1 : 1; };
    if (sign(a) != sign(b)) return sign(a) < sign(b) ? -1 : 1;
    // Of two negative numbers the one of larger size is the smaller, so the operands swap.
    return sign(a) >= 0 ? compareSize(a, b) : compareSize(b, a);
}

std::optional<std::uint64_t> wholeSize(const Decimal& number) {
    if (!number.whole()) return std::nullopt;
    if (number.zero()) return 0;
    // The largest 64-bit value has 20 digits. This test also keeps the loop short for a number
    // such as 1e1000000.
    if (place(number) > 20) return std::nullopt;
    std::uint64_t size = 0;
    // Runs over places, not stored digits: 1200 is kept as "12" with exponent 2 and is read as 1,
    // 2, 0, 0. The sign plays no part.
    for (std::int64_t i = 0; i < place(number); ++i) {
        const auto digit = static_cast<std::uint64_t>(
            i < static_cast<std::int64_t>(number.digits.size()) ? number.digits[i] - '0' : 0);
        if (size > (UINT64_MAX - digit) / 10) return std::nullopt;
        size = size * 10 + digit;
    }
    return size;
}

std::optional<double> nearestDouble(const Decimal& number) { return nearest<double>(number); }

std::optional<float> nearestFloat(const Decimal& number) { return nearest<float>(number); }

}  // namespace ddm::host
