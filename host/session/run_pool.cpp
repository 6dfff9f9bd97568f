#include "host/session/run_pool.h"

#include <utility>

namespace ddm::host {

RunPool::Lease::Lease(RunPool& pool) : pool_(&pool) { ++pool.running_; }

RunPool::Lease::Lease(Lease&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)), kept_(std::move(other.kept_)), own_(std::move(other.own_)) {}

RunPool::Lease::~Lease() {
    own_.reset();
    if (kept_.owns_lock()) kept_.unlock();
    if (pool_) --pool_->running_;
}

Session& RunPool::Lease::open(const DataSet& values, const Session::Options& options) {
    RunPool& pool = *pool_;
    Session* session = nullptr;
    kept_ = std::unique_lock<std::mutex>(pool.keptLock_, std::try_to_lock);
    if (kept_.owns_lock()) {
        if (!pool.kept_ || pool.kept_->context() != options.context)
            pool.kept_ = std::make_unique<Session>(pool.module_, options);
        pool.kept_->setLanguage(options.language);
        session = pool.kept_.get();
    } else {
        own_ = std::make_unique<Session>(pool.module_, options);
        session = own_.get();
    }
    session->load(values);
    session->takeErrors();
    return *session;
}

void RunPool::clear() {
    const std::lock_guard<std::mutex> held(keptLock_);
    kept_.reset();
}

}  // namespace ddm::host
