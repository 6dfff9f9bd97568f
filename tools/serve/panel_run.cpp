/*
 * Runs one piece of work at a time on a thread of its own, while other threads read its state,
 * answer its questions or ask it to stop. start hands the work over in next_, serve takes it and
 * calls it with Hooks, and finish stores the outcome. The work reports and asks through Hooks,
 * whose ask sleeps until answer, abort or a time limit ends the wait. One mutex guards what the
 * threads share; handed_ wakes the worker, changed_ those waiting for a change in the run.
 */
#include "tools/serve/panel_run.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "tools/serve/api_reply.h"

namespace ddhost {

// The order matters: abort wakes work that sleeps in ask, closed_ then lets serve return once
// nothing is handed over, and the join waits for both. Work that never looks at the stop request
// holds the join up until it returns.
PanelRun::~PanelRun() {
    abort();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    handed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool PanelRun::busy() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

void PanelRun::start(Json what, Work work) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A run that was asked to stop still counts as running until its work has returned, so a
        // start right after abort can be refused too.
        if (running_) throw runGoesOn();
        // clear also sets running_ to false, so it has to come before the new run's values are
        // set.
        clear();
        ++runs_;
        running_ = true;
        what_ = std::move(what);
        next_ = std::move(work);
    }
    // The thread is made at the first run and serves the later ones as well.
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { serve(); });
        } catch (...) {
            // No thread to run it (the system's limit): the run ends unrun, and the next may try again.
            const std::lock_guard<std::mutex> lock(mutex_);
            // Left in place, the work would be run by a thread that a later start manages to make.
            next_.reset();
            clear();
            error_ = "the host failed: no thread for the run";
            throw;
        }
    }
    handed_.notify_all();
}

void PanelRun::serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        handed_.wait(lock, [this] { return next_.has_value() || closed_; });
        // Work handed over before the close still runs (asked to stop, it ends at once).
        if (!next_) return;
        Work work = std::move(*next_);
        next_.reset();
        // The work runs without the mutex: its hooks lock it themselves, and a std::mutex locked
        // twice by one thread is undefined behaviour.
        lock.unlock();
        Hooks hooks(*this);
        std::optional<Json> result;
        std::string error;
        try {
            result = work(hooks);
        } catch (const std::exception& e) {
            error = std::string("the host failed: ") + e.what();
        } catch (...) {
            error = "the host failed";
        }
        work = nullptr;  // what it holds goes while the run still counts as going
        finish(std::move(result), std::move(error));
        lock.lock();
    }
}

// The caller holds the mutex. runs_ and questions_ are left alone, so numbers go on rising and a
// late answer cannot match a question of a newer run.
void PanelRun::clear() {
    running_ = stop_ = timedOut_ = false;
    what_ = nullptr;
    progress_ = Json::object();
    steps_ = Json::array();
    question_ = nullptr;
    reply_.reset();
    result_ = nullptr;
    error_.clear();
}

const char* PanelRun::stateName() const { return running_ ? (question_.is_null() ? "running" : "asking") : "done"; }

void PanelRun::finish(std::optional<Json> result, std::string error) {
    const std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    question_ = nullptr;
    if (result) result_ = std::move(*result);
    error_ = std::move(error);
    // The work's own error goes before the time limit's. Whole seconds are shown: 90000 ms reads
    // as 90 s, 1500 ms as 1 s.
    if (timedOut_ && error_.empty()) {
        error_ =
            "no answer came within " + std::to_string(answerTimeout_.count() / 1000) + " s: the run was asked to stop";
    }
    changed_.notify_all();
}

void PanelRun::settle(std::chrono::milliseconds most) {
    std::unique_lock<std::mutex> lock(mutex_);
    waitFor(lock, most, [this] { return settledNow(); });
}

bool PanelRun::settled() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return settledNow();
}

bool PanelRun::waitFor(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds most,
                       const std::function<bool()>& done) {
    // The limit becomes one fixed point in time, so a wake that does not satisfy done does not
    // start the wait anew.
    return clock_.waitUntil(changed_, lock, clock_.now() + most, done);
}

Json PanelRun::state() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (runs_ == 0) return Json{{"state", "none"}};
    Json out{{"run", runs_}, {"state", stateName()}};
    out.update(what_);
    // Merged after what_, so a member of the same name in progress_ replaces the one given at the
    // start.
    out.update(progress_);
    if (!steps_.empty()) out["steps"] = steps_;
    out["stopRequested"] = stop_;
    if (!question_.is_null()) out["question"] = question_;
    if (!running_ && !result_.is_null()) out["result"] = result_;
    if (!error_.empty()) out["error"] = error_;
    return out;
}

std::optional<PanelRun::Asked> PanelRun::asked() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (question_.is_null()) return std::nullopt;
    return Asked{question_["id"].get<std::uint64_t>(), prompted_};
}

Json PanelRun::summary() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (runs_ == 0) return Json{{"state", "none"}};
    return Json{{"run", runs_}, {"state", stateName()}, {"question", question_.is_null() ? Json() : question_["id"]}};
}

void PanelRun::answer(std::uint64_t question, Json reply) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // If question 7 ran out of time and 8 is now asked, an answer to 7 gets the 409 and does not
    // settle 8.
    if (question_.is_null() || question_["id"] != question) throw ApiError(409, "that question is no longer asked");
    reply_ = std::move(reply);
    // Cleared at once, so a second answer to the same question is refused even before the work has
    // woken.
    question_ = nullptr;
    changed_.notify_all();
}

void PanelRun::abort() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!running_) return;
    stop_ = true;
    question_ = nullptr;
    changed_.notify_all();
}

// An empty optional means the run is to stop, a JSON null that the caller's own waitAtMost ran
// out, and otherwise the value is the answer.
std::optional<Json> PanelRun::Hooks::ask(Json question, std::optional<std::chrono::milliseconds> waitAtMost,
                                         Prompted prompted) {
    PanelRun& run = run_;
    std::unique_lock<std::mutex> lock(run.mutex_);
    if (run.stop_) return std::nullopt;
    question["id"] = ++run.questions_;
    run.question_ = std::move(question);
    run.prompted_ = std::move(prompted);
    run.reply_.reset();
    run.changed_.notify_all();
    // With a run limit of 60 s, a waitAtMost of 5 s waits 5 s and one of 90 s waits 60 s; either
    // way running out returns null and the run goes on. Only without waitAtMost does it stop the
    // run.
    const auto most = waitAtMost ? std::min(*waitAtMost, run.answerTimeout_) : run.answerTimeout_;
    const bool woken = run.waitFor(lock, most, [&run] { return run.stop_ || run.reply_.has_value(); });
    run.question_ = nullptr;
    if (!woken && waitAtMost) return Json(nullptr);
    if (!woken) run.stop_ = run.timedOut_ = true;
    // A stop wins over an answer that arrived before the work woke.
    if (run.stop_) return std::nullopt;
    std::optional<Json> reply = std::move(run.reply_);
    run.reply_.reset();
    return reply;
}

bool PanelRun::Hooks::stopRequested() const {
    const std::lock_guard<std::mutex> lock(run_.mutex_);
    return run_.stop_;
}

void PanelRun::Hooks::progress(Json members) {
    const std::lock_guard<std::mutex> lock(run_.mutex_);
    run_.progress_.update(members);
}

void PanelRun::Hooks::step(Json step) {
    const std::lock_guard<std::mutex> lock(run_.mutex_);
    run_.steps_.push_back(std::move(step));
}

}  // namespace ddhost
