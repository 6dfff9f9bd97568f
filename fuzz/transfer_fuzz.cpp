// Fuzz target: a whole upload or download through the reference host and its
// device, with the host's and the device's values, the abort point and a
// failing host call from the input.
//
// Invariants, checked on every input:
// - no crash, leak or sanitizer report;
// - an exception passes out of the transfer only as the host contract
//   allows: a host failure or an int once the host failed,
//   ddm::HostContractError once the front answered null; nothing else ever
//   (the module always names both lists);
// - every builtins object is deleted;
// - an upload whose pre-write action saved the access state ends with the
//   device back at it: at service access only when it was there before, at
//   locked access when it was locked (or at none of the three states); at
//   customer access or locked when it was at customer access. Left out where
//   the host's own restoring run failed, or the transfer passed an exception
//   out (the host gave up on it);
// - no message, prompt or error report holds the service code.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/device_facts.h"
#include "host/reference_device.h"
#include "host/transfer_run.h"
#include "module/exports.h"

namespace ddm::fuzz {
namespace {

constexpr int kLocked = ddm::host::facts::kLocked;
constexpr int kCustomer = ddm::host::facts::kCustomerAccess;
constexpr int kService = ddm::host::facts::kServiceAccess;

// The access state a device value stands for, as the restoring action
// reads it (a float, truncated). A value no float holds (infinite, not a
// number, out of a float's range) is none of the three states: the restoring
// action locks the device, as for any other.
int stateOf(const CDDCommonVariant& value) {
    const double d = value.toDouble();
    if (!(std::fabs(d) < 1e30)) return kLocked;
    const double state = std::trunc(static_cast<float>(d));
    return state == kService ? kService : state == kCustomer ? kCustomer : kLocked;
}

bool saved(const refhost::ReferenceHost& host) {
    for (const refhost::BuiltinCall& call : host.builtinCalls()) {
        if (call.operation != "assignValue" || call.arguments.empty()) continue;
        if (call.arguments[0].second.toText().str() == "HMISTATELOCKING_BACKUP") return true;
    }
    return false;
}

// Whether the host failed inside a run that restores the access state.
bool restoreFailed(const Bench& bench, const refhost::TransferRun& run) {
    if (!bench.hostFailed()) return false;
    const std::size_t at = bench.failedBuiltinCall();
    for (const refhost::TransferStep& step : run.steps) {
        const bool restoring =
            step.kind == refhost::TransferStep::PostAction || step.kind == refhost::TransferStep::AbortMethod;
        if (restoring && at >= step.firstCall && at < step.endCall) return true;
    }
    return false;
}

}  // namespace
}  // namespace ddm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ddm::fuzz;
    static const std::unique_ptr<ModuleInformationInterface> information(GetInformation());
    Bench& bench = Bench::get();
    const Script script = parseScript(data, size);
    const Bench::Round round(bench, script);
    refhost::ReferenceDevice::Values values;
    for (const auto& [name, value] : script.device) values[name] = value;
    refhost::ReferenceDevice device(values);
    bench.host.attachDevice(&device);
    const int before = stateOf(device.value("HMISTATELOCKING"));
    const CDDCommonVariant hostPrivateCode = bench.host.currentValue("HMIPRIVATECODE");

    const std::string what = script.download ? "download" : "upload";
    std::optional<refhost::TransferRun> run;
    const Outcome thrown = outcomeOf([&] {
        run = refhost::runTransfer(
            bench.calc, bench.host, *information, script.context,
            script.download ? refhost::TransferDirection::Download : refhost::TransferDirection::Upload);
    });
    bench.requireAllowed(thrown, false, what);
    bench.requireBuiltinsDeleted(what);
    if (run && !script.download && saved(bench.host) && !restoreFailed(bench, *run)) {
        const int after = stateOf(device.value("HMISTATELOCKING"));
        const bool customerCodeIsServiceCode = hostPrivateCode.toDouble() == 2917.0;
        bool restored = after == before;
        if (before == kCustomer) restored = after == kCustomer || after == kLocked || customerCodeIsServiceCode;
        // The closing code 0 opens a device whose private code is 0, as the
        // module's access method reads it.
        if (before == kLocked && device.value("HMIPRIVATECODE").toDouble() == 0.0)
            restored = after == kLocked || after == kCustomer;
        require(restored, what + ": the device ends at access state " + std::to_string(after) + ", saved " +
                              std::to_string(before));
    }
    bench.host.attachDevice(nullptr);
    bench.requireNoServiceCode(script, what);
    return 0;
}
