/*
 * Runs one method body against the host's builtins object and wraps the builtins a body may call.
 * MethodRun::execute opens the run, calls the body and closes it. The wrappers turn item ids into
 * names, and those that talk to the user or the device finish with abortTest, whose int throw
 * unwinds the body back to execute. A nested run goes through execute again with builtins of its
 * own, so its abort is caught there and the outer body continues.
 */
#include "methods/method_run.h"

#include "methods/method_table.h"

namespace ddm::methods {
namespace {

// What the abort test throws and the run's one handler catches.
constexpr int kAbortThrow = 0;
// The code stopMethod receives before the abort throw, and abortMethod after it.
constexpr int kStopCode = 0;
constexpr int kAbortCode = -2;
// Message options and the delay of delayWithMessage.
constexpr int kNoFlags = 0;
constexpr int kDelaySeconds = 1;

}  // namespace

// Both arguments are kept by reference, so they must outlive the run.
MethodRun::MethodRun(const RunArguments& arguments, const MethodEntry& entry) : arguments_(arguments), entry_(entry) {}

int MethodRun::execute(const RunArguments& arguments, const MethodEntry& entry) {
    CalculationHost& host = arguments.call.host();
    const Context context = arguments.call.context();
    MethodRun run(arguments, entry);
    run.builtins_.reset(host.getMethodBuiltins(context));
    // Thrown before beginMethod and outside the try block, so neither abortMethod nor endMethod is
    // called.
    if (!run.builtins_) throw HostContractError("host returned no method builtins");
    MethodBuiltins& builtins = *run.builtins_;
    builtins.beginMethod(context, &host, &arguments.method, arguments.runArgument);
    try {
        entry.body(run);
    } catch (int) {
        // An aborted run still reaches endMethod below, so its return value comes from there as
        // well.
        builtins.abortMethod(kAbortCode);
    }
    return builtins.endMethod();
}

void MethodRun::runNested(item::Id method) {
    const MethodEntry* nested = methodEntry(method);
    // This is not an int, so it also passes the handler of the outer run.
    if (!nested) throw std::logic_error("no body for the nested method");
    execute(arguments_, *nested);
}

const CStrPP& MethodRun::nameOf(item::Id item) const { return arguments_.call.definition(item).name(); }

// The reference points at the member that the next call overwrites, so callers convert the value
// at once.
const CDDCommonVariant& MethodRun::result(CDDCommonVariant value) {
    statementResult_ = std::move(value);
    return statementResult_;
}

void MethodRun::abortTest() {
    // The host is asked even when the run ignores aborts; only the reaction is skipped.
    if (!builtins_->shouldAbort() || arguments_.ignoreAbort) return;
    builtins_->stopMethod(kStopCode);
    throw kAbortThrow;
}

void MethodRun::abort() {
    builtins_->processAbort();
    throw kAbortThrow;
}

// A new collection for each hand-over; the host owns it from the call on. The
// run keeps a copy of each value until it ends.
void MethodRun::handOver(const Locals& locals) {
    auto collection = std::make_unique<CVBCollection>();
    // The bag owns the copies. It is declared before builtins_ and so destroyed after it, which
    // keeps the values alive until the builtins object is gone.
    for (const Local& local : locals) collection->Add(CStrPP(local.name), *bag_.add(new CDDCommonVariant(local.value)));
    builtins_->setLocalVariables(collection.release());
}

// ------------------------------------------------------------- values

DDLong MethodRun::getIntValue(item::Id variable) {
    return result(CDDCommonVariant::makeLong(builtins_->getIntValue(nameOf(variable)))).toLong();
}

DDLong MethodRun::getLongValue(item::Id variable) {
    return result(CDDCommonVariant::makeLong(builtins_->getLongValue(nameOf(variable)))).toLong();
}

float MethodRun::getFloatValue(item::Id variable) {
    // The value is narrowed from double to float, so bodies compare limits in single precision.
    return static_cast<float>(result(builtins_->getFloatValue(nameOf(variable))).toDouble());
}

DDLong MethodRun::getEditedIntValue() {
    return result(CDDCommonVariant::makeLong(builtins_->getEditedIntValue())).toLong();
}

DDLong MethodRun::getEditedLongValue() {
    return result(CDDCommonVariant::makeLong(builtins_->getEditedLongValue())).toLong();
}

void MethodRun::putIntValue(item::Id variable, int value) { result(builtins_->putIntValue(nameOf(variable), value)); }

void MethodRun::putLongValue(item::Id variable, DDLong value) {
    result(builtins_->putLongValue(nameOf(variable), value));
}

void MethodRun::putFloatValue(item::Id variable, float value) {
    result(builtins_->putFloatValue(nameOf(variable), value));
}

void MethodRun::assignValue(item::Id destination, item::Id source) {
    result(builtins_->assignValue(nameOf(destination), nameOf(source)));
}

void MethodRun::saveValues() { builtins_->saveValues(); }

void MethodRun::addAbortMethod(item::Id method) { result(builtins_->addAbortMethod(nameOf(method))); }

void MethodRun::putMessage(const char* text) { builtins_->putMessage(CStrPP(text), kNoFlags); }

// ------------------------------------------------------------- with the abort test

void MethodRun::showMessage(const char* text, const Locals& locals) {
    // An empty list still hands over a fresh, empty collection.
    handOver(locals);
    result(builtins_->showMessage(CStrPP(text), kNoFlags));
    abortTest();
}

void MethodRun::promptForValue(const char* text, item::Id variable, const Locals& locals) {
    handOver(locals);
    result(builtins_->promptForValue(CStrPP(text), kNoFlags, nameOf(variable)));
    abortTest();
}

void MethodRun::delayWithMessage(const char* text, const Locals& locals) {
    handOver(locals);
    builtins_->delayWithMessage(kDelaySeconds, CStrPP(text), kNoFlags);
    abortTest();
}

DDLong MethodRun::getItemId(item::Id variable) {
    const DDLong id = result(CDDCommonVariant::makeLong(builtins_->getItemId(nameOf(variable)))).toLong();
    abortTest();
    return id;
}

void MethodRun::sendReadCommand(item::Id command) {
    // The abort test comes after the command was passed to the host, so an abort skips the rest of
    // the body, a closing saveValues included, but does not take the command back.
    builtins_->sendReadCommand(nameOf(command));
    abortTest();
}

void MethodRun::sendWriteCommand(item::Id command) {
    builtins_->sendWriteCommand(nameOf(command));
    abortTest();
}

}  // namespace ddm::methods
