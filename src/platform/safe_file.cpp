// What both halves of safe_file.h share: the temporary's name. The halves:
// posix_safe_file.cpp and win32_safe_file.cpp.
#include "platform/safe_file.h"

#include <cstdint>
#include <random>

#include "platform/safe_file_shared.h"

namespace ddm::platform {

std::string detail::temporaryBeside(const std::string& file) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string name = file + ".part-";
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4) name += digits[bits & 15];
    return name;
}

}  // namespace ddm::platform
