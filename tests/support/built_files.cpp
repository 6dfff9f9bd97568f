/*
 * Locates the built module and program for tests, and makes temporary folders that last as long as
 * their object. The build supplies the configured paths; Windows keeps only their file names.
 */
#include "support/built_files.h"

#include <atomic>
#include <chrono>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace ddm::test {
namespace {

#if defined(_WIN32)
// Swaps the running program's file name for the configured one: x/tests.exe with y/mod.dll gives
// x/mod.dll.
std::string besideTheTestProgram(const std::string& configured) {
    char self[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    return std::filesystem::path(std::string(self, n))
        .replace_filename(std::filesystem::path(configured).filename())
        .string();
}
int processId() { return static_cast<int>(GetCurrentProcessId()); }
#else
std::string besideTheTestProgram(const std::string& configured) { return configured; }
int processId() { return static_cast<int>(getpid()); }
#endif

}  // namespace

std::string builtModule() { return besideTheTestProgram(DDM_MODULE_PATH); }
std::string builtDdhost() { return besideTheTestProgram(DDHOST_PATH); }

// Process ID, clock and counter keep names apart between processes and within one.
// create_directory returns false for an existing folder, which therefore throws instead of being
// reused.
TemporaryFolder::TemporaryFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("ddm-test-" + std::to_string(processId()) + "-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    if (!std::filesystem::create_directory(path_)) throw std::runtime_error("cannot make " + path_.string());
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload reports failures without throwing filesystem errors out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace ddm::test
