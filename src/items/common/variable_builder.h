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
//   type(code) with size(n), scaling(), formats(d, e), maxRangeNo(n), maxIndex(n) for anything else.
//
// Values keep their kind: defaultInt(8), defaultDouble(0.0), defaultText("V1.00.00"),
// defaultValue(Value) or defaultValue(ValueSelection) (chosen by a selector),
// initialValue(Value), range(min, max) (puts max range no. 0, then the bounds
// present).
//
// Enumerators (bit enumerators when the type is 5, each with an empty method
// definition kept in the call's bag), in the order the calls are written:
//   enumerators(table)                    always
//   enumeratorsWhen(rule, table)          only while the rule holds
//   enumeratorsChosen(rule, a, b)         a while the rule holds, else b
//   enumeratorsSelected(selection)        the table chosen by a selector
// Each row of a table is put as value (a long), description, help.
//
// Further settings: reformat(text[, alsoEdit]) or reformat(selection[, alsoEdit])
// puts the display format (and the edit format) again, reformatChosen(rule, a,
// b[, alsoEdit]) the text of selection a while the rule holds, else of b (the
// rule is tested before the selector is read); unit(text) or
// unit(selection) puts the constant unit ("" first; a selection without match
// leaves it ""); readOnly(), readWrite(), writeUnder(rule), handling(h);
// preEdit(id), postEdit(id), postRead(id), postWrite(id) hand over a list of one
// method; postEditWhen(rule, id) always hands over a post-edit list, holding the
// method only while the rule holds; hook(fn) runs fn at the Hook step.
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
#include <stdexcept>

#include "items/common/row_types.h"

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

// One part of an enumeration (see VariableRow::enumerators...).
struct EnumPart {
    enum Kind : std::uint8_t { Fixed, When, Chosen, Selected };
    Kind kind = Fixed;
    EnumTable table;
    EnumTable otherwise;
    const Condition* condition = nullptr;
    const EnumSelection* selection = nullptr;
};

using VariableHook = void (*)(Call& call, CDDVariable& variable);

class VariableRow {
public:
    constexpr explicit VariableRow(item::Id item) : id(item) {}
    constexpr bool head() const { return true; }

    // --- texts and classes
    constexpr VariableRow label(const char* text) const { return with([&](VariableRow& r) { r.label_ = text; }); }
    constexpr VariableRow help(const char* text) const { return with([&](VariableRow& r) { r.help_ = text; }); }
    constexpr VariableRow classes(int a) const { return withClasses(classCodes(a)); }
    constexpr VariableRow classes(int a, int b) const { return withClasses(classCodes(a, b)); }
    constexpr VariableRow classes(int a, int b, int c) const { return withClasses(classCodes(a, b, c)); }

    // --- type presets
    constexpr VariableRow unsignedInt(DDLong bytes) const {
        return type(DD_TYPE_UNSIGNED).size(bytes).scaling().formats("%u", "%u").maxRangeNo(-1);
    }
    constexpr VariableRow integer(DDLong bytes) const {
        return type(DD_TYPE_INTEGER).size(bytes).scaling().formats("%d", "%d").maxRangeNo(-1);
    }
    constexpr VariableRow floating() const { return type(DD_TYPE_FLOAT).scaling().formats("%G", "%G").maxRangeNo(-1); }
    constexpr VariableRow enumerated(DDLong bytes, DDLong maxEnumIndex) const {
        return type(DD_TYPE_ENUMERATED).size(bytes).maxIndex(maxEnumIndex);
    }
    constexpr VariableRow bitEnumerated(DDLong bytes, DDLong maxBitEnumIndex) const {
        return type(DD_TYPE_BIT_ENUMERATED).size(bytes).maxIndex(maxBitEnumIndex);
    }
    constexpr VariableRow string(DDLong bytes) const { return type(DD_TYPE_STRING).size(bytes); }
    constexpr VariableRow timeStamp() const { return type(DD_TYPE_TIME_STAMP); }

    // --- raw type settings
    constexpr VariableRow type(enumDDVariableType code) const { return with([&](VariableRow& r) { r.type_ = code; }); }
    constexpr VariableRow size(DDLong bytes) const { return with([&](VariableRow& r) { r.size_ = bytes; }); }
    constexpr VariableRow scaling() const { return with([](VariableRow& r) { r.scaling_ = true; }); }
    constexpr VariableRow formats(const char* display, const char* edit) const {
        return with([&](VariableRow& r) {
            r.displayFormat_ = display;
            r.editFormat_ = edit;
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
    constexpr VariableRow defaultValue(Value v) const { return with([&](VariableRow& r) { r.default_ = v; }); }
    constexpr VariableRow defaultValue(const ValueSelection& s) const {
        return with([&](VariableRow& r) { r.defaultSelection_ = &s; });
    }
    constexpr VariableRow defaultInt(int v) const { return defaultValue(intValue(v)); }
    constexpr VariableRow defaultDouble(double v) const { return defaultValue(doubleValue(v)); }
    constexpr VariableRow defaultText(const char* v) const { return defaultValue(textValue(v)); }
    constexpr VariableRow initialValue(Value v) const { return with([&](VariableRow& r) { r.initial_ = v; }); }
    constexpr VariableRow range(Value min, Value max) const {
        return maxRangeNo(0).with([&](VariableRow& r) {
            r.rangeMin_ = min;
            r.rangeMax_ = max;
        });
    }

    // --- enumerations (parts are offered in the order written)
    constexpr VariableRow enumerators(EnumTable t) const { return withPart({EnumPart::Fixed, t, {}, {}, nullptr}); }
    constexpr VariableRow enumeratorsWhen(const Condition& c, EnumTable t) const {
        return withPart({EnumPart::When, t, {}, &c, nullptr});
    }
    constexpr VariableRow enumeratorsChosen(const Condition& c, EnumTable whenHolds, EnumTable otherwise) const {
        return withPart({EnumPart::Chosen, whenHolds, otherwise, &c, nullptr});
    }
    constexpr VariableRow enumeratorsSelected(const EnumSelection& s) const {
        return withPart({EnumPart::Selected, {}, {}, nullptr, &s});
    }

    // --- formats and unit chosen after the type
    constexpr VariableRow reformat(const char* text, bool alsoEdit = false) const {
        return with([&](VariableRow& r) {
            r.reformat_ = text;
            r.reformatEdit_ = alsoEdit;
        });
    }
    constexpr VariableRow reformat(const TextSelection& s, bool alsoEdit = false) const {
        return with([&](VariableRow& r) {
            r.reformatSelection_ = &s;
            r.reformatEdit_ = alsoEdit;
        });
    }
    constexpr VariableRow reformatChosen(const Condition& c, const TextSelection& whenHolds,
                                         const TextSelection& otherwise, bool alsoEdit = false) const {
        return reformat(whenHolds, alsoEdit).with([&](VariableRow& r) {
            r.reformatCondition_ = &c;
            r.reformatOtherwise_ = &otherwise;
        });
    }
    constexpr VariableRow unit(const char* text) const { return with([&](VariableRow& r) { r.unit_ = text; }); }
    constexpr VariableRow unit(const TextSelection& s) const {
        return with([&](VariableRow& r) { r.unitSelection_ = &s; });
    }

    // --- handling and actions
    constexpr VariableRow handling(Handling h) const { return with([&](VariableRow& r) { r.handling_ = h; }); }
    constexpr VariableRow readOnly() const { return handling(kReadOnly); }
    constexpr VariableRow readWrite() const { return handling(kReadWrite); }
    constexpr VariableRow writeUnder(const Condition& c) const { return handling(items::writeUnder(c)); }
    constexpr VariableRow preEdit(item::Id method) const { return with([&](VariableRow& r) { r.preEdit_ = method; }); }
    constexpr VariableRow postEdit(item::Id method) const { return with([&](VariableRow& r) { r.postEdit_ = method; }); }
    constexpr VariableRow postEditWhen(const Condition& c, item::Id method) const {
        return postEdit(method).with([&](VariableRow& r) { r.postEditCondition_ = &c; });
    }
    constexpr VariableRow postRead(item::Id method) const { return with([&](VariableRow& r) { r.postRead_ = method; }); }
    constexpr VariableRow postWrite(item::Id method) const {
        return with([&](VariableRow& r) { r.postWrite_ = method; });
    }

    // --- departures
    constexpr VariableRow hook(VariableHook fn) const { return with([&](VariableRow& r) { r.hook_ = fn; }); }
    constexpr VariableRow order(Steps steps) const { return with([&](VariableRow& r) { r.order_ = steps; }); }

    // --- the row's data, as the builder reads it
    item::Id id;
    const char* label_ = kOnlyEmpty;
    const char* help_ = nullptr;
    ClassCodes classes_{};
    enumDDVariableType type_ = DD_TYPE_FLOAT;
    DDLong size_ = -1;  // -1: no size is put
    bool scaling_ = false;
    const char* displayFormat_ = nullptr;
    const char* editFormat_ = nullptr;
    bool hasMaxRangeNo_ = false;
    DDLong maxRangeNo_ = 0;
    bool hasMaxIndex_ = false;
    DDLong maxIndex_ = 0;
    Value default_{};
    const ValueSelection* defaultSelection_ = nullptr;
    Value initial_{};
    Value rangeMin_{};
    Value rangeMax_{};
    EnumPart parts_[3] = {};
    std::uint8_t partCount_ = 0;
    const char* reformat_ = nullptr;
    const TextSelection* reformatSelection_ = nullptr;
    bool reformatEdit_ = false;
    const char* unit_ = nullptr;
    const TextSelection* unitSelection_ = nullptr;
    Handling handling_{};
    DDLong preEdit_ = 0, postEdit_ = 0, postRead_ = 0, postWrite_ = 0;
    VariableHook hook_ = nullptr;
    Steps order_{kStandardSteps};
    const Condition* reformatCondition_ = nullptr;  // with reformatOtherwise_: chooses the selection
    const TextSelection* reformatOtherwise_ = nullptr;
    const Condition* postEditCondition_ = nullptr;  // whether postEdit_ is listed (the list is handed over anyway)

private:
    template <class Change>
    constexpr VariableRow with(Change change) const {
        VariableRow r = *this;
        change(r);
        return r;
    }
    constexpr VariableRow withClasses(ClassCodes c) const { return with([&](VariableRow& r) { r.classes_ = c; }); }
    constexpr VariableRow withPart(EnumPart part) const {
        return with([&](VariableRow& r) {
            if (r.partCount_ >= 3) throw std::logic_error("a variable takes at most three enumeration parts");
            r.parts_[r.partCount_++] = part;
        });
    }
};

constexpr VariableRow variable(item::Id id) { return VariableRow(id); }

// Fills the variable (object must be a CDDVariable) by the row and returns it.
CDDObject* fillRow(Call& call, CDDObject* object, const VariableRow* row, const VariableRow* end);
CDDObject* fillVariable(Call& call, CDDObject* object, const VariableRow& row);

}  // namespace ddm::items
