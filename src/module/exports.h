/// \file
/// The module's exported entry points.
#pragma once

#include <cstdint>

#include "engine/attribute_calculation_interface.h"
#include "module/module_information_interface.h"

/// \def DDM_EXPORT
/// Marks an entry point the module exports, with C linkage and an undecorated name.
/// \def DDM_CALL
/// The calling convention of the entry points: __stdcall on Windows, the default elsewhere.
#if defined(_WIN32)
#define DDM_EXPORT extern "C"
#define DDM_CALL __stdcall
#else
#define DDM_EXPORT extern "C" __attribute__((visibility("default")))
#define DDM_CALL
#endif

/// A new, independent calculation object, or null when none can be made. The
/// caller ends it through its virtual destructor.
DDM_EXPORT AttributeCalculationInterface* DDM_CALL GetAttributeCalculation();

/// The module's data category of every item id: a constant table of 1046
/// entries that stays valid while the module is loaded.
DDM_EXPORT void DDM_CALL GetAttributeCalcDataCategory(const std::uint16_t** table, int* count);

/// A new module information object, or null when none can be made. The caller
/// ends it through its virtual destructor.
DDM_EXPORT ModuleInformationInterface* DDM_CALL GetInformation();

/// The status of the registration exports (the system's HRESULT): 0, always.
using RegistrationStatus = std::int32_t;

/// Writes the device's registry key below HKEY_LOCAL_MACHINE with the module's
/// path and descriptions.
DDM_EXPORT RegistrationStatus DDM_CALL DllRegisterServer();
/// Deletes the device's registry key.
DDM_EXPORT RegistrationStatus DDM_CALL DllUnregisterServer();

// Function types a host resolves the exports to.
/// GetAttributeCalculation's type.
using GetAttributeCalculationFunction = AttributeCalculationInterface*(DDM_CALL*)();
/// GetAttributeCalcDataCategory's type.
using GetAttributeCalcDataCategoryFunction = void(DDM_CALL*)(const std::uint16_t**, int*);
/// GetInformation's type.
using GetInformationFunction = ModuleInformationInterface*(DDM_CALL*)();
/// The type of DllRegisterServer and DllUnregisterServer.
using RegistrationFunction = RegistrationStatus(DDM_CALL*)();
