// module_digest: writes the digest of a module file's loaded bytes into the
// file's digest note, after the link (host/module/module_digest.h says which
// bytes it covers). The build runs it on the module and on every module the
// tests load.
//   module_digest FILE
// Exit status 0 once the digest is written and reads back as the file's own;
// 1, with one line on stderr, when the file is no shared library of this
// machine, carries no digest note, or cannot be written.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/module/elf_check.h"
#include "host/module/module_digest.h"

namespace {

int fail(const char* file, const std::string& why) {
    std::fprintf(stderr, "module_digest: %s: %s\n", file, why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: module_digest FILE\n");
        return 2;
    }
    const char* file = argv[1];
    const int fd = ::open(file, O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(file, std::string("cannot open it: ") + std::strerror(errno));
    using namespace refhost::loader;
    LibraryHeaders headers;
    if (const auto why = notALibrary(fd, headers)) return fail(file, *why);
    DigestReading reading;
    if (const auto why = readDigest(fd, headers, reading)) return fail(file, *why);
    if (!reading.at) return fail(file, "it has no digest note: link src/module/digest_note.cpp into it");
    const auto size = reading.computed.size();
    if (::pwrite(fd, reading.computed.data(), size, static_cast<off_t>(*reading.at)) != static_cast<ssize_t>(size))
        return fail(file, std::string("cannot write its digest: ") + std::strerror(errno ? errno : EIO));
    DigestReading written;
    if (const auto why = readDigest(fd, headers, written)) return fail(file, *why);
    if (written.kept != written.computed) return fail(file, "its digest does not read back as written");
    if (::close(fd) != 0) return fail(file, std::string("cannot write it: ") + std::strerror(errno));
    return 0;
}
