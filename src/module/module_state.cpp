// The module-wide objects, defined in one place so that they are made in
// this order when the module loads and destroyed in the reverse order when it
// unloads: the constant texts, the two paths, the application object last.
#include "module/module_state.h"

#include "module/application.h"
#include "module/version.h"

namespace ddm {

const CStrPP kMakerName("Varnholt");
const CStrPP kDeviceName("Kestrum / 31 / PA / V1.00.00...V1.01.00");
const CStrPP kDeviceTypeText("Flow (Vortex)");
const CStrPP kHelpFileName("QGNVHPB153B0101.html");
const CStrPP kVersionLabel("Version:");
const CStrPP kFileVersion(DDM_VERSION_TEXT);
const CStrPP kSecondVersion("1.0.1");
const CStrPP kTechnicalDescription("1:17;5435,1,1");
const CStrPP kBuildDate("Wed Oct 21 19:49:32 2015");

CStrPP moduleBasePath;
CStrPP modulePath;

AttrCalcApp theApp;

#if !defined(_WIN32)
// Windows runs the start-up from DllMain once the module is loaded; here it
// runs as the last step of the module's initialisation, once every object
// above exists.
[[maybe_unused]] const bool started = startModule(reinterpret_cast<const void*>(&startModule));
#endif

}  // namespace ddm
