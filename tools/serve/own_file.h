// The panel's own files (the token file, the journal): a file of this user's
// alone, written whole by the one writer of the program's files, in a folder
// of this user's alone.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ddhost {

// Writes the text as the whole file, a file of this user's alone (mode
// 0600), by the one writer of the program's files: a reader or a crash
// meets the old file or the new one, never a part. `replaces`: whether a
// file there that holds a text may be replaced (null: any file of this
// user's), judged by the writer on the file it would write. Throws
// std::runtime_error, "REFUSAL FILE: why" when the path holds what is not
// to be replaced, else "FAILED FILE: why".
void replaceWhole(const std::filesystem::path& file, const std::string& text, const std::string& refusal,
                  const std::string& failed, bool (*replaces)(std::string_view text) = nullptr);

// The journal's folder: one of this user's only (0700), made with its parents
// when missing; throws std::runtime_error when the path holds anything else.
void makeOwnFolder(const std::filesystem::path& folder);

// Whether the path names a regular file itself (a link to one is none).
bool regularFile(const std::filesystem::path& path);

}  // namespace ddhost
