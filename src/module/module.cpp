// The module library: its content is the core archive, linked whole. On
// Windows the system tells it here that it is loaded.
#if defined(_WIN32)
#include <windows.h>

#include "module/application.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) ddm::startModule(instance);
    return TRUE;
}
#endif
