// What the two halves of safe_file.h share (posix_safe_file.cpp and
// win32_safe_file.cpp): the failure without a system error, and the name of
// a temporary beside a file.
#pragma once

#include <string>

#include "platform/safe_file.h"

namespace ddm::platform::detail {

inline FileFailure failure(FileFailure::Kind kind, std::string why) { return FileFailure{kind, std::move(why), 0}; }

// A temporary's name beside the file: the file's name, ".part-" and a random
// part.
std::string temporaryBeside(const std::string& file);

}  // namespace ddm::platform::detail
