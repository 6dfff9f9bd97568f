/// \file
/// Texts between the module and the faces: the module speaks ISO 8859-1
/// (Latin-1), the faces UTF-8. This is the one converter between the two, and
/// the one reader of UTF-8 sequences.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ddm::host {

/// A Latin-1 text in UTF-8 (every Latin-1 byte is one character).
std::string latin1ToUtf8(std::string_view text);

/// A UTF-8 text in Latin-1; none when it is not well-formed UTF-8 or holds a
/// character Latin-1 does not have.
std::optional<std::string> utf8ToLatin1(std::string_view text);

/// The length of the well-formed UTF-8 sequence that begins at text[at]
/// (1 to 4), or 0 when none does (a stray byte, an overlong form, a
/// surrogate, a code point above U+10FFFF, a sequence cut short).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

/// Whether the whole text is well-formed UTF-8.
bool isUtf8(std::string_view text);

/// The number of characters of a well-formed UTF-8 text.
std::size_t utf8Length(std::string_view text);

/// A piece of a person's input as a message quotes it: in double quotes, its
/// first `limit` characters and "…" when it has more; a byte that begins no
/// well-formed UTF-8 sequence becomes U+FFFD, a NUL the two characters \0.
std::string quotedText(std::string_view utf8, std::size_t limit = 40);

/// The text in lower case, for comparisons that ignore case: ASCII letters
/// and the Latin-1 letters (U+00C0 to U+00DE but U+00D7) in UTF-8; every other
/// character as it is.
std::string foldCase(std::string_view utf8);

}  // namespace ddm::host
