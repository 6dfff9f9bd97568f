// The block that the guide at the top of items/common/builders.h points to: a
// few of the totalizer's items written as a block's folder is written (texts,
// tables, a condition, rows and bind; here in one file), compiled with the
// suite and bound alone in place of the device's functions. The totalizer
// itself (items/totalizer/) is the whole block in this form.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/common/builders.h"
#include "items/profile/families.h"
#include "items/profile/tables.h"
#include "support/item_fixture.h"

// --- texts.h: every label and help of the block's items, in item order
namespace ddm::items::guide::texts {
inline constexpr char kUnitLabel[] = "Unit  |de|Einheit";
inline constexpr char kFailSafeLabel[] = "Fail safe mode  |de|Fehlerverhalten";
inline constexpr char kLimitsLabel[] = "Limits  |de|Grenzwerte";
inline constexpr char kResetLabel[] = "Reset  |de|Rücksetzen";
}  // namespace ddm::items::guide::texts

namespace ddm::items::guide {

// --- tables.h: the block's own enumerations, defaults and codes
inline constexpr Enumerator kUnits[] = {
    {1034, "m3"},
    {1038, "l"},
};
inline constexpr Enumerator kFailSafeBehaviours[] = {
    {0, "Run  |de|Weiterzählen"},
    {1, "Hold  |de|Anhalten"},
};

// --- conditions.h: the conditions on the block's own variables, by name
inline constexpr Condition kManualMode = manualModeWriteAccess(item::func2_TOT_target_mode);

// --- <block>.h and the rows files: rows in id order, bound by bind
namespace {

using namespace item;
using namespace texts;

// The standard pieces: the profile's families, given the first id (and texts
// where the block's own differ).
constexpr auto kStandardParameters = profile::standardParameters(func2_TOT_st_rev);
constexpr auto kModes = profile::modes(func2_TOT_target_mode, profile::allModes(kFunctionBlockModes));

// The block's own variables, one row each.
// clang-format off
constexpr VariableRow kVariables[] = {
    variable(func2_TOT_unit_tot).label(kUnitLabel).help(kUnitLabel).classes(14)
        .enumerated(2, 0).defaultInt(1034).enumerators(kUnits).writeUnder(kCustomerWriteAccess),
    variable(func2_TOT_fail_tot).label(kFailSafeLabel).help(kFailSafeLabel).classes(14)
        .enumerated(1, 0).defaultInt(0).enumerators(kFailSafeBehaviours).writeUnder(kManualMode),
};

// Menus: a head, its entries, and blocks on named conditions.
constexpr Line kMenus[] = {
    labelledMenu(Tab_s_func2_tot_limits, kLimitsLabel),
        entry(func2_TOT_hi_hi_lim),
        when(kCustomerWriteAccess),
            entry(func2_TOT_unit_tot),
        orElse(),
            readOnly(func2_TOT_unit_tot),
        endWhen(),
};
// clang-format on

constexpr BlockRow kBlocks[] = {block(function_block_2, 2, 2, 0)};
constexpr MethodItemRow kMethods[] = {
    methodItem(func2_reset_totalizer).order(kAccessClassLabel).access(1).classes(14).label(kResetLabel),
};

}  // namespace

void bind(AttributeTable& table) {
    bindRows<kStandardParameters>(table);
    bindRows<kModes>(table);
    bindRows<kVariables>(table);
    bindRows<kMenus>(table);
    bindRows<kBlocks>(table);
    bindRows<kMethods>(table);
}

}  // namespace ddm::items::guide

namespace ddm::test {
namespace {

using namespace item;

const Assembly& guideAssembly() {
    static const Assembly assembly{items::guide::bind, deviceAssembly().validity, deviceAssembly().bindMethods,
                                   deviceAssembly().registerRelations};
    return assembly;
}

class GuideBlock : public ItemTest {
protected:
    GuideBlock() : ItemTest(guideAssembly()) {}

    // The menu's entries, each with " read-only" where it is qualified so.
    std::vector<std::string> menuEntries(DDLong menu) {
        std::vector<std::string> out;
        const auto m = describeAs<CDDMenu>(menu);
        for (const CDDMenuItem& e : m->getMenuItems()->items()) {
            out.push_back(std::to_string(e.getDefinition().getID()) + (e.qualifications() != 0 ? " read-only" : ""));
        }
        return out;
    }
};

// Every item the guide's rows name is bound and fills as the catalogue
// registers it (the tag as a text); no other item is bound.
TEST_F(GuideBlock, BindsAndFillsExactlyTheItemsOfItsRows) {
    const std::vector<DDLong> rows = {func2_TOT_st_rev,         func2_TOT_tag_desc,     func2_TOT_strategy,
                                      func2_TOT_alert_key,      func2_TOT_target_mode,  func2_TOT_actual_mode,
                                      func2_TOT_permitted_mode, func2_TOT_normal_mode,  func2_TOT_unit_tot,
                                      func2_TOT_fail_tot,       Tab_s_func2_tot_limits, function_block_2,
                                      func2_reset_totalizer};
    for (DDLong id : rows) expectFilledAsCatalogued(id, {{func2_TOT_tag_desc, DD_TYPE_STRING}});
    std::size_t bound = 0;
    for (DDLong id = kFirstItemId; id <= kLastItemId; ++id) bound += calc.attributeFunction(id) != nullptr;
    EXPECT_EQ(bound, rows.size());
}

// The menu's when block follows the named access rule.
TEST_F(GuideBlock, TheMenuFollowsItsCondition) {
    const std::string limit = std::to_string(func2_TOT_hi_hi_lim), unit = std::to_string(func2_TOT_unit_tot);
    set("HMISTATELOCKING", items::kCustomerAccessState);
    set("phys_write_locking", items::kWriteUnlocked);
    EXPECT_EQ(menuEntries(Tab_s_func2_tot_limits), (std::vector<std::string>{limit, unit}));
    set("phys_write_locking", items::kWriteLocked);
    EXPECT_EQ(menuEntries(Tab_s_func2_tot_limits), (std::vector<std::string>{limit, unit + " read-only"}));
}

}  // namespace
}  // namespace ddm::test
