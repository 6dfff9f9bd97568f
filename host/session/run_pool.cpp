/*
 * Counts the runs going on and lends the pool's one session through an atomic flag, giving a run
 * that finds it taken a session of its own.
 */
#include "host/session/run_pool.h"

#include <utility>

namespace ddm::host {

RunPool::Lease::Lease(RunPool& pool) : pool_(&pool) { ++pool.running_; }

RunPool::Lease::Lease(Lease&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)),
      kept_(std::exchange(other.kept_, false)),
      own_(std::move(other.own_)) {}

// A moved-from lease has no pool, so it neither counts down nor gives the session back.
RunPool::Lease::~Lease() {
    own_.reset();
    if (!pool_) return;
    if (kept_) pool_->lent_ = false;
    --pool_->running_;
}

Session& RunPool::Lease::open(const DataSet& values, const Session::Options& options) {
    RunPool& pool = *pool_;
    if (!kept_ && !own_) {
        bool free = false;
        kept_ = pool.lent_.compare_exchange_strong(free, true);
    }
    std::unique_ptr<Session>& held = kept_ ? pool.kept_ : own_;
    // A session made for another context is replaced, not refilled.
    if (!held || held->context() != options.context) held = std::make_unique<Session>(pool.module_, options);
    Session* session = held.get();
    session->setLanguage(options.language);
    session->load(values);
    session->takeErrors();
    return *session;
}

}  // namespace ddm::host
