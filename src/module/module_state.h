// The module-wide strings: the constant texts of the module information and
// the module's own paths. They live from load to unload.
#pragma once

#include "platform/ddlib/cstrpp.h"

namespace ddm {

extern const CStrPP kMakerName;
extern const CStrPP kDeviceName;  // also the name of the device's registry key
extern const CStrPP kDeviceTypeText;
extern const CStrPP kHelpFileName;
extern const CStrPP kVersionLabel;
extern const CStrPP kFileVersion;
extern const CStrPP kSecondVersion;
extern const CStrPP kTechnicalDescription;
extern const CStrPP kBuildDate;

// The module's long path, and that path up to its last '.'. Empty until the
// application object's start-up fills them while the module loads.
extern CStrPP moduleBasePath;
extern CStrPP modulePath;

}  // namespace ddm
