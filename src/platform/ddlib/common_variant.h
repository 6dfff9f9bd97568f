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

/// A value of one kind: empty, a number, a text or a list of item ids.
class CDDCommonVariant : public CDDPersistent {
public:
    /// The kinds a value has.
    enum Kind { Empty, Bool, Int, Long, Unsigned, Float, Double, Text, IdList };

    /// An empty value.
    CDDCommonVariant() = default;
    /// A bool value.
    CDDCommonVariant(bool v) : kind_(Bool), i_(v ? 1 : 0) {}  // NOLINT
    /// An int value.
    CDDCommonVariant(int v) : kind_(Int), i_(v) {}  // NOLINT
    /// An unsigned value.
    CDDCommonVariant(unsigned v) : kind_(Unsigned), i_(v) {}  // NOLINT
    /// A float value.
    CDDCommonVariant(float v) : kind_(Float), d_(v) {}  // NOLINT
    /// A double value.
    CDDCommonVariant(double v) : kind_(Double), d_(v) {}  // NOLINT
    /// A text value: a copy of v (null: an empty text).
    CDDCommonVariant(const char* v) : kind_(Text), text_(v) {}  // NOLINT
    /// A text value.
    CDDCommonVariant(const CStrPP& v) : kind_(Text), text_(v) {}  // NOLINT
    /// The 32-bit "long" kind; int32_t is int on every target, hence a named maker.
    static CDDCommonVariant makeLong(DDLong v) {
        CDDCommonVariant r;
        r.kind_ = Long;
        r.i_ = v;
        return r;
    }
    /// A list of item ids.
    static CDDCommonVariant makeIdList(std::vector<DDLong> ids);

    /// Copies copy the id list only where there is one.
    CDDCommonVariant(const CDDCommonVariant& other)
        : CDDPersistent(other), kind_(other.kind_), i_(other.i_), d_(other.d_), text_(other.text_) {
        if (!other.ids_.empty()) ids_ = other.ids_;
    }
    /// Takes other's value.
    CDDCommonVariant(CDDCommonVariant&&) noexcept = default;
    /// Takes a copy of other's value, its kind with it.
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
    /// Takes other's value.
    CDDCommonVariant& operator=(CDDCommonVariant&&) noexcept = default;
    ~CDDCommonVariant() override = default;

    DD_CLONEABLE(CDDCommonVariant)

    /// The kind the value was made with.
    Kind kind() const { return kind_; }
    /// Whether the value is a number (bool, int, long, unsigned, float or double).
    bool isNumeric() const { return kind_ >= Bool && kind_ <= Double; }
    /// Whether the value is an integer (bool, int, long or unsigned).
    bool isIntegral() const { return kind_ >= Bool && kind_ <= Unsigned; }

    /// Conversions; a text or an empty value converts to 0 / false. An
    /// integral value keeps its low bits; a float or double is cut toward zero
    /// and held to the integer's range (1e300 becomes its largest value, -inf
    /// its least), NaN converts to 0.
    int toInt() const { return static_cast<int>(toInteger(INT32_MIN, INT32_MAX)); }
    /// The value as a 32-bit signed integer (see toInt).
    DDLong toLong() const { return static_cast<DDLong>(toInteger(INT32_MIN, INT32_MAX)); }
    /// The value as a 32-bit unsigned integer (see toInt).
    std::uint32_t toUnsigned() const { return static_cast<std::uint32_t>(toInteger(0, UINT32_MAX)); }
    /// The value as a double; a text or an empty value gives 0.
    double toDouble() const;
    /// Whether the value is not zero; a text or an empty value gives false.
    bool toBool() const { return isIntegral() ? i_ != 0 : toDouble() != 0.0; }
    /// The text of a text value; empty for any other kind.
    const CStrPP& toText() const { return text_; }
    /// The ids of an id list; empty for any other kind.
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
/// Whether a and b are not equal (operator==).
bool operator!=(const CDDCommonVariant& a, const CDDCommonVariant& b);
/// Whether a orders before b; false for values that do not compare.
bool operator<(const CDDCommonVariant& a, const CDDCommonVariant& b);
/// Whether a orders before b or equals it; false for values that do not compare.
bool operator<=(const CDDCommonVariant& a, const CDDCommonVariant& b);
/// Whether a orders after b; false for values that do not compare.
bool operator>(const CDDCommonVariant& a, const CDDCommonVariant& b);
/// Whether a orders after b or equals it; false for values that do not compare.
bool operator>=(const CDDCommonVariant& a, const CDDCommonVariant& b);

/// Quotient of two numeric values: integral kinds divide as integers (result of
/// the left kind), otherwise as doubles. Throws std::domain_error for a
/// non-numeric operand or an integer division by zero.
CDDCommonVariant operator/(const CDDCommonVariant& a, const CDDCommonVariant& b);
