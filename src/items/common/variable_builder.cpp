/*
 * Carries out what a VariableRow states as library calls on a CDDVariable. fillVariable runs the
 * row's plan step by step, while a fill bound to one row calls the same step functions directly,
 * some of them through combined ones such as putSizedNumber, so both ways must make the same calls
 * in the same order. The state the steps share is the variable's current CDDType: putType installs
 * a new one, and size, formats, values, ranges and enumerators go through typeOf, which throws
 * when there is none. Type must therefore come before those steps. Texts, classes, unit, handling
 * and action lists work on the variable itself and do not need a type.
 */
#include "items/common/variable_builder.h"

#include "engine/resets.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace ddm::items {
namespace steps {

void typeSettingFirst(DDLong id) {
    throw std::logic_error("row of item " + std::to_string(id) + " sets its type after a type setting");
}

namespace {

// The variable's current type, fetched anew for every setting.
CDDType& typeOf(const CDDVariable& variable, DDLong id) {
    CDDType* type = variable.getTypeInfo();
    // typeSettingFirst throws std::logic_error and does not return, so the dereference below is
    // reached only with a type. The message names the item whose order of steps is wrong.
    if (!type) typeSettingFirst(id);
    return *type;
}

// Inline in offerRows: a table's rows are put in one frame.
[[gnu::always_inline]] inline void addEnumerator(CDDVariable& variable, DDLong id, const Enumerator& row) {
    CDDEnumerator enumerator(CDDCommonVariant::makeLong(row.value));
    enumerator.putDescription(CStrPP::Constant(row.description));
    enumerator.putHelp(CStrPP::Constant(row.help));
    typeOf(variable, id).getEnumeratorSet()->Add(std::move(enumerator));
}

// A bit enumerator names no method: it gets an empty definition.
[[gnu::always_inline]] inline void addBitEnumerator(CDDVariable& variable, DDLong id, const Enumerator& row) {
    CDDBitEnumerator bit(CDDCommonVariant::makeLong(row.value));
    bit.putDescription(CStrPP::Constant(row.description));
    bit.putHelp(CStrPP::Constant(row.help));
    bit.putMethod(CDDDefinition());
    typeOf(variable, id).getBitEnumeratorSet()->Add(std::move(bit));
}

// The rows the table offers, each an enumerator (a bit enumerator for
// Bits), after room for all of them is reserved in the set they go to.
template <bool Bits>
void offerRows(CDDVariable& variable, DDLong id, const EnumTable& table) {
    // This reference serves only the reservation. The add functions look the type up again for
    // each row.
    CDDType& type = typeOf(variable, id);
    if constexpr (Bits) {
        // The present size is added because a variable may take several parts: with 4 enumerators
        // in the set and a table counting 3, room for 7 is asked for, not for 3.
        type.getBitEnumeratorSet()->reserve(type.bitEnumerators().size() + table.count());
    } else {
        type.getEnumeratorSet()->reserve(type.enumerators().size() + table.count());
    }
    for (const Enumerator& row : table.rows()) {
        // The test goes by value, so rows of one table that share a value are left out or kept
        // together.
        if (table.skips(row.value)) continue;
        if constexpr (Bits) {
            addBitEnumerator(variable, id, row);
        } else {
            addEnumerator(variable, id, row);
        }
    }
}

void offer(CDDVariable& variable, DDLong id, const EnumTable& table) {
    // The two kinds of enumerator live in separate sets of the type, and the live type decides
    // which set is filled. The type code must therefore be final before any part is offered.
    if (typeOf(variable, id).getType() == DD_TYPE_BIT_ENUMERATED) {
        offerRows<true>(variable, id, table);
    } else {
        offerRows<false>(variable, id, table);
    }
}

}  // namespace

// Joins the two spans into a table again. With rows of values 0, 1 and 2 and a skipped list of 1,
// the enumerators 0 and 2 are added, in that order.
void offerTable(Call&, CDDVariable& variable, DDLong id, Span<Enumerator> rows, Span<DDLong> skipped) {
    offer(variable, id, EnumTable(rows).except(skipped));
}

void offerOne(Call&, CDDVariable& variable, DDLong id, DDLong value, const char* description) {
    // The span below points at this local row, which is enough because offer has finished with the
    // row when it returns.
    const Enumerator row{value, description, ""};
    offer(variable, id, EnumTable(Span<Enumerator>(&row, 1)));
}

// A list is handed over when the row names a method; with a condition it
// names the method only while the condition holds. A second method follows
// the first.
void putActions(Call& call, CDDVariable& variable, DDLong method, DDLong then, const Condition* onlyWhile,
                void (CDDActions::*set)(CDDDefinitionList*)) {
    // Held by a unique_ptr until the setter is called, so that the list is freed if the condition
    // or a definition lookup throws.
    auto list = std::make_unique<CDDDefinitionList>();
    if (holds(onlyWhile, call)) {
        // A then of 0 means no second method: method 7 with then 0 gives a list of one, 7 with 9 a
        // list of two in that order. When the condition fails neither is added, and the setter
        // still receives the empty list.
        list->reserve(then != 0 ? 2 : 1);
        list->Add(call.definition(method), -1, -1);
        if (then != 0) list->Add(call.definition(then), -1, -1);
    }
    (variable.*set)(list.release());
}

CDDVariable& variableOf(Call& call, CDDObject* object) { return objectAs<CDDVariable>(call, object); }

void putLabel(CDDVariable& variable, const char* text) { putText(variable, &CDDTexts::putLabel, text); }
void putHelp(CDDVariable& variable, const char* text) { putText(variable, &CDDTexts::putHelp, text); }

void putClasses(CDDVariable& variable, std::uint32_t codes) {
    resetVariableClasses(*variable.getClass());
    setClassCodes(variable, unpacked(codes));
}

// The new type takes nothing over from the one before it, so settings put earlier have to be put
// again after a second Type step.
void putType(CDDVariable& variable, enumDDVariableType code) { variable.setTypeInfo(new CDDType(code)); }
void putSize(Call& call, CDDVariable& variable, DDLong bytes) { typeOf(variable, call.id()).putSize(bytes); }
void putScaling(Call& call, CDDVariable& variable) { typeOf(variable, call.id()).putScalingFactor(1.0); }

// The format is not tested for null here; callers pass one only when the row's Format has a text.
void putDisplayFormat(Call& call, CDDVariable& variable, const char* format) {
    typeOf(variable, call.id()).putDisplayFormat(CStrPP::Constant(format));
}

void putEditFormat(Call& call, CDDVariable& variable, const char* format) {
    typeOf(variable, call.id()).putEditFormat(CStrPP::Constant(format));
}

// The number presets give -1, and range() in a row sets 0 to go with the bounds that putVariant
// puts at index 0.
void putMaxRangeNo(Call& call, CDDVariable& variable, DDLong n) { typeOf(variable, call.id()).putMaxRangeNo(n); }

void putMaxIndex(Call& call, CDDVariable& variable, DDLong n) {
    CDDType& type = typeOf(variable, call.id());
    if (type.getType() == DD_TYPE_BIT_ENUMERATED) {
        type.putMaxBitEnumIndex(n);
    } else {
        type.putMaxEnumIndex(n);
    }
}

namespace {

// Common end of the putValue overloads. Both bounds go to index 0, so a variable gets at most one
// range from its row.
void putVariant(Call& call, CDDVariable& variable, ValueSlot slot, const CDDCommonVariant& value) {
    CDDType& type = typeOf(variable, call.id());
    switch (slot) {
        case ValueSlot::Default: type.putDefaultValue(value); break;
        case ValueSlot::Initial: type.putInitialValue(value); break;
        case ValueSlot::Min: type.putMinValues(0, value); break;
        case ValueSlot::Max: type.putMaxValues(0, value); break;
    }
}

}  // namespace

// The overload chosen fixes the kind of the variant: 0 makes an int variant, 0.0 a double one.
void putValue(Call& call, CDDVariable& variable, ValueSlot slot, int value) {
    putVariant(call, variable, slot, CDDCommonVariant(value));
}

void putValue(Call& call, CDDVariable& variable, ValueSlot slot, double value) {
    putVariant(call, variable, slot, CDDCommonVariant(value));
}

void putValue(Call& call, CDDVariable& variable, ValueSlot slot, const char* value) {
    putVariant(call, variable, slot, CDDCommonVariant(value));
}

void putValue(Call& call, CDDVariable& variable, ValueSlot slot, Value value) {
    // An absent value returns before the type is looked up, so it makes no call and cannot throw
    // for a missing type.
    if (value.present()) putVariant(call, variable, slot, value.make());
}

void putReformat(Call& call, CDDVariable& variable, const char* format, bool alsoEdit) {
    if (!format) return;
    // Runs after DisplayFormat in the orders the header defines, so a preset's "%u" is put first
    // and this format afterwards.
    typeOf(variable, call.id()).putDisplayFormat(CStrPP::Constant(format));
    if (alsoEdit) typeOf(variable, call.id()).putEditFormat(CStrPP::Constant(format));
}

void putUnit(CDDVariable& variable, const char* unit) {
    variable.putConstantUnit(CStrPP());
    if (unit) variable.putConstantUnit(CStrPP::Constant(unit));
}

// Handling does not involve the type, which lets kParameterSteps run it before Type.
void putReadOnly(CDDVariable& variable) {
    resetVariableHandling(variable);
    variable.putHandling(DD_HANDLING_READ, true);
}

void putReadWrite(CDDVariable& variable) {
    resetVariableHandling(variable);
    variable.putHandling(DD_HANDLING_READ, true);
    variable.putHandling(DD_HANDLING_WRITE, true);
}

void putWriteUnder(Call& call, CDDVariable& variable, const Condition& condition) {
    resetVariableHandling(variable);
    // The condition is evaluated once, during the fill, and only the write grant depends on it;
    // read is granted either way.
    if (condition.holds(call)) variable.putHandling(DD_HANDLING_WRITE, true);
    variable.putHandling(DD_HANDLING_READ, true);
}

void putTexts(CDDVariable& variable, const char* label, const char* help) {
    putLabel(variable, label);
    putHelp(variable, help);
}

// Must make the calls of the steps in runsOf's kSizedNumber, in that order, since it stands in for
// them in a bound fill. Type comes first because the other calls need it.
void putSizedNumber(Call& call, CDDVariable& variable, enumDDVariableType code, DDLong bytes, const char* format,
                    DDLong maxRangeNo) {
    putType(variable, code);
    putSize(call, variable, bytes);
    putScaling(call, variable);
    putDisplayFormat(call, variable, format);
    putEditFormat(call, variable, format);
    putMaxRangeNo(call, variable, maxRangeNo);
}

// The counterpart for a row that gives no size, such as floating(), where size_ stays -1 and the
// plan holds no Size step.
void putNumber(Call& call, CDDVariable& variable, enumDDVariableType code, const char* format, DDLong maxRangeNo) {
    putType(variable, code);
    putScaling(call, variable);
    putDisplayFormat(call, variable, format);
    putEditFormat(call, variable, format);
    putMaxRangeNo(call, variable, maxRangeNo);
}

// putMaxIndex tells enumerated from bit enumerated by the type just put, so one function serves
// both presets.
void putSizedEnumeration(Call& call, CDDVariable& variable, enumDDVariableType code, DDLong bytes, DDLong maxIndex) {
    putType(variable, code);
    putSize(call, variable, bytes);
    putMaxIndex(call, variable, maxIndex);
}

template <class T>
T selectedBy(Call& call, const Selection<T>& selection) {
    return select(call, selection);
}

template <class T>
T chosenBy(Call& call, const ByCondition<T>& chosen) {
    return Source<T>(chosen).get(call);
}

// Each entry of the outer selection is itself a source, so the choice made by the call leads to a
// second one.
template <class T>
T inTwoLevels(Call& call, const Selection<Source<T>>& levels) {
    return Source<T>(levels).get(call);
}

#define DDM_SOURCE_STEPS(T)                                               \
    template T selectedBy<T>(Call & call, const Selection<T>& selection); \
    template T chosenBy<T>(Call & call, const ByCondition<T>& chosen);    \
    template T inTwoLevels<T>(Call & call, const Selection<Source<T>>& levels);
// The header only declares these templates, so a source of another result type needs its own line
// here or its fills will not link.
DDM_SOURCE_STEPS(const char*)
DDM_SOURCE_STEPS(Value)
DDM_SOURCE_STEPS(EnumTable)
#undef DDM_SOURCE_STEPS

}  // namespace steps

CDDObject* fillVariable(Call& call, CDDObject* object, const VariableRow& row) {
    CDDVariable& v = steps::variableOf(call, object);
    // The steps in the row's order but those whose data the row does not give.
    const VariableRow::Plan plan = row.plan();
    // The plan is worked out at run time here, whereas a bound row has it at compile time. A step
    // that stands twice in the order runs twice.
    for (std::uint8_t at = 0; at < plan.count; ++at) {
        switch (plan.steps[at]) {
// Turns the run-time step into the template argument that put needs. A step added to Step also
// needs a case here, or this fill passes over it silently.
#define DDM_STEP_CASE(name) \
    case Step::name: steps::put<Step::name>(call, v, row); break;
            DDM_STEP_CASE(Label)
            DDM_STEP_CASE(Help)
            DDM_STEP_CASE(Classes)
            DDM_STEP_CASE(Type)
            DDM_STEP_CASE(Size)
            DDM_STEP_CASE(Scaling)
            DDM_STEP_CASE(DisplayFormat)
            DDM_STEP_CASE(EditFormat)
            DDM_STEP_CASE(MaxRangeNo)
            DDM_STEP_CASE(MaxIndex)
            DDM_STEP_CASE(Default)
            DDM_STEP_CASE(Initial)
            DDM_STEP_CASE(Range)
            DDM_STEP_CASE(Enumerators)
            DDM_STEP_CASE(Reformat)
            DDM_STEP_CASE(Unit)
            DDM_STEP_CASE(Handling)
            DDM_STEP_CASE(PreEditActions)
            DDM_STEP_CASE(PostEditActions)
            DDM_STEP_CASE(PostReadActions)
            DDM_STEP_CASE(PostWriteActions)
            DDM_STEP_CASE(Hook)
#undef DDM_STEP_CASE
        }
    }
    // Comes last, so a variable whose fill throws part way is not marked as having its attributes.
    v.putAttributesAvailable(true);
    return object;
}

// Fills from the first row alone; the end pointer is not used, and row must point to a valid row.
CDDObject* fillRow(Call& call, CDDObject* object, const VariableRow* row, const VariableRow*) {
    return fillVariable(call, object, *row);
}

}  // namespace ddm::items
