// An open file descriptor, closed when it goes (safe_file.h's Descriptor).
#include <unistd.h>

#include "platform/safe_file.h"

namespace ddm::platform {

void Descriptor::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

bool Descriptor::close() { return ::close(release()) == 0; }

}  // namespace ddm::platform
