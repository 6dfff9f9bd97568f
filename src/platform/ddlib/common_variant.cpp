/*
 * Converts, compares and divides values whose kind is known only at run time. Integral kinds sit
 * in a 64-bit integer and floating kinds in a double, so the code first asks which of them holds
 * the number. The six comparison operators share one three-way compare, whose extra result 2 makes
 * values that do not compare fail every test but !=.
 */
#include "platform/ddlib/common_variant.h"

#include <cmath>

CDDCommonVariant CDDCommonVariant::makeIdList(std::vector<DDLong> ids) {
    CDDCommonVariant r;
    r.kind_ = IdList;
    r.ids_ = std::move(ids);
    return r;
}

double CDDCommonVariant::toDouble() const {
    if (isIntegral()) return static_cast<double>(i_);
    if (kind_ == Float || kind_ == Double) return d_;
    return 0.0;
}

std::int64_t CDDCommonVariant::toInteger(std::int64_t least, std::int64_t most) const {
    // Not held to the bounds: the caller's cast keeps the low 32 bits, so toUnsigned() of Int -5
    // gives 4294967295, while Double -5.0 gives 0.
    if (isIntegral()) return i_;
    if (kind_ != Float && kind_ != Double) return 0;
    // Compared before the cast, which a value outside the range would leave
    // undefined; the bounds are within 32 bits, so exact as doubles.
    if (std::isnan(d_)) return 0;
    if (d_ <= static_cast<double>(least)) return least;
    if (d_ >= static_cast<double>(most)) return most;
    return static_cast<std::int64_t>(d_);
}

namespace {

// -1, 0, 1 for ordered values; 2 when the two cannot be compared.
int compare(const CDDCommonVariant& a, const CDDCommonVariant& b) {
    if (a.isIntegral() && b.isIntegral()) {
        return a.integer() < b.integer() ? -1 : (a.integer() > b.integer() ? 1 : 0);
    }
    if (a.isNumeric() && b.isNumeric()) {
        // Every 32-bit integer is exact as a double, so mixed kinds lose nothing here.
        const double x = a.toDouble(), y = b.toDouble();
        if (x < y) return -1;
        if (x > y) return 1;
        return x == y ? 0 : 2;  // NaN is unordered
    }
    if (a.kind() == CDDCommonVariant::Text && b.kind() == CDDCommonVariant::Text) {
        const int c = CStrPP::strCompare(a.toText().ptr(), b.toText().ptr());
        // strCompare may return any int; a raw 2 would read as unordered.
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.kind() == CDDCommonVariant::IdList && b.kind() == CDDCommonVariant::IdList) {
        return a.idList() == b.idList() ? 0 : 2;
    }
    if (a.kind() == CDDCommonVariant::Empty && b.kind() == CDDCommonVariant::Empty) return 0;
    return 2;
}

}  // namespace

bool operator==(const CDDCommonVariant& a, const CDDCommonVariant& b) { return compare(a, b) == 0; }
bool operator!=(const CDDCommonVariant& a, const CDDCommonVariant& b) { return compare(a, b) != 0; }
bool operator<(const CDDCommonVariant& a, const CDDCommonVariant& b) { return compare(a, b) == -1; }
bool operator<=(const CDDCommonVariant& a, const CDDCommonVariant& b) {
    // Testing !(a > b) instead would be true for NaN.
    const int c = compare(a, b);
    return c == -1 || c == 0;
}
bool operator>(const CDDCommonVariant& a, const CDDCommonVariant& b) { return compare(a, b) == 1; }
bool operator>=(const CDDCommonVariant& a, const CDDCommonVariant& b) {
    const int c = compare(a, b);
    return c == 1 || c == 0;
}

CDDCommonVariant operator/(const CDDCommonVariant& a, const CDDCommonVariant& b) {
    if (!a.isNumeric() || !b.isNumeric()) throw std::domain_error("division of a non-numeric value");
    if (a.isIntegral() && b.isIntegral()) {
        if (b.integer() == 0) throw std::domain_error("integer division by zero");
        // In 64 bits the least int divided by -1 is 2147483648, not an overflow.
        const std::int64_t q = a.integer() / b.integer();
        switch (a.kind()) {
            case CDDCommonVariant::Unsigned: return CDDCommonVariant(static_cast<unsigned>(q));
            case CDDCommonVariant::Long: return CDDCommonVariant::makeLong(static_cast<DDLong>(q));
            // Bool lands here with Int, so true / true is an Int 1.
            default: return CDDCommonVariant(static_cast<int>(q));
        }
    }
    // A zero divisor does not throw on this path, even an integral one under a double.
    return CDDCommonVariant(a.toDouble() / b.toDouble());
}
