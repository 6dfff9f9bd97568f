/*
 * Saves a file and prepares its folder for this user alone, reporting a failed save or an unusable
 * folder as a std::runtime_error that names the path.
 */
#include "tools/serve/own_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "host/session/data_set_file.h"
#include "platform/safe_file.h"

namespace ddhost {

namespace fs = std::filesystem;

void replaceWhole(const fs::path& file, const std::string& text, const std::string& refusal, const std::string& failed,
                  bool (*replaces)(std::string_view text)) {
    using Kind = ddm::platform::FileFailure::Kind;
    ddm::platform::SaveRules rules{0600, true};
    rules.replaces = replaces;
    rules.judgedUpTo = text.size();  // one of its kind holds as much
    const auto failure = ddm::platform::saveWhole(file.string(), text, rules);
    if (!failure) return;
    const bool refused = failure->kind == Kind::NotRegular || failure->kind == Kind::Refused;
    throw std::runtime_error((refused ? refusal : failed) + " " + file.string() + ": " +
                             ddm::host::fileFailureText(*failure, ddm::host::Language::AsGiven));
}

void makeOwnFolder(const fs::path& folder) {
    std::error_code error;
    // The error is not read: the lstat below decides, since it fails where no folder was made and,
    // following no link, refuses a link to a folder.
    fs::create_directories(folder, error);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        throw std::runtime_error("cannot keep a journal in " + folder.string() + ": no folder of this user's");
    // 0755 & 0077 leaves 0055, so a folder open to group or others is narrowed to 0700; 0700
    // leaves 0 and is not touched.
    if ((status.st_mode & 0077) != 0) ::chmod(folder.c_str(), 0700);
}

bool regularFile(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace ddhost
