/// \file
/// Sessions for runs that must not touch the session their values come from:
/// each run starts from a copy of the values it is given, so that what it
/// changes stays its own, and what is asked meanwhile (from the run's
/// callbacks, or on another thread) goes to the session the values came
/// from. One session is kept and lent to one run at a time; a run that starts
/// while it is lent gets a session of its own, let go when the run ends.
#pragma once

#include <atomic>
#include <memory>

#include "host/module_loader.h"
#include "host/session/data_set.h"
#include "host/session/session.h"

namespace ddm::host {

/// The runs on one module, and the session kept for them.
class RunPool {
public:
    /// Runs on the module, which outlives the pool.
    explicit RunPool(const refhost::LoadedModule& module) : module_(module) {}
    RunPool(const RunPool&) = delete;
    RunPool& operator=(const RunPool&) = delete;

    /// One run's hold on the pool: counted from the moment it is taken, its
    /// session given back and the run no longer counted when it ends.
    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        /// The run's session, holding the values (its calls and error reports
        /// cleared): the kept one when no other run has it, else one of the
        /// run's own (the catalogue registered anew).
        Session& open(const DataSet& values, const Session::Options& options);

    private:
        friend class RunPool;
        explicit Lease(RunPool& pool);
        RunPool* pool_;
        bool kept_ = false;  // the run has the kept session
        std::unique_ptr<Session> own_;
    };

    /// Counts a run from now; cheap, so that it may be taken while the
    /// session the values come from is held still.
    Lease lease() { return Lease(*this); }
    /// The runs going on (leases taken and not yet ended).
    int running() const { return running_; }
    /// Lets the kept session go (the next run makes a new one); only while no
    /// run goes on.
    void clear() { kept_.reset(); }

private:
    const refhost::LoadedModule& module_;
    std::unique_ptr<Session> kept_;
    // Whether a run has the kept session (a flag rather than a lock: a run
    // started from a run's own callback is on the thread that has it).
    std::atomic<bool> lent_{false};
    std::atomic<int> running_{0};
};

}  // namespace ddm::host
