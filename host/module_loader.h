// Loads the module library as a host does (dlopen, or LoadLibrary on
// Windows) and resolves its exports.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "module/exports.h"

namespace refhost {

class ModuleLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadedModule {
public:
    // Loads the file at path as it stands: a path without a folder is left to
    // the system's search for libraries, so callers that mean a file in the
    // current folder make the path absolute first. Throws ModuleLoadError when
    // the file does not load or lacks an export.
    explicit LoadedModule(const std::filesystem::path& path);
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
