// Fuzz target: one method run with the user's answers, the host's abort
// requests and ignoreAbort from the input, in a state the input sets, on a
// host whose builtins or queries fail at a call the input chooses.
//
// Invariants, checked on every input:
// - no crash, leak or sanitizer report;
// - an exception passes out of executeMethod only as the host contract
//   allows: a host failure once the host failed; an int only when it was
//   thrown outside the method's statements (getMethodBuiltins, beginMethod,
//   the builtins' own ending calls, or the report of an id that is no
//   method); ddm::HostContractError once the front answered null; nothing
//   else ever;
// - every builtins object is deleted, on every way out;
// - a run that returns answers -1 for an id that is no method, and otherwise
//   0 or -2, the answer of the endMethod that is its last builtin call; -2
//   only after abortMethod(-2);
// - a run that no int ended (one thrown inside its statements, a nested
//   run's start and end among them), with ignoreAbort or without abort
//   requests, ends normally unless its method stops of its own accord;
// - every abort method a run registers is a method of the catalogue;
// - no message, prompt or error report holds the service code.
#include <string>

#include "engine/catalogue.h"
#include "fuzz/fuzz_support.h"

namespace ddm::fuzz {
namespace {

// The builtin calls an int thrown from passes out of the run.
bool outsideStatements(const std::string& operation) {
    for (const char* o : {"getMethodBuiltins", "builtins.beginMethod", "builtins.endMethod", "builtins.abortMethod"}) {
        if (operation == o) return true;
    }
    return false;
}

// Methods that end through the abort path of their own accord.
bool stopsOfItsOwnAccord(DDLong method) {
    return method == item::func2_TOT_set_tot_post_edit || method == item::meth_write_limits;
}

}  // namespace
}  // namespace ddm::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ddm::fuzz;
    using namespace ddm;
    Bench& bench = Bench::get();
    const Script script = parseScript(data, size);
    const Bench::Round round(bench, script);
    const DDLong id = script.item;
    const bool isMethod = isOfKind(id, DD_OBJECT_METHOD);
    auto object = isItemId(id)
                      ? bench.fresh(id)
                      : std::unique_ptr<CDDObject>(new CDDMethod(CDDDefinition(id, "probe", DD_OBJECT_METHOD)));
    const std::string what = "run of " + std::to_string(id);
    int result = 0;
    const Outcome thrown = outcomeOf(
        [&] { result = bench.calc.executeMethod(script.context, object.get(), script.argument, script.ignoreAbort); });
    bench.requireAllowed(thrown, false, what);
    if (thrown == Outcome::integer && isMethod) {
        require(outsideStatements(bench.failedCall()->operation),
                what + ": an int thrown at " + bench.failedCall()->operation + " passed out of the run");
    }
    bench.requireBuiltinsDeleted(what);
    if (thrown == Outcome::returned) {
        const auto& calls = bench.host.builtinCalls();
        if (!isMethod) {
            require(result == -1, what + ": a run of no method answered " + std::to_string(result));
        } else {
            require(result == 0 || result == -2, what + ": answered " + std::to_string(result));
            require(!calls.empty() && calls.back().operation == "endMethod" && calls.back().answer &&
                        calls.back().answer->toInt() == result,
                    what + ": the answer is not that of its last endMethod");
            // An int that did not pass out was thrown inside the statements
            // (a builtin's, or the start or end of a nested run) and ended
            // the run through the abort path.
            const bool intEnded = bench.hostFailed() && script.failAsInt;
            if (!intEnded && (script.ignoreAbort || script.abortAfter == 0) && !stopsOfItsOwnAccord(id)) {
                require(result == 0, what + ": ended aborted though nothing asked it to");
            }
        }
    }
    for (const std::string& name : bench.host.takeAbortMethods()) {
        require(isOfKind(itemId(name), DD_OBJECT_METHOD), what + ": registered the abort method " + name);
    }
    bench.requireNoServiceCode(script, what);
    return 0;
}
