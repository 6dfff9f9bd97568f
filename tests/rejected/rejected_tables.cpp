// Tables that must not compile: each case, chosen by a definition, breaks one
// check that bindRows makes when a table compiles (see tests/CMakeLists.txt).
#include "items/common/access_rules.h"
#include "items/common/bind_rows.h"
#include "items/common/list_builder.h"
#include "items/common/variable_builder.h"

namespace ddm::items {
namespace {

using namespace item;

#if defined(UNBALANCED_WHEN)
// clang-format off
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        when(kServiceAccess),
            entry(phys_diagnosis),
        orElse(),
            readOnly(phys_diagnosis),
    menu(Tab_m_ident).access(1).label("Ident"),
        entry(Tab_m_ident_opunit),
};
// clang-format on
#elif defined(SECOND_OR_ELSE)
// clang-format off
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        when(kServiceAccess),
            entry(phys_diagnosis),
        orElse(),
            readOnly(phys_diagnosis),
        orElseRetest(),
            readOnly(phys_diagnosis),
        endWhen(),
};
// clang-format on
#elif defined(MEMBER_UNDER_MENU)
// clang-format off
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        member("out", func1_AI_out_value, "", ""),
};
// clang-format on
#elif defined(ENTRY_OF_A_COMMAND)
// clang-format off
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        entry(read_phys_blk),
};
// clang-format on
#elif defined(HEAD_OF_ANOTHER_KIND)
constexpr VariableRow kRows[] = {
    variable(Page_reset).classes(14).unsignedInt(1),
};
#else
// clang-format off
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        entry(phys_diagnosis),
};
// clang-format on
#endif

}  // namespace

void bind(AttributeTable& table) { bindRows<kRows>(table); }

}  // namespace ddm::items
