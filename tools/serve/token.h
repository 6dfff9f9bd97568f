// The token that only the person who started the server holds.
//
// No cookie carries it (a cookie goes to every port of a host, so to any
// other server on 127.0.0.1): the address printed carries it in its fragment
// ("#token=", which no request, log or Referer holds), the page keeps it in
// its tab's sessionStorage (one origin's) and sends it as "Authorization:
// Bearer TOKEN", as a script does.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ddhost {

// A new random token: 192 bits from the system's random source, as 48 hex
// digits. Throws std::runtime_error when the system gives none.
std::string newToken();

// Whether the two are equal, in a time that does not depend on where they
// differ (only on the length of `given`).
bool sameSecret(std::string_view expected, std::string_view given);

enum class Admission { Allowed, Missing, Wrong };

// Whether a request comes from the token's holder: by "Authorization:
// Bearer TOKEN" (a cookie counts for nothing). Every request is allowed when
// the token is empty (--no-token).
Admission admission(const std::string& token, const std::string& authorization);

// Writes the token into a new file at path, mode 0600, for scripts; a token
// file left from an earlier run (a regular file of this user's that holds a
// token) or an empty file is replaced, anything else at the path is refused,
// naming what it holds (throws std::runtime_error).
void writeTokenFile(const std::filesystem::path& path, const std::string& token);

// Removes the token file at path while it still holds the token (a file
// another server or the person has put there since stays).
void removeTokenFile(const std::filesystem::path& path, const std::string& token);

// The bytes as lower-case hex digits, two a byte: a token's form, and the
// journal's name.
std::string hexDigits(const unsigned char* bytes, std::size_t size);

}  // namespace ddhost
