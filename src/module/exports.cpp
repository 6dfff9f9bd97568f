#include "module/exports.h"

#include <array>
#include <new>

#include "engine/attribute_calculation.h"

namespace {

constexpr std::array<std::uint16_t, ddm::kItemTableSize> makeDataCategories() {
    std::array<std::uint16_t, ddm::kItemTableSize> table{};
    table[ddm::item::_QGNGSD_C1_Timeout] = 3;
    return table;
}

constexpr std::array<std::uint16_t, ddm::kItemTableSize> kDataCategoryTable = makeDataCategories();

}  // namespace

AttributeCalculationInterface* DDM_CALL GetAttributeCalculation() {
    return new (std::nothrow) ddm::AttributeCalculation();
}

void DDM_CALL GetAttributeCalcDataCategory(const std::uint16_t** table, int* count) {
    if (table) *table = kDataCategoryTable.data();
    if (count) *count = static_cast<int>(kDataCategoryTable.size());
}
