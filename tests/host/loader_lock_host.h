// What the loader's lock host (loader_lock_host.cpp) gives the library it
// loads (loader_lock_library.cpp): functions of the host's own program,
// which the dynamic loader finds there when it loads the library.
#pragma once

namespace ddm::test::lock_host {

// The module file that the library loads.
const char* moduleFile();
// Called first by the library's constructor and by its destructor, which
// the system's loader runs holding its own lock.
void insideTheLoader();
// The library's load of the module failed: why.
void loadFailed(const char* why);

}  // namespace ddm::test::lock_host
