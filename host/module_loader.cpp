#include "host/module_loader.h"

#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace refhost {
namespace {

#if defined(_WIN32)
void* openLibrary(const std::filesystem::path& path) { return LoadLibraryW(path.c_str()); }
void* findSymbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
void closeLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
std::string loadFailure() { return "system error " + std::to_string(GetLastError()); }
#else
void* openLibrary(const std::filesystem::path& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void* findSymbol(void* handle, const char* name) { return dlsym(handle, name); }
void closeLibrary(void* handle) { dlclose(handle); }
std::string loadFailure() {
    const char* why = dlerror();
    return why ? why : "unknown error";
}
#endif

template <class F>
F resolve(void* handle, const char* name, const std::string& path) {
    void* symbol = findSymbol(handle, name);
    if (!symbol) throw ModuleLoadError(path + " does not export " + name);
    return reinterpret_cast<F>(symbol);
}

}  // namespace

LoadedModule::LoadedModule(const std::filesystem::path& file) {
    const std::string path = file.u8string();
    handle_ = openLibrary(file);
    if (!handle_) throw ModuleLoadError("cannot load module " + path + ": " + loadFailure());
    try {
        getAttributeCalculation = resolve<GetAttributeCalculationFunction>(handle_, "GetAttributeCalculation", path);
        getAttributeCalcDataCategory =
            resolve<GetAttributeCalcDataCategoryFunction>(handle_, "GetAttributeCalcDataCategory", path);
        getInformation = resolve<GetInformationFunction>(handle_, "GetInformation", path);
        dllRegisterServer = resolve<RegistrationFunction>(handle_, "DllRegisterServer", path);
        dllUnregisterServer = resolve<RegistrationFunction>(handle_, "DllUnregisterServer", path);
    } catch (...) {
        closeLibrary(handle_);
        throw;
    }
}

LoadedModule::~LoadedModule() {
    if (handle_) closeLibrary(handle_);
}

}  // namespace refhost
