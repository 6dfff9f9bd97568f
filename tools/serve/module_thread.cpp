/*
 * Runs the gate's calls on one thread. answer() queues a pointer to a Job on its caller's stack
 * and sleeps until the job is done; work() takes the jobs in order. The mutex guards the queue,
 * the flag and the results, and is dropped around gate calls so that others can queue or stop
 * meanwhile.
 */
#include "tools/serve/module_thread.h"

#include <chrono>
#include <utility>

namespace ddhost {

namespace {

// How often the module thread, while no request comes, looks whether the
// journal is to be written.
constexpr auto kJournalSlice = std::chrono::seconds(1);

}  // namespace

// clock_ is bound before gate_ moves the options away.
ModuleThread::ModuleThread(Panel& panel, GateOptions gate)
    : clock_(*gate.clock), gate_(panel, std::move(gate)), thread_([this] { work(); }) {}

ModuleThread::~ModuleThread() {
    stop();
    thread_.join();
}

std::optional<ApiReply> ModuleThread::answer(const std::string& method, const std::string& path,
                                             const std::string& body) {
    Job job{method, path, body, std::nullopt, false};
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) return std::nullopt;
    jobs_.push_back(&job);
    changed_.notify_all();
    // Returning earlier would leave jobs_ or work() with a dangling pointer, as job lives here.
    changed_.wait(lock, [&] { return job.done; });
    return std::move(job.reply);
}

void ModuleThread::stop() {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // A job being answered has left jobs_ already, so its caller still waits for the reply; those
    // here return none.
    for (Job* job : jobs_) job->done = true;
    jobs_.clear();
    changed_.notify_all();
}

void ModuleThread::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!clock_.waitUntil(changed_, lock, clock_.now() + kJournalSlice,
                              [&] { return stopping_ || !jobs_.empty(); })) {
            lock.unlock();
            gate_.keepJournal();
            lock.lock();
            continue;
        }
        if (stopping_) return;
        Job* job = jobs_.front();
        jobs_.pop_front();
        lock.unlock();
        ApiReply reply;
        try {
            reply = gate_.answer(job->method, job->path, job->body);
        } catch (...) {  // the Panel throws nothing; this thread must not end on it if it does
            reply = ApiReply{500, Json{{"error", "the server failed to answer"}}};
        }
        lock.lock();
        job->reply = std::move(reply);
        job->done = true;
        changed_.notify_all();
    }
}

}  // namespace ddhost
