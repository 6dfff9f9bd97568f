// A library that a host loads as a plugin: its constructor (run inside the
// host's dlopen of it) loads the module, and its destructor (run inside the
// host's dlclose of it) releases the module it held. Its references to the
// module loader and to the host's functions (loader_lock_host.h) are left to
// the dynamic loader, which finds them in the host's program: one module
// loader in the process, the host's.
#include "host/module_loader.h"

#include <exception>

#include "loader_lock_host.h"

namespace {

refhost::LoadedModule* held = nullptr;

[[gnu::constructor]] void loadTheModule() {
    ddm::test::lock_host::insideTheLoader();
    try {
        held = new refhost::LoadedModule(ddm::test::lock_host::moduleFile());
    } catch (const std::exception& e) {
        ddm::test::lock_host::loadFailed(e.what());
    }
}

[[gnu::destructor]] void releaseTheModule() {
    ddm::test::lock_host::insideTheLoader();
    delete held;
    held = nullptr;
}

}  // namespace
