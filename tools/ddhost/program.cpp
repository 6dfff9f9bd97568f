/*
 * Answers what the rest of ddhost asks about its own process, with one set of definitions for
 * Windows and one for other systems. Two results outlive the call that found them: arguments fills
 * `given` and the non-Windows reserveStandardStreams fills `stdoutClosed`, so the accessors say
 * empty and false until then. Reserving has to come before the run opens files, and
 * closeReservedStreams undoes it just before another program takes over the process.
 */
#include "tools/ddhost/program.h"

#include <stdexcept>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/held_file.h"
#endif

namespace ddhost {

namespace {
bool stdoutClosed = false;       // what reserveStandardStreams found
std::vector<std::string> given;  // what arguments read
}  // namespace

bool standardOutputClosed() { return stdoutClosed; }

const std::vector<std::string>& givenArguments() { return given; }

#if defined(_WIN32)

namespace {

std::string utf8(const wchar_t* text) {
    // A length of -1 makes the size count the terminating zero: "ab" gives 3, the second call
    // writes all 3, and pop_back leaves 2.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();  // the terminating zero
    return out;
}

}  // namespace

std::vector<std::string> arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) throw std::runtime_error("cannot read the command line: system error " + std::to_string(GetLastError()));
    std::vector<std::string> out;
    for (int i = 1; i < count; ++i) out.push_back(utf8(wide[i]));
    LocalFree(wide);
    given = out;
    return out;
}

std::filesystem::path programFolder() {
    std::wstring name(MAX_PATH, L'\0');
    while (true) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            throw std::runtime_error("cannot find ddhost's own file: system error " + std::to_string(GetLastError()));
        }
        // A name cut short comes back with the buffer's full size as its length, so only a smaller
        // length proves the name whole.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);  // cut short: try a larger buffer
    }
}

bool reserveStandardStreams() { return false; }

void closeReservedStreams() {}

#else

std::vector<std::string> arguments(int argc, char** argv) {
    given.assign(argv + 1, argv + argc);
    return given;
}

std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::system_error(error, "cannot find ddhost's own file in /proc/self/exe");
    return self.parent_path();
}

namespace {
bool reserved[3] = {};                       // the streams reserveStandardStreams found closed
ddm::platform::HeldFile standardStreams[3];  // their files, held as the program's own
}  // namespace

bool reserveStandardStreams() {
    bool closed = false;
    for (int stream = 0; stream <= 2; ++stream) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // open takes the lowest free descriptor and the loop goes upwards, so the null device
        // normally lands on `stream` itself: with 0 and 1 closed, it gets 0, then 1. The dup2
        // serves the other case.
        const int null = ::open("/dev/null", stream == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != stream) {
            ::dup2(null, stream);
            ::close(null);
        }
        reserved[stream] = true;
        if (stream == 1) closed = true;
    }
    // A second loop, so that the gaps are filled before the streams' files are held.
    for (int stream = 0; stream <= 2; ++stream) standardStreams[stream] = ddm::platform::HeldFile::openIn(stream);
    stdoutClosed = closed;
    return closed;
}

void closeReservedStreams() {
    for (int stream = 0; stream <= 2; ++stream) {
        if (reserved[stream]) ::close(stream);
    }
}

#endif

}  // namespace ddhost
