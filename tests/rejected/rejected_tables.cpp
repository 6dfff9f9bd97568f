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
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        when(kServiceAccess),
            entry(phys_diagnosis),
        orElse(),
            readOnly(phys_diagnosis),
    menu(Tab_m_ident).access(1).label("Ident"),
        entry(Tab_m_ident_opunit),
};
#elif defined(SECOND_OR_ELSE)
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        when(kServiceAccess),
            entry(phys_diagnosis),
        orElse(),
            readOnly(phys_diagnosis),
        orElseAgain(),
            readOnly(phys_diagnosis),
        endWhen(),
};
#elif defined(MEMBER_UNDER_MENU)
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        member("out", func1_AI_out_value, "", ""),
};
#elif defined(ENTRY_OF_A_COMMAND)
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        entry(read_phys_blk),
};
#elif defined(HEAD_OF_ANOTHER_KIND)
constexpr VariableRow kRows[] = {
    variable(Page_reset).classes(14).unsignedInt(1),
};
#else
constexpr Line kRows[] = {
    menu(Page_reset).access(1).label("Reset"),
        entry(phys_diagnosis),
};
#endif

}  // namespace

void bind(AttributeTable& table) { bindRows<kRows>(table); }

}  // namespace ddm::items
