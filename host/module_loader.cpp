#include "host/module_loader.h"

#include <dlfcn.h>

namespace refhost {
namespace {

template <class F>
F resolve(void* handle, const char* name, const std::string& path) {
    void* symbol = dlsym(handle, name);
    if (!symbol) throw ModuleLoadError(path + " does not export " + name);
    return reinterpret_cast<F>(symbol);
}

}  // namespace

LoadedModule::LoadedModule(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw ModuleLoadError("cannot load module " + path + (why ? std::string(": ") + why : std::string()));
    }
    try {
        getAttributeCalculation = resolve<GetAttributeCalculationFunction>(handle_, "GetAttributeCalculation", path);
        getAttributeCalcDataCategory =
            resolve<GetAttributeCalcDataCategoryFunction>(handle_, "GetAttributeCalcDataCategory", path);
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

LoadedModule::~LoadedModule() {
    if (handle_) dlclose(handle_);
}

}  // namespace refhost
