#include "host/session/acting.h"

#include <algorithm>
#include <iterator>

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

}  // namespace ddm::host
