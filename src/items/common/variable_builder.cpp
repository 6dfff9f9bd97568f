#include "items/common/variable_builder.h"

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
    const bool bits = typeOf(variable, id).getType() == DD_TYPE_BIT_ENUMERATED;
    for (const Enumerator& row : table.rows()) {
        if (table.skips(row.value)) continue;
        if (bits) {
            addBitEnumerator(variable, id, row);
        } else {
            addEnumerator(variable, id, row);
        }
    }
}

}  // namespace

void offerTable(Call&, CDDVariable& variable, DDLong id, Span<Enumerator> rows, Span<DDLong> skipped) {
    offer(variable, id, EnumTable(rows).except(skipped));
}

void offerOne(Call&, CDDVariable& variable, DDLong id, DDLong value, const char* description) {
    const Enumerator row{value, description, ""};
    offer(variable, id, EnumTable(Span<Enumerator>(&row, 1)));
}

// A list is handed over when the row names a method; with a condition it
// names the method only while the condition holds. A second method follows
// the first.
void putActions(Call& call, CDDVariable& variable, DDLong method, DDLong then, const Condition* onlyWhile,
                void (CDDActions::*set)(CDDDefinitionList*)) {
    auto list = std::make_unique<CDDDefinitionList>();
    if (holds(onlyWhile, call)) {
        list->Add(call.definition(method), -1, -1);
        if (then != 0) list->Add(call.definition(then), -1, -1);
    }
    (variable.*set)(list.release());
}

}  // namespace steps

CDDObject* fillVariable(Call& call, CDDObject* object, const VariableRow& row) {
    CDDVariable& v = objectAs<CDDVariable>(call, object);
    // The steps in the row's order but those whose data the row does not give.
    const VariableRow::Plan plan = row.plan();
    for (std::uint8_t at = 0; at < plan.count; ++at) {
        switch (plan.steps[at]) {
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
    v.putAttributesAvailable(true);
    return object;
}

CDDObject* fillRow(Call& call, CDDObject* object, const VariableRow* row, const VariableRow*) {
    return fillVariable(call, object, *row);
}

}  // namespace ddm::items
