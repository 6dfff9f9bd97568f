// Conditions on the device's present state: the one vocabulary that validity,
// variable rows, menu blocks and transfer lists use, so that the same test
// can never drift between two places.
//
// A condition compares the current value of a variable (or of a collection
// member's variable) with int constants, or combines two conditions:
//
//   equals(v, c)        v == c
//   equalsAny(v, cs)    v == cs[0], or else v == cs[1], ...: true at the first
//                       equal constant, each comparison reading v anew
//   differs(v, c)       v != c
//   greater(v, c)       v > c
//   less(v, c)          v < c
//   atLeast(c, v)       c <= v (the constant is the left operand)
//   anyOf(a, b)         a, or else b: b is tested only when a fails
//   allOf(a, b)         a, and then b: b is tested only when a holds
//
// Every comparison reads its value afresh through the call's condition
// primitive (the value goes into the call's bag) and compares it with a
// CDDCommonVariant made from the int constant, the value as the left operand
// but for atLeast. Nothing is cached: a variable compared twice is read twice.
//
// Conditions are constexpr data. anyOf and allOf keep the addresses of their
// parts, so the parts are named constants (a temporary does not compile where
// the combination is constexpr); a condition defined beside the items it talks
// about is referred to by name everywhere else.
#pragma once

#include <cstdint>

#include "engine/call.h"
#include "engine/span.h"

namespace ddm {

class Condition {
public:
    enum Kind : std::uint8_t { Never, EqualsAny, Equals, Differs, Greater, Less, AtLeast, AnyOf, AllOf };

    // The condition that never holds (and reads nothing).
    constexpr Condition() = default;

    bool holds(Call& call) const {
        return kind_ >= Equals && kind_ <= AtLeast ? compares(call.read(subject_)) : combined(call);
    }

    constexpr Kind kind() const { return kind_; }
    constexpr const ValueRead& subject() const { return subject_; }
    // The constants compared with, in order (one but for EqualsAny).
    constexpr Span<int> constants() const { return kind_ == EqualsAny ? constants_ : Span<int>(&constant_, 1); }

    friend constexpr Condition equals(ValueRead v, int constant);
    friend constexpr Condition equalsAny(ValueRead v, Span<int> constants);
    friend constexpr Condition differs(ValueRead v, int constant);
    friend constexpr Condition greater(ValueRead v, int constant);
    friend constexpr Condition less(ValueRead v, int constant);
    friend constexpr Condition atLeast(int constant, ValueRead v);
    friend constexpr Condition anyOf(const Condition& first, const Condition& second);
    friend constexpr Condition allOf(const Condition& first, const Condition& second);

private:
    // The comparison of one value read with the constant.
    bool compares(const CDDCommonVariant& value) const;
    // The conditions that are no single comparison.
    bool combined(Call& call) const;

    constexpr Condition(Kind kind, ValueRead subject, int constant)
        : kind_(kind), subject_(subject), constant_(constant) {}
    constexpr Condition(Kind kind, const Condition& first, const Condition& second)
        : kind_(kind), first_(&first), second_(&second) {}

    Kind kind_ = Never;
    ValueRead subject_{};
    int constant_ = 0;
    Span<int> constants_{};             // EqualsAny
    const Condition* first_ = nullptr;  // AnyOf, AllOf
    const Condition* second_ = nullptr;
};

constexpr Condition equals(ValueRead v, int constant) { return Condition(Condition::Equals, v, constant); }
constexpr Condition equalsAny(ValueRead v, Span<int> constants) {
    Condition c(Condition::EqualsAny, v, 0);
    c.constants_ = constants;
    return c;
}
constexpr Condition differs(ValueRead v, int constant) { return Condition(Condition::Differs, v, constant); }
constexpr Condition greater(ValueRead v, int constant) { return Condition(Condition::Greater, v, constant); }
constexpr Condition less(ValueRead v, int constant) { return Condition(Condition::Less, v, constant); }
constexpr Condition atLeast(int constant, ValueRead v) { return Condition(Condition::AtLeast, v, constant); }
constexpr Condition anyOf(const Condition& first, const Condition& second) {
    return Condition(Condition::AnyOf, first, second);
}
constexpr Condition allOf(const Condition& first, const Condition& second) {
    return Condition(Condition::AllOf, first, second);
}

// Whether a condition holds; a missing one (null) always does.
inline bool holds(const Condition* condition, Call& call) { return !condition || condition->holds(call); }

}  // namespace ddm
