/*
 * Checks the token, then handles the panel's requests around one central call to Panel::answer.
 * PanelGate::answer serves the journal paths itself; for other requests it looks for an access
 * code before the call, turns it away while CodeWait is counting, and after the call reads the
 * panel's access state to tell a right code from a wrong one. It ends by comparing the panel's
 * change counter with the one last written, saving the data set when they differ. The constructor
 * has to move an earlier run's journal aside before the first save, because that save replaces
 * whatever has the journal's name.
 */
#include "tools/serve_guard.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "host/device_facts.h"
#include "host/system.h"

namespace ddhost {
namespace {

namespace fs = std::filesystem;

using ddm::host::systemError;
using ddm::host::trimmed;

// The value of the cookie of that name in a Cookie header ("a=1; b=2").
std::optional<std::string> cookieValue(const std::string& header, const std::string& name) {
    std::string_view rest = header;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        const std::string pair(trimmed(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto equals = pair.find('=');
        // The compare covers everything before the first "=", so looking for "b" matches "b=2" but
        // not "bb=2". A value may itself contain "=", and the first pair with the name wins.
        if (equals != std::string::npos && pair.compare(0, equals, name) == 0) return pair.substr(equals + 1);
    }
    return std::nullopt;
}

// Writes the text as the whole file, a file of this user's alone (mode
// 0600), by the one writer of the program's files: a reader or a crash
// meets the old file or the new one, never a part.
void replaceWhole(const fs::path& file, const std::string& text, const std::string& refusal,
                  const std::string& failed) {
    using Kind = ddm::platform::FileFailure::Kind;
    const auto failure = ddm::platform::saveWhole(file.string(), text, ddm::platform::SaveRules{0600, true});
    if (!failure) return;
    // A target that is not a regular file, or is otherwise refused, gets the "will not" wording;
    // other failures get the "cannot" wording.
    const bool refused = failure->kind == Kind::NotRegular || failure->kind == Kind::Refused;
    throw std::runtime_error((refused ? refusal : failed) + " " + file.string() + ": " + failure->why);
}

// A folder of this user's only (0700), made with its parents when missing.
void makeOwnFolder(const fs::path& folder) {
    std::error_code error;
    // The error is not looked at here, because the lstat below decides: an existing folder is
    // fine, and a failed creation shows up as no folder. lstat does not follow a link, so a
    // symlink in the folder's place is refused too.
    fs::create_directories(folder, error);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        throw std::runtime_error("cannot keep a journal in " + folder.string() + ": no folder of this user's");
    if ((status.st_mode & 0077) != 0) ::chmod(folder.c_str(), 0700);
}

// 64 bits of FNV-1a: a name for a path that stays the same from run to run.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // The unsigned type matters: a byte of 0x80 or more in a signed char would be sign-extended
    // and flip the hash's upper bits. The multiplication wraps modulo 2^64, as FNV-1a intends.
    // Changing any step would give existing journals new names.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Two lowercase digits per byte, high half first, so 0x3f becomes "3f".
std::string hex(const unsigned char* bytes, std::size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

// The time a file was last written, as UTC text (ISO 8601).
std::string writtenAt(const fs::path& file) {
    struct stat status {};
    // A file that cannot be examined gives an empty string rather than an error.
    if (::stat(file.c_str(), &status) != 0) return {};
    std::tm utc{};
    ::gmtime_r(&status.st_mtime, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Gives an object for whatever body arrives: an empty body, malformed JSON (parsed without
// exceptions) and a non-object such as a list all become {}. Callers can then look up members
// without checking the type first.
Json parsedObject(const std::string& body) {
    if (body.empty()) return Json::object();
    Json request = Json::parse(body, nullptr, false);
    return request.is_object() ? request : Json::object();
}

// A reply without a "changes" member, such as a refusal, reads as 0.
std::uint64_t changeCounter(Panel& panel) {
    const ApiReply reply = panel.answer("GET", "changes", "");
    return reply.body.value("changes", std::uint64_t{0});
}

}  // namespace

// --- the token

std::string newToken() {
    unsigned char bytes[24];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may deliver fewer bytes than asked, so the loop appends until all 24 are
        // there. A call interrupted by a signal is simply repeated.
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error(systemError("cannot make a token"));
        got += static_cast<std::size_t>(n);
    }
    return hex(bytes, sizeof bytes);
}

bool sameSecret(std::string_view expected, std::string_view given) {
    // A length difference is recorded up front because the loop cannot see it: for expected "abc"
    // and given "abcabc" the wrapped index makes each XOR zero, and this starting 1 alone makes
    // the result false. The loop has no early exit, and its test for an empty `expected` avoids a
    // modulo by zero.
    unsigned char differ = expected.size() == given.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i)
        differ |= static_cast<unsigned char>(given[i] ^ (expected.empty() ? 0 : expected[i % expected.size()]));
    return differ == 0;
}

Admission admission(const std::string& token, const std::string& authorization, const std::string& cookie) {
    if (token.empty()) return Admission::Allowed;
    std::optional<std::string> given;
    // A non-empty Authorization header takes precedence: the cookie is then not consulted, even if
    // it holds the right token. The scheme is matched in any letter case, and a header without it
    // is compared whole. Missing therefore arises only when there is neither a header nor the
    // cookie.
    if (!authorization.empty()) {
        const std::string scheme = "Bearer ";
        given = authorization.size() > scheme.size() && ::strncasecmp(authorization.c_str(), "bearer ", 7) == 0
                    ? std::string(trimmed(std::string_view(authorization).substr(scheme.size())))
                    : authorization;
    } else {
        given = cookieValue(cookie, kTokenCookie);
    }
    if (!given) return Admission::Missing;
    return sameSecret(token, *given) ? Admission::Allowed : Admission::Wrong;
}

void writeTokenFile(const fs::path& path, const std::string& token) {
    // The file ends in a newline, which a script has to strip before using the token.
    replaceWhole(path, token + "\n", "will not write the token to", "cannot write the token to");
}

// --- the wait after wrong codes

int CodeWait::secondsLeft() const {
    const auto left = until_ - now_();
    if (left <= Clock::duration::zero()) return 0;
    // Rounded up, so that 0.2 s left is reported as 1; a 0 would tell the caller that the wait is
    // over.
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void CodeWait::wrong() {
    ++wrong_;
    if (wrong_ <= kFreeAttempts) return;
    // The third wrong code gives 0 doublings and 1 s, the fourth 2 s, the eighth 32 s. From the
    // ninth on the exponent stays at 6, and the resulting 64 s is cut to kLongestCodeWait. The cap
    // also keeps the shift in range however long the row of wrong codes grows.
    const int doublings = std::min(wrong_ - kFreeAttempts - 1, 6);
    const auto wait = std::min<std::chrono::seconds>(std::chrono::seconds(1 << doublings), kLongestCodeWait);
    until_ = now_() + wait;
}

void CodeWait::right() {
    wrong_ = 0;
    until_ = {};
}

// --- the gate

fs::path journalFor(const fs::path& moduleFile) {
    fs::path folder;
    // Only an absolute path is accepted from either variable; an unset, empty or relative one
    // falls through to the next choice.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        folder = state;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        folder = fs::path(home) / ".local" / "state";
    } else {
        return {};
    }
    std::error_code error;
    // Relative and absolute spellings of one path are brought to the same form before hashing, so
    // the folder the program is started from does not change the hash.
    const fs::path absolute = fs::weakly_canonical(fs::absolute(moduleFile, error), error);
    const std::uint64_t hash = fnv1a(absolute.string());
    unsigned char bytes[8];
    // The most significant byte goes first, so the 16 digits read as the number itself whatever
    // the machine's byte order.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(hash >> (8 * (7 - i)));
    return folder / "ddhost" / ("panel-" + moduleFile.stem().string() + "-" + hex(bytes, 8) + ".json");
}

namespace {

// Where the journal of an earlier run waits to be restored or discarded.
fs::path leftFor(const fs::path& journal) {
    fs::path left = journal;
    // Replaces just the final ".json", so "panel-a.json" becomes "panel-a.left.json" in the same
    // folder, where a rename can reach it.
    left.replace_extension(".left.json");
    return left;
}

}  // namespace

PanelGate::PanelGate(Panel& panel, GateOptions options)
    : panel_(panel), options_(std::move(options)), wait_(options_.now) {
    // The state at the start counts as already written, so no journal appears until something
    // changes.
    written_ = changeCounter(panel_);
    if (options_.journal.empty()) return;
    makeOwnFolder(options_.journal.parent_path());
    const fs::path left = leftFor(options_.journal);
    struct stat status {};
    // A journal present: the last run ended without its clean end. It waits
    // beside the new one until the person restores or discards it.
    if (::lstat(options_.journal.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        // A journal still waiting from before is replaced by this newer one, so at most one waits.
        // If the move fails the constructor throws, since going on would let the next save
        // overwrite the earlier data.
        if (::rename(options_.journal.c_str(), left.c_str()) != 0)
            throw std::runtime_error(systemError("cannot keep the journal " + options_.journal.string()));
    }
    // Checked apart from the move above, because the file may also date from an earlier run whose
    // journal was neither restored nor discarded.
    if (::lstat(left.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        left_ = left;
        leftReason_ = writtenAt(left);
    }
}

PanelGate::~PanelGate() {
    // The file at left_ is not touched, so an undecided journal is offered again at the next
    // start.
    if (!options_.journal.empty()) ::unlink(options_.journal.c_str());
}

void PanelGate::keepJournal() {
    if (options_.journal.empty()) return;
    try {
        const std::uint64_t now = changeCounter(panel_);
        // This comparison keeps the call cheap enough to follow each request: the data set is
        // fetched and written only after a change.
        if (now == written_) return;
        const ApiReply file = panel_.answer("GET", "dataset", "");
        if (file.status != 200) return;
        replaceWhole(options_.journal, file.body.dump(2) + "\n", "will not write", "cannot write");
        // Set only once the write has succeeded. After a refused "dataset" request or a failed
        // write the counters still differ, so the next call tries again.
        written_ = now;
        journalFailed_ = false;
    } catch (const std::exception& e) {
        // The flag limits the message to the first of a row of failures; a successful write clears
        // it, so a later failure is reported anew.
        if (!journalFailed_) std::cerr << "ddhost: the panel's journal is not kept: " << e.what() << std::endl;
        journalFailed_ = true;
    }
}

ApiReply PanelGate::journalRoute(const std::string& method, const std::string& path) {
    const std::string action = path == "journal" ? "" : path.substr(std::string("journal/").size());
    if (action.empty()) {
        if (method != "GET") return ApiReply{405, Json{{"error", "\"journal\" does not take " + method}}};
        Json out{{"pending", !left_.empty()}};
        if (!left_.empty()) out["writtenAt"] = leftReason_;
        return ApiReply{200, out};
    }
    // The checks go from path to method to state: an unknown action is 404, a wrong method 405,
    // and 409 means that nothing waits.
    if (action != "restore" && action != "discard")
        return ApiReply{404, Json{{"error", "the API has no \"" + path.substr(0, 60) + "\""}}};
    if (method != "POST") return ApiReply{405, Json{{"error", "\"" + path + "\" does not take " + method}}};
    if (left_.empty()) return ApiReply{409, Json{{"error", "no journal waits to be restored"}}};
    if (action == "restore") {
        std::ifstream in(left_, std::ios::binary);
        const Json file = Json::parse(in, nullptr, false);
        if (!in.is_open() || !file.is_object()) return ApiReply{409, Json{{"error", "the journal cannot be read"}}};
        ApiReply reply = panel_.answer("POST", "dataset", Json{{"file", file}}.dump());
        // When the panel refuses the data set, the function returns before the unlink, so the file
        // remains for another try or a discard.
        if (reply.status != 200) return reply;
    }
    ::unlink(left_.c_str());
    left_.clear();
    return ApiReply{200, Json{{"pending", false}}};
}

std::optional<PanelGate::Attempt> PanelGate::codeAttempt(const std::string& method, const std::string& path,
                                                         const Json& request) {
    if (method != "POST") return std::nullopt;
    const auto given = request.find("value");
    // The code can arrive as a number or as text, so both forms are recognised.
    const bool locking =
        given != request.end() && ((given->is_number() && given->get<double>() == ddm::host::facts::kLockingCode) ||
                                   (given->is_string() && trimmed(given->get<std::string>()) == "0"));
    if (path == "values") {
        if (request.value("name", Json()) != ddm::host::facts::kAccessCode) return std::nullopt;
        const Json mode = request.value("mode", Json("offline"));
        return Attempt{mode == "online" ? "online" : "offline", locking};
    }
    if (path == "run/answer" && given != request.end()) {
        // An answer to a question does not name its variable, so the panel's run state is asked
        // which item the question is about and in which mode the run works.
        const Json state = panel_.answer("GET", "run", "").body;
        const Json question = state.value("question", Json::object());
        if (!question.is_object() || !question.contains("item")) return std::nullopt;
        if (question["item"].value("name", "") != ddm::host::facts::kAccessCode) return std::nullopt;
        return Attempt{state.value("mode", "offline"), locking};
    }
    return std::nullopt;
}

// The code was right when the access it opens is open once its run has
// come to a question or its end.
void PanelGate::judge(const Attempt& attempt, const ApiReply& reply) {
    // The locking code neither lengthens nor ends the wait, and a request the panel did not accept
    // says nothing about the code.
    if (attempt.locking || reply.status != 200) return;
    const Json state = panel_.answer("GET", "run", "").body;
    // While the run is going the access state may still change, so the attempt is set aside
    // instead of being counted now.
    if (state.value("state", "") == "running") {
        unjudged_ = attempt;
        return;
    }
    unjudged_.reset();
    const Json values = panel_.answer("GET", attempt.mode == "online" ? "device" : "values", "").body;
    const Json access = values.value("values", Json::object()).value(ddm::host::facts::kAccessState, Json());
    // The level is taken from the first member of the access state's object. Anything of another
    // shape reads as 0.
    const int held =
        access.is_object() && !access.empty() && access.begin()->is_number_integer() ? access.begin()->get<int>() : 0;
    if (held == ddm::host::facts::kCustomerAccess || held == ddm::host::facts::kServiceAccess)
        wait_.right();
    else
        wait_.wrong();
}

ApiReply PanelGate::answer(const std::string& method, const std::string& path, const std::string& body) {
    if (path == "journal" || path.rfind("journal/", 0) == 0) return journalRoute(method, path);
    const Json request = parsedObject(body);
    // Must come before the panel gets the request: once a question is answered, the run state may
    // no longer show which item it asked for.
    const std::optional<Attempt> attempt = codeAttempt(method, path, request);
    if (attempt && !attempt->locking) {
        if (unjudged_) judge(*unjudged_, ApiReply{});
        // Returning here keeps the code from the panel, so an attempt made during the wait is
        // neither tried nor counted as another wrong one.
        if (const int seconds = wait_.secondsLeft(); seconds > 0) {
            return ApiReply{
                429, Json{{"error", "too many wrong codes: the next is judged in " + std::to_string(seconds) + " s"},
                          {"retryAfter", seconds}}};
        }
    }
    // The panel receives the body as sent, not the parsed copy, so malformed JSON is still its own
    // to refuse.
    ApiReply reply = panel_.answer(method, path, body);
    if (attempt) judge(*attempt, reply);
    keepJournal();
    return reply;
}

}  // namespace ddhost
