// The run of one device method. A method body is a plain function of a
// MethodRun and holds only the method's own statements; the run owns the
// protocol around them:
//
//   builtins = host.getMethodBuiltins(context)   owned by the run, deleted on every way out
//   builtins.beginMethod(...)                     outside the protected region
//   try { body(run) }                             the one protected region
//   catch (int) { builtins.abortMethod(-2) }      the abort throw (and any int)
//   return builtins.endMethod()
//
// An exception of another type passes out of the run: the builtins object is
// deleted on the way, but not ended.
//
// The abort test follows exactly showMessage, promptForValue,
// delayWithMessage, getItemId, sendReadCommand and sendWriteCommand: when the
// host asks for the abort and the run does not ignore aborts, stopMethod(0)
// and the abort throw. The three that ask the user take the method's locals:
// the run hands them to the host right before the call.
//
// Items are named by their ids; the run passes the name of the definition the
// calculation object keeps for each.
#pragma once

#include <memory>
#include <vector>

#include "engine/call.h"
#include "engine/temp_object_bag.h"

namespace ddm::methods {

class MethodRun;

// A method body: the method's statements.
using MethodBody = void (*)(MethodRun& run);

// A row of the method table: a method id and the body that runs it.
struct MethodEntry {
    item::Id method;
    MethodBody body;
};

// What a host passes to run a method: the call (its context, its host, the
// kept definitions that name the items) and executeMethod's arguments.
struct RunArguments {
    const Call& call;
    const CDDDefinition& method;  // the definition of the host's method object, for beginMethod
    DDLong runArgument;           // handed to beginMethod, used nowhere else
    bool ignoreAbort;             // abort requests of the host do not stop the run
};

// One local variable of a body, handed to the host before each message: a
// text buffer as text, a whole number as int, a floating-point value as float
// (or double), a list of item ids as an id list.
struct Local {
    const char* name;
    CDDCommonVariant value;
};
using Locals = std::vector<Local>;
// The hand-over of a method without locals: an empty collection.
inline const Locals kNoLocals{};

class MethodRun {
public:
    // Runs the entry's body in a run of its own; returns endMethod's value.
    static int execute(const RunArguments& arguments, const MethodEntry& entry);

    MethodRun(const MethodRun&) = delete;
    MethodRun& operator=(const MethodRun&) = delete;

    // The method whose body runs.
    item::Id method() const { return entry_.method; }

    // --- value access (no abort test)
    DDLong getIntValue(item::Id variable);
    DDLong getLongValue(item::Id variable);
    float getFloatValue(item::Id variable);
    DDLong getEditedIntValue();
    DDLong getEditedLongValue();
    // Results of the writes are dropped: a refused write does not change the
    // course of a method.
    void putIntValue(item::Id variable, int value);
    void putLongValue(item::Id variable, DDLong value);
    void putFloatValue(item::Id variable, float value);
    void assignValue(item::Id destination, item::Id source);
    void saveValues();
    void addAbortMethod(item::Id method);
    void putMessage(const char* text);

    // --- followed by the abort test
    void showMessage(const char* text, const Locals& locals);
    void promptForValue(const char* text, item::Id variable, const Locals& locals);
    void delayWithMessage(const char* text, const Locals& locals);
    DDLong getItemId(item::Id variable);
    void sendReadCommand(item::Id command);
    void sendWriteCommand(item::Id command);

    // Ends the run through the abort path of its own accord: processAbort,
    // then the abort throw, whatever ignoreAbort says.
    [[noreturn]] void abort();

    // Runs another method's body in a complete run of its own, with this
    // run's arguments (so its beginMethod names this run's method object). An
    // abort ends only that run; its result is dropped.
    void runNested(item::Id method);

private:
    MethodRun(const RunArguments& arguments, const MethodEntry& entry);

    const CStrPP& nameOf(item::Id item) const;
    void abortTest();
    void handOver(const Locals& locals);
    // Every value a builtin gives passes through statementResult.
    const CDDCommonVariant& result(CDDCommonVariant value);

    const RunArguments& arguments_;
    const MethodEntry& entry_;
    CDDCommonVariant statementResult_;
    TempObjectBag bag_;                         // the copies of the locals handed over
    std::unique_ptr<MethodBuiltins> builtins_;  // deleted first when the run ends
};

}  // namespace ddm::methods
