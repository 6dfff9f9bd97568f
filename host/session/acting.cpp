#include "host/session/acting.h"

#include <algorithm>
#include <iterator>

#include "host/language.h"
#include "host/session/values.h"

namespace ddm::host {
namespace {

struct ActingValue {
    std::string_view variable;
    std::int64_t code;
};

struct ActingMethod {
    std::string_view method;
    bool asksItself;
};

constexpr ActingValue kValues[] = {
#define DDM_ACTING_VALUE(variable, code) {#variable, code},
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

}  // namespace

std::vector<std::int64_t> actingCodes(std::string_view variable) {
    std::vector<std::int64_t> codes;
    for (const ActingValue& row : kValues) {
        if (row.variable == variable) codes.push_back(row.code);
    }
    return codes;
}

bool methodActs(std::string_view method) { return methodRow(method) != nullptr; }

bool methodWrites(std::string_view method) {
    return std::find(std::begin(kWriting), std::end(kWriting), method) != std::end(kWriting);
}

bool methodAsksItself(std::string_view method) {
    const ActingMethod* row = methodRow(method);
    return row && row->asksItself;
}

std::optional<ActingWrite> actingValue(Session& session, const std::string& variable, const CDDCommonVariant& value) {
    if (!value.isNumeric()) return std::nullopt;
    const std::vector<std::int64_t> codes = actingCodes(variable);
    const bool acts = std::any_of(codes.begin(), codes.end(),
                                  [&](std::int64_t code) { return value.toDouble() == static_cast<double>(code); });
    const CDDObject* item = session.find(variable);
    if (!acts || !item) return std::nullopt;
    const Language says = messageLanguage(session.language());
    const CDDVariable filled = session.variable(*item->getcDefinition());
    return ActingWrite{variable, inLanguage(itemLabel(session, variable), says),
                       inLanguage(shownText(filled, value, session.language()), says)};
}

std::optional<ActingWrite> actingRun(Session& session, const std::string& method) {
    if (!methodActs(method) || methodAsksItself(method)) return std::nullopt;
    const std::string label = inLanguage(itemLabel(session, method), messageLanguage(session.language()));
    return ActingWrite{method, label, label};
}

std::vector<ActingWrite> actingWrites(Session& session, const ActionPlan& plan, const CDDDefinition* edited,
                                      Side edits) {
    std::vector<ActingWrite> out;
    if (edited && plan.edited && editReachesDevice(session, session.variable(*edited), edits)) {
        if (auto value = actingValue(session, edited->name().str(), *plan.edited)) out.push_back(std::move(*value));
    }
    for (const std::vector<CDDDefinition>* methods : {&plan.methods, &plan.afterWrite}) {
        for (const CDDDefinition& method : *methods) {
            if (auto run = actingRun(session, method.name().str())) out.push_back(std::move(*run));
        }
    }
    return out;
}

}  // namespace ddm::host
