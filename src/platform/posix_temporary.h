// The temporary a POSIX save of safe_file.h writes beside the file, which
// takes the file's place once written (posix_temporary.cpp).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/posix_held_files.h"

namespace ddm::platform::posix {

// A new file beside the file `beside` in `folder`, which takes its place
// once written. Unnamed where the file system makes such a file (O_TMPFILE):
// nothing of it is left, whatever ends the process, until it is given a
// name to take the file's place. Else named from the start (the file's name
// and a random part): removed on every failure, and by removeTemporaries
// while it lives. A named one that has not taken the file's place is
// removed when this goes.
class Temporary {
public:
    Temporary(int folder, std::string beside) : folder_(folder), beside_(std::move(beside)) {}
    ~Temporary() { remove(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Makes it with `mode` less the umask: 0, or why not (errno).
    int make(unsigned mode);
    int fd() const { return fd_.get(); }
    // Its name; empty while it has none.
    const std::string& name() const { return name_; }
    bool unnamed() const { return name_.empty(); }

    // Gives an unnamed one a name beside the file, watched from then on: 0,
    // or why not (errno). The caller holds the signals that end a program.
    int giveName();
    // Closes it: whether everything written reached the file.
    bool close() { return fd_.close(); }
    // It has taken the file's place: no longer removed.
    void placed() {
        watched_.reset();
        name_.clear();
    }
    // Removes it (if it has a name) and closes it.
    void remove();

private:
    int folder_;
    std::string beside_;
    Descriptor fd_;
    std::string name_;
    std::optional<Watched> watched_;
};

}  // namespace ddm::platform::posix
