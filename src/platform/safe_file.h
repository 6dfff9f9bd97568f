/// \file
/// Whole files read and written without harm to what a path names: the one
/// reader and the one writer of the program's own files (data sets, the
/// registry store, the panel's journal).
///
/// Reading opens once, without waiting (a FIFO with no writer opens at once),
/// and takes only a regular file up to a size, judged on the open file.
///
/// Saving never replaces what is at a path with something else:
/// - a folder, FIFO, device or socket is refused before anything is written;
/// - a symbolic link is followed (link by link) and its target written;
/// - a regular file keeps its mode, owner and hard links: the new text goes
///   to a temporary file beside it, which takes its place when the file is a
///   plain one (one link, and the temporary can be given its owner); else the
///   file is written over in place once the temporary holds the whole text;
/// - a new file is made with the mode given, less the umask.
/// A temporary is removed on every failure, and when SIGTERM, SIGINT or
/// SIGXFSZ arrives meanwhile: the first save puts a handler over each of
/// these signals that the program does not ignore, which removes the live
/// temporaries (unlink alone) and then hands the signal on to the action
/// that was there (the default one ends the process, as it would have).
/// A program that sets its own handler later takes that over.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ddm::platform {

/// Why a file was not read or written.
struct FileFailure {
    enum class Kind {
        Missing,     ///< nothing is at the path (reading)
        NotRegular,  ///< what is there is a folder, FIFO, device or socket
        TooLarge,    ///< the file holds more than may be read
        Failed,      ///< the system failed: no permission, no room, an I/O error
    };
    Kind kind;
    std::string why;  ///< in words, without the path
    int code = 0;     ///< Failed: the system's error number
};

/// Reads the regular file at `path` whole into `text`: opened once (not
/// blocking, not becoming a terminal's), judged by fstat on the open file,
/// refused unread when it is no regular file or holds more than `limit`
/// bytes (also when it grows past it while read). Nothing on success.
std::optional<FileFailure> readRegularFile(const std::string& path, std::size_t limit, std::string& text);

/// The file a path names: the target of its symbolic links, followed link by
/// link (a relative target from its link's folder), at most 40 of them;
/// else the path itself.
std::string linkTarget(const std::string& path);

/// Writes `text` as the whole content of the file at `path` (see the file's
/// notes); `newMode` is the mode of a file made new (less the umask).
/// Nothing on success.
std::optional<FileFailure> saveWhole(const std::string& path, std::string_view text, unsigned newMode = 0666);

#if !defined(_WIN32)
/// An open file descriptor, closed when this goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    /// Closes the one held (if any) and holds `fd`.
    void reset(int fd = -1);
    /// Closes now: whether everything written reached the file.
    bool close();
    /// The descriptor, no longer closed by this.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};
#endif

/// The temporaries live now (for tests: 0 when every save has ended).
int liveTemporaries();

/// For tests: called while a save's temporary exists, before it takes the
/// file's place (or is copied into it); null by default.
extern void (*afterTemporaryWritten)(const char* temporary);

}  // namespace ddm::platform
