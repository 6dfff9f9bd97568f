// A module file for the loader's tests whose code, once any of it runs,
// leaves a mark: its initialisation makes the file that
// DDM_MARKER_MODULE_FILE names (nothing when it is not set). The build
// writes the digest of its loaded bytes, as it does the module's. It exports
// none of the module's entry points: a load that runs it ends in "does not
// export" after the mark is made.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

[[gnu::constructor]] void markTheLoad() {
    if (const char* file = std::getenv("DDM_MARKER_MODULE_FILE")) {
        const int fd = ::open(file, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
}

}  // namespace
