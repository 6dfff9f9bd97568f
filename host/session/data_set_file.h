/// \file
/// The data-set file on disk: the one reader and the one writer every face
/// uses (ddhost --values, diff --against-values and dataset save, the Python
/// module's values= and Device.save, the panel's load and save). The file's
/// form is data_set.h's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/session/data_set.h"

namespace ddm::platform {
struct FileFailure;  // platform/safe_file.h
}  // namespace ddm::platform

namespace ddm::host {

/// The most a data-set file may hold.
inline constexpr std::size_t kDataSetFileLimit = std::size_t{16} << 20;

/// Why a file cannot be read or written where it stands, in the language
/// (AsGiven: English), from the refusals' table: what stands there, what the
/// path passes through, what this process does with the file, the system's
/// error (the system's own words, in English, only where no row says them).
/// The words every face gives for a data-set file, and ddhost's own files'.
std::string fileFailureText(const platform::FileFailure& failure, Language language);

/// The values of the data-set file at `path` (UTF-8), each judged as
/// readDataSetFile judges them. The file is opened once, without waiting,
/// and read only when it is a regular file of at most kDataSetFileLimit bytes;
/// its text is read in linear time. Throws Refusal(BadValue) for every
/// refusal: no file there, no regular file, too large, unreadable, no JSON,
/// no data set, a value refused. `leftOut`: what the load left out
/// (parametersFrom).
DataSet loadDataSetFile(const std::string& path, Session& session, std::vector<LeftOut>* leftOut = nullptr);

/// The same for a file's text (the panel's body, say).
DataSet dataSetFromText(std::string_view text, Session& session, std::vector<LeftOut>* leftOut = nullptr);

/// Writes the data set to the file at `path` (UTF-8) as platform::saveWhole
/// saves: a link followed by the kernel, mode, owner and hard links kept, a
/// new file made with mode 0666 less the umask. It replaces only a data-set
/// file or an empty file. Throws Refusal(BadValue), nothing written, when
/// the path names a file of another kind (a program, a library, any other
/// text or data: named by what it holds), a folder, FIFO, device or socket, a
/// file reached through a process's descriptor (/proc/PID/fd, /dev/fd,
/// /dev/stdin and the like), a file the program registered as held
/// (platform/held_file.h: its module, ddhost's input and output), a file it
/// runs code from, or a place it may not write (no permission, a
/// read-only file system); Refusal(Failed) when the system fails (no room,
/// no folder there: the file as it was). The number of values written;
/// `leftOut`: what the file leaves out (dataSetFile).
std::size_t saveDataSetFile(const std::string& path, const DataSet& values, Session& session,
                            std::vector<LeftOut>* leftOut = nullptr);

}  // namespace ddm::host
