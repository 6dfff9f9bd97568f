// Whole files read and written without harm to what a path names: a save
// never replaces a folder, FIFO, device, link, mode or hard link, and leaves no
// temporary behind, also when a signal ends the process midway; a read
// refuses what is no regular file, or too large, without waiting.
#if !defined(_WIN32)

#include "platform/safe_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/built_files.h"

namespace ddm::platform {
namespace safe_file_test {

namespace fs = std::filesystem;
using Kind = FileFailure::Kind;
using ddm::test::TemporaryFolder;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The names in the folder.
std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The temporaries a save left in the folder or below it.
std::vector<std::string> temporaries(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().find(".part-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

struct stat statusOf(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    return status;
}

// What is at a path before the save: made in the folder; the path saved to.
struct Target {
    const char* what;
    fs::path (*make)(const fs::path& folder);
    bool root;  // only root can make it
};

// Each save target: what the save says (nothing: saved) and what is there
// afterwards.
TEST(SafeFile, SavesOnlyWhereAFileIsAndKeepsWhatTheFileIs) {
    struct Row {
        Target target;
        std::optional<Kind> refused;
        void (*check)(const fs::path& folder, const fs::path& saved);
    };
    // clang-format off
    const Row rows[] = {
        {{"a new file", [](const fs::path& f) { return f / "new.json"; }, false}, std::nullopt,
         [](const fs::path&, const fs::path& saved) {
             EXPECT_EQ(statusOf(saved).st_mode & 07777, 0644u);  // 0666 less the umask 022
         }},
        {{"a 0600 file", [](const fs::path& f) {
              write(f / "own.json", "old"); fs::permissions(f / "own.json", fs::perms::owner_read | fs::perms::owner_write);
              return f / "own.json"; }, false}, std::nullopt,
         [](const fs::path&, const fs::path& saved) { EXPECT_EQ(statusOf(saved).st_mode & 07777, 0600u); }},
        {{"a file with a second hard link", [](const fs::path& f) {
              write(f / "linked.json", "old"); fs::create_hard_link(f / "linked.json", f / "other-name.json");
              return f / "linked.json"; }, false}, std::nullopt,
         [](const fs::path& f, const fs::path& saved) {
             EXPECT_EQ(statusOf(saved).st_nlink, 2u);
             EXPECT_EQ(statusOf(saved).st_ino, statusOf(f / "other-name.json").st_ino);
             EXPECT_EQ(contents(f / "other-name.json"), "new text\n");
         }},
        {{"a symbolic link", [](const fs::path& f) {
              fs::create_directory(f / "elsewhere"); write(f / "elsewhere/target.json", "old");
              fs::create_symlink("elsewhere/target.json", f / "link.json"); return f / "link.json"; }, false}, std::nullopt,
         [](const fs::path& f, const fs::path& saved) {
             EXPECT_TRUE(fs::is_symlink(saved));
             EXPECT_EQ(contents(f / "elsewhere/target.json"), "new text\n");
             EXPECT_EQ(entries(f / "elsewhere"), 1u);
         }},
        {{"a FIFO", [](const fs::path& f) { ::mkfifo((f / "fifo").c_str(), 0600); return f / "fifo"; }, false},
         Kind::NotRegular, [](const fs::path&, const fs::path& saved) { EXPECT_TRUE(S_ISFIFO(statusOf(saved).st_mode)); }},
        {{"a character device", [](const fs::path& f) {
              ::mknod((f / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)); return f / "null"; }, true},
         Kind::NotRegular, [](const fs::path&, const fs::path& saved) { EXPECT_TRUE(S_ISCHR(statusOf(saved).st_mode)); }},
        {{"a folder", [](const fs::path& f) { fs::create_directory(f / "folder"); return f / "folder"; }, false},
         Kind::NotRegular, [](const fs::path&, const fs::path& saved) { EXPECT_TRUE(fs::is_empty(saved)); }},
        {{"a socket", [](const fs::path& f) {
              const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
              sockaddr_un address{}; address.sun_family = AF_UNIX;
              const std::string name = (f / "socket").string();
              name.copy(address.sun_path, sizeof address.sun_path - 1);
              ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address); ::close(fd);
              return f / "socket"; }, false},
         Kind::NotRegular, [](const fs::path&, const fs::path& saved) { EXPECT_TRUE(S_ISSOCK(statusOf(saved).st_mode)); }},
        {{"a link to a FIFO", [](const fs::path& f) {
              ::mkfifo((f / "fifo").c_str(), 0600); fs::create_symlink(f / "fifo", f / "to-fifo"); return f / "to-fifo"; }, false},
         Kind::NotRegular, [](const fs::path& f, const fs::path& saved) {
             EXPECT_TRUE(fs::is_symlink(saved)); EXPECT_TRUE(S_ISFIFO(statusOf(f / "fifo").st_mode)); }},
        {{"a file in no folder", [](const fs::path& f) { return f / "missing" / "x.json"; }, false},
         Kind::Failed, [](const fs::path&, const fs::path&) {}},
    };
    // clang-format on
    const mode_t umaskBefore = ::umask(022);
    for (const Row& row : rows) {
        if (row.target.root && ::geteuid() != 0) {
            std::cout << "[ SKIPPED  ] " << row.target.what << ": only root makes one\n";
            continue;
        }
        const TemporaryFolder folder;
        const fs::path saved = row.target.make(folder.path());
        const auto failure = saveWhole(saved.string(), "new text\n");
        if (row.refused) {
            ASSERT_TRUE(failure) << row.target.what;
            EXPECT_EQ(failure->kind, *row.refused) << row.target.what << ": " << failure->why;
        } else {
            EXPECT_FALSE(failure) << row.target.what << ": " << failure->why;
            EXPECT_EQ(contents(saved), "new text\n") << row.target.what;
        }
        row.check(folder.path(), saved);
        EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>()) << row.target.what;
        EXPECT_EQ(liveTemporaries(), 0) << row.target.what;
    }
    ::umask(umaskBefore);
}

// A save in a child process that a signal ends while the temporary exists:
// the file as it was, no temporary left.
TEST(SafeFile, LeavesNoTemporaryWhenASignalEndsTheProcessMidway) {
    struct Row {
        const char* what;
        int signal;
        void (*midway)();  // in the child, before the save
    };
    // clang-format off
    const Row rows[] = {
        {"SIGTERM once the temporary is written", SIGTERM,
         [] { afterTemporaryWritten = [](const char*) { ::raise(SIGTERM); }; }},
        {"SIGINT once the temporary is written",  SIGINT,
         [] { afterTemporaryWritten = [](const char*) { ::raise(SIGINT); }; }},
        {"SIGXFSZ: the text is larger than the process may write", SIGXFSZ,
         [] { const rlimit limit{4096, 4096}; ::setrlimit(RLIMIT_FSIZE, &limit); }},
    };
    // clang-format on
    for (const Row& row : rows) {
        const TemporaryFolder folder;
        const fs::path file = folder.path() / "keep.json";
        write(file, "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            row.midway();
            saveWhole(file.string(), std::string(1 << 20, 'x'));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal) << row.what << ": status " << status;
        EXPECT_EQ(contents(file), "old") << row.what;
        EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>()) << row.what;
    }
}

// Reading opens once without waiting and refuses unread what is no regular
// file or is too large.
TEST(SafeFile, ReadsOnlyARegularFileUpToItsLimit) {
    const TemporaryFolder folder;
    ::mkfifo((folder.path() / "fifo").c_str(), 0600);
    write(folder.path() / "ten", "0123456789");
    struct Row {
        fs::path path;
        std::optional<Kind> refused;
    };
    const Row rows[] = {
        {folder.path() / "ten", std::nullopt},      {folder.path() / "fifo", Kind::NotRegular},
        {folder.path(), Kind::NotRegular},          {"/dev/zero", Kind::NotRegular},
        {folder.path() / "missing", Kind::Missing},
    };
    for (const Row& row : rows) {
        std::string text;
        const auto failure = readRegularFile(row.path.string(), 10, text);
        EXPECT_EQ(failure ? std::optional<Kind>(failure->kind) : std::nullopt, row.refused) << row.path;
    }
    std::string text;
    EXPECT_EQ(readRegularFile((folder.path() / "ten").string(), 9, text)->kind, Kind::TooLarge);
}

}  // namespace safe_file_test
}  // namespace ddm::platform

#endif
