/// \file
/// The host's few low-level helpers, once for every face (ddhost, the panel,
/// the Python module): an open descriptor closed when it goes, a whole text
/// written to one, the system's reason for a failure, and a text without the
/// blanks around it. Files are read and written by platform/safe_file.h's
/// one reader and one writer, which these come from.
#pragma once

#include <string>
#include <string_view>

#include "platform/safe_file.h"

namespace ddm::host {

#if !defined(_WIN32)
/// An open file descriptor, closed when this goes.
using platform::Descriptor;
#endif

/// Writes the whole text to the open file, going on after an interruption;
/// false (errno says why) when it cannot.
using platform::writeAll;

/// "what: the system's words for errno" (errno as the failed call left it).
std::string systemError(const std::string& what);

/// The text without the blanks and tabs at its ends.
std::string_view trimmed(std::string_view text);

}  // namespace ddm::host
