/// \file
/// Whole files read and written without harm to what a path names: the one
/// reader and the one writer of the program's own files (data sets, the
/// registry store, the panel's journal and token file).
///
/// Reading opens once, without waiting (a FIFO with no writer opens at once),
/// and takes only a regular file up to a size, judged on the open file.
///
/// Saving writes the file the path names and nothing else:
/// - a folder, FIFO, device or socket is refused before anything is written;
/// - so is a file reached through a process's open descriptor (/proc/PID/fd,
///   /dev/fd, /dev/stdin and the like, also behind a link): such a path names
///   whatever the descriptor holds; and a file the program registered as
///   held (held_file.h: the module file the loader keeps, ddhost's input and
///   output, the panel's journal, its lock and its token file), by any name.
///   A save looks at no descriptor it did not open itself (another thread
///   may close it, and the system give its number to another file, between
///   a look and the next): a file held open by a descriptor nobody
///   registered (one a host's own code, a library or a Python script
///   opened) is not seen, and is written as any file is;
/// - symbolic links are followed as the kernel follows them (a dangling
///   link's target made where the link leads). A link in a sticky folder
///   anyone may write in (/tmp) is followed only when it is this user's (the
///   effective one) or the folder owner's, the kernel's rule for such links
///   kept whatever fs.protected_symlinks says: the path is walked link by
///   link, each link read through a descriptor of its own, and the file
///   written is the one both that walk and the kernel's open reached;
/// - a file this process has loaded is refused too: the running program
///   (/proc/self/exe, or the file by any of its names), the module, a
///   library, an interpreter's extension (every file in /proc/self/maps,
///   judged by its device and inode), which a save would change under the
///   code that runs from it;
/// - a save that replaces only files of its own kind (SaveRules::replaces)
///   judges the file there by the text it holds, read on the file it would
///   write, and refuses another, naming what it holds (a program or library,
///   a script, an archive, JSON, text, other data): a program, or the module
///   a running process has mapped, reached by any name or hard link, is
///   never written over with another kind of text; nor is a file a process
///   holds locked (flock: a running program's lock file, such as a panel's
///   journal lock, which replaced would leave its holder locking a file no
///   longer at the path, and let a second holder in);
/// - a regular file keeps its mode, owner and hard links: the new text goes
///   to a temporary file beside it, which takes its place when the file is a
///   plain one (one link, and the temporary can be given its owner); else the
///   file is written over in place, under an exclusive lock (flock) and only
///   once the room for the whole text is reserved (its length unchanged
///   meanwhile; where the file system reserves no room ahead, as NFS before
///   4.2, it grows to the text's length with zeros, and goes back to its
///   length when that or a later step fails before the text is written,
///   else the save says it is damaged) and the text found within the file size limit
///   as it is then, so that a full disk or a lowered limit leaves it as it
///   was and two savers never mix their texts; the signals that end a
///   program (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGXFSZ) wait on the saving
///   thread until the file is written. SIGKILL can cut it, and so can one of
///   those sent to the process while another of its threads does not hold
///   it back: that thread takes it, and its default action ends the process
///   there (a library holds no other thread's signals). A failure once its
///   old text is cut says that the file is damaged
///   (Reason::DamagedWhileWritten);
/// - a new file is made with the mode given, less the umask;
/// - a text longer than the process may write to a file (its file size
///   limit, ulimit -f) is refused before anything is written, and a write
///   that meets the limit (one lowered meanwhile) fails with EFBIG on every
///   path rather than ending the process: the SIGXFSZ the write raised is
///   taken back, none is left pending, and the thread's signal mask is as
///   it was.
/// The temporary is unnamed where the file system makes such files
/// (O_TMPFILE): whatever ends the process, nothing of it is left. It gets a
/// name beside the file only to take the file's place, and the signals that
/// end a program wait on the saving thread from then until it has. Where
/// the file system makes no unnamed file, the temporary is named from the
/// start (the file's name, ".part-" and a random part); it is removed on
/// every failure, and by removeTemporaries(), which a program calls from
/// its handlers of the signals that end it. The library itself takes no
/// signal of its host's process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ddm::platform {

/// Why a file was not read or written: what it is (its kind, for the face to
/// tell a refusal from a failure) and why (a reason and what the reason
/// names, which the faces word in a person's language; the host's
/// fileFailureText).
struct FileFailure {
    enum class Kind {
        Missing,     ///< nothing is at the path (reading)
        NotRegular,  ///< what is there is a folder, FIFO, device or socket
        Refused,     ///< it may not be written there: held open, reached through a
                     ///< descriptor, a link or another's file where only an own file
                     ///< may be, a folder that may not be written
        TooLarge,    ///< the file holds more than may be read
        Failed,      ///< the system failed: no permission, no room, an I/O error
    };
    /// Why, as the faces word it.
    enum class Reason {
        NoFileNamed,          ///< the path is empty
        NoSuchFile,           ///< nothing is at the path (reading)
        Folder,               ///< a folder is there
        Fifo,                 ///< a FIFO is there
        Device,               ///< a device is there
        Socket,               ///< a socket is there
        SymbolicLink,         ///< a link is there where only an own file may be
        NotRegular,           ///< something else that is no regular file is there
        ThroughDescriptor,    ///< reached through a process's descriptor or program (/proc/PID/fd, /dev/stdin)
        InProcesses,          ///< among the files that show processes (/proc), where none is made
        HeldOpen,             ///< this process holds it open (`path`: by that path)
        HeldLocked,           ///< a process holds it locked (flock): a running program's lock file
        RunsCodeFrom,         ///< this process runs code from it (`path`: mapped by that path)
        OthersLink,           ///< `path`: a link on the way, another user's in a sticky folder anyone may write in
        NotOwnFile,           ///< another user's file, or one with other hard links, where only an own file may be
        HoldsTooMuch,         ///< it holds more than `limit` bytes (reading)
        BeyondFileSizeLimit,  ///< the text's `size` bytes are more than the process may write (`limit`: ulimit -f)
        ChangedWhileRead,     ///< it changed each time it was read
        ChangedWhileWritten,  ///< it was moved or replaced while it was written
        PutThereMeanwhile,    ///< another file was put where a new one was being made
        OtherKind,            ///< it holds what this save does not replace (`holds`: what)
        DamagedWhileWritten,  ///< written in place, it failed once its old text was cut (`code`, `step`): damaged
        System,               ///< the system failed at `step`, with `code`
    };
    /// What the system failed to do (Reason::System).
    enum class Step {
        Open,            ///< open it
        Examine,         ///< look at what is there
        Read,            ///< read it
        Find,            ///< tell where the open file is
        OpenForWriting,  ///< open it for writing in place
        Lock,            ///< lock it
        ReserveRoom,     ///< reserve the room for the new text (the file as it was)
        Write,           ///< write it in place
        MakeBeside,      ///< make a temporary beside it
        WriteBeside,     ///< write the temporary
        GiveMode,        ///< give the new file its mode
        PutInPlace,      ///< put the new file in its place
        MakeLinkTarget,  ///< make the file a dangling link names
    };
    /// What a file holds, by its first bytes (Reason::OtherKind).
    enum class Holds {
        Program,  ///< a program or library (ELF, PE, Mach-O)
        Script,   ///< a script ("#!")
        Archive,  ///< an archive or compressed file (zip, gzip, xz, zstd, bzip2, tar)
        Json,     ///< JSON (an object or array)
        Text,     ///< other text (UTF-8 without NUL)
        Data,     ///< other data
    };
    Kind kind;
    Reason reason;
    int code = 0;               ///< the system's error number (System; ESTALE where a save looks again)
    Step step = Step::Open;     ///< System: what failed
    std::string path;           ///< HeldOpen, RunsCodeFrom, OthersLink: the path it names
    std::uintmax_t size = 0;    ///< BeyondFileSizeLimit: the text's bytes
    std::uintmax_t limit = 0;   ///< HoldsTooMuch, BeyondFileSizeLimit: the most there may be
    Holds holds = Holds::Data;  ///< OtherKind: what the file holds
    bool newFile = false;       ///< a save's: nothing was at the path (a file to be made, none made)
};

/// Reads the regular file at `path` whole into `text`: opened once (not
/// blocking, not becoming a terminal's), judged by fstat on the open file,
/// refused unread when it is no regular file or holds more than `limit`
/// bytes (also when it grows past it while read). A file that changes while
/// it is read (its length or times move) is read again from its start, and
/// refused when it changes each time: the text is one version of the file.
/// Nothing on success.
std::optional<FileFailure> readRegularFile(const std::string& path, std::size_t limit, std::string& text);

/// The file a path names: the target of its symbolic links, followed link by
/// link (a relative target from its link's folder), at most 40 of them;
/// else the path itself.
std::string linkTarget(const std::string& path);

/// How a save treats what is at its path.
struct SaveRules {
    unsigned newMode = 0666;  ///< the mode of a file made new (less the umask)
    /// A file of this user's alone (a token, a journal): the path is never
    /// followed as a link, and a file there must be this user's with no other
    /// hard link; the file written has newMode exactly, whatever it had.
    bool ownFileOnly = false;
    /// Whether a file already there may be replaced, judged by the whole text
    /// it holds (read on the file the save would write; one of more than
    /// `judgedUpTo` bytes is not replaced); null: any regular file. Refused:
    /// Reason::OtherKind.
    bool (*replaces)(std::string_view text) = nullptr;
    std::size_t judgedUpTo = 0;  ///< the most a file that may be replaced holds
};

/// Writes `text` as the whole content of the file at `path` (see the file's
/// notes). Nothing on success.
std::optional<FileFailure> saveWhole(const std::string& path, std::string_view text, const SaveRules& rules);
inline std::optional<FileFailure> saveWhole(const std::string& path, std::string_view text, unsigned newMode = 0666) {
    return saveWhole(path, text, SaveRules{newMode, false});
}

/// Writes the whole text to the open file (its present offset on), going on
/// after an interruption; false (errno says why) when it cannot. A write
/// that meets the file size limit fails with EFBIG, the process going on
/// (on POSIX, the SIGXFSZ it raised is taken back).
bool writeAll(int fd, std::string_view text);

#if !defined(_WIN32)
/// An open file descriptor, closed when this goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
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

#if !defined(_WIN32)
/// Removes the named temporaries of the saves under way (unlinkat alone):
/// async-signal-safe, for a program's handler of a signal that ends it,
/// which then lets the signal end the program. The saves fail afterwards.
void removeTemporaries() noexcept;

/// Whether a save could write `text` beside the file at `path`: a temporary
/// made where saveWhole makes one, written and synced, then removed. Nothing
/// when it could.
std::optional<FileFailure> tryTemporaryBeside(const std::string& path, std::string_view text);
#endif

}  // namespace ddm::platform
