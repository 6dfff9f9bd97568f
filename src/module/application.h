// The module's application object: its start-up runs once while the module
// loads and works out the module's long path.
#pragma once

#include <string>

#include "platform/ddlib/cstrpp.h"
#include "platform/windows/module_file.h"

namespace ddm {

struct ModulePaths {
    CStrPP path;      // the long path
    CStrPP basePath;  // the long path up to, not including, its last '.'
};

// The long form of a path the system reported: from the first separator at
// or after the third character on, every component is replaced by the name
// the look-up finds for the path up to it; the part before stays as it is.
// When any look-up fails, the path as reported. A path without such a
// separator is taken whole.
CStrPP longPath(const std::string& reported, const platform::ModuleFileQuery& files);

// The module's paths as the query reports them.
ModulePaths modulePathsOf(const platform::ModuleFileQuery& files);

class AttrCalcApp {
public:
    // Fills modulePath and moduleBasePath; true, always, so that loading
    // goes on.
    bool initInstance(const platform::ModuleFileQuery& files);
};

extern AttrCalcApp theApp;

// The start-up of the loaded module: `module` is what
// platform::moduleFileQuery takes. Leaves the paths empty when they cannot be
// worked out; true, always.
bool startModule(const void* module) noexcept;

}  // namespace ddm
