#include "module/application.h"

#include "module/module_state.h"

namespace ddm {

CStrPP longPath(const std::string& reported, const platform::ModuleFileQuery& files) {
    const char separator = files.separator();
    // The part before the first separator from the third character on (a
    // drive letter and colon, a server name) is kept as reported.
    std::size_t position = reported.size() > 2 ? reported.find(separator, 2) : std::string::npos;
    if (position == std::string::npos) return CStrPP(reported);
    CStrPP result(reported.substr(0, position));
    while (position < reported.size()) {
        const std::size_t end = std::min(reported.find(separator, position + 1), reported.size());
        const auto name = files.longName(reported.substr(0, end));
        if (!name) return CStrPP(reported);
        result.AddStr(std::string(1, separator).c_str()).AddStr(name->c_str());
        position = end;
    }
    return result;
}

ModulePaths modulePathsOf(const platform::ModuleFileQuery& files) {
    ModulePaths paths;
    paths.path = longPath(files.moduleFileName(), files);
    paths.basePath = paths.path.Left(paths.path.FindLast('.'));
    return paths;
}

bool AttrCalcApp::initInstance(const platform::ModuleFileQuery& files) {
    ModulePaths paths = modulePathsOf(files);
    modulePath = std::move(paths.path);
    moduleBasePath = std::move(paths.basePath);
    return true;
}

bool startModule(const void* module) noexcept {
    try {
        return theApp.initInstance(*platform::moduleFileQuery(module));
    } catch (...) {
        // Without memory for the paths they stay empty; loading goes on.
        return true;
    }
}

}  // namespace ddm
