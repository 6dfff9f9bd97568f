// The reference host with the faults the tests and the fuzz targets inject,
// built on its one derivation point (ReferenceHost::answers, which sees each
// call the host records, the builtins' calls included): it fails at a
// chosen call (a HostFailure, or the int 0 that a builtin throws to end its
// method run), answers null where a query owes an object (a host that
// breaks its contract), and counts the error notices the module issues and
// the builtins objects of method runs that live.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "host/reference_host.h"
#include "support/counted_builtins.h"

namespace ddm::test {

class FaultyHost final : public refhost::ReferenceHost {
public:
    // The k-th call from now (1 = the next) throws HostFailure, or with
    // asInt the int 0; 0 disarms. Counted over the calls recorded.
    void failAtCall(std::size_t k, bool asInt = false) {
        failAt_ = k == 0 ? 0 : calls().size() + k;
        failAsInt_ = asInt;
    }
    // Queries answer null instead of an object.
    void answerNull(bool on) { answerNull_ = on; }
    // How many error notices the module issued.
    std::size_t issuedNotices() const { return notice_.issued; }
    // How many builtins objects the host made for method runs are alive (a
    // run deletes its own).
    std::size_t builtinsAlive() const { return builtinsAlive_; }

    // The host's builtins for a run, counted while they live.
    MethodBuiltins* getMethodBuiltins(Context context) override {
        std::unique_ptr<MethodBuiltins> made(ReferenceHost::getMethodBuiltins(context));
        return made ? new CountedBuiltins(std::move(made), builtinsAlive_) : nullptr;
    }

    // The host's notice, counted as it is issued.
    ErrorNotice* reportError(const CStrPP& text) override {
        notice_.host = ReferenceHost::reportError(text);
        return notice_.host ? &notice_ : nullptr;
    }

protected:
    bool answers(const refhost::HostCall& call) override {
        if (failAt_ != 0 && calls().size() == failAt_) {
            failAt_ = 0;
            if (failAsInt_) throw 0;
            throw refhost::HostFailure("host failure at " + call.operation);
        }
        return !answerNull_;
    }

private:
    struct CountedNotice final : ErrorNotice {
        ErrorNotice* host = nullptr;
        std::size_t issued = 0;
        int issue() override {
            ++issued;
            return host->issue();
        }
    };

    std::size_t failAt_ = 0;
    bool failAsInt_ = false;
    bool answerNull_ = false;
    CountedNotice notice_;
    std::size_t builtinsAlive_ = 0;
};

}  // namespace ddm::test
