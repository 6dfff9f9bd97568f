// A module file whose initialisation starts a process that would run on:
// the process writes its number to the file the environment names
// (DDM_FORKING_MODULE_PID_FILE) and waits for ever. The loader's trial load
// has to end it with the trial.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[maybe_unused]] const int kStarted = [] {
    const char* file = std::getenv("DDM_FORKING_MODULE_PID_FILE");
    if (!file) return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (;;) ::pause();
    }
    if (std::FILE* out = std::fopen(file, "w")) {
        std::fprintf(out, "%d\n", static_cast<int>(pid));
        std::fclose(out);
    }
    return 0;
}();

}  // namespace
