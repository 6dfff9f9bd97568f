// Whole files read and written without harm to what a path names: a save
// never replaces a folder, FIFO, device, link, mode or hard link, never
// writes through a process's descriptor or over a file the program
// registered as held, follows no other user's link in a sticky folder, leaves a file whole
// on a full disk and when two save it at once, and leaves no temporary
// behind, also when a signal ends the process midway, with or without the
// unnamed temporaries of a file system that makes them; a read refuses what
// is no regular file, or too large, without waiting.
#if !defined(_WIN32)

#include "platform/safe_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/session/data_set_file.h"
#include "platform/held_file.h"
#include "support/built_files.h"
#include "support/no_unnamed_files.h"
#include "support/program_run.h"
#include "support/small_disk.h"
#include "support/system_call_faults.h"

namespace ddm::platform {
namespace safe_file_test {

namespace fs = std::filesystem;
using Kind = FileFailure::Kind;
using Reason = FileFailure::Reason;
using ddm::test::TemporaryFolder;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What a failure says (nothing: it did not fail), for a test's message.
std::string said(const std::optional<FileFailure>& failure) {
    return failure ? ddm::host::fileFailureText(*failure, ddm::host::Language::AsGiven) : "nothing failed";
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
};

// Descriptors the test holds open while a row is saved.
std::vector<int> held;

// Opens the file and holds it open; the path of the descriptor.
fs::path holding(const fs::path& file) {
    held.push_back(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    return "/proc/self/fd/" + std::to_string(held.back());
}

// Files the test registers as held by the program while a row is saved.
std::vector<ddm::platform::HeldFile> registered;

// Registers the file as held by the program (as the module loader, the
// panel and ddhost register theirs); its path.
fs::path registering(const fs::path& file) {
    registered.push_back(ddm::platform::HeldFile::at(file.string()));
    EXPECT_TRUE(registered.back().registered()) << file;
    return file;
}

void letGo() {
    for (const int fd : held) ::close(fd);
    held.clear();
    registered.clear();
}

// What is at a path, what a save there says (nothing: saved) and what is
// there afterwards.
struct SaveRow {
    Target target;
    std::optional<Kind> refused;
    void (*check)(const fs::path& folder, const fs::path& saved);
    SaveRules rules = {};
};

const SaveRules ownFile{0600, true};

// clang-format off
const SaveRow kSaveRows[] = {
    {{"a new file", [](const fs::path& f) { return f / "new.json"; }}, std::nullopt,
     [](const fs::path&, const fs::path& saved) {
         EXPECT_EQ(statusOf(saved).st_mode & 07777, 0644u);  // 0666 less the umask 022
     }},
    {{"a 0600 file", [](const fs::path& f) {
          write(f / "own.json", "old"); fs::permissions(f / "own.json", fs::perms::owner_read | fs::perms::owner_write);
          return f / "own.json"; }}, std::nullopt,
     [](const fs::path&, const fs::path& saved) { EXPECT_EQ(statusOf(saved).st_mode & 07777, 0600u); }},
    {{"a file with a second hard link", [](const fs::path& f) {
          write(f / "linked.json", "old"); fs::create_hard_link(f / "linked.json", f / "other-name.json");
          return f / "linked.json"; }}, std::nullopt,
     [](const fs::path& f, const fs::path& saved) {
         EXPECT_EQ(statusOf(saved).st_nlink, 2u);
         EXPECT_EQ(statusOf(saved).st_ino, statusOf(f / "other-name.json").st_ino);
         EXPECT_EQ(contents(f / "other-name.json"), "new text\n");
     }},
    {{"a symbolic link", [](const fs::path& f) {
          fs::create_directory(f / "elsewhere"); write(f / "elsewhere/target.json", "old");
          fs::create_symlink("elsewhere/target.json", f / "link.json"); return f / "link.json"; }}, std::nullopt,
     [](const fs::path& f, const fs::path& saved) {
         EXPECT_TRUE(fs::is_symlink(saved));
         EXPECT_EQ(contents(f / "elsewhere/target.json"), "new text\n");
         EXPECT_EQ(entries(f / "elsewhere"), 1u);
     }},
    {{"a FIFO", [](const fs::path& f) { ::mkfifo((f / "fifo").c_str(), 0600); return f / "fifo"; }},
     Kind::NotRegular, [](const fs::path&, const fs::path& saved) { EXPECT_TRUE(S_ISFIFO(statusOf(saved).st_mode)); }},
    {{"a folder", [](const fs::path& f) { fs::create_directory(f / "folder"); return f / "folder"; }},
     Kind::NotRegular, [](const fs::path&, const fs::path& saved) { EXPECT_TRUE(fs::is_empty(saved)); }},
    {{"a socket", [](const fs::path& f) {
          const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
          sockaddr_un address{}; address.sun_family = AF_UNIX;
          const std::string name = (f / "socket").string();
          name.copy(address.sun_path, sizeof address.sun_path - 1);
          ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address); ::close(fd);
          return f / "socket"; }},
     Kind::NotRegular, [](const fs::path&, const fs::path& saved) { EXPECT_TRUE(S_ISSOCK(statusOf(saved).st_mode)); }},
    {{"a link to a FIFO", [](const fs::path& f) {
          ::mkfifo((f / "fifo").c_str(), 0600); fs::create_symlink(f / "fifo", f / "to-fifo"); return f / "to-fifo"; }},
     Kind::NotRegular, [](const fs::path& f, const fs::path& saved) {
         EXPECT_TRUE(fs::is_symlink(saved)); EXPECT_TRUE(S_ISFIFO(statusOf(f / "fifo").st_mode)); }},
    {{"a file in no folder", [](const fs::path& f) { return f / "missing" / "x.json"; }},
     Kind::Failed, [](const fs::path&, const fs::path&) {}},
    {{"a dangling symbolic link", [](const fs::path& f) {
          fs::create_directory(f / "elsewhere"); fs::create_symlink("elsewhere/made.json", f / "link.json");
          return f / "link.json"; }}, std::nullopt,
     [](const fs::path& f, const fs::path& saved) {
         EXPECT_TRUE(fs::is_symlink(saved));
         EXPECT_EQ(contents(f / "elsewhere/made.json"), "new text\n");
     }},
    {{"/proc/self/fd/N of a file held open", [](const fs::path& f) {
          write(f / "held.json", "old"); return holding(f / "held.json"); }}, Kind::Refused,
     [](const fs::path& f, const fs::path&) { EXPECT_EQ(contents(f / "held.json"), "old"); }},
    {{"/dev/fd/N of a file held open", [](const fs::path& f) {
          write(f / "held.json", "old"); return fs::path("/dev/fd") / holding(f / "held.json").filename(); }},
     Kind::Refused, [](const fs::path& f, const fs::path&) { EXPECT_EQ(contents(f / "held.json"), "old"); }},
    {{"a link to /proc/self/fd/N", [](const fs::path& f) {
          write(f / "held.json", "old"); fs::create_symlink(holding(f / "held.json"), f / "link.json");
          return f / "link.json"; }}, Kind::Refused,
     [](const fs::path& f, const fs::path&) { EXPECT_EQ(contents(f / "held.json"), "old"); }},
    {{"a dangling link into /proc/self/fd/N of a folder held open", [](const fs::path& f) {
          fs::create_directory(f / "held");
          held.push_back(::open((f / "held").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
          fs::create_symlink("/proc/self/fd/" + std::to_string(held.back()) + "/made.json", f / "link.json");
          return f / "link.json"; }}, Kind::Refused,
     [](const fs::path& f, const fs::path&) { EXPECT_FALSE(fs::exists(f / "held/made.json")); }},
    {{"a file registered as held, by its own path", [](const fs::path& f) {
          write(f / "held.json", "old"); return registering(f / "held.json"); }}, Kind::Refused,
     [](const fs::path&, const fs::path& saved) { EXPECT_EQ(contents(saved), "old"); }},
    {{"a file registered as held, by another hard link", [](const fs::path& f) {
          write(f / "held.json", "old"); fs::create_hard_link(registering(f / "held.json"), f / "other.json");
          return f / "other.json"; }}, Kind::Refused,
     [](const fs::path& f, const fs::path&) { EXPECT_EQ(contents(f / "held.json"), "old"); }},
    // A save looks at no descriptor it did not open: a file held open by one
    // that nobody registered is written as any file is.
    {{"a file held open by a descriptor nobody registered, by its own path", [](const fs::path& f) {
          write(f / "held.json", "old"); holding(f / "held.json"); return f / "held.json"; }}, std::nullopt,
     [](const fs::path&, const fs::path&) {}},
    {{"a new file among the process's descriptors", [](const fs::path&) { return fs::path("/proc/self/fd/999"); }},
     Kind::Refused, [](const fs::path&, const fs::path&) {}},
    // A file of the user's own (a token, a journal).
    {{"an own file of mode 0644", [](const fs::path& f) { write(f / "token", "old"); return f / "token"; }},
     std::nullopt, [](const fs::path&, const fs::path& saved) { EXPECT_EQ(statusOf(saved).st_mode & 07777, 0600u); },
     ownFile},
    {{"a link where an own file is written", [](const fs::path& f) {
          write(f / "target", "old"); fs::create_symlink(f / "target", f / "token"); return f / "token"; }},
     Kind::NotRegular, [](const fs::path& f, const fs::path& saved) {
         EXPECT_TRUE(fs::is_symlink(saved)); EXPECT_EQ(contents(f / "target"), "old"); }, ownFile},
    {{"a dangling link where an own file is written", [](const fs::path& f) {
          fs::create_symlink(f / "target", f / "token"); return f / "token"; }},
     Kind::NotRegular, [](const fs::path& f, const fs::path&) { EXPECT_FALSE(fs::exists(f / "target")); }, ownFile},
    {{"a hard-linked file where an own file is written", [](const fs::path& f) {
          write(f / "token", "old"); fs::create_hard_link(f / "token", f / "other"); return f / "token"; }},
     Kind::Refused, [](const fs::path& f, const fs::path&) { EXPECT_EQ(contents(f / "other"), "old"); }, ownFile},
};

// What only root can make.
const SaveRow kRootSaveRows[] = {
    {{"a character device", [](const fs::path& f) {
          ::mknod((f / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)); return f / "null"; }},
     Kind::NotRegular, [](const fs::path&, const fs::path& saved) { EXPECT_TRUE(S_ISCHR(statusOf(saved).st_mode)); }},
    {{"another user's file", [](const fs::path& f) {
          write(f / "theirs.json", "old"); EXPECT_EQ(::chown((f / "theirs.json").c_str(), 65534, 65534), 0);
          ::chmod((f / "theirs.json").c_str(), 0640); return f / "theirs.json"; }},
     std::nullopt, [](const fs::path&, const fs::path& saved) {
         EXPECT_EQ(statusOf(saved).st_uid, 65534u); EXPECT_EQ(statusOf(saved).st_mode & 07777, 0640u); }},
    {{"another user's file where an own file is written", [](const fs::path& f) {
          write(f / "token", "old"); EXPECT_EQ(::chown((f / "token").c_str(), 65534, 65534), 0);
          return f / "token"; }},
     Kind::Refused, [](const fs::path&, const fs::path& saved) { EXPECT_EQ(contents(saved), "old"); }, ownFile},
};
// clang-format on

// Why no child can be kept from making unnamed files here (empty: it can).
std::string unnamedFilesCannotBeRefused() {
    int pipe[2];
    if (::pipe(pipe) != 0) return std::strerror(errno);
    const pid_t child = ::fork();
    if (child == 0) {
        std::string why;
        if (ddm::test::refuseUnnamedFiles(EOPNOTSUPP, why) != 0 && ::write(pipe[1], why.data(), why.size()) < 0) {}
        ::_exit(0);
    }
    ::close(pipe[1]);
    char text[512];
    const ssize_t n = ::read(pipe[0], text, sizeof text);
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    return n > 0 ? std::string(text, static_cast<std::size_t>(n)) : std::string();
}

// How a save ended, as a child tells its parent: 0 saved, else 1 + the kind
// of failure.
int endOf(const std::optional<FileFailure>& failure) { return failure ? 1 + static_cast<int>(failure->kind) : 0; }

// Makes each row's path, each in a folder of its own, then saves them, in
// this process or, where `refused` is given, in one child whose open with
// O_TMPFILE answers that error, as on a file system that makes no unnamed
// file; then checks each.
void saveEach(const SaveRow* begin, const SaveRow* end, std::optional<int> refused = std::nullopt) {
    const mode_t umaskBefore = ::umask(022);
    const std::size_t count = static_cast<std::size_t>(end - begin);
    std::vector<std::unique_ptr<TemporaryFolder>> folders;
    std::vector<fs::path> paths;
    for (const SaveRow* row = begin; row != end; ++row) {
        folders.push_back(std::make_unique<TemporaryFolder>());
        paths.push_back(row->target.make(folders.back()->path()));
    }
    std::vector<char> ended(count, 0);
    std::vector<std::string> why(count);
    if (refused) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string unused;
            if (ddm::test::refuseUnnamedFiles(*refused, unused) != 0) ::_exit(100);
            for (std::size_t i = 0; i < count; ++i) {
                ended[i] = static_cast<char>(endOf(saveWhole(paths[i].string(), "new text\n", begin[i].rules)));
            }
            ::_exit(::write(pipe[1], ended.data(), count) == static_cast<ssize_t>(count) ? 0 : 101);
        }
        ::close(pipe[1]);
        const ssize_t n = ::read(pipe[0], ended.data(), count);
        ::close(pipe[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        ASSERT_EQ(n, static_cast<ssize_t>(count));
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            const auto failure = saveWhole(paths[i].string(), "new text\n", begin[i].rules);
            ended[i] = static_cast<char>(endOf(failure));
            why[i] = said(failure);
        }
    }
    letGo();
    for (std::size_t i = 0; i < count; ++i) {
        const SaveRow& row = begin[i];
        const std::string what =
            std::string(row.target.what) +
            (refused ? std::string(", open with O_TMPFILE answering ") + std::strerror(*refused) : "");
        EXPECT_EQ(ended[i], row.refused ? 1 + static_cast<int>(*row.refused) : 0) << what << ": " << why[i];
        if (!row.refused) {
            EXPECT_EQ(contents(paths[i]), "new text\n") << what;
        }
        row.check(folders[i]->path(), paths[i]);
        EXPECT_EQ(temporaries(folders[i]->path()), std::vector<std::string>()) << what;
    }
    ::umask(umaskBefore);
}

TEST(SafeFile, SavesOnlyWhereAFileIsAndKeepsWhatTheFileIs) { saveEach(std::begin(kSaveRows), std::end(kSaveRows)); }

// A file registered as held is refused while a registration of it lives,
// named by the path that registration gives (the latest where there are
// two), a moved one too; once every registration of it ended it is saved.
// Nothing is registered for a descriptor not open or a path with no file.
TEST(SafeFile, RefusesAFileWhileItIsRegisteredAsHeld) {
    using ddm::platform::HeldFile;
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "held.json";
    write(file, "old");
    EXPECT_FALSE(HeldFile::openIn(-1).registered());
    EXPECT_FALSE(HeldFile::at((folder.path() / "none.json").string()).registered());
    const auto heldAs = [&file]() -> std::string {
        const auto failure = saveWhole(file.string(), "new text\n");
        if (!failure) return "saved";
        EXPECT_EQ(failure->reason, Reason::HeldOpen) << said(failure);
        return failure->path;
    };
    HeldFile byPath;
    {
        HeldFile made = HeldFile::at(file.string());
        byPath = std::move(made);
        EXPECT_FALSE(made.registered());
    }
    EXPECT_EQ(heldAs(), file.string());
    const ddm::platform::Descriptor open(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    HeldFile byDescriptor = HeldFile::openIn(open.get());
    EXPECT_EQ(heldAs(), fs::canonical(file).string());
    byDescriptor.reset();
    EXPECT_EQ(heldAs(), file.string());
    byDescriptor = HeldFile::openIn(open.get());
    byPath.reset();
    EXPECT_EQ(heldAs(), fs::canonical(file).string());
    byDescriptor = HeldFile();
    EXPECT_EQ(heldAs(), "saved");
    EXPECT_EQ(contents(file), "new text\n");
}

TEST(SafeFile, SavesOnlyWhereAFileIsAndKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes a device or a file of another user's";
    saveEach(std::begin(kRootSaveRows), std::end(kRootSaveRows));
}

// Where the file system makes no unnamed file (open with O_TMPFILE answers
// one of these errors), a save keeps every guarantee with a named temporary.
TEST(SafeFile, SavesAsWellWithNamedTemporaries) {
    if (const std::string why = unnamedFilesCannotBeRefused(); !why.empty()) GTEST_SKIP() << why;
    saveEach(std::begin(kSaveRows), std::end(kSaveRows), EOPNOTSUPP);
    if (::geteuid() == 0) saveEach(std::begin(kRootSaveRows), std::end(kRootSaveRows), EOPNOTSUPP);
    // The other answers of a kernel or a file system without unnamed files.
    for (const int error : {EISDIR, EINVAL}) saveEach(std::begin(kSaveRows), std::begin(kSaveRows) + 3, error);
}

// A sticky folder made in `folder` with the mode and owner given, holding a
// link owned by `linkOwner` to `target`; the link's path.
fs::path linkInStickyFolder(const fs::path& folder, mode_t mode, uid_t folderOwner, uid_t linkOwner,
                            const fs::path& target) {
    fs::create_directory(folder / "sticky");
    EXPECT_EQ(::chmod((folder / "sticky").c_str(), mode), 0);
    EXPECT_EQ(::chown((folder / "sticky").c_str(), folderOwner, folderOwner), 0);
    fs::create_symlink(target, folder / "sticky/link");
    EXPECT_EQ(::lchown((folder / "sticky/link").c_str(), linkOwner, linkOwner), 0);
    return folder / "sticky/link";
}

// The kernel's rule on links in sticky folders, kept whatever
// fs.protected_symlinks says: a link in a sticky folder anyone may write in
// is followed only when it is the saver's or the folder owner's, wherever it
// stands on the way; a refused save leaves the link's target as it was (a
// dangling link's target unmade).
TEST(SafeFile, FollowsALinkInAStickyFolderOnlyWhenItIsTheSaversOrTheFolderOwners) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes a link of another user's";
    constexpr uid_t kMe = 0, kOther = 65534, kThird = 65533;
    // How the path saved to reaches the link.
    enum class Way { Path, AsFolder, OwnLink };  // its path, a folder on the way, an own link to it
    struct Row {
        const char* what;
        mode_t mode;  // the sticky folder's
        uid_t folderOwner, linkOwner;
        const char* target;  // the file the link leads to (made.json: none yet)
        Way way;
        bool followed;
    };
    // clang-format off
    const Row rows[] = {
        {"another user's link",                          01777, kMe,    kOther, "target.json", Way::Path,     false},
        {"another user's dangling link",                 01777, kMe,    kOther, "made.json",   Way::Path,     false},
        {"another user's link in the folder of a third", 01777, kOther, kThird, "target.json", Way::Path,     false},
        {"another user's link to a folder on the way",   01777, kMe,    kOther, "target.json", Way::AsFolder, false},
        {"an own link to another user's link",           01777, kMe,    kOther, "target.json", Way::OwnLink,  false},
        {"the saver's own link",                         01777, kOther, kMe,    "target.json", Way::Path,     true},
        {"the folder owner's link",                      01777, kOther, kOther, "target.json", Way::Path,     true},
        {"the folder owner's dangling link",             01777, kOther, kOther, "made.json",   Way::Path,     true},
        {"another user's link, the folder not sticky",   0777,  kMe,    kOther, "target.json", Way::Path,     true},
        {"another user's link, the folder its group's",  01775, kMe,    kOther, "target.json", Way::Path,     true},
    };
    // clang-format on
    for (const Row& row : rows) {
        const TemporaryFolder folder;
        const fs::path& f = folder.path();
        write(f / "target.json", "old");
        const bool asFolder = row.way == Way::AsFolder;
        const fs::path link =
            linkInStickyFolder(f, row.mode, row.folderOwner, row.linkOwner, asFolder ? f : f / row.target);
        fs::path saved = asFolder ? link / row.target : link;
        if (row.way == Way::OwnLink) {
            fs::create_symlink(link, f / "mine.json");
            saved = f / "mine.json";
        }
        const auto failure = saveWhole(saved.string(), "new text\n");
        const fs::path target = folder.path() / row.target;
        if (row.followed) {
            EXPECT_FALSE(failure) << row.what << ": " << said(failure);
            EXPECT_EQ(contents(target), "new text\n") << row.what;
        } else {
            ASSERT_TRUE(failure) << row.what;
            EXPECT_EQ(failure->kind, Kind::Refused) << row.what << ": " << said(failure);
            EXPECT_EQ(failure->reason, Reason::OthersLink) << row.what << ": " << said(failure);
            EXPECT_EQ(failure->path, (folder.path() / "sticky/link").string()) << row.what;
            if (std::string(row.target) == "made.json") {
                EXPECT_FALSE(fs::exists(target)) << row.what;
            } else {
                EXPECT_EQ(contents(target), "old") << row.what;
            }
        }
        EXPECT_TRUE(fs::is_symlink(folder.path() / "sticky/link")) << row.what;
        EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>()) << row.what;
    }
}

// A save in a child process that a signal ends while the temporary exists,
// with no handler of the signal (the library puts none in place): the file
// as it was, nothing beside it (the temporary has no name). A signal that
// comes while a file is written in place waits for the write's end: the file
// holds the new text. The signal comes once the temporary is written and
// given the file's owner (fchown), or once the room of a file written in
// place is reserved (fallocate).
TEST(SafeFile, LeavesNoTemporaryWhenASignalEndsTheProcessMidway) {
    if (!ddm::test::systemCallsWrapped()) GTEST_SKIP() << "the test program's system calls are not wrapped here";
    using ddm::test::afterFallocate;
    using ddm::test::afterFchown;
    struct Row {
        const char* what;
        int signal;
        void (*midway)();  // in the child, before the save
        bool hardLinked = false;
        const char* after = "old";  // what the file holds after
    };
    static const std::string kText(1 << 20, 'x');
    // clang-format off
    const Row rows[] = {
        {"SIGTERM once the temporary is written", SIGTERM,
         [] { afterFchown = [](int) { ::raise(SIGTERM); }; }},
        {"SIGINT once the temporary is written",  SIGINT,
         [] { afterFchown = [](int) { ::raise(SIGINT); }; }},
        {"SIGHUP once the temporary is written",  SIGHUP,
         [] { afterFchown = [](int) { ::raise(SIGHUP); }; }},
        {"SIGQUIT once the temporary is written", SIGQUIT,
         [] { afterFchown = [](int) { ::raise(SIGQUIT); }; }},
        {"SIGXFSZ once the temporary is written", SIGXFSZ,
         [] { afterFchown = [](int) { ::raise(SIGXFSZ); }; }},
        {"SIGKILL once the temporary is written", SIGKILL,
         [] { afterFchown = [](int) { ::raise(SIGKILL); }; }},
        {"SIGTERM while a hard-linked file is written in place: after the write", SIGTERM,
         [] { afterFallocate = [](int) { ::raise(SIGTERM); }; }, true, "whole"},
        {"SIGHUP while a hard-linked file is written in place: after the write", SIGHUP,
         [] { afterFallocate = [](int) { ::raise(SIGHUP); }; }, true, "whole"},
        {"SIGKILL once the room of a hard-linked file is reserved", SIGKILL,
         [] { afterFallocate = [](int) { ::raise(SIGKILL); }; }, true, "old"},
    };
    // clang-format on
    for (const Row& row : rows) {
        const TemporaryFolder folder;
        const fs::path file = folder.path() / "keep.json";
        write(file, "old");
        if (row.hardLinked) fs::create_hard_link(file, folder.path() / "other.json");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ddm::test::defaultAction(row.signal);
            row.midway();
            saveWhole(file.string(), kText);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal) << row.what << ": status " << status;
        EXPECT_TRUE(contents(file) == (std::string(row.after) == "old" ? std::string("old") : kText))
            << row.what << ": " << contents(file).size() << " bytes";
        EXPECT_EQ(entries(folder.path()), row.hardLinked ? 2u : 1u) << row.what;
    }
}

// Where the temporary has a name (the file system makes no unnamed file),
// removeTemporaries, which a program's handler of a signal calls, removes
// it: the save then fails, the file as it was, nothing beside it. Round
// after round, each beside a save that succeeds: more rounds than there are
// places to watch temporaries in, so that a save that kept its place after
// it ended, failed or not, leaves a later temporary unwatched.
TEST(SafeFile, RemovesANamedTemporaryWhenAsked) {
    if (!ddm::test::systemCallsWrapped()) GTEST_SKIP() << "the test program's system calls are not wrapped here";
    if (const std::string why = unnamedFilesCannotBeRefused(); !why.empty()) GTEST_SKIP() << why;
    const TemporaryFolder folder;
    const fs::path file = folder.path() / "keep.json";
    write(file, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string why;
        if (ddm::test::refuseUnnamedFiles(EOPNOTSUPP, why) != 0) ::_exit(100);
        // 1: no name; 2: still there after; 3: saved all the same; 4: a save
        // not asked to fail failed.
        const auto removedMidway = [](int fd) {
            char name[PATH_MAX];
            const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name, sizeof name - 1);
            if (n <= 0) ::_exit(1);
            name[n] = '\0';
            if (!fs::exists(name)) ::_exit(1);
            removeTemporaries();
            if (fs::exists(name)) ::_exit(2);
        };
        for (int round = 0; round < 40; ++round) {
            ddm::test::afterFchown = removedMidway;
            if (!saveWhole(file.string(), "new text\n")) ::_exit(3);
            ddm::test::afterFchown = nullptr;
            if (saveWhole(file.string(), "old")) ::_exit(4);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(contents(file), "old");
    EXPECT_EQ(entries(folder.path()), 1u);
}

// Saves of every kind leave every signal's action as it was: the library
// takes no signal of its host's.
TEST(SafeFile, LeavesTheProcessSignalsAsTheyWere) {
    std::vector<struct sigaction> before(NSIG);
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, nullptr, &before[signal]);
    const TemporaryFolder folder;
    write(folder.path() / "plain.json", "old");
    write(folder.path() / "linked.json", "old");
    fs::create_hard_link(folder.path() / "linked.json", folder.path() / "other.json");
    for (const char* name : {"new.json", "plain.json", "linked.json"}) {
        EXPECT_FALSE(saveWhole((folder.path() / name).string(), "new text\n")) << name;
    }
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction after {};
        ::sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before[signal].sa_handler) << strsignal(signal);
        EXPECT_EQ(after.sa_flags, before[signal].sa_flags) << strsignal(signal);
    }
}

// On a full disk (a tmpfs of 16 KiB) a file is left whole: a plain one keeps
// its place until the temporary holds the whole text, a hard-linked one is
// written in place only once the room for the text is reserved, which needs
// less room than a temporary beside it would.
TEST(SafeFile, LeavesAFileWholeOnAFullDisk) {
    const TemporaryFolder folder;
    const ddm::test::SmallDisk small(folder.path() / "disk", "16k");
    if (!small.mounted()) GTEST_SKIP() << small.why();
    const fs::path& disk = small.path();
    struct Row {
        const char* what;
        bool hardLinked;
        std::size_t ballast;  // bytes that fill the disk beside the file's 4 KiB
        bool fits;
    };
    const std::string text(12000, 'n');  // 3 pages; the disk holds 4
    const Row rows[] = {
        {"a hard-linked file, room for the text in place", true, 0, true},
        {"a hard-linked file, no room for the text", true, 8192, false},
        {"a plain file, no room for a temporary", false, 4096, false},
    };
    for (const Row& row : rows) {
        const std::string before = "{\"values\": \"" + std::string(4096 - 14, 'o') + "\"}";
        const fs::path file = disk / "orig.json";
        write(file, before);
        if (row.hardLinked) fs::create_hard_link(file, disk / "other.json");
        if (row.ballast) write(disk / "ballast", std::string(row.ballast, 'b'));
        const auto failure = saveWhole(file.string(), text);
        EXPECT_EQ(!failure, row.fits) << row.what << ": " << said(failure);
        EXPECT_TRUE(contents(file) == (row.fits ? text : before)) << row.what << ": " << contents(file).size();
        if (row.hardLinked) {
            EXPECT_EQ(statusOf(disk / "other.json").st_ino, statusOf(file).st_ino) << row.what;
        }
        EXPECT_EQ(temporaries(disk), std::vector<std::string>()) << row.what;
        for (const auto& entry : fs::directory_iterator(disk)) fs::remove(entry.path());
    }
}

// Where the file system reserves no room ahead (fallocate unsupported: a
// ramfs here, as NFS before 4.2 and many FUSE file systems), a file written
// in place (hard-linked; or another's, whose owner a save cannot copy) is
// saved still, the room made by posix_fallocate, which reads each block
// before it fills it: the save failed, "Bad file descriptor", whenever the
// file held more than a block. A reservation that fails part way (a file
// size limit lowered meanwhile, a full disk) leaves the file at its length:
// it was left grown with zeros, the save saying it was as it was; and so
// does a failure after the room was made (the limit lowered after the
// reservation, before the write). The limit is lowered right after the
// save's first look at it or right before its second, in a child, whose
// limit is its own.
TEST(SafeFile, WritesInPlaceWhereTheFileSystemReservesNoRoomAhead) {
    const TemporaryFolder folder;
    const ddm::test::SmallDisk disk(folder.path() / "disk", "0", "ramfs");
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    struct Row {
        const char* what;
        std::size_t before;  // the file's bytes before the save
        rlim_t lowerTo;      // the file size limit lowered to; 0: not lowered
        int atLook;          // after the save's first look at the limit (1), before its second (2)
    };
    const Row rows[] = {
        {"the file shorter than the text", 3, 0, 0},
        {"the file longer than the text", 20000, 0, 0},
        {"the limit lowered within the text", 3, 5000, 1},
        {"the limit lowered once the room was made", 3, 5000, 2},
    };
    static rlim_t lowerTo = 0;
    static int atLook = 0;
    const std::string text(12000, 'n');
    for (const Row& row : rows) {
        const fs::path file = disk.path() / "linked.json", other = disk.path() / "other.json";
        const std::string before(row.before, 'o');
        write(file, before);
        fs::create_hard_link(file, other);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            lowerTo = row.lowerTo;
            atLook = row.atLook;
            static const auto lower = [](int) {
                const rlimit lowered{lowerTo, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &lowered);
            };
            // At the first look: lowered then, or once the next look begins.
            ddm::test::afterGetrlimit = [](int resource) {
                if (resource != RLIMIT_FSIZE || atLook == 0) return;
                if (atLook == 1) lower(resource);
                if (atLook == 2) ddm::test::beforeGetrlimit = lower;
                atLook = 0;
            };
            const auto failure = saveWhole(file.string(), text);
            ::_exit(!failure ? 0 : failure->code == EFBIG ? 2 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << row.what;
        EXPECT_EQ(WEXITSTATUS(status), row.lowerTo ? 2 : 0) << row.what << " (1: failed, 2: EFBIG)";
        const std::string now = contents(file);
        EXPECT_TRUE(now == (row.lowerTo ? before : text)) << row.what << ": " << now.size() << " bytes";
        EXPECT_EQ(statusOf(other).st_ino, statusOf(file).st_ino) << row.what;
        EXPECT_EQ(temporaries(disk.path()), std::vector<std::string>()) << row.what;
        fs::remove(file);
        fs::remove(other);
    }
}

// Two savers at once, as threads and as processes, leave one text whole,
// never a mix (a hard-linked file is written in place, under a lock; a
// plain one is replaced).
TEST(SafeFile, TwoSaversAtOnceLeaveOneTextWhole) {
    const std::string large(200000, 'A'), small(1000, 'B');
    struct Row {
        const char* what;
        bool hardLinked;
        bool processes;
        int rounds;
        bool newFile = false;  // none there before each round
    };
    const Row rows[] = {
        {"threads, a hard-linked file", true, false, 200},
        {"threads, a plain file", false, false, 50},
        {"threads, a new file", false, false, 50, true},
        {"processes, a hard-linked file", true, true, 50},
    };
    // Each saver yields once it holds the file and has reserved its room,
    // so that the other comes.
    ddm::test::afterFallocate = [](int) { std::this_thread::yield(); };
    for (const Row& row : rows) {
        const TemporaryFolder folder;
        const fs::path file = folder.path() / "orig.json";
        write(file, "old");
        if (row.hardLinked) fs::create_hard_link(file, folder.path() / "other.json");
        int mixed = 0, failed = 0;
        for (int round = 0; round < row.rounds; ++round) {
            if (row.newFile) fs::remove(file);
            if (row.processes) {
                pid_t children[2];
                for (int i = 0; i < 2; ++i) {
                    children[i] = ::fork();
                    if (children[i] == 0) ::_exit(saveWhole(file.string(), i == 0 ? large : small) ? 1 : 0);
                }
                for (const pid_t child : children) {
                    int status = 0;
                    ::waitpid(child, &status, 0);
                    failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                }
            } else {
                std::atomic<int> ready{0};
                std::atomic<int> failures{0};
                const auto saver = [&](const std::string& text) {
                    ++ready;
                    while (ready.load() < 2) std::this_thread::yield();
                    if (saveWhole(file.string(), text)) ++failures;
                };
                std::thread first(saver, std::cref(large)), second(saver, std::cref(small));
                first.join();
                second.join();
                failed += failures.load();
            }
            const std::string now = contents(file);
            mixed += now != large && now != small;
        }
        EXPECT_EQ(mixed, 0) << row.what << ": rounds that left a mix of the two texts";
        EXPECT_EQ(failed, 0) << row.what << ": saves that failed";
        if (row.hardLinked) {
            EXPECT_EQ(statusOf(folder.path() / "other.json").st_ino, statusOf(file).st_ino) << row.what;
        }
        EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>()) << row.what;
    }
    ddm::test::afterFallocate = nullptr;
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

// Under a file size limit (ulimit -f) a text longer than the limit is
// refused before anything is written: no file made, an old one (plain or
// hard-linked) as it was, no temporary; a write that meets the limit fails
// with EFBIG and the process goes on (SIGXFSZ would end it). In a child, whose
// limit is its own.
TEST(SafeFile, RefusesATextBeyondTheFileSizeLimitAndLivesThroughIt) {
    const TemporaryFolder folder;
    const fs::path plain = folder.path() / "plain.json", linked = folder.path() / "linked.json";
    write(plain, "old");
    write(linked, "old");
    fs::create_hard_link(linked, folder.path() / "other.json");
    const std::string text(8192, 'x');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{4096, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int failed = 0;
        for (const fs::path& file : {plain, linked, folder.path() / "new.json"}) {
            const auto failure = saveWhole(file.string(), text);
            if (!failure || failure->kind != Kind::Refused || failure->code != EFBIG) failed |= 1;
        }
        if (saveWhole(plain.string(), std::string(4096, 'y'))) failed |= 2;  // up to the limit it is written
        const int fd = ::open((folder.path() / "raw").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (writeAll(fd, text) || errno != EFBIG) failed |= 4;
        ::close(fd);
        ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a text beyond the limit saved; 2: one within refused; 4: no EFBIG";
    EXPECT_EQ(contents(plain), std::string(4096, 'y'));
    EXPECT_EQ(contents(linked), "old");
    EXPECT_FALSE(fs::exists(folder.path() / "new.json"));
    EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>());
}

// A file size limit lowered while a save is under way (another thread's
// setrlimit, prlimit from outside), after the save looked at it: the write
// that meets it fails with EFBIG and the process lives, on the plain path and
// in place, whether the host holds SIGXFSZ back or not; no SIGXFSZ is left
// pending, the thread's signal mask is as it was. A file written in place
// keeps its text when the limit comes before its room is reserved (the limit
// is looked at again before the old text is cut); when it comes only after
// that last look, the failure says the file is damaged, unless nothing of it
// was written. The limit is lowered right after the save's n-th look at it
// (getrlimit), in a child, whose limit is its own.
TEST(SafeFile, LivesThroughAFileSizeLimitLoweredMidway) {
    if (!ddm::test::systemCallsWrapped()) GTEST_SKIP() << "the test program's system calls are not wrapped here";
    struct Row {
        const char* what;
        bool hardLinked;
        int look;        // lowered right after the save's look at the limit: 1 the first, 2 the next
        rlim_t limit;    // lowered to
        bool hostHolds;  // the host holds SIGXFSZ back on the saving thread
        bool damaged;    // written in part: the failure says the file is damaged
    };
    // clang-format off
    const Row rows[] = {
        {"a plain file",                                                   false, 1, 16, false, false},
        {"a plain file, the host holding SIGXFSZ",                         false, 1, 16, true,  false},
        {"a hard-linked file",                                             true,  1, 16, false, false},
        {"a hard-linked file, the host holding SIGXFSZ",                   true,  1, 16, true,  false},
        {"a hard-linked file, lowered after the last look",                true,  2, 16, false, true},
        {"a hard-linked file, lowered after the last look, host holding",  true,  2, 16, true,  true},
        {"a hard-linked file, lowered to nothing after the last look",     true,  2, 0,  false, false},
    };
    // clang-format on
    static int looks = 0, lowerAt = 0;
    static rlim_t lowerTo = 0;
    const std::string text(8192, 'n');
    for (const Row& row : rows) {
        const TemporaryFolder folder;
        const fs::path file = folder.path() / "keep.json";
        write(file, "old");
        if (row.hardLinked) fs::create_hard_link(file, folder.path() / "other.json");
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            sigset_t xfsz, before, after, pending;
            sigemptyset(&xfsz);
            sigaddset(&xfsz, SIGXFSZ);
            ::pthread_sigmask(row.hostHolds ? SIG_BLOCK : SIG_UNBLOCK, &xfsz, nullptr);
            ::pthread_sigmask(SIG_BLOCK, nullptr, &before);
            looks = 0;
            lowerAt = row.look;
            lowerTo = row.limit;
            ddm::test::afterGetrlimit = [](int resource) {
                const rlimit lowered{lowerTo, RLIM_INFINITY};
                if (resource == RLIMIT_FSIZE && ++looks == lowerAt) ::setrlimit(RLIMIT_FSIZE, &lowered);
            };
            const auto failure = saveWhole(file.string(), text);
            ddm::test::afterGetrlimit = nullptr;
            ::sigpending(&pending);
            ::pthread_sigmask(SIG_BLOCK, nullptr, &after);
            int failed = 0;
            if (!failure || failure->code != EFBIG) failed |= 1;
            if (sigismember(&pending, SIGXFSZ)) failed |= 2;
            if (sigismember(&after, SIGXFSZ) != sigismember(&before, SIGXFSZ)) failed |= 4;
            const std::string message = said(failure);
            if (::write(pipe[1], message.data(), message.size()) < 0) failed |= 8;
            ::_exit(failed);
        }
        ::close(pipe[1]);
        std::string message;
        char piece[512];
        for (ssize_t n; (n = ::read(pipe[0], piece, sizeof piece)) > 0;)
            message.append(piece, static_cast<std::size_t>(n));
        ::close(pipe[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << row.what << ": ended by signal "
                                       << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << row.what << ": " << message << " (1: no EFBIG; 2: SIGXFSZ left pending; 4: the mask changed)";
        EXPECT_EQ(message.find("damaged") != std::string::npos, row.damaged) << row.what << ": " << message;
        EXPECT_TRUE(contents(file) == (row.damaged ? std::string(row.limit, 'n') : "old"))
            << row.what << ": " << contents(file).size() << " bytes";
        if (row.hardLinked) {
            EXPECT_EQ(statusOf(folder.path() / "other.json").st_ino, statusOf(file).st_ino) << row.what;
        }
        EXPECT_EQ(temporaries(folder.path()), std::vector<std::string>()) << row.what;
    }
}

// A file that changes while it is read gives one version of it: a file that
// grew once is read again whole, one replaced by another keeps the text of
// the file opened, one that changes on every read is refused.
TEST(SafeFile, ReadsOneVersionOfAFileThatChangesWhileRead) {
    if (!ddm::test::systemCallsWrapped()) GTEST_SKIP() << "the test program's system calls are not wrapped here";
    const TemporaryFolder folder;
    static fs::path file;
    static int changes = 0;
    file = folder.path() / "values.json";
    const std::string first(200000, 'a');
    struct Row {
        const char* what;
        void (*change)(int fd);           // after each piece read
        std::optional<std::string> read;  // none: refused
    };
    const Row rows[] = {
        {"grown once",
         [](int) {
             if (changes++ == 0) std::ofstream(file, std::ios::app) << "b";
         },
         first + "b"},
        {"replaced",
         [](int) {
             if (changes++ != 0) return;
             write(file.string() + ".new", "new");
             fs::rename(file.string() + ".new", file);
         },
         first},
        {"written on every read", [](int) { std::ofstream(file, std::ios::in | std::ios::out) << "c"; }, std::nullopt},
    };
    for (const Row& row : rows) {
        write(file, first);
        changes = 0;
        ddm::test::afterPread = row.change;
        std::string text;
        const auto failure = readRegularFile(file.string(), 1 << 20, text);
        ddm::test::afterPread = nullptr;
        EXPECT_EQ(failure ? std::nullopt : std::optional<std::string>(text), row.read) << row.what;
        if (failure) {
            EXPECT_EQ(failure->kind, Kind::Failed) << row.what;
        }
    }
}

}  // namespace safe_file_test
}  // namespace ddm::platform

#endif
