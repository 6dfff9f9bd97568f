#include "tools/serve/journal.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "tools/serve/token.h"

namespace ddhost {
namespace {

namespace fs = std::filesystem;

// 64 bits of FNV-1a: a name for a path that stays the same from run to run.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace

fs::path journalFor(const fs::path& moduleFile) {
    fs::path folder;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        folder = state;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        folder = fs::path(home) / ".local" / "state";
    } else {
        return {};
    }
    std::error_code error;
    const fs::path absolute = fs::weakly_canonical(fs::absolute(moduleFile, error), error);
    const std::uint64_t hash = fnv1a(absolute.string());
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(hash >> (8 * (7 - i)));
    return folder / "ddhost" / ("panel-" + moduleFile.stem().string() + "-" + hexDigits(bytes, 8) + ".json");
}

fs::path leftFor(const fs::path& journal) {
    fs::path left = journal;
    left.replace_extension(".left.json");
    return left;
}

fs::path unsavedFor(const fs::path& journal) {
    fs::path left = journal;
    left.replace_extension(".unsaved.json");
    return left;
}

std::string writtenAt(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return {};
    std::tm utc{};
    ::gmtime_r(&status.st_mtime, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace ddhost
