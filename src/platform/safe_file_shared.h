// What the two halves of safe_file.h share (the POSIX one in posix_*.cpp,
// win32_safe_file.cpp): the failures, the name of a temporary beside a file,
// and what a save does not replace.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/safe_file.h"

namespace ddm::platform::detail {

inline FileFailure failure(FileFailure::Kind kind, FileFailure::Reason reason, std::string path = {}) {
    return FileFailure{kind, reason, 0, FileFailure::Step::Open, std::move(path), 0, 0, FileFailure::Holds::Data};
}

// The system failed at the step with the error number.
inline FileFailure systemFailure(FileFailure::Step step, int code) {
    return FileFailure{FileFailure::Kind::Failed, FileFailure::Reason::System, code, step, {}, 0, 0,
                       FileFailure::Holds::Data};
}

// A temporary's name beside the file: the file's name, ".part-" and a random
// part.
std::string temporaryBeside(const std::string& file);

// Why a save with these rules does not replace a file that holds `text`
// (whole: all of it; else its first bytes, the file holding more than the
// rules judge); nothing when it may.
std::optional<FileFailure> otherKind(std::string_view text, bool whole, const SaveRules& rules);

}  // namespace ddm::platform::detail
