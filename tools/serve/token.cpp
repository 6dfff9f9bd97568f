/*
 * Makes the bearer token, compares a request's Authorization value with it, and stores and removes
 * the token's file. That file's text has one form, the hex digits and a line end: tokenText builds
 * it for writing and for the comparison before removal, and replacesToken knows it by its shape.
 */
#include "tools/serve/token.h"

#include <strings.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "host/system.h"
#include "platform/safe_file.h"
#include "tools/serve/own_file.h"

namespace ddhost {

using ddm::host::systemError;
using ddm::host::trimmed;

std::string hexDigits(const unsigned char* bytes, std::size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

std::string newToken() {
    unsigned char bytes[24];
    std::size_t got = 0;
    // The source may give fewer bytes than asked, so each turn goes on after those got; a call
    // interrupted by a signal is made again.
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error(systemError("cannot make a token"));
        got += static_cast<std::size_t>(n);
    }
    return hexDigits(bytes, sizeof bytes);
}

bool sameSecret(std::string_view expected, std::string_view given) {
    unsigned char differ = expected.size() == given.size() ? 0 : 1;
    // The whole of given is walked without an early exit, expected repeating below it. Lengths
    // that differ have set differ already: "abab" against "ab" finds no differing byte, yet is
    // refused.
    for (std::size_t i = 0; i < given.size(); ++i)
        differ |= static_cast<unsigned char>(given[i] ^ (expected.empty() ? 0 : expected[i % expected.size()]));
    return differ == 0;
}

Admission admission(const std::string& token, const std::string& authorization) {
    if (token.empty()) return Admission::Allowed;
    if (authorization.empty()) return Admission::Missing;
    const std::string scheme = "Bearer ";
    // A value without the scheme is compared whole, so the bare token is accepted too.
    const std::string given =
        authorization.size() > scheme.size() && ::strncasecmp(authorization.c_str(), "bearer ", scheme.size()) == 0
            ? std::string(trimmed(std::string_view(authorization).substr(scheme.size())))
            : authorization;
    return sameSecret(token, given) ? Admission::Allowed : Admission::Wrong;
}

namespace {

constexpr std::size_t kTokenDigits = 48;

// A token file's text: a token and its line's end.
std::string tokenText(const std::string& token) { return token + "\n"; }

// Whether a token file may replace a file that holds the text: an empty
// one, or a token file.
bool replacesToken(std::string_view text) {
    if (text.empty()) return true;
    if (text.size() != kTokenDigits + 1 || text.back() != '\n') return false;
    // The first character that is no digit must be the line end at index 48.
    return text.find_first_not_of("0123456789abcdef") == kTokenDigits;
}

}  // namespace

void writeTokenFile(const std::filesystem::path& path, const std::string& token) {
    replaceWhole(path, tokenText(token), "will not write the token to", "cannot write the token to", replacesToken);
}

void removeTokenFile(const std::filesystem::path& path, const std::string& token) {
    std::string held;
    // Text other than what writeTokenFile wrote for this token leaves the file in place.
    if (ddm::platform::readRegularFile(path.string(), kTokenDigits + 1, held) || held != tokenText(token)) return;
    ::unlink(path.c_str());
}

}  // namespace ddhost
