/*
 * Puts the module's classes behind plain C entry points. The object getters allocate with the
 * non-throwing new, so a failed allocation gives the caller null, while both registration exports
 * go through one wrapper that turns every outcome into status 0.
 */
#include "module/exports.h"

#include <array>
#include <new>

#include "engine/attribute_calculation.h"
#include "module/assembly.h"
#include "module/module_information.h"
#include "module/registration.h"
#include "platform/windows/registry.h"

namespace {

constexpr std::array<std::uint16_t, ddm::kItemTableSize> makeDataCategories() {
    // The braces set every category to 0, so an id without an assignment below reports 0.
    std::array<std::uint16_t, ddm::kItemTableSize> table{};
    table[ddm::item::_QGNGSD_C1_Timeout] = 3;
    return table;
}

constexpr std::array<std::uint16_t, ddm::kItemTableSize> kDataCategoryTable = makeDataCategories();

// Runs a registration step on the machine's registry. Registration reports
// nothing: whatever could not be done is simply not there, and the status is
// 0.
RegistrationStatus quietly(void (*step)(ddm::platform::Registry&)) noexcept {
    // An exception leaving this noexcept function would end the host's process, so it stops here.
    try {
        step(*ddm::platform::machineRegistry());
    } catch (...) {}
    return 0;
}

}  // namespace

AttributeCalculationInterface* DDM_CALL GetAttributeCalculation() {
    return new (std::nothrow) ddm::AttributeCalculation(ddm::deviceAssembly());
}

void DDM_CALL GetAttributeCalcDataCategory(const std::uint16_t** table, int* count) {
    // A caller may pass null for either answer it does not want.
    if (table) *table = kDataCategoryTable.data();
    if (count) *count = static_cast<int>(kDataCategoryTable.size());
}

ModuleInformationInterface* DDM_CALL GetInformation() { return new (std::nothrow) ddm::ModuleInformation(); }

RegistrationStatus DDM_CALL DllRegisterServer() { return quietly(&ddm::registerModule); }

RegistrationStatus DDM_CALL DllUnregisterServer() { return quietly(&ddm::unregisterModule); }
