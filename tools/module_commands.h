// The subcommands that ask the module itself rather than its items: its
// information object, and its self-registration.
#pragma once

#include <string>

#include "host/module_loader.h"
#include "tools/output.h"

namespace ddhost {

// The answers of the module information object, one member per getter.
Json information(const refhost::LoadedModule& module);

// Calls DllRegisterServer (registering) or DllUnregisterServer and answers
// the export's status and what the registry then holds for the device's key;
// a failure when the registry stayed as it was, saying why.
Answer registration(const refhost::LoadedModule& module, bool registering);

}  // namespace ddhost
