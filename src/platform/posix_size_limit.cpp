// The file size limit as the POSIX saves meet it (posix_size_limit.h).
#include "platform/posix_size_limit.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstdint>

#include "platform/posix_failures.h"

namespace ddm::platform::posix {

std::optional<FileFailure> beyondSizeLimit(std::size_t size) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        static_cast<std::uintmax_t>(size) <= static_cast<std::uintmax_t>(limit.rlim_cur)) {
        return std::nullopt;
    }
    FileFailure out = refused(FileFailure::Reason::BeyondFileSizeLimit);
    out.code = EFBIG;
    out.size = size;
    out.limit = static_cast<std::uintmax_t>(limit.rlim_cur);
    return out;
}

}  // namespace ddm::platform::posix
