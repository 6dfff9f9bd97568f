#include "items/common/variable_builder.h"

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/resets.h"
#include "items/common/builder_parts.h"

namespace ddm::items {
namespace {

[[noreturn]] void typeSettingFirst(DDLong id) {
    throw std::logic_error("row of item " + std::to_string(id) + " sets its type after a type setting");
}

// The variable's current type, fetched anew for every setting.
CDDType& typeOf(const CDDVariable& variable, DDLong id) {
    CDDType* type = variable.getTypeInfo();
    if (!type) typeSettingFirst(id);
    return *type;
}

bool bitEnumerated(const CDDVariable& variable, DDLong id) {
    return typeOf(variable, id).getType() == DD_TYPE_BIT_ENUMERATED;
}

void addEnumerator(CDDVariable& variable, DDLong id, const Enumerator& row) {
    CDDEnumerator enumerator(CDDCommonVariant::makeLong(row.value));
    enumerator.putDescription(CStrPP::Constant(row.description));
    enumerator.putHelp(CStrPP::Constant(row.help));
    typeOf(variable, id).getEnumeratorSet()->Add(std::move(enumerator));
}

// A bit enumerator names no method: it gets an empty definition.
void addBitEnumerator(CDDVariable& variable, DDLong id, const Enumerator& row) {
    CDDBitEnumerator bit(CDDCommonVariant::makeLong(row.value));
    bit.putDescription(CStrPP::Constant(row.description));
    bit.putHelp(CStrPP::Constant(row.help));
    bit.putMethod(CDDDefinition());
    typeOf(variable, id).getBitEnumeratorSet()->Add(std::move(bit));
}

void offer(CDDVariable& variable, DDLong id, const EnumTable& table) {
    const bool bits = bitEnumerated(variable, id);
    for (const Enumerator& row : table.rows()) {
        if (table.skips(row.value)) continue;
        if (bits) {
            addBitEnumerator(variable, id, row);
        } else {
            addEnumerator(variable, id, row);
        }
    }
}

void offer(Call& call, CDDVariable& variable, DDLong id, const Enumerators& part) {
    if (!part.description.given()) {
        offer(variable, id, part.table.get(call));
        return;
    }
    // One enumerator whose description is chosen.
    if (const char* text = part.description.get(call)) {
        const Enumerator row{part.value, text, ""};
        offer(variable, id, EnumTable(Span<Enumerator>(&row, 1)));
    }
}

void putHandling(Call& call, CDDVariable& variable, const Handling& handling) {
    resetVariableHandling(variable);
    switch (handling.form) {
        case Handling::Read: variable.putHandling(DD_HANDLING_READ, true); break;
        case Handling::ReadWrite:
            variable.putHandling(DD_HANDLING_READ, true);
            variable.putHandling(DD_HANDLING_WRITE, true);
            break;
        case Handling::UnderCondition:
            if (handling.condition->holds(call)) variable.putHandling(DD_HANDLING_WRITE, true);
            variable.putHandling(DD_HANDLING_READ, true);
            break;
        case Handling::None: break;
    }
}

// A list is handed over when the row names a method; with a condition it
// names the method only while the condition holds. A second method follows
// the first.
void putActions(Call& call, CDDVariable& variable, const Actions& actions,
                void (CDDActions::*set)(CDDDefinitionList*)) {
    auto list = std::make_unique<CDDDefinitionList>();
    if (holds(actions.onlyWhile, call)) {
        list->Add(call.definition(actions.method), -1, -1);
        if (actions.then != 0) list->Add(call.definition(actions.then), -1, -1);
    }
    (variable.*set)(list.release());
}

// Puts the value a source gives, if any, through put.
template <class Put>
void putValue(Call& call, const ValueSource& source, Put put) {
    const Value value = source.get(call);
    if (value.present()) put(value.make());
}

void putReformat(Call& call, CDDVariable& variable, const VariableRow& row) {
    const char* format = row.reformat_.get(call);
    if (!format) return;
    typeOf(variable, row.id).putDisplayFormat(CStrPP::Constant(format));
    if (row.reformatEdit_) typeOf(variable, row.id).putEditFormat(CStrPP::Constant(format));
}

void putUnit(Call& call, CDDVariable& variable, const VariableRow& row) {
    variable.putConstantUnit(CStrPP());
    if (const char* unit = row.unit_.get(call)) variable.putConstantUnit(CStrPP::Constant(unit));
}

// One function per step, in the order of Step; the fill calls those of the
// row's plan.
using StepFill = void (*)(Call& call, CDDVariable& v, const VariableRow& row);

void label(Call&, CDDVariable& v, const VariableRow& row) {
    if (row.label_) putText(v, &CDDTexts::putLabel, row.label_);
}
void help(Call&, CDDVariable& v, const VariableRow& row) {
    if (row.help_) putText(v, &CDDTexts::putHelp, row.help_);
}
void classes(Call&, CDDVariable& v, const VariableRow& row) {
    resetVariableClasses(*v.getClass());
    setClassCodes(v, row.classes_);
}
void type(Call&, CDDVariable& v, const VariableRow& row) { v.setTypeInfo(new CDDType(row.type_)); }
void size(Call&, CDDVariable& v, const VariableRow& row) { typeOf(v, row.id).putSize(row.size_); }
void scaling(Call&, CDDVariable& v, const VariableRow& row) { typeOf(v, row.id).putScalingFactor(1.0); }
void displayFormat(Call&, CDDVariable& v, const VariableRow& row) {
    if (row.displayFormat_) typeOf(v, row.id).putDisplayFormat(CStrPP::Constant(row.displayFormat_));
}
void editFormat(Call&, CDDVariable& v, const VariableRow& row) {
    if (row.editFormat_) typeOf(v, row.id).putEditFormat(CStrPP::Constant(row.editFormat_));
}
void maxRangeNo(Call&, CDDVariable& v, const VariableRow& row) { typeOf(v, row.id).putMaxRangeNo(row.maxRangeNo_); }
void maxIndex(Call&, CDDVariable& v, const VariableRow& row) {
    if (bitEnumerated(v, row.id)) {
        typeOf(v, row.id).putMaxBitEnumIndex(row.maxIndex_);
    } else {
        typeOf(v, row.id).putMaxEnumIndex(row.maxIndex_);
    }
}
void defaultValue(Call& call, CDDVariable& v, const VariableRow& row) {
    putValue(call, row.default_, [&](const CDDCommonVariant& x) { typeOf(v, row.id).putDefaultValue(x); });
}
void initialValue(Call& call, CDDVariable& v, const VariableRow& row) {
    putValue(call, row.initial_, [&](const CDDCommonVariant& x) { typeOf(v, row.id).putInitialValue(x); });
}
// Range number 0; a row may give one bound only.
void range(Call& call, CDDVariable& v, const VariableRow& row) {
    if (row.rangeMin_.given()) {
        putValue(call, row.rangeMin_, [&](const CDDCommonVariant& x) { typeOf(v, row.id).putMinValues(0, x); });
    }
    if (row.rangeMax_.given()) {
        putValue(call, row.rangeMax_, [&](const CDDCommonVariant& x) { typeOf(v, row.id).putMaxValues(0, x); });
    }
}
void enumerators(Call& call, CDDVariable& v, const VariableRow& row) {
    for (std::uint8_t i = 0; i < row.partCount_; ++i) offer(call, v, row.id, row.parts_[i]);
}
void reformat(Call& call, CDDVariable& v, const VariableRow& row) { putReformat(call, v, row); }
void unit(Call& call, CDDVariable& v, const VariableRow& row) { putUnit(call, v, row); }
void handling(Call& call, CDDVariable& v, const VariableRow& row) { putHandling(call, v, row.handling_); }
void preEditActions(Call& call, CDDVariable& v, const VariableRow& row) {
    putActions(call, v, row.actions_[VariableRow::kPreEdit], &CDDActions::setPreEditActions);
}
void postEditActions(Call& call, CDDVariable& v, const VariableRow& row) {
    putActions(call, v, row.actions_[VariableRow::kPostEdit], &CDDActions::setPostEditActions);
}
void postReadActions(Call& call, CDDVariable& v, const VariableRow& row) {
    putActions(call, v, row.actions_[VariableRow::kPostRead], &CDDActions::setPostReadActions);
}
void postWriteActions(Call& call, CDDVariable& v, const VariableRow& row) {
    putActions(call, v, row.actions_[VariableRow::kPostWrite], &CDDActions::setPostWriteActions);
}
void hook(Call& call, CDDVariable& v, const VariableRow& row) {
    if (row.hook_) row.hook_(call, v);
}

constexpr StepFill kStepFills[] = {
    label,
    help,
    classes,
    type,
    size,
    scaling,
    displayFormat,
    editFormat,
    maxRangeNo,
    maxIndex,
    defaultValue,
    initialValue,
    range,
    enumerators,
    reformat,
    unit,
    handling,
    preEditActions,
    postEditActions,
    postReadActions,
    postWriteActions,
    hook,
};
static_assert(std::size(kStepFills) == std::size_t(Step::Hook) + 1, "one function per step");

}  // namespace

CDDObject* fillVariable(Call& call, CDDObject* object, const VariableRow& row) {
    CDDVariable& v = objectAs<CDDVariable>(call, object);
    // The steps in the row's order but those whose data the row does not give.
    for (std::uint8_t at = 0; at < row.plan_.count; ++at) kStepFills[std::size_t(row.plan_.steps[at])](call, v, row);
    v.putAttributesAvailable(true);
    return object;
}

CDDObject* fillRow(Call& call, CDDObject* object, const VariableRow* row, const VariableRow*) {
    return fillVariable(call, object, *row);
}

}  // namespace ddm::items
