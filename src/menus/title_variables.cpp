// The title variables: each carries the title of a device setting as its
// label and, as its one enumerator, where in the device menu the setting is
// found. They describe no device parameter: no help, no handling, no unit.
#include <array>
#include <cstddef>
#include <utility>

#include "items/common/bind_rows.h"
#include "items/common/variable_builder.h"
#include "menus/tables.h"
#include "menus/tabs_and_frames.h"

namespace ddm::menus {
namespace {

using items::VariableRow;

constexpr VariableRow titleVariable(const TitleVariable& t) {
    return items::variable(t.id)
        .label(t.label)
        .classes(12)
        .enumerated(1, 0)
        .defaultInt(kTitleValue)
        .enumerator(kTitleValue, t.where);
}

template <std::size_t... I>
constexpr std::array<VariableRow, sizeof...(I)> titleVariables(std::index_sequence<I...>) {
    return {titleVariable(kTitleVariables[I])...};
}

constexpr auto kTitleVariableRows = titleVariables(std::make_index_sequence<std::size(kTitleVariables)>());

}  // namespace

void bindTitleVariables(AttributeTable& table) { items::bindRows<kTitleVariableRows>(table); }

}  // namespace ddm::menus
