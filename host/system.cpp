/*
 * Puts the system's words for errno after a caller's text, and narrows a view to what lies between
 * its outer blanks.
 */
#include "host/system.h"

#include <cerrno>
#include <cstring>

namespace ddm::host {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace ddm::host
