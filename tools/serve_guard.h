// What stands between a request and the panel, beside Host and Origin
// (tools/serve.h): the token that only the person who started the server
// holds, the wait after wrong access codes, and the journal that keeps the
// data set through a crash.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/serve_api.h"

namespace ddhost {

// --- the token

// The cookie that carries the token once the address with it was opened.
inline constexpr char kTokenCookie[] = "ddhost_token";

// A new random token: 192 bits from the system's random source, as 48 hex
// digits. Throws std::runtime_error when the system gives none.
std::string newToken();

// Whether the two are equal, in a time that does not depend on where they
// differ (only on the length of `given`).
bool sameSecret(std::string_view expected, std::string_view given);

enum class Admission { Allowed, Missing, Wrong };

// Whether a request comes from the token's holder: by "Authorization:
// Bearer TOKEN" or by the cookie (the Cookie header as sent). Every request
// is allowed when the token is empty (--no-token).
Admission admission(const std::string& token, const std::string& authorization, const std::string& cookie);

// Writes the token into a new file at path, mode 0600, for scripts; a file
// left from an earlier run (a regular file of this user) is replaced, anything
// else at the path is refused (throws std::runtime_error).
void writeTokenFile(const std::filesystem::path& path, const std::string& token);

// --- the wait after wrong codes

// Each wrong access code doubles the wait before the next code is judged:
// none for the first two, 1 s after the third, up to kLongestCodeWait. A
// right code ends it. The clock is given, so that tests can move it.
class CodeWait {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr int kFreeAttempts = 2;
    static constexpr std::chrono::seconds kLongestCodeWait{60};

    explicit CodeWait(Now now = &Clock::now) : now_(std::move(now)) {}

    // The whole seconds left before the next code is judged (0: at once).
    int secondsLeft() const;
    void wrong();
    void right();
    int wrongInARow() const { return wrong_; }

private:
    Now now_;
    int wrong_ = 0;
    Clock::time_point until_{};
};

// --- the gate

// The journal of a module file: in $XDG_STATE_HOME/ddhost/ (else
// ~/.local/state/ddhost/), one file per module file (named by its path).
// Empty when neither folder is known.
std::filesystem::path journalFor(const std::filesystem::path& moduleFile);

struct GateOptions {
    std::filesystem::path journal;  // empty: none kept
    CodeWait::Now now = &CodeWait::Clock::now;
};

// Answers the API's requests as the server hands them over (the path below
// "/api/", the body): the code wait and the journal's routes here, the rest
// by the Panel. One thread calls it at a time (the server's module thread),
// as the Panel requires.
//
// Its own routes:
//   GET  journal          {"pending": bool, "reason", "changes"}: whether a
//                         journal from a run that did not end cleanly waits
//                         to be restored or discarded
//   POST journal/restore  the data set replaced by the journal's (as POST
//                         dataset); answers its {"changes"}
//   POST journal/discard  the journal left is removed
// A code attempt (an edit or online write of the access code, the answer to
// a question for it) while the wait lasts: 429 {"error", "retryAfter": s}.
class PanelGate {
public:
    explicit PanelGate(Panel& panel, GateOptions options = {});
    // A clean end: the journal is removed.
    ~PanelGate();
    PanelGate(const PanelGate&) = delete;
    PanelGate& operator=(const PanelGate&) = delete;

    ApiReply answer(const std::string& method, const std::string& path, const std::string& body);

    // Writes the journal when the data set changed since it was last
    // written (answer() calls it; the server calls it between requests too,
    // for a run that changes values on its own). Never throws: a journal
    // that cannot be written is said once on stderr.
    void keepJournal();

    const CodeWait& codeWait() const { return wait_; }

private:
    struct Attempt {
        std::string mode;  // whose access state the code opens: "offline" or "online"
        bool locking;      // the locking code: no guess
    };
    std::optional<Attempt> codeAttempt(const std::string& method, const std::string& path, const Json& request);
    void judge(const Attempt& attempt, const ApiReply& reply);
    ApiReply journalRoute(const std::string& method, const std::string& path);

    Panel& panel_;
    GateOptions options_;
    CodeWait wait_;
    std::optional<Attempt> unjudged_;  // a code whose run had not ended when it was answered
    std::filesystem::path left_;       // a journal an earlier run left (empty: none)
    std::string leftReason_;
    std::uint64_t written_ = 0;  // the change counter the journal was last written at
    bool journalFailed_ = false;
};

}  // namespace ddhost
