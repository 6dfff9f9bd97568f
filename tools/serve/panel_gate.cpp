#include "tools/serve/panel_gate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "host/device_facts.h"
#include "host/json/json_parse.h"
#include "host/session/data_set_file.h"
#include "host/system.h"
#include "platform/safe_file.h"

namespace ddhost {
namespace {

namespace fs = std::filesystem;

using ddm::host::systemError;
using ddm::host::trimmed;

// Writes the text as the whole file, a file of this user's alone (mode
// 0600), by the one writer of the program's files: a reader or a crash
// meets the old file or the new one, never a part.
void replaceWhole(const fs::path& file, const std::string& text, const std::string& refusal,
                  const std::string& failed) {
    using Kind = ddm::platform::FileFailure::Kind;
    const auto failure = ddm::platform::saveWhole(file.string(), text, ddm::platform::SaveRules{0600, true});
    if (!failure) return;
    const bool refused = failure->kind == Kind::NotRegular || failure->kind == Kind::Refused;
    throw std::runtime_error((refused ? refusal : failed) + " " + file.string() + ": " + failure->why);
}

// A folder of this user's only (0700), made with its parents when missing.
void makeOwnFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        throw std::runtime_error("cannot keep a journal in " + folder.string() + ": no folder of this user's");
    if ((status.st_mode & 0077) != 0) ::chmod(folder.c_str(), 0700);
}

// 64 bits of FNV-1a: a name for a path that stays the same from run to run.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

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
    if (::stat(file.c_str(), &status) != 0) return {};
    std::tm utc{};
    ::gmtime_r(&status.st_mtime, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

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
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error(systemError("cannot make a token"));
        got += static_cast<std::size_t>(n);
    }
    return hex(bytes, sizeof bytes);
}

bool sameSecret(std::string_view expected, std::string_view given) {
    unsigned char differ = expected.size() == given.size() ? 0 : 1;
    for (std::size_t i = 0; i < given.size(); ++i)
        differ |= static_cast<unsigned char>(given[i] ^ (expected.empty() ? 0 : expected[i % expected.size()]));
    return differ == 0;
}

Admission admission(const std::string& token, const std::string& authorization) {
    if (token.empty()) return Admission::Allowed;
    if (authorization.empty()) return Admission::Missing;
    const std::string scheme = "Bearer ";
    const std::string given =
        authorization.size() > scheme.size() && ::strncasecmp(authorization.c_str(), "bearer ", scheme.size()) == 0
            ? std::string(trimmed(std::string_view(authorization).substr(scheme.size())))
            : authorization;
    return sameSecret(token, given) ? Admission::Allowed : Admission::Wrong;
}

void writeTokenFile(const fs::path& path, const std::string& token) {
    replaceWhole(path, token + "\n", "will not write the token to", "cannot write the token to");
}

// --- the wait after wrong codes

int CodeWait::secondsLeft() const {
    const auto left = until_ - now_();
    if (left <= Clock::duration::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void CodeWait::wrong() {
    ++wrong_;
    if (wrong_ <= kFreeAttempts) return;
    const int doublings = std::min(wrong_ - kFreeAttempts - 1, 6);
    const auto wait = std::min<std::chrono::seconds>(std::chrono::seconds(1 << doublings), kLongestCodeWait);
    until_ = now_() + wait;
}

void CodeWait::right() {
    wrong_ = 0;
    until_ = {};
}

CodeWait::Now codeWaitClock(const char* given) {
    if (given && std::string_view(given) == "frozen") {
        const CodeWait::Clock::time_point start = CodeWait::Clock::now();
        return [start] { return start; };
    }
    return &CodeWait::Clock::now;
}

// --- the gate

fs::path journalFor(const fs::path& moduleFile) {
    fs::path folder;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        folder = state;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        folder = fs::path(home) / ".local" / "state";
    } else {
        return {};
    }
    std::error_code error;
    const fs::path absolute = fs::weakly_canonical(fs::absolute(moduleFile, error), error);
    const std::uint64_t hash = fnv1a(absolute.string());
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(hash >> (8 * (7 - i)));
    return folder / "ddhost" / ("panel-" + moduleFile.stem().string() + "-" + hex(bytes, 8) + ".json");
}

namespace {

// Where the journal of an earlier run waits to be restored or discarded.
fs::path leftFor(const fs::path& journal) {
    fs::path left = journal;
    left.replace_extension(".left.json");
    return left;
}

// Where a clean stop keeps the journal of a data set with unsaved changes.
fs::path unsavedFor(const fs::path& journal) {
    fs::path left = journal;
    left.replace_extension(".unsaved.json");
    return left;
}

bool regularFile(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

Json dataSetNow(Panel& panel) {
    const ApiReply file = panel.answer("GET", "dataset", "");
    return file.status == 200 ? file.body : Json();
}

}  // namespace

PanelGate::PanelGate(Panel& panel, GateOptions options)
    : panel_(panel), options_(std::move(options)), wait_(options_.now) {
    written_ = changeCounter(panel_);
    saved_ = dataSetNow(panel_);
    defaultsFile_ = saved_;
    if (options_.journal.empty()) return;
    makeOwnFolder(options_.journal.parent_path());
    // The lock first: a journal another live panel holds is no leftover.
    const fs::path lockFile = options_.journal.string() + ".lock";
    ddm::host::Descriptor lock(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lock.get() < 0) throw std::runtime_error(systemError("cannot lock the journal " + lockFile.string()));
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) throw std::runtime_error(systemError("cannot lock the journal " + lockFile.string()));
        std::cerr << "ddhost: warning: another panel on this module file keeps its journal ("
                  << options_.journal.string() << "): this panel keeps none, and offers none" << std::endl;
        options_.journal.clear();
        return;
    }
    lock_ = lock.release();
    const fs::path left = leftFor(options_.journal);
    const fs::path unsaved = unsavedFor(options_.journal);
    // A journal present: the last run ended without its clean end. It waits
    // beside the new one until the person restores or discards it.
    if (regularFile(options_.journal)) {
        if (::rename(options_.journal.c_str(), left.c_str()) != 0) {
            ::close(std::exchange(lock_, -1));
            throw std::runtime_error(systemError("cannot keep the journal " + options_.journal.string()));
        }
    }
    // A crash's journal first; a clean stop's unsaved changes at the next start.
    if (regularFile(left)) {
        left_ = left;
        leftReason_ = "crash";
    } else if (regularFile(unsaved)) {
        left_ = unsaved;
        leftReason_ = "unsaved";
    }
    if (!left_.empty()) leftWrittenAt_ = writtenAt(left_);
}

void PanelGate::startAnew() {
    panel_.startAnew();
    wait_.right();
    unjudged_.reset();
    saved_ = defaultsFile_;
    keepJournal();
}

bool PanelGate::unsaved() {
    const Json now = dataSetNow(panel_);
    return !now.is_null() && now != saved_ && now != defaultsFile_;
}

PanelGate::~PanelGate() {
    if (options_.journal.empty()) return;
    try {
        keepJournal();
        if (!unsaved()) {
            ::unlink(options_.journal.c_str());
        } else if (journalFailed_ || !regularFile(options_.journal)) {
            std::cerr << "ddhost: the data set's changes not saved to a file are lost: its journal could not be "
                         "written"
                      << std::endl;
        } else {
            const fs::path unsavedFile = unsavedFor(options_.journal);
            const bool moved = ::rename(options_.journal.c_str(), unsavedFile.c_str()) == 0;
            std::cerr << "ddhost: the data set holds changes not saved to a file: they are kept in "
                      << (moved ? unsavedFile : options_.journal).string() << " and offered at the next start"
                      << std::endl;
        }
    } catch (const std::exception& e) {
        std::cerr << "ddhost: the panel's journal is left as it was: " << e.what() << std::endl;
    }
    if (lock_ >= 0) ::close(lock_);
}

void PanelGate::keepJournal() {
    if (options_.journal.empty()) return;
    try {
        const std::uint64_t now = changeCounter(panel_);
        if (now == written_) return;
        const ApiReply file = panel_.answer("GET", "dataset", "");
        if (file.status != 200) return;
        replaceWhole(options_.journal, file.body.dump(2) + "\n", "will not write", "cannot write");
        written_ = now;
        journalFailed_ = false;
    } catch (const std::exception& e) {
        if (!journalFailed_) std::cerr << "ddhost: the panel's journal is not kept: " << e.what() << std::endl;
        journalFailed_ = true;
    }
}

ApiReply PanelGate::journalRoute(const std::string& method, const std::string& path) {
    const std::string action = path == "journal" ? "" : path.substr(std::string("journal/").size());
    if (action.empty()) {
        if (method != "GET") return ApiReply{405, Json{{"error", "\"journal\" does not take " + method}}};
        Json out{{"pending", !left_.empty()}, {"kept", !options_.journal.empty()}};
        if (!left_.empty()) {
            out["writtenAt"] = leftWrittenAt_;
            out["reason"] = leftReason_;
        }
        return ApiReply{200, out};
    }
    if (action != "restore" && action != "discard")
        return ApiReply{404, Json{{"error", "the API has no \"" + path.substr(0, 60) + "\""}}};
    if (method != "POST") return ApiReply{405, Json{{"error", "\"" + path + "\" does not take " + method}}};
    if (left_.empty()) return ApiReply{409, Json{{"error", "no journal waits to be restored"}}};
    if (action == "restore") {
        std::string text;
        const bool read = !ddm::platform::readRegularFile(left_.string(), ddm::host::kDataSetFileLimit, text);
        const std::optional<Json> file = read ? ddm::host::parseJson(text) : std::nullopt;
        if (!file || !file->is_object()) return ApiReply{409, Json{{"error", "the journal cannot be read"}}};
        ApiReply reply = panel_.answer("POST", "dataset", Json{{"file", *file}}.dump());
        if (reply.status != 200) return reply;
    }
    ::unlink(left_.c_str());
    left_.clear();
    return ApiReply{200, Json{{"pending", false}}};
}

// The code was right when the access it opens is open once its run has
// come to a question or its end.
void PanelGate::judge(const Attempt& attempt, const ApiReply& reply) {
    if (attempt.locking || reply.status != 200) return;
    const Json state = panel_.answer("GET", "run", "").body;
    if (state.value("state", "") == "running") {
        unjudged_ = attempt;
        return;
    }
    unjudged_.reset();
    const Json values = panel_.answer("GET", attempt.mode == "online" ? "device" : "values", "").body;
    const Json access = values.value("values", Json::object()).value(ddm::host::facts::kAccessState, Json());
    const int held =
        access.is_object() && !access.empty() && access.begin()->is_number_integer() ? access.begin()->get<int>() : 0;
    if (held == ddm::host::facts::kCustomerAccess || held == ddm::host::facts::kServiceAccess)
        wait_.right();
    else
        wait_.wrong();
}

ApiReply PanelGate::answer(const std::string& method, const std::string& path, const std::string& body) {
    if (path == "journal" || path.rfind("journal/", 0) == 0) return journalRoute(method, path);
    std::optional<Attempt> attempt;
    if (const auto entry = panel_.codeEntry(method, path, body))
        attempt = Attempt{entry->mode == Panel::Mode::Online ? "online" : "offline", entry->locking};
    if (attempt && !attempt->locking) {
        if (unjudged_) judge(*unjudged_, ApiReply{});
        if (const int seconds = wait_.secondsLeft(); seconds > 0) {
            return ApiReply{
                429, Json{{"error", "too many wrong codes: the next is judged in " + std::to_string(seconds) + " s"},
                          {"retryAfter", seconds}}};
        }
    }
    ApiReply reply = panel_.answer(method, path, body);
    if (attempt) judge(*attempt, reply);
    // What was saved to a file or loaded from one: a clean stop loses nothing else.
    if (reply.status == 200 && method == "GET" && path == "dataset") saved_ = reply.body;
    if (reply.status == 200 && method == "POST" && path == "dataset") saved_ = dataSetNow(panel_);
    keepJournal();
    return reply;
}

}  // namespace ddhost
