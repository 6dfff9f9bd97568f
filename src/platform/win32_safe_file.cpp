// The Windows half of safe_file.h: whole files read and written through the
// standard library; a save writes a temporary beside the file and renames it
// over the file.
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/safe_file.h"
#include "platform/safe_file_shared.h"

namespace ddm::platform {

using detail::failure;
using detail::systemFailure;
using Reason = FileFailure::Reason;
using Step = FileFailure::Step;

namespace {

// What is there, when it is no regular file.
FileFailure notRegular(std::filesystem::file_type type) {
    return failure(FileFailure::Kind::NotRegular,
                   type == std::filesystem::file_type::directory ? Reason::Folder : Reason::NotRegular);
}

// The system's error as an error number where it has one (else none: the
// step alone says it).
FileFailure systemFailure(Step step, const std::error_code& error) {
    // Windows codes differ from errno values, so the number is passed on only when it maps to the
    // generic category: access denied, 5 in Windows, becomes EACCES, 13. An unmapped code gives 0
    // and is not mistaken for an errno value.
    const std::error_condition condition = error.default_error_condition();
    return systemFailure(step, condition.category() == std::generic_category() ? condition.value() : 0);
}

}  // namespace

std::string linkTarget(const std::string& path) { return path; }

// `text` is left alone until the file is open. After TooLarge it holds the part read so far, not
// the whole file.
std::optional<FileFailure> readRegularFile(const std::string& path, std::size_t limit, std::string& text) {
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return failure(FileFailure::Kind::Missing, Reason::NoSuchFile);
    }
    if (status.type() != std::filesystem::file_type::regular) return notRegular(status.type());
    std::ifstream in(file, std::ios::binary);
    if (!in) return systemFailure(Step::Open, 0);
    text.clear();
    char buffer[65536];
    // The last read usually comes up short and fails the stream, yet its bytes count, hence the
    // gcount() test. For 70000 bytes the reads give 65536, then 4464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Exactly `limit` bytes pass. Testing after each piece keeps the excess in memory to one
        // buffer at most.
        if (text.size() > limit) {
            FileFailure out = failure(FileFailure::Kind::TooLarge, Reason::HoldsTooMuch);
            out.limit = limit;
            return out;
        }
    }
    return std::nullopt;
}

bool writeAll(int fd, std::string_view text) {
    for (std::size_t done = 0; done < text.size();) {
        // _write returns an int, so a piece must stay within its range, and a longer text goes out
        // over several calls.
        const std::size_t piece = std::min<std::size_t>(text.size() - done, 1u << 30);
        const int n = _write(fd, text.data() + done, static_cast<unsigned>(piece));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero bytes written would repeat forever and sets no errno, so EIO gives the caller a
            // reason.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<FileFailure> saveWhole(const std::string& path, std::string_view text, const SaveRules& rules) {
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() != std::filesystem::file_type::not_found &&
        status.type() != std::filesystem::file_type::regular) {
        return notRegular(status.type());
    }
    if (rules.replaces && status.type() == std::filesystem::file_type::regular) {
        // What is there, judged by what it holds.
        std::ifstream in(file, std::ios::binary);
        if (!in) return systemFailure(Step::Examine, 0);
        // One byte more than the rules judge shows whether the file goes on: with judgedUpTo 100,
        // a file of 100 bytes is whole, while 101 bytes read mean it is not.
        std::string held(rules.judgedUpTo + 1, '\0');
        in.read(held.data(), static_cast<std::streamsize>(held.size()));
        held.resize(static_cast<std::size_t>(in.gcount()));
        const bool whole = held.size() <= rules.judgedUpTo;
        if (auto other = detail::otherKind(held, whole, rules)) return other;
    }
    // A failure from here on leaves what was at the path: a file, or none.
    const auto failed = [&status](FileFailure out) {
        out.newFile = status.type() == std::filesystem::file_type::not_found;
        return out;
    };
    const std::filesystem::path part = std::filesystem::u8path(detail::temporaryBeside(path));
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes what is still buffered, so a full disk may show only here. The stream is
        // tested afterwards, and it must be closed before the rename.
        out.close();
        if (!out) {
            std::filesystem::remove(part, error);
            return failed(systemFailure(Step::WriteBeside, 0));
        }
    }
    std::filesystem::rename(part, file, error);
    if (error) {
        // A separate code for the clean-up, as `error` still has to be reported.
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        return failed(systemFailure(Step::PutInPlace, error));
    }
    return std::nullopt;
}

}  // namespace ddm::platform
