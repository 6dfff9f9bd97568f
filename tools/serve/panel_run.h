// The panel's runs: methods or a transfer on a thread of their own, whose
// questions wait for the page's answers while the server keeps serving.
//
// One run at a time, each on the run's thread (made at the first run, kept
// for the next). It is the only one that touches the sessions the work uses
// until the run has ended (the work and all it holds are gone before the run
// counts as ended); the server's worker asks only for the run's state here,
// answers its question or asks it to stop. A question left unanswered past
// the time-out aborts the run. Its times go by the clock it is given.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "tools/ddhost/output.h"
#include "tools/serve/clock.h"

namespace ddhost {

inline constexpr std::chrono::milliseconds kAnswerTimeout = std::chrono::minutes(5);

class PanelRun {
public:
    // Its waits go by `clock`, which outlives the run.
    explicit PanelRun(std::chrono::milliseconds answerTimeout, const Clock* clock = &Clock::steady())
        : answerTimeout_(answerTimeout), clock_(*clock) {}
    // Asks a run still going to stop, and waits for its end and the thread's.
    ~PanelRun();
    PanelRun(const PanelRun&) = delete;
    PanelRun& operator=(const PanelRun&) = delete;

    // The variable a question's answer is set to, where it sets one (a
    // prompt for its value, the value just edited): its own name (Latin-1;
    // empty: none), and whether it is the device's side's (an online run) or
    // the data set's. Said by the run, which asks the question, from the
    // variable the question names.
    struct Prompted {
        std::string variable;
        bool online;
    };
    // The question asked now: its id and the variable its answer is set to.
    struct Asked {
        std::uint64_t id;
        Prompted prompted;
    };

    // What the work reaches from the run's thread.
    class Hooks {
    public:
        explicit Hooks(PanelRun& run) : run_(run) {}
        // Shows the question and waits for the page's answer: the answer's
        // JSON, null when `waitAtMost` passed first (a delay that ends by
        // itself), none when the user asked to stop or the time-out passed
        // (which asks to stop). Once a stop is asked, no question waits.
        // `prompted`: the variable the answer is set to (asked()).
        std::optional<Json> ask(Json question, std::optional<std::chrono::milliseconds> waitAtMost = std::nullopt,
                                Prompted prompted = {"", false});
        // Whether the user asked to stop (or a question timed out).
        bool stopRequested() const;
        // What the run has done so far, shown with its state (members merged in).
        void progress(Json members);
        // One more step done, shown in the state's "steps": appended, never
        // copied, so that a step costs the same however many came before.
        void step(Json step);
        // The run's clock: what the work's own times go by too.
        const Clock& clock() const { return run_.clock_; }

    private:
        PanelRun& run_;
    };
    using Work = std::function<Json(Hooks& hooks)>;

    // Whether a run is going on; nothing else may touch the module meanwhile.
    bool busy() const;
    // Starts the work on the run's thread; throws ApiError (409) while a run
    // is going on. `what` names the run: {"kind", "method"|"transfer",
    // ...}.
    void start(Json what, Work work);
    // Waits until the run asks something or has ended, or `most` passed.
    void settle(std::chrono::milliseconds most);
    // Whether the run has come to a question or its end (true while none
    // goes on): what settle() waits for.
    bool settled() const;
    // {"run", "state": "running"|"asking"|"done", the members of `what` and of
    // the progress, "question" (with its "id"), "result" (the work's JSON) or
    // "error" once done}; {"state": "none"} before the first run. Made when
    // asked: the one copy of what the run holds that an answer needs.
    Json state() const;
    // {"run", "state", "question": its id or null}: what a page compares to
    // see whether the run moved on.
    Json summary() const;
    // The question asked now; none while none is.
    std::optional<Asked> asked() const;
    // The page's answer to the question of that id; throws ApiError (409)
    // when that question is no longer asked.
    void answer(std::uint64_t question, Json reply);
    // Asks the run to stop, as a host's abort does.
    void abort();

private:
    // The state of no run: what a run starts from. Called with mutex_ held.
    void clear();
    // "running", "asking" or "done". Called with mutex_ held.
    const char* stateName() const;
    // Whether the run has come to a question or its end. Called with mutex_ held.
    bool settledNow() const { return !running_ || !question_.is_null(); }
    void finish(std::optional<Json> result, std::string error);
    // The run's thread: each work handed over, until the run is closed.
    void serve();
    // Waits (the lock held) until `done` or `most` has passed on the run's
    // clock; whether `done`.
    bool waitFor(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds most, const std::function<bool()>& done);

    const std::chrono::milliseconds answerTimeout_;
    const Clock& clock_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable handed_;  // work handed over, or the run closed
    std::thread thread_;
    // Guarded by mutex_.
    std::optional<Work> next_;  // handed over, not yet begun
    bool closed_ = false;
    std::uint64_t runs_ = 0;
    std::uint64_t questions_ = 0;
    bool running_ = false;
    bool stop_ = false;
    bool timedOut_ = false;
    Json what_;
    Json progress_ = Json::object();
    Json steps_ = Json::array();    // a transfer's steps so far; none shown while empty
    Json question_;                 // null: none asked
    Prompted prompted_{"", false};  // the variable the question's answer is set to
    std::optional<Json> reply_;
    Json result_;
    std::string error_;
};

}  // namespace ddhost
