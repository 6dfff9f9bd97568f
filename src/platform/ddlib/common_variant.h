/// \file
/// The library's value type: defaults, ranges, enumerator values, current
/// variable values and condition constants. A value keeps the kind it was made
/// with; the free comparison operators compare numerically across the numeric
/// kinds (bool, int, long, unsigned, float, double).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ddlib/cstrpp.h"
#include "platform/ddlib/persistent.h"

class CDDCommonVariant : public CDDPersistent {
public:
    enum Kind { Empty, Bool, Int, Long, Unsigned, Float, Double, Text, IdList };

    CDDCommonVariant() = default;
    CDDCommonVariant(bool v) : kind_(Bool), i_(v ? 1 : 0) {}      // NOLINT
    CDDCommonVariant(int v) : kind_(Int), i_(v) {}                // NOLINT
    CDDCommonVariant(unsigned v) : kind_(Unsigned), i_(v) {}      // NOLINT
    CDDCommonVariant(float v) : kind_(Float), d_(v) {}            // NOLINT
    CDDCommonVariant(double v) : kind_(Double), d_(v) {}          // NOLINT
    CDDCommonVariant(const char* v) : kind_(Text), text_(v) {}    // NOLINT
    CDDCommonVariant(const CStrPP& v) : kind_(Text), text_(v) {}  // NOLINT
    /// The 32-bit "long" kind; int32_t is int on every target, hence a named maker.
    static CDDCommonVariant makeLong(DDLong v) {
        CDDCommonVariant r;
        r.kind_ = Long;
        r.i_ = v;
        return r;
    }
    static CDDCommonVariant makeIdList(std::vector<DDLong> ids);

    /// Copies copy the id list only where there is one.
    CDDCommonVariant(const CDDCommonVariant& other)
        : CDDPersistent(other), kind_(other.kind_), i_(other.i_), d_(other.d_), text_(other.text_) {
        if (!other.ids_.empty()) ids_ = other.ids_;
    }
    CDDCommonVariant(CDDCommonVariant&&) noexcept = default;
    CDDCommonVariant& operator=(const CDDCommonVariant& other) {
        if (this != &other) {
            kind_ = other.kind_;
            i_ = other.i_;
            d_ = other.d_;
            text_ = other.text_;
            if (!other.ids_.empty() || !ids_.empty()) ids_ = other.ids_;
        }
        return *this;
    }
    CDDCommonVariant& operator=(CDDCommonVariant&&) noexcept = default;
    ~CDDCommonVariant() override = default;

    DD_CLONEABLE(CDDCommonVariant)

    Kind kind() const { return kind_; }
    bool isNumeric() const { return kind_ >= Bool && kind_ <= Double; }
    bool isIntegral() const { return kind_ >= Bool && kind_ <= Unsigned; }

    /// Conversions; a text or an empty value converts to 0 / false. An
    /// integral value keeps its low bits; a float or double is cut toward zero
    /// and held to the integer's range (1e300 becomes its largest value, -inf
    /// its least), NaN converts to 0.
    int toInt() const { return static_cast<int>(toInteger(INT32_MIN, INT32_MAX)); }
    DDLong toLong() const { return static_cast<DDLong>(toInteger(INT32_MIN, INT32_MAX)); }
    std::uint32_t toUnsigned() const { return static_cast<std::uint32_t>(toInteger(0, UINT32_MAX)); }
    double toDouble() const;
    bool toBool() const { return isIntegral() ? i_ != 0 : toDouble() != 0.0; }
    const CStrPP& toText() const { return text_; }
    const std::vector<DDLong>& idList() const { return ids_; }

    /// Exact integer value of an integral kind (int64 holds every 32-bit value).
    std::int64_t integer() const { return i_; }

private:
    /// The integral value, or the float or double held to [least, most].
    std::int64_t toInteger(std::int64_t least, std::int64_t most) const;

    Kind kind_ = Empty;
    std::int64_t i_ = 0;
    double d_ = 0.0;
    CStrPP text_;
    std::vector<DDLong> ids_;
};

/// Comparison: two numeric values compare by number (exactly between integral
/// kinds); two texts compare as texts; anything else is unequal and unordered.
bool operator==(const CDDCommonVariant& a, const CDDCommonVariant& b);
bool operator!=(const CDDCommonVariant& a, const CDDCommonVariant& b);
bool operator<(const CDDCommonVariant& a, const CDDCommonVariant& b);
bool operator<=(const CDDCommonVariant& a, const CDDCommonVariant& b);
bool operator>(const CDDCommonVariant& a, const CDDCommonVariant& b);
bool operator>=(const CDDCommonVariant& a, const CDDCommonVariant& b);

/// Quotient of two numeric values: integral kinds divide as integers (result of
/// the left kind), otherwise as doubles. Throws std::domain_error for a
/// non-numeric operand or an integer division by zero.
CDDCommonVariant operator/(const CDDCommonVariant& a, const CDDCommonVariant& b);
