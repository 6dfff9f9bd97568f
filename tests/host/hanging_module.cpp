// A module file whose load never ends: its initialisation waits for a signal
// that never comes. The loader's trial load has to stop it and refuse the
// file.
#include <unistd.h>

namespace {

[[maybe_unused]] const int kNever = [] {
    for (;;) ::pause();
    return 0;
}();

}  // namespace
