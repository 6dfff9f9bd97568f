// The panel's own files (the token file, the journal): a file of this user's
// alone, written whole by the one writer of the program's files, in a folder
// of this user's alone.
#pragma once

#include <filesystem>
#include <string>

namespace ddhost {

// Writes the text as the whole file, a file of this user's alone (mode
// 0600), by the one writer of the program's files: a reader or a crash
// meets the old file or the new one, never a part. Throws
// std::runtime_error, "REFUSAL FILE: why" when the path holds what is not
// to be replaced, else "FAILED FILE: why".
void replaceWhole(const std::filesystem::path& file, const std::string& text, const std::string& refusal,
                  const std::string& failed);

// The journal's folder: one of this user's only (0700), made with its parents
// when missing; throws std::runtime_error when the path holds anything else.
void makeOwnFolder(const std::filesystem::path& folder);

// Whether the path names a regular file itself (a link to one is none).
bool regularFile(const std::filesystem::path& path);

}  // namespace ddhost
