#include "host/session/acting.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/language.h"
#include "host/session/menus.h"
#include "host/session/values.h"

namespace ddm::host {
namespace {

// A row of the table; `any`: every value acts (code unused).
struct ActingValue {
    std::string_view variable;
    std::int64_t code;
    std::string_view method;
    bool any;
};

struct ActingMethod {
    std::string_view method;
    bool asksItself;
};

constexpr ActingValue kValues[] = {
#define DDM_ACTING_VALUE(variable, code, method) {#variable, code, #method, false},
#define DDM_ACTING_ANY_VALUE(variable, method) {#variable, 0, #method, true},
#include "host/session/acting.def"
};

constexpr ActingMethod kMethods[] = {
#define DDM_ACTING_METHOD(method, asksItself) {#method, asksItself},
#include "host/session/acting.def"
};

constexpr std::string_view kWriting[] = {
#define DDM_WRITING_METHOD(method) #method,
#include "host/session/acting.def"
};

const ActingMethod* methodRow(std::string_view method) {
    const auto* row = std::find_if(std::begin(kMethods), std::end(kMethods),
                                   [&](const ActingMethod& m) { return m.method == method; });
    return row == std::end(kMethods) ? nullptr : row;
}

// Whether the row names the write: its variable, and its code or any value.
// A value that is no whole number matches no code.
bool rowNames(const ActingValue& row, std::string_view variable, const CDDCommonVariant& value) {
    if (row.variable != variable) return false;
    if (row.any) return true;
    if (!value.isNumeric()) return false;
    const double number = value.toDouble();
    return number == std::trunc(number) && number == static_cast<double>(row.code);
}

}  // namespace

bool methodActs(std::string_view method) { return methodRow(method) != nullptr; }

bool methodWrites(std::string_view method) {
    return std::find(std::begin(kWriting), std::end(kWriting), method) != std::end(kWriting);
}

bool methodAsksItself(std::string_view method) {
    const ActingMethod* row = methodRow(method);
    return row && row->asksItself;
}

bool actsOnDevice(std::string_view variable, const CDDCommonVariant& value) {
    return std::any_of(std::begin(kValues), std::end(kValues),
                       [&](const ActingValue& row) { return rowNames(row, variable, value); });
}

bool confirmedByQuestionOf(std::string_view method, std::string_view variable, const CDDCommonVariant& value) {
    // A row's method "none" asks nothing: no method of that name acts.
    if (!methodAsksItself(method)) return false;
    return std::any_of(std::begin(kValues), std::end(kValues),
                       [&](const ActingValue& row) { return row.method == method && rowNames(row, variable, value); });
}

std::vector<ActingWrite> actingWrites(Session& session, const refhost::ReferenceDevice::Data& data) {
    std::vector<ActingWrite> out;
    const Language says = messageLanguage(session.language());
    for (const auto& [name, value] : data) {
        if (!actsOnDevice(name, value)) continue;
        // The action: the enumerator written; a code of no enumeration by
        // the label of the method that writes it (the reset code 2712:
        // "Reset Address to '126'"), else as shown.
        const CDDObject* item = session.find(name);
        std::string action = std::to_string(value.toLong());
        if (item && item->getcDefinition()->getKind() == DD_OBJECT_VARIABLE) {
            const CDDVariable filled = session.variable(*item->getcDefinition());
            const CDDType* type = filled.getTypeInfo();
            const auto* row = std::find_if(
                std::begin(kValues), std::end(kValues), [&session, &name = name, &value = value](const ActingValue& r) {
                    return !r.any && rowNames(r, name, value) && session.find(std::string(r.method));
                });
            if (type && type->getType() != DD_TYPE_ENUMERATED && row != std::end(kValues))
                action = inLanguage(itemLabel(session, std::string(row->method)), says);
            else
                action = inLanguage(shownText(filled, value, session.language()), says);
        }
        out.push_back(ActingWrite{name, value.toLong(), inLanguage(itemLabel(session, name), says), std::move(action)});
    }
    return out;
}

}  // namespace ddm::host
