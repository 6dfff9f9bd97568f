// Value sources: what a row states for a text (a unit, a display format, an
// enumerator's description), a value (a default, a bound) or a table of
// enumerators, whether it is fixed or chosen when the item is filled. A new
// way of choosing adds a kind here, never a field to a row.
//
//   a fixed one                 "s", intValue(8), kModes
//   selected by a selector      a Selection: the selector (a variable, or a
//                               collection member's value) is read once, and
//                               the first choice whose constant equals it gives
//                               the result; no match gives `otherwise`
//   chosen by a condition       chosen(condition, a, b): a while the condition
//                               holds, else b; a and b are fixed or selected,
//                               and the condition is tested before a selector
//                               is read. onlyWhen(condition, table): a table
//                               while the condition holds, else none
//   in two levels               a Selection of sources: the first selector
//                               (a quantity) picks the source, fixed or
//                               selected by a second selector, that gives the
//                               result
//
//   constexpr Choice<const char*> kMassFlowUnitTexts[] = {{1318, "g/s"}, ...};
//   constexpr TextSelection kMassFlowUnit{trans1_mass_flow_units_vh, kMassFlowUnitTexts};
//   constexpr Choice<TextSource> kFlowQuantities[] = {{61440, " "}, {61456, kMassFlowUnit}, ...};
//   constexpr TextLevels kFlowQuantityUnit{PROCPARAASSIGNLOWFLOW, kFlowQuantities};
//   ... .unit(kFlowQuantityUnit) ...
//
// Selections and the sources of two levels are named constants: a source
// keeps their addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/condition.h"
#include "items/common/row_types.h"

namespace ddm::items {

// One case of a selection: the constant the selector's value is compared
// with, and what it gives.
template <class T>
struct Choice {
    int when;
    T then;
};

// Selection by value: `selector` is read once through the condition
// primitive, and the value read is compared (as the left operand of ==)
// with each choice's constant in order; the first equal choice wins, no
// match gives `otherwise` (by default nothing: a null text, an empty table,
// no value).
template <class T>
struct Selection {
    ValueRead selector;
    Span<Choice<T>> choices;
    T otherwise{};
};

// Whether a value equals int constants as `value == CDDCommonVariant(constant)`
// says (an integral value by its integer, a float or double by number, any
// other value never), with the value's kind looked at once and no variant
// made per constant.
class EqualsConstant {
public:
    explicit EqualsConstant(const CDDCommonVariant& value)
        : integral_(value.isIntegral()),
          numeric_(value.isNumeric()),
          integer_(integral_ ? value.integer() : 0),
          real_(numeric_ ? value.toDouble() : 0.0) {}
    bool operator()(int constant) const {
        return integral_ ? integer_ == constant : numeric_ && real_ == static_cast<double>(constant);
    }

private:
    bool integral_, numeric_;
    std::int64_t integer_;
    double real_;
};

template <class T>
T select(Call& call, const Selection<T>& selection) {
    const EqualsConstant equals(call.read(selection.selector));
    for (const Choice<T>& choice : selection.choices) {
        if (equals(choice.when)) return choice.then;
    }
    return selection.otherwise;
}

// Whether a fixed value or table gives nothing.
constexpr bool isNothing(const Value& value) { return !value.present(); }
constexpr bool isNothing(const EnumTable& table) { return table.rows().empty(); }

// One side of a choice by a condition: a fixed T or a selection's result.
template <class T>
struct Alternative {
    constexpr Alternative(T value) : fixed(value) {}                                 // NOLINT
    constexpr Alternative(const Selection<T>& selection) : selection(&selection) {}  // NOLINT
    // What converts to T, such as an Enumerator array for a table.
    template <class U, class = std::enable_if_t<std::is_convertible_v<const U&, T> && !std::is_same_v<U, T>>>
    constexpr Alternative(const U& value) : fixed(value) {}  // NOLINT

    T get(Call& call) const { return selection ? select(call, *selection) : fixed; }

    T fixed{};
    const Selection<T>* selection = nullptr;
};

template <class T>
class Source {
public:
    // What a source is. Decided by its constructor, never by testing a text's
    // address: that of an inline text is no constant where null-pointer
    // checks are kept (the sanitizer build). A fixed null text gives nothing
    // when the item is filled.
    enum Kind : unsigned char { Nothing, Fixed, Selected, ByCondition, InTwoLevels };

    constexpr Source() = default;                                          // nothing
    constexpr Source(std::nullptr_t) {}                                    // NOLINT: nothing
    constexpr Source(T fixed) : kind_(fixedKind(fixed)), first_(fixed) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<const U&, T> && !std::is_same_v<U, T>>>
    constexpr Source(const U& fixed) : Source(T(fixed)) {}                                       // NOLINT
    constexpr Source(const Selection<T>& selection) : kind_(Selected), first_(selection) {}      // NOLINT
    constexpr Source(const Selection<Source>& levels) : kind_(InTwoLevels), levels_(&levels) {}  // NOLINT
    constexpr Source(const Condition& condition, Alternative<T> whenHolds, Alternative<T> otherwise)
        : kind_(ByCondition), condition_(&condition), first_(whenHolds), second_(otherwise) {}

    // Whether the row gives anything at all here (a source that chooses
    // does, even when its choice may give nothing).
    constexpr bool given() const { return kind_ != Nothing; }
    constexpr Kind kind() const { return kind_; }

    // What a plain source is made of, for tests and checks: its fixed
    // value, or its selection (null unless the source is a selection).
    constexpr T fixed() const { return first_.fixed; }
    constexpr const Selection<T>* selection() const { return kind_ == Selected ? first_.selection : nullptr; }

    // What the source gives for this call. Inline throughout, so that a fill
    // of a constant row keeps only the way its source chooses.
    [[gnu::always_inline]] T get(Call& call) const {
        switch (kind_) {
            case Nothing:
            case Fixed: return first_.fixed;
            case Selected: return first_.get(call);
            // Each side asked on its own, so that a constant side stays a constant.
            case ByCondition: return condition_->holds(call) ? first_.get(call) : second_.get(call);
            case InTwoLevels: return inTwoLevels(call, *levels_);
        }
        return first_.fixed;
    }

private:
    // The source the first selector picks, asked in turn.
    static T inTwoLevels(Call& call, const Selection<Source>& levels) { return select(call, levels).get(call); }
    static constexpr Kind fixedKind(const char*) { return Fixed; }
    template <class V>
    static constexpr Kind fixedKind(const V& fixed) {
        return isNothing(fixed) ? Nothing : Fixed;
    }

    Kind kind_ = Nothing;
    union {  // by the kind
        const Selection<Source>* levels_ = nullptr;
        const Condition* condition_;
    };
    Alternative<T> first_{T{}};
    Alternative<T> second_{T{}};
};

using TextSource = Source<const char*>;
using ValueSource = Source<Value>;
using EnumSource = Source<EnumTable>;

using TextSelection = Selection<const char*>;
using ValueSelection = Selection<Value>;
using EnumSelection = Selection<EnumTable>;

// Two levels: a selection whose choices are sources.
using TextLevels = Selection<TextSource>;
using ValueLevels = Selection<ValueSource>;
using EnumLevels = Selection<EnumSource>;

// A text, value or table chosen by a condition.
constexpr TextSource chosen(const Condition& c, Alternative<const char*> whenHolds,
                            Alternative<const char*> otherwise) {
    return TextSource(c, whenHolds, otherwise);
}
constexpr ValueSource chosen(const Condition& c, Alternative<Value> whenHolds, Alternative<Value> otherwise) {
    return ValueSource(c, whenHolds, otherwise);
}
constexpr EnumSource chosen(const Condition& c, Alternative<EnumTable> whenHolds, Alternative<EnumTable> otherwise) {
    return EnumSource(c, whenHolds, otherwise);
}
// A table offered only while the condition holds.
constexpr EnumSource onlyWhen(const Condition& c, Alternative<EnumTable> whenHolds) {
    return EnumSource(c, whenHolds, EnumTable());
}

}  // namespace ddm::items
