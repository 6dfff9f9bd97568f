// The file size limit (ulimit -f) as the POSIX saves of safe_file.h meet it
// (posix_size_limit.cpp).
#pragma once

#include <cstddef>
#include <optional>

#include "platform/safe_file.h"

namespace ddm::platform::posix {

// Why a file of `size` bytes may not be written by this process: its file
// size limit (ulimit -f) is smaller (a refusal, EFBIG); nothing when it fits.
std::optional<FileFailure> beyondSizeLimit(std::size_t size);

}  // namespace ddm::platform::posix
