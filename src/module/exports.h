// The module's exported entry points.
#pragma once

#include <cstdint>

#include "engine/attribute_calculation_interface.h"

#if defined(_WIN32)
#define DDM_EXPORT extern "C"
#define DDM_CALL __stdcall
#else
#define DDM_EXPORT extern "C" __attribute__((visibility("default")))
#define DDM_CALL
#endif

// A new, independent calculation object, or null when none can be made. The
// caller ends it through its virtual destructor.
DDM_EXPORT AttributeCalculationInterface* DDM_CALL GetAttributeCalculation();

// The module's data category of every item id: a constant table of 1046
// entries that stays valid while the module is loaded.
DDM_EXPORT void DDM_CALL GetAttributeCalcDataCategory(const std::uint16_t** table, int* count);

// Function types a host resolves the exports to.
using GetAttributeCalculationFunction = AttributeCalculationInterface* (DDM_CALL*)();
using GetAttributeCalcDataCategoryFunction = void (DDM_CALL*)(const std::uint16_t**, int*);
