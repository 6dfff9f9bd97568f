// Loads the module library as a host does (dlopen, or LoadLibrary on
// Windows) and resolves its exports.
#pragma once

#include <stdexcept>
#include <string>

#include "module/exports.h"

namespace refhost {

class ModuleLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadedModule {
public:
    // Throws ModuleLoadError when the file does not load or lacks an export.
    explicit LoadedModule(const std::string& path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    GetAttributeCalculationFunction getAttributeCalculation = nullptr;
    GetAttributeCalcDataCategoryFunction getAttributeCalcDataCategory = nullptr;
    GetInformationFunction getInformation = nullptr;
    RegistrationFunction dllRegisterServer = nullptr;
    RegistrationFunction dllUnregisterServer = nullptr;

private:
    void* handle_ = nullptr;
};

}  // namespace refhost
