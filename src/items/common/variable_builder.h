// The variable builder: fills a CDDVariable from one VariableRow.
//
// A row names the item and states what its description gives; the builder makes
// the library calls in the order of the row's steps (kStandardSteps unless the
// row says otherwise). A step whose data the row does not give is left out, so
// an item that has no help makes no help call, one without handling leaves the
// object's handling as it came, and so on.
//
//   variable(item::phys_st_rev)
//       .label("Static Revision No.  |de|...")      // "" then the label
//       .help("The revision level ...")             // "" then the help (no call without)
//       .classes(14)                                // reset, then 14 (up to three, in order)
//       .unsignedInt(2)                             // type 3, size, 1.0, "%u", "%u", range no. -1
//       .defaultInt(0)                              // an int variant
//       .readOnly(),                                // reset, then read
//
// Type presets (each puts a new CDDType of its code first):
//   unsignedInt(size)        3, size, scaling 1.0, "%u" / "%u", max range no. -1
//   integer(size)            2, size, scaling 1.0, "%d" / "%d", max range no. -1
//   floating()               0, no size, scaling 1.0, "%G" / "%G", max range no. -1
//   enumerated(size, max)    4, size, max enum index
//   bitEnumerated(size, max) 5, size, max bit enum index
//   string(size)             7, size
//   timeStamp()              18, nothing more
//   type(code) with size(n), scaling(), formats(f), maxRangeNo(n), maxIndex(n) for anything else
//   (f: Format::Unsigned "%u", Format::Integer "%d", Format::Float "%G", as display and edit format).
//
// Values, texts and tables that may be chosen when the item is filled are value
// sources (items/common/sources.h): fixed, selected by a selector, chosen by a
// condition, in two levels (each way of choosing a named constant beside the
// rows, which the row refers to). Values keep their kind: defaultInt(8),
// defaultDouble(0.0), defaultText("V1.00.00"), defaultValue(source),
// initialValue(source), range(min, max) (puts max range no. 0, then the bounds
// given).
//
// Enumerators (bit enumerators when the type is 5, each with an empty method
// definition kept in the call's bag), in the order the parts are written, at
// most three parts:
//   enumerators(source)              the table the source gives: a table, a
//                                    named chosen(condition, a, b) or
//                                    onlyWhen(condition, table), a selection
//   enumerator(value, text source)   one enumerator of that value, whose
//                                    description the source gives (none when it
//                                    gives nothing)
// Each row of a table is put as value (a long), description, help; the set
// reserves room for a part's rows before its first (CDDSequence::reserve).
//
// Further settings: reformat(text source[, alsoEdit]) puts the display format
// (and the edit format) again; unit(text source) puts the constant unit (""
// first; a source that gives nothing leaves it ""); readOnly(), readWrite(),
// writeUnder(condition), handling(h); preEdit(id), postEdit(id), postRead(id),
// postWrite(id) hand over a list of one method, and with a condition as second
// argument hand it over in any case, naming the method only while the
// condition holds (a row's lists take one condition); postEdit(a, b) hands
// over the list a, b; hook(fn) runs fn at the Hook step.
//
// Texts: a null text makes no call; kOnlyEmpty puts the empty text once; any
// other text puts "" and then the text. A row starts with label kOnlyEmpty and
// no help.
//
// Departures from the common order are orders of steps: order(kParameterSteps)
// for the display, access and parameter items, or a named Step array of the
// block's own (a step may stand twice, e.g. Scaling after Default; Classes may
// follow Enumerators). kActionsBeforeHandlingSteps puts the action lists before
// the handling.
#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "items/common/bind_rows.h"
#include "items/common/builder_parts.h"
#include "items/common/row_types.h"
#include "items/common/sources.h"

namespace ddm::items {

enum class Step : std::uint8_t {
    Label,             // label texts
    Help,              // help texts
    Classes,           // resetVariableClasses, then the row's codes in order
    Type,              // a new CDDType of the row's type code
    Size,              // putSize
    Scaling,           // putScalingFactor(1.0)
    DisplayFormat,     // putDisplayFormat
    EditFormat,        // putEditFormat
    MaxRangeNo,        // putMaxRangeNo
    MaxIndex,          // putMaxEnumIndex, or putMaxBitEnumIndex for type 5
    Default,           // putDefaultValue
    Initial,           // putInitialValue
    Range,             // putMinValues(0, min), putMaxValues(0, max)
    Enumerators,       // enumerators or bit enumerators
    Reformat,          // the display format (and edit format) put again
    Unit,              // putConstantUnit("") then the unit
    Handling,          // resetVariableHandling, then the grants
    PreEditActions,    // setPreEditActions
    PostEditActions,   // setPostEditActions
    PostReadActions,   // setPostReadActions
    PostWriteActions,  // setPostWriteActions
    Hook,              // the row's own function
};

using Steps = Span<Step>;

// The display and edit formats a type preset puts, by code: the row holds no
// pointer, and the text is a literal of the fill.
enum class Format : std::uint8_t { None, Unsigned, Integer, Float };

constexpr const char* formatText(Format format) {
    switch (format) {
        case Format::Unsigned: return "%u";
        case Format::Integer: return "%d";
        case Format::Float: return "%G";
        case Format::None: break;
    }
    return nullptr;
}

constexpr std::uint32_t stepBit(Step step) { return std::uint32_t{1} << unsigned(step); }

// clang-format off
// The common order: texts, classes, type and its settings, enumerators, a
// second format, unit, handling, then the action lists.
inline constexpr Step kStandardSteps[] = {
    Step::Label,       Step::Help,        Step::Classes,        Step::Type,            Step::Size,
    Step::Scaling,     Step::DisplayFormat, Step::EditFormat,   Step::MaxRangeNo,      Step::MaxIndex,
    Step::Default,     Step::Range,       Step::Initial,        Step::Enumerators,     Step::Reformat,
    Step::Unit,        Step::Handling,    Step::PreEditActions, Step::PostReadActions, Step::PostEditActions,
    Step::PostWriteActions, Step::Hook,
};

// The common order with the action lists before the handling.
inline constexpr Step kActionsBeforeHandlingSteps[] = {
    Step::Label,       Step::Help,        Step::Classes,        Step::Type,            Step::Size,
    Step::Scaling,     Step::DisplayFormat, Step::EditFormat,   Step::MaxRangeNo,      Step::MaxIndex,
    Step::Default,     Step::Range,       Step::Initial,        Step::Enumerators,     Step::Reformat,
    Step::Unit,        Step::PreEditActions, Step::PostEditActions, Step::PostReadActions, Step::PostWriteActions,
    Step::Handling,    Step::Hook,
};

// The order of the display, access and parameter items: handling and unit
// before the type; the own format and the range before the default.
inline constexpr Step kParameterSteps[] = {
    Step::Label,      Step::Help,          Step::Classes,     Step::Handling,        Step::Unit,
    Step::Type,       Step::Size,          Step::Scaling,     Step::DisplayFormat,   Step::EditFormat,
    Step::MaxRangeNo, Step::Reformat,      Step::Range,       Step::MaxIndex,        Step::Default,
    Step::Initial,    Step::Enumerators,   Step::PostEditActions, Step::PostReadActions, Step::PostWriteActions,
    Step::Hook,
};
// clang-format on

// One part of an enumeration: a table, or one enumerator whose description a
// text source gives.
class Enumerators {
public:
    constexpr Enumerators() : table_() {}
    constexpr Enumerators(EnumSource table) : table_(table) {}  // NOLINT
    constexpr Enumerators(DDLong value, TextSource description) : one_{description, value}, isOne_(true) {}

    constexpr bool isOne() const { return isOne_; }
    constexpr const EnumSource& table() const { return table_; }  // unless isOne()
    constexpr DDLong value() const { return one_.value; }         // if isOne()
    constexpr const TextSource& description() const { return one_.description; }

private:
    struct One {
        TextSource description;
        DDLong value;
    };
    union {
        EnumSource table_;
        One one_;
    };
    bool isOne_ = false;
};

using VariableHook = void (*)(Call& call, CDDVariable& variable);

class VariableRow {
    // Every setting is a copy changed by one function. Defined before its
    // first use: clang instantiates it too late for the tables otherwise.
    template <class Change>
    constexpr VariableRow with(Change change) const {
        VariableRow r = *this;
        change(r);
        return r;
    }

public:
    constexpr explicit VariableRow(item::Id item) : id(item) {}
    constexpr bool head() const { return true; }
    static constexpr enumDDObjectKind headKind() { return DD_OBJECT_VARIABLE; }

    // --- texts and classes
    constexpr VariableRow label(const char* text) const {
        return with([&](VariableRow& r) {
            r.label_ = text;
            r.texts_ |= stepBit(Step::Label);
        });
    }
    constexpr VariableRow help(const char* text) const {
        return with([&](VariableRow& r) {
            r.help_ = text;
            r.texts_ |= stepBit(Step::Help);
        });
    }
    constexpr VariableRow classes(int a) const { return withClasses(classCodes(a)); }
    constexpr VariableRow classes(int a, int b) const { return withClasses(classCodes(a, b)); }
    constexpr VariableRow classes(int a, int b, int c) const { return withClasses(classCodes(a, b, c)); }

    // --- type presets
    constexpr VariableRow unsignedInt(DDLong bytes) const {
        return type(DD_TYPE_UNSIGNED).size(bytes).scaling().formats(Format::Unsigned).maxRangeNo(-1);
    }
    constexpr VariableRow integer(DDLong bytes) const {
        return type(DD_TYPE_INTEGER).size(bytes).scaling().formats(Format::Integer).maxRangeNo(-1);
    }
    constexpr VariableRow floating() const {
        return type(DD_TYPE_FLOAT).scaling().formats(Format::Float).maxRangeNo(-1);
    }
    constexpr VariableRow enumerated(DDLong bytes, DDLong maxEnumIndex) const {
        return type(DD_TYPE_ENUMERATED).size(bytes).maxIndex(maxEnumIndex);
    }
    constexpr VariableRow bitEnumerated(DDLong bytes, DDLong maxBitEnumIndex) const {
        return type(DD_TYPE_BIT_ENUMERATED).size(bytes).maxIndex(maxBitEnumIndex);
    }
    constexpr VariableRow string(DDLong bytes) const { return type(DD_TYPE_STRING).size(bytes); }
    constexpr VariableRow timeStamp() const { return type(DD_TYPE_TIME_STAMP); }

    // --- raw type settings
    constexpr VariableRow type(enumDDVariableType code) const {
        return with([&](VariableRow& r) { r.type_ = code; });
    }
    constexpr VariableRow size(DDLong bytes) const {
        return with([&](VariableRow& r) { r.size_ = bytes; });
    }
    constexpr VariableRow scaling() const {
        return with([](VariableRow& r) { r.scaling_ = true; });
    }
    constexpr VariableRow formats(Format format) const {
        return with([&](VariableRow& r) {
            r.format_ = format;
            r.texts_ |= stepBit(Step::DisplayFormat) | stepBit(Step::EditFormat);
        });
    }
    constexpr VariableRow maxRangeNo(DDLong n) const {
        return with([&](VariableRow& r) {
            r.hasMaxRangeNo_ = true;
            r.maxRangeNo_ = n;
        });
    }
    constexpr VariableRow maxIndex(DDLong n) const {
        return with([&](VariableRow& r) {
            r.hasMaxIndex_ = true;
            r.maxIndex_ = n;
        });
    }

    // --- values
    constexpr VariableRow defaultValue(ValueSource v) const {
        return with([&](VariableRow& r) { r.default_ = v; });
    }
    constexpr VariableRow defaultInt(int v) const { return defaultValue(intValue(v)); }
    constexpr VariableRow defaultDouble(double v) const { return defaultValue(doubleValue(v)); }
    constexpr VariableRow defaultText(const char* v) const { return defaultValue(textValue(v)); }
    constexpr VariableRow initialValue(ValueSource v) const {
        return with([&](VariableRow& r) { r.initial_ = v; });
    }
    constexpr VariableRow range(ValueSource min, ValueSource max) const {
        return maxRangeNo(0).with([&](VariableRow& r) {
            r.rangeMin_ = min;
            r.rangeMax_ = max;
        });
    }

    // --- enumerations (parts are offered in the order written)
    constexpr VariableRow enumerators(EnumSource s) const { return withPart(Enumerators(s)); }
    constexpr VariableRow enumerator(DDLong value, TextSource description) const {
        return withPart(Enumerators(value, description));
    }

    // --- formats and unit chosen after the type
    constexpr VariableRow reformat(TextSource format, bool alsoEdit = false) const {
        return with([&](VariableRow& r) {
            r.reformat_ = format;
            r.reformatEdit_ = alsoEdit;
        });
    }
    constexpr VariableRow unit(TextSource text) const {
        return with([&](VariableRow& r) { r.unit_ = text; });
    }

    // --- handling and actions
    constexpr VariableRow handling(Handling h) const {
        return with([&](VariableRow& r) { r.handling_ = h; });
    }
    constexpr VariableRow readOnly() const { return handling(kReadOnly); }
    constexpr VariableRow readWrite() const { return handling(kReadWrite); }
    constexpr VariableRow writeUnder(const Condition& c) const { return handling(items::writeUnder(c)); }
    constexpr VariableRow preEdit(item::Id method) const { return withActions(kPreEdit, method); }
    constexpr VariableRow postEdit(item::Id method) const { return withActions(kPostEdit, method); }
    constexpr VariableRow postEdit(item::Id method, const Condition& onlyWhile) const {
        return withActionsWhile(kPostEdit, method, onlyWhile);
    }
    constexpr VariableRow postEdit(item::Id first, item::Id then) const { return withActions(kPostEdit, first, then); }
    constexpr VariableRow postRead(item::Id method) const { return withActions(kPostRead, method); }
    constexpr VariableRow postWrite(item::Id method) const { return withActions(kPostWrite, method); }

    // --- departures
    constexpr VariableRow hook(VariableHook fn) const {
        return with([&](VariableRow& r) {
            r.hook_ = fn;
            r.texts_ |= stepBit(Step::Hook);
        });
    }
    constexpr VariableRow order(Steps steps) const {
        return with([&](VariableRow& r) {
            if (steps.size() > UINT8_MAX) throw std::logic_error("an order of too many steps");
            r.order_ = steps.begin();
            r.orderCount_ = static_cast<std::uint8_t>(steps.size());
        });
    }

    // --- the row's data, as the builder reads it (the small fields together)
    enum ActionKind : std::uint8_t { kPreEdit, kPostEdit, kPostRead, kPostWrite };
    // An action list by item ids; the condition, if any, is the row's one
    // (actionsWhile_) where the list's bit in conditioned_ is set.
    struct ActionList {
        std::uint16_t method = 0;
        std::uint16_t then = 0;
    };

    item::Id id;
    const char* label_ = kOnlyEmpty;
    const char* help_ = nullptr;
    ValueSource default_{};
    ValueSource initial_{};
    ValueSource rangeMin_{};
    ValueSource rangeMax_{};
    Enumerators parts_[3] = {};
    TextSource reformat_{};
    TextSource unit_{};
    Handling handling_{};
    const Condition* actionsWhile_ = nullptr;
    VariableHook hook_ = nullptr;
    const Step* order_ = kStandardSteps;
    ActionList actions_[4] = {};
    DDLong size_ = -1;  // -1: no size is put
    DDLong maxRangeNo_ = 0;
    DDLong maxIndex_ = 0;
    ClassCodes classes_{};
    enumDDVariableType type_ = DD_TYPE_FLOAT;
    // The steps of a text or a hook that the row names. A flag, not a test of
    // the address: that of an inline text is no constant where null-pointer
    // checks are kept (the sanitizer build). A null text is passed over when
    // the item is filled.
    std::uint32_t texts_ = stepBit(Step::Label);
    std::uint8_t orderCount_ = std::size(kStandardSteps);
    std::uint8_t partCount_ = 0;
    std::uint8_t conditioned_ = 0;
    Format format_ = Format::None;  // display and edit format
    bool scaling_ = false;
    bool hasMaxRangeNo_ = false;
    bool hasMaxIndex_ = false;
    bool reformatEdit_ = false;

    constexpr Steps stepOrder() const { return {order_, orderCount_}; }
    constexpr Actions actions(ActionKind kind) const {
        const ActionList& list = actions_[kind];
        return {list.method, list.then, (conditioned_ >> kind) & 1u ? actionsWhile_ : nullptr};
    }

    // The steps of the order whose data the row gives, in order: what the fill runs.
    struct Plan {
        Step steps[32] = {};
        std::uint8_t count = 0;
    };
    constexpr Plan plan() const { return planned(); }

private:
    // The steps whose data the row gives (bit i: Step i); the fill makes no
    // call for the others.
    constexpr std::uint32_t givenSteps() const {
        const auto bit = [](Step step, bool given) { return given ? stepBit(step) : 0u; };
        return texts_ | bit(Step::Classes, true) | bit(Step::Type, true) | bit(Step::Size, size_ >= 0) |
               bit(Step::Scaling, scaling_) | bit(Step::MaxRangeNo, hasMaxRangeNo_) |
               bit(Step::MaxIndex, hasMaxIndex_) | bit(Step::Default, default_.given()) |
               bit(Step::Initial, initial_.given()) | bit(Step::Range, rangeMin_.given() || rangeMax_.given()) |
               bit(Step::Enumerators, partCount_ > 0) | bit(Step::Reformat, reformat_.given()) |
               bit(Step::Unit, unit_.given()) | bit(Step::Handling, handling_.form != Handling::None) |
               bit(Step::PreEditActions, actions_[kPreEdit].method != 0) |
               bit(Step::PostEditActions, actions_[kPostEdit].method != 0) |
               bit(Step::PostReadActions, actions_[kPostRead].method != 0) |
               bit(Step::PostWriteActions, actions_[kPostWrite].method != 0);
    }
    constexpr Plan planned() const {
        const std::uint32_t given = givenSteps();
        Plan plan{};
        for (Step step : stepOrder()) {
            if (!((given >> unsigned(step)) & 1u)) continue;
            if (plan.count == std::size(plan.steps)) throw std::logic_error("an order of more than 32 steps");
            plan.steps[plan.count++] = step;
        }
        return plan;
    }
    constexpr VariableRow withClasses(ClassCodes c) const {
        return with([&](VariableRow& r) { r.classes_ = c; });
    }
    constexpr VariableRow withPart(Enumerators part) const {
        return with([&](VariableRow& r) {
            if (r.partCount_ >= 3) throw std::logic_error("a variable takes at most three enumeration parts");
            r.parts_[r.partCount_++] = part;
        });
    }
    constexpr VariableRow withActions(ActionKind kind, item::Id method, item::Id then = item::Id(0)) const {
        return with([&](VariableRow& r) {
            r.actions_[kind] = {itemId16(method), itemId16(then)};
            r.conditioned_ &= std::uint8_t(~(1u << kind));
        });
    }
    // A list that names its method only while the condition holds: one such
    // list a row. (The condition's address is not tested: it is no constant
    // where null-pointer checks are kept, the sanitizer build.)
    constexpr VariableRow withActionsWhile(ActionKind kind, item::Id method, const Condition& onlyWhile) const {
        return withActions(kind, method).with([&](VariableRow& r) {
            if (r.conditioned_ != 0) throw std::logic_error("a variable's action lists take one condition");
            r.actionsWhile_ = &onlyWhile;
            r.conditioned_ = std::uint8_t(1u << kind);
        });
    }
    static constexpr std::uint16_t itemId16(DDLong id) {
        if (id < 0 || id > kLastItemId) throw std::logic_error("an action names no item");
        return static_cast<std::uint16_t>(id);
    }
};

constexpr VariableRow variable(item::Id id) { return VariableRow(id); }

// Fills the variable (object must be a CDDVariable) by the row and returns it.
CDDObject* fillRow(Call& call, CDDObject* object, const VariableRow* row, const VariableRow* end);
CDDObject* fillVariable(Call& call, CDDObject* object, const VariableRow& row);

// The steps. Each is a function out of line, shared by every fill, that
// takes what the row states as plain arguments (a text, a code, a size, a
// value, the address of a named source or condition). The fill of any row
// (fillVariable) and the fills that bindRows makes, one per row of a table,
// call them alike (put<Step>); in a row's own fill the row is a constant, so
// that its fill is no more than a short run of calls with constant arguments,
// one per step the row gives or per run of steps that one call puts (runsOf).
namespace steps {

[[noreturn]] void typeSettingFirst(DDLong id);
// A table in two spans, which pass in registers.
void offerTable(Call& call, CDDVariable& variable, DDLong id, Span<Enumerator> rows, Span<DDLong> skipped);
void offerOne(Call& call, CDDVariable& variable, DDLong id, DDLong value, const char* description);
// The action list's fields one by one: a row's list is then no address in it.
void putActions(Call& call, CDDVariable& variable, DDLong method, DDLong then, const Condition* onlyWhile,
                void (CDDActions::*set)(CDDDefinitionList*));

// The object as a variable (objectAs).
CDDVariable& variableOf(Call& call, CDDObject* object);
// Texts as putText puts them.
void putLabel(CDDVariable& variable, const char* text);
void putHelp(CDDVariable& variable, const char* text);
void putClasses(CDDVariable& variable, std::uint32_t codes);  // packed()
void putType(CDDVariable& variable, enumDDVariableType code);
// The settings of the type put last (the call's item named when there is none).
void putSize(Call& call, CDDVariable& variable, DDLong bytes);
void putScaling(Call& call, CDDVariable& variable);
void putDisplayFormat(Call& call, CDDVariable& variable, const char* format);
void putEditFormat(Call& call, CDDVariable& variable, const char* format);
void putMaxRangeNo(Call& call, CDDVariable& variable, DDLong n);
// The bit enumerators' maximum for a type 5, the enumerators' otherwise.
void putMaxIndex(Call& call, CDDVariable& variable, DDLong n);
// A value put as a variant of its kind: the default, the initial value or a
// bound of range number 0. A Value that is none makes no call.
enum class ValueSlot : std::uint8_t { Default, Initial, Min, Max };
void putValue(Call& call, CDDVariable& variable, ValueSlot slot, int value);
void putValue(Call& call, CDDVariable& variable, ValueSlot slot, double value);
void putValue(Call& call, CDDVariable& variable, ValueSlot slot, const char* value);
void putValue(Call& call, CDDVariable& variable, ValueSlot slot, Value value);
// The display format (and the edit format) again; a null format makes no call.
void putReformat(Call& call, CDDVariable& variable, const char* format, bool alsoEdit);
// "" then the unit, unless it is null.
void putUnit(CDDVariable& variable, const char* unit);
// The handling cleared, then granted.
void putReadOnly(CDDVariable& variable);
void putReadWrite(CDDVariable& variable);
void putWriteUnder(Call& call, CDDVariable& variable, const Condition& condition);

// Runs of steps that most rows give in this order, each one call: the texts,
// and the type presets (unsignedInt, integer, floating, enumerated,
// bitEnumerated).
void putTexts(CDDVariable& variable, const char* label, const char* help);
void putSizedNumber(Call& call, CDDVariable& variable, enumDDVariableType code, DDLong bytes, const char* format,
                    DDLong maxRangeNo);
void putNumber(Call& call, CDDVariable& variable, enumDDVariableType code, const char* format, DDLong maxRangeNo);
void putSizedEnumeration(Call& call, CDDVariable& variable, enumDDVariableType code, DDLong bytes, DDLong maxIndex);

// What a source that chooses gives for this call, by its named constant; out
// of line (for texts, values and tables), so that a fill keeps only the call.
template <class T>
T selectedBy(Call& call, const Selection<T>& selection);
template <class T>
T chosenBy(Call& call, const ByCondition<T>& chosen);
template <class T>
T inTwoLevels(Call& call, const Selection<Source<T>>& levels);

#define DDM_VARIABLE_STEP [[gnu::always_inline]] inline

// What a source gives: a fixed one its constant, any other the choice made now.
template <class T>
DDM_VARIABLE_STEP T given(Call& call, const Source<T>& source) {
    switch (source.kind()) {
        case Source<T>::Selected: return selectedBy(call, *source.selection());
        case Source<T>::ChosenByCondition: return chosenBy(call, *source.chosen());
        case Source<T>::InTwoLevels: return inTwoLevels(call, *source.levels());
        case Source<T>::Nothing:
        case Source<T>::Fixed: break;
    }
    return source.fixed();
}

// A value source's value in its slot: a fixed one by its kind, as a
// constant of the fill.
DDM_VARIABLE_STEP void putValueOf(Call& call, CDDVariable& v, ValueSlot slot, const ValueSource& source) {
    if (source.kind() != ValueSource::Fixed) {
        if (source.given()) putValue(call, v, slot, given(call, source));
        return;
    }
    const Value& value = source.fixed();
    switch (value.kind) {
        case Value::Int: putValue(call, v, slot, value.integer); break;
        case Value::Double: putValue(call, v, slot, value.real); break;
        case Value::Text: putValue(call, v, slot, value.text); break;
        case Value::None: break;
    }
}

// One part of an enumeration: its table, or its one enumerator when the
// description chosen is a text.
DDM_VARIABLE_STEP void offerPart(Call& call, CDDVariable& v, DDLong id, const Enumerators& part) {
    if (!part.isOne()) {
        if (part.table().kind() <= EnumSource::Fixed) {
            const EnumTable& fixed = part.table().fixed();
            offerTable(call, v, id, fixed.rows(), fixed.skipped());
        } else {
            const EnumTable table = given(call, part.table());
            offerTable(call, v, id, table.rows(), table.skipped());
        }
    } else if (const char* text = given(call, part.description())) {
        offerOne(call, v, id, part.value(), text);
    }
}

// Whether a step hands over an action list, and which: the row's list of
// that kind, by its setter. Decided by the step alone: a member pointer's
// test is no constant where null-pointer checks are kept (the sanitizer
// build).
constexpr bool handsOverActions(Step step) {
    return step == Step::PreEditActions || step == Step::PostEditActions || step == Step::PostReadActions ||
           step == Step::PostWriteActions;
}
struct ActionList {
    VariableRow::ActionKind kind;
    void (CDDActions::*set)(CDDDefinitionList*);
};
constexpr ActionList actionListOf(Step step) {
    switch (step) {
        case Step::PreEditActions: return {VariableRow::kPreEdit, &CDDActions::setPreEditActions};
        case Step::PostEditActions: return {VariableRow::kPostEdit, &CDDActions::setPostEditActions};
        case Step::PostReadActions: return {VariableRow::kPostRead, &CDDActions::setPostReadActions};
        default: return {VariableRow::kPostWrite, &CDDActions::setPostWriteActions};
    }
}

template <Step S>
DDM_VARIABLE_STEP void put(Call& call, CDDVariable& v, const VariableRow& row) {
    if constexpr (S == Step::Label) {
        putLabel(v, row.label_);
    } else if constexpr (S == Step::Help) {
        putHelp(v, row.help_);
    } else if constexpr (S == Step::Classes) {
        putClasses(v, packed(row.classes_));
    } else if constexpr (S == Step::Type) {
        putType(v, row.type_);
    } else if constexpr (S == Step::Size) {
        putSize(call, v, row.size_);
    } else if constexpr (S == Step::Scaling) {
        putScaling(call, v);
    } else if constexpr (S == Step::DisplayFormat) {
        if (const char* format = formatText(row.format_)) putDisplayFormat(call, v, format);
    } else if constexpr (S == Step::EditFormat) {
        if (const char* format = formatText(row.format_)) putEditFormat(call, v, format);
    } else if constexpr (S == Step::MaxRangeNo) {
        putMaxRangeNo(call, v, row.maxRangeNo_);
    } else if constexpr (S == Step::MaxIndex) {
        putMaxIndex(call, v, row.maxIndex_);
    } else if constexpr (S == Step::Default) {
        putValueOf(call, v, ValueSlot::Default, row.default_);
    } else if constexpr (S == Step::Initial) {
        putValueOf(call, v, ValueSlot::Initial, row.initial_);
    } else if constexpr (S == Step::Range) {
        // Range number 0; a row may give one bound only.
        putValueOf(call, v, ValueSlot::Min, row.rangeMin_);
        putValueOf(call, v, ValueSlot::Max, row.rangeMax_);
    } else if constexpr (S == Step::Enumerators) {
        // Written out, so that a constant row's parts are constants of its fill.
        static_assert(std::extent_v<decltype(VariableRow::parts_)> == 3, "at most three parts");
        if (row.partCount_ > 0) offerPart(call, v, row.id, row.parts_[0]);
        if (row.partCount_ > 1) offerPart(call, v, row.id, row.parts_[1]);
        if (row.partCount_ > 2) offerPart(call, v, row.id, row.parts_[2]);
    } else if constexpr (S == Step::Reformat) {
        putReformat(call, v, given(call, row.reformat_), row.reformatEdit_);
    } else if constexpr (S == Step::Unit) {
        putUnit(v, given(call, row.unit_));
    } else if constexpr (S == Step::Handling) {
        switch (row.handling_.form) {
            case Handling::Read: putReadOnly(v); break;
            case Handling::ReadWrite: putReadWrite(v); break;
            case Handling::UnderCondition: putWriteUnder(call, v, *row.handling_.condition); break;
            case Handling::None: break;
        }
    } else if constexpr (handsOverActions(S)) {
        constexpr ActionList list = actionListOf(S);
        const Actions a = row.actions(list.kind);
        putActions(call, v, a.method, a.then, a.onlyWhile, list.set);
    } else {
        static_assert(S == Step::Hook, "one branch per step");
        if (row.hook_) row.hook_(call, v);
    }
}

#undef DDM_VARIABLE_STEP

// A copy of the row alone, read when compiling: its fill passes what the row
// states as constants (no address in the copy or the table remains).
template <auto& Rows, std::size_t I>
inline constexpr VariableRow kRowCopy = std::data(Rows)[I];

// A row's own fill makes one call for each of these runs of its plan.
enum class Run : std::uint8_t { One, Texts, SizedNumber, Number, SizedEnumeration };

struct RunPlan {
    struct Entry {
        Step first = Step::Label;
        Run run = Run::One;
    };
    Entry entries[32] = {};
    std::uint8_t count = 0;
};

template <std::size_t N>
constexpr bool startsWith(const VariableRow::Plan& plan, std::size_t at, const Step (&run)[N]) {
    if (at + N > plan.count) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (plan.steps[at + i] != run[i]) return false;
    }
    return true;
}

// The plan of a constant row as its runs (the longest first), and one step
// wherever no run starts.
constexpr RunPlan runsOf(const VariableRow& row) {
    constexpr Step kTexts[] = {Step::Label, Step::Help};
    constexpr Step kSizedNumber[] = {Step::Type,          Step::Size,       Step::Scaling,
                                     Step::DisplayFormat, Step::EditFormat, Step::MaxRangeNo};
    constexpr Step kNumber[] = {Step::Type, Step::Scaling, Step::DisplayFormat, Step::EditFormat, Step::MaxRangeNo};
    constexpr Step kSizedEnumeration[] = {Step::Type, Step::Size, Step::MaxIndex};
    const VariableRow::Plan plan = row.plan();
    const bool formatted = row.format_ != Format::None;
    RunPlan runs{};
    for (std::size_t at = 0; at < plan.count;) {
        RunPlan::Entry& entry = runs.entries[runs.count++];
        entry.first = plan.steps[at];
        if (formatted && startsWith(plan, at, kSizedNumber)) {
            entry.run = Run::SizedNumber;
            at += std::size(kSizedNumber);
        } else if (formatted && startsWith(plan, at, kNumber)) {
            entry.run = Run::Number;
            at += std::size(kNumber);
        } else if (startsWith(plan, at, kSizedEnumeration)) {
            entry.run = Run::SizedEnumeration;
            at += std::size(kSizedEnumeration);
        } else if (startsWith(plan, at, kTexts)) {
            entry.run = Run::Texts;
            at += std::size(kTexts);
        } else {
            ++at;
        }
    }
    return runs;
}

template <Step S, Run R>
[[gnu::always_inline]] inline void putRun(Call& call, CDDVariable& v, const VariableRow& row) {
    if constexpr (R == Run::One) {
        put<S>(call, v, row);
    } else if constexpr (R == Run::Texts) {
        putTexts(v, row.label_, row.help_);
    } else if constexpr (R == Run::SizedNumber) {
        putSizedNumber(call, v, row.type_, row.size_, formatText(row.format_), row.maxRangeNo_);
    } else if constexpr (R == Run::Number) {
        putNumber(call, v, row.type_, formatText(row.format_), row.maxRangeNo_);
    } else {
        static_assert(R == Run::SizedEnumeration, "one branch per run");
        putSizedEnumeration(call, v, row.type_, row.size_, row.maxIndex_);
    }
}

// The runs of the plan of Rows[I], called in turn on its constant copy.
template <auto& Rows, std::size_t I, std::size_t... At>
[[gnu::always_inline]] inline void putPlanned(Call& call, CDDVariable& v, std::index_sequence<At...>) {
    constexpr RunPlan kRuns = runsOf(kRowCopy<Rows, I>);
    (putRun<kRuns.entries[At].first, kRuns.entries[At].run>(call, v, kRowCopy<Rows, I>), ...);
}

}  // namespace steps

// A variable row is bound to a fill of its own (bindRows).
template <>
inline constexpr bool kBindsEachRow<VariableRow> = true;

template <auto& Rows, std::size_t I>
CDDObject* boundRowAttributes(Call& call, CDDObject* object) {
    CDDVariable& v = steps::variableOf(call, object);
    steps::putPlanned<Rows, I>(call, v, std::make_index_sequence<steps::runsOf(steps::kRowCopy<Rows, I>).count>());
    v.putAttributesAvailable(true);
    return object;
}

}  // namespace ddm::items
