#include "platform/safe_file.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <fstream>
#else
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#endif

namespace ddm::platform {

void (*afterTemporaryWritten)(const char* temporary) = nullptr;

namespace {

FileFailure failure(FileFailure::Kind kind, std::string why) { return FileFailure{kind, std::move(why), 0}; }

// A temporary's name beside the file: the file's name and a random part.
std::string temporaryBeside(const std::string& file) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string name = file + ".part-";
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4) name += digits[bits & 15];
    return name;
}

#if !defined(_WIN32)

FileFailure systemFailure(const std::string& what, int code) {
    return FileFailure{FileFailure::Kind::Failed, what + ": " + std::strerror(code), code};
}

// --- the temporaries a signal removes
//
// A fixed table the handler reads without locks: a slot is free (0), being
// filled (1) or holds a live temporary's path (2). The handler removes each
// live one (unlink: async-signal-safe), then lets the signal take its course:
// the action that was there before (the default one ends the process).

constexpr int kSlots = 32;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGXFSZ};

// Every member initialised, so that the table is zero from the start (no
// code at start-up writes it, and no page of it is touched until used).
struct Slot {
    std::atomic<int> state{0};
    char path[PATH_MAX] = {};
};
Slot slots[kSlots];
std::atomic<int> live{0};
struct sigaction before[NSIG];

void removeTemporaries(int signal, siginfo_t* info, void* context) {
    const int saved = errno;
    for (Slot& slot : slots) {
        if (slot.state.load() == 2) ::unlink(slot.path);
    }
    const struct sigaction& old = before[signal];
    if (old.sa_flags & SA_SIGINFO) {
        if (old.sa_sigaction) old.sa_sigaction(signal, info, context);
    } else if (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN) {
        old.sa_handler(signal);
    } else {
        // The default action, once this handler returns (the signal is held
        // until then).
        ::sigaction(signal, &old, nullptr);
        ::raise(signal);
    }
    errno = saved;
}

// The handlers, put in place at the first save: over each signal's action
// but an ignored one.
void watchSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : kSignals) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
            before[signal] = old;
            struct sigaction ours {};
            ours.sa_sigaction = removeTemporaries;
            // As the program had it: whether calls go on after the signal
            // (an interpreter that handles SIGINT wants them interrupted).
            ours.sa_flags = SA_SIGINFO | (old.sa_flags & (SA_RESTART | SA_ONSTACK));
            ours.sa_mask = old.sa_mask;
            ::sigaction(signal, &ours, nullptr);
        }
    });
}

// A temporary a signal removes while this lives (when a slot is free and
// the path fits: else it is removed on failures alone).
class Watched {
public:
    explicit Watched(const std::string& path) {
        watchSignals();
        if (path.size() >= PATH_MAX) return;
        for (Slot& candidate : slots) {
            int free = 0;
            if (candidate.state.compare_exchange_strong(free, 1)) {
                std::memcpy(candidate.path, path.c_str(), path.size() + 1);
                candidate.state.store(2);
                slot_ = &candidate;
                ++live;
                return;
            }
        }
    }
    ~Watched() { release(); }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;
    // No longer removed by a signal.
    void release() {
        if (!slot_) return;
        slot_->state.store(0);
        slot_ = nullptr;
        --live;
    }

private:
    Slot* slot_ = nullptr;
};

// What a file that is no regular file is.
std::string notRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is no regular file";
}

bool writeAllAt(int fd, std::string_view text, off_t offset) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolderOf(const std::string& file) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    const Descriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.ok()) ::fsync(directory.get());
}

// A new temporary beside `file`: its descriptor and name, or why not.
std::optional<FileFailure> makeTemporary(const std::string& file, unsigned mode, Descriptor& fd, std::string& name) {
    for (int tries = 0; !fd.ok(); ++tries) {
        name = temporaryBeside(file);
        fd.reset(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        if (!fd.ok() && (errno != EEXIST || tries > 100)) {
            return systemFailure("cannot make a file beside it", errno);
        }
    }
    return std::nullopt;
}

#endif

}  // namespace

#if defined(_WIN32)

int liveTemporaries() { return 0; }

std::string linkTarget(const std::string& path) { return path; }

std::optional<FileFailure> readRegularFile(const std::string& path, std::size_t limit, std::string& text) {
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return failure(FileFailure::Kind::Missing, "no file");
    if (status.type() != std::filesystem::file_type::regular) {
        return failure(FileFailure::Kind::NotRegular, "it is no regular file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure(FileFailure::Kind::Failed, "it cannot be opened");
    text.clear();
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) return failure(FileFailure::Kind::TooLarge, "it is larger than such a file can be");
    }
    return std::nullopt;
}

std::optional<FileFailure> saveWhole(const std::string& path, std::string_view text, unsigned) {
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() != std::filesystem::file_type::not_found &&
        status.type() != std::filesystem::file_type::regular) {
        return failure(FileFailure::Kind::NotRegular, "it is no regular file");
    }
    const std::filesystem::path part = std::filesystem::u8path(temporaryBeside(path));
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(part, error);
            return failure(FileFailure::Kind::Failed, "cannot write a file beside it");
        }
    }
    std::filesystem::rename(part, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return failure(FileFailure::Kind::Failed, error.message());
    }
    return std::nullopt;
}

#else

int liveTemporaries() { return live.load(); }

void Descriptor::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

bool Descriptor::close() { return ::close(release()) == 0; }

std::string linkTarget(const std::string& file) {
    std::filesystem::path path = file;
    for (int links = 0; links < 40; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)) || error) break;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path.string();  // after too many links opening it fails, and says so
}

std::optional<FileFailure> readRegularFile(const std::string& path, std::size_t limit, std::string& text) {
    text.clear();
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.ok()) {
        if (errno == ENOENT) return failure(FileFailure::Kind::Missing, "there is no such file");
        return systemFailure("it cannot be opened", errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return systemFailure("it cannot be examined", errno);
    if (!S_ISREG(status.st_mode)) return failure(FileFailure::Kind::NotRegular, notRegular(status.st_mode));
    const auto tooLarge = [limit] {
        return failure(FileFailure::Kind::TooLarge,
                       "it holds more than the " + std::to_string(limit) + " bytes such a file may hold");
    };
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return tooLarge();
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return systemFailure("it cannot be read", errno);
        }
        if (static_cast<std::size_t>(n) > limit - text.size()) return tooLarge();  // it grew meanwhile
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

std::optional<FileFailure> saveWhole(const std::string& path, std::string_view text, unsigned newMode) {
    const std::string file = linkTarget(path);

    // What is there now, looked at without opening it for reading or writing.
    struct stat target {};
    bool exists = false;
    {
        const Descriptor look(::open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (look.ok()) {
            if (::fstat(look.get(), &target) != 0) return systemFailure("it cannot be examined", errno);
            exists = true;
        } else if (errno == ELOOP) {
            return systemFailure("it cannot be examined", ELOOP);
        } else if (errno != ENOENT) {
            return systemFailure("it cannot be examined", errno);
        }
    }
    if (exists && !S_ISREG(target.st_mode)) return failure(FileFailure::Kind::NotRegular, notRegular(target.st_mode));

    Descriptor fd;
    std::string name;
    if (auto why = makeTemporary(file, exists ? 0600 : newMode, fd, name)) return why;
    Watched watched(name);
    const auto fail = [&](const std::string& what) {
        const int code = errno;
        ::unlink(name.c_str());
        return systemFailure(what, code);
    };
    if (!writeAllAt(fd.get(), text, 0) || ::fsync(fd.get()) != 0) return fail("cannot write a file beside it");

    // A plain file is replaced by the temporary, given its mode and owner;
    // any other is written over in place.
    bool replace = !exists;
    if (exists && target.st_nlink == 1) {
        replace =
            ::fchmod(fd.get(), target.st_mode & 07777) == 0 && ::fchown(fd.get(), target.st_uid, target.st_gid) == 0;
    }
    if (afterTemporaryWritten) afterTemporaryWritten(name.c_str());
    if (!fd.close()) return fail("cannot write a file beside it");
    if (replace) {
        if (::rename(name.c_str(), file.c_str()) != 0) return fail("cannot put the new file in its place");
        watched.release();
        syncFolderOf(file);
        return std::nullopt;
    }

    // In place: the same file (not a thing swapped in meanwhile), written
    // from its start and cut to the new length.
    const Descriptor out(::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!out.ok()) return fail("cannot open it for writing");
    struct stat now {};
    if (::fstat(out.get(), &now) != 0) return fail("it cannot be examined");
    if (now.st_dev != target.st_dev || now.st_ino != target.st_ino || !S_ISREG(now.st_mode)) {
        ::unlink(name.c_str());
        return failure(FileFailure::Kind::NotRegular, "it was replaced while it was written");
    }
    if (!writeAllAt(out.get(), text, 0) || ::ftruncate(out.get(), static_cast<off_t>(text.size())) != 0 ||
        ::fsync(out.get()) != 0) {
        const int code = errno;
        watched.release();  // the whole text stays in the temporary
        return systemFailure("cannot write it (the whole text is in " + name + ")", code);
    }
    ::unlink(name.c_str());
    return std::nullopt;
}

#endif

}  // namespace ddm::platform
