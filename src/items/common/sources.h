// Value sources: what a row states for a text (a unit, a display format, an
// enumerator's description), a value (a default, a bound) or a table of
// enumerators, whether it is fixed or chosen when the item is filled. A source
// is small: its kind and one fixed value or the address of one named constant
// that chooses. A new way of choosing adds a kind here, never a field to a row.
//
//   a fixed one                 "s", intValue(8), kModes
//   selected by a selector      a Selection: the selector (a variable, or a
//                               collection member's value) is read once, and
//                               the first choice whose constant equals it gives
//                               the result; no match gives `otherwise`
//   chosen by a condition       chosen(condition, a, b): a while the condition
//                               holds, else b, each a source of its own; the
//                               condition is tested before a selector is read.
//                               onlyWhen(condition, table): a table while the
//                               condition holds, else none
//   in two levels               a Selection of sources: the first selector
//                               (a quantity) picks the source, fixed or
//                               selected by a second selector, that gives the
//                               result
//
//   constexpr Choice<const char*> kMassFlowUnitTexts[] = {{1318, "g/s"}, ...};
//   constexpr TextSelection kMassFlowUnit{trans1_mass_flow_units_vh, kMassFlowUnitTexts};
//   constexpr Choice<TextSource> kFlowQuantities[] = {{61440, " "}, {61456, kMassFlowUnit}, ...};
//   constexpr TextLevels kFlowQuantityUnit{PROCPARAASSIGNLOWFLOW, kFlowQuantities};
//   constexpr auto kQualityCodes = chosen(kManualMode, kQualityCodesManual, kQualityCodesAuto);
//   ... .unit(kFlowQuantityUnit) ... .enumerators(kQualityCodes) ...
//
// Selections, sources of two levels and choices by a condition are named
// constants, beside the rows that use them: a source keeps their addresses (a
// row that names a temporary one does not compile).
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

template <class T>
struct ByCondition;

template <class T>
class Source {
public:
    // What a source is. Decided by its constructor, never by testing a text's
    // address: that of an inline text is no constant where null-pointer
    // checks are kept (the sanitizer build). A fixed null text gives nothing
    // when the item is filled.
    enum Kind : unsigned char { Nothing, Fixed, Selected, ChosenByCondition, InTwoLevels };

    constexpr Source() : fixed_() {}                                       // nothing
    constexpr Source(std::nullptr_t) : fixed_() {}                         // NOLINT: nothing
    constexpr Source(T fixed) : fixed_(fixed), kind_(fixedKind(fixed)) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<const U&, T> && !std::is_same_v<U, T>>>
    constexpr Source(const U& fixed) : Source(T(fixed)) {}  // NOLINT
    // Named constants only: a source keeps their address.
    constexpr Source(const Selection<T>& selection) : selection_(&selection), kind_(Selected) {}    // NOLINT
    constexpr Source(const Selection<Source>& levels) : levels_(&levels), kind_(InTwoLevels) {}     // NOLINT
    constexpr Source(const ByCondition<T>& chosen) : chosen_(&chosen), kind_(ChosenByCondition) {}  // NOLINT
    Source(const Selection<T>&&) = delete;
    Source(const Selection<Source>&&) = delete;
    Source(const ByCondition<T>&&) = delete;

    // Whether the row gives anything at all here (a source that chooses
    // does, even when its choice may give nothing).
    constexpr bool given() const { return kind_ != Nothing; }
    constexpr Kind kind() const { return kind_; }

    // What the source is made of: its fixed value (T{} unless the source is
    // fixed), or the named constant that chooses (null unless it is of
    // that kind).
    constexpr const T& fixed() const { return kind_ <= Fixed ? fixed_ : kNone; }
    constexpr const Selection<T>* selection() const { return kind_ == Selected ? selection_ : nullptr; }
    constexpr const Selection<Source>* levels() const { return kind_ == InTwoLevels ? levels_ : nullptr; }
    constexpr const ByCondition<T>* chosen() const { return kind_ == ChosenByCondition ? chosen_ : nullptr; }

    // What the source gives for this call.
    T get(Call& call) const;

private:
    static constexpr T kNone{};
    static constexpr Kind fixedKind(const char*) { return Fixed; }
    template <class V>
    static constexpr Kind fixedKind(const V& fixed) {
        return isNothing(fixed) ? Nothing : Fixed;
    }

    union {  // by the kind
        T fixed_;
        const Selection<T>* selection_;
        const Selection<Source>* levels_;
        const ByCondition<T>* chosen_;
    };
    Kind kind_ = Nothing;
};

// A choice by a condition: whenHolds while the condition holds, else otherwise.
template <class T>
struct ByCondition {
    const Condition* condition;
    Source<T> whenHolds;
    Source<T> otherwise;
};

template <class T>
T Source<T>::get(Call& call) const {
    switch (kind_) {
        case Nothing:
        case Fixed: return fixed_;
        case Selected: return select(call, *selection_);
        // Each side asked on its own, so that a fixed side stays a constant.
        case ChosenByCondition:
            return chosen_->condition->holds(call) ? chosen_->whenHolds.get(call) : chosen_->otherwise.get(call);
        // The source the first selector picks, asked in turn.
        case InTwoLevels: return select(call, *levels_).get(call);
    }
    return fixed_;
}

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

// A text, value or table chosen by a condition, as a named constant:
//   constexpr auto kQualityCodes = chosen(kManualMode, kQualityCodesManual, kQualityCodesAuto);
constexpr ByCondition<const char*> chosen(const Condition& c, TextSource whenHolds, TextSource otherwise) {
    return {&c, whenHolds, otherwise};
}
constexpr ByCondition<Value> chosen(const Condition& c, ValueSource whenHolds, ValueSource otherwise) {
    return {&c, whenHolds, otherwise};
}
constexpr ByCondition<EnumTable> chosen(const Condition& c, EnumSource whenHolds, EnumSource otherwise) {
    return {&c, whenHolds, otherwise};
}
// A table offered only while the condition holds.
constexpr ByCondition<EnumTable> onlyWhen(const Condition& c, EnumSource whenHolds) {
    return {&c, whenHolds, EnumTable()};
}

}  // namespace ddm::items
