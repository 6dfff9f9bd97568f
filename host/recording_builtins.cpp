/*
 * Carries out the calls a device method makes while it runs, against the reference host's values,
 * device and script. A builtin opens an entry in the host's builtinCalls_ with note, which also
 * tells the host's call list. What follows works on that last entry: nextAnswer and show hand it
 * to the person's callback, and answer writes the return value into it. So note has to run before
 * these, and another entry must not be opened in between.
 */
#include "host/recording_builtins.h"

#include <optional>
#include <string>

namespace refhost {
namespace {

CDDCommonVariant text(const CStrPP& value) { return CDDCommonVariant(value); }

// A message asks a question when its first language part ends with "?".
bool asksQuestion(const std::string& text) {
    // Without a "|" the whole text is the first part. "Ready? |Fertig" gives "Ready? ", which asks
    // because trailing spaces are skipped; an empty or blank first part does not ask.
    const std::string first = text.substr(0, text.find('|'));
    const std::size_t end = first.find_last_not_of(' ');
    return end != std::string::npos && first[end] == '?';
}

}  // namespace

RecordingBuiltins::RecordingBuiltins(ReferenceHost& host, Context context) : host_(host), context_(context) {}

// The entry is pushed before the host's record runs, so a call that a derived host fails by
// throwing still stands in builtinCalls_, without an answer.
void RecordingBuiltins::note(const char* operation, BuiltinCall::Values arguments) {
    host_.builtinCalls_.push_back({operation, std::move(arguments), {}, std::nullopt});
    // The host's call list names the first text among the arguments.
    std::string item;
    // Read from the stored entry, since arguments has been moved from. For promptForValue this
    // finds the message and not the variable, which comes later.
    for (const auto& argument : host_.builtinCalls_.back().arguments) {
        if (argument.second.kind() == CDDCommonVariant::Text) {
            item = argument.second.toText().str();
            break;
        }
    }
    // The bool that record returns is not looked at: only an exception keeps the builtin from
    // going on.
    host_.record((std::string("builtins.") + operation).c_str(), item);
}

template <class T>
T RecordingBuiltins::answer(T value) {
    host_.builtinCalls_.back().answer = CDDCommonVariant(value);
    return value;
}

// A callback takes precedence, and the scripted list is then left untouched. asking is set before
// the callback runs, so that it can tell a question from a message only shown.
std::optional<CDDCommonVariant> RecordingBuiltins::nextAnswer() {
    host_.builtinCalls_.back().asking = true;
    if (host_.script_.ask) return host_.script_.ask(host_.builtinCalls_.back());
    auto& answers = host_.script_.answers;
    if (answers.empty()) return std::nullopt;
    CDDCommonVariant next = answers.front();
    answers.pop_front();
    return next;
}

// Uses the same callback as nextAnswer, but without setting asking, and drops the result; no
// scripted answer is used up.
void RecordingBuiltins::show() {
    if (host_.script_.ask) host_.script_.ask(host_.builtinCalls_.back());
}

void RecordingBuiltins::beginMethod(Context context, CalculationHost*, const CDDDefinition* method, DDLong argument) {
    note("beginMethod", {{"context", CDDCommonVariant(context)},
                         {"method", text(method ? method->name() : CStrPP())},
                         {"argument", CDDCommonVariant::makeLong(argument)}});
}

void RecordingBuiltins::setLocalVariables(CVBCollection* locals) {
    locals_.reset(locals);  // ours from here on, whatever follows
    note("setLocalVariables");
    if (locals_) {
        for (const auto& [name, value] : locals_->items()) {
            host_.builtinCalls_.back().locals.emplace_back(name.str(), value);
        }
    }
}

// result_ starts at 0 and changes only in abortMethod, so a code given to stopMethod does not show
// here.
int RecordingBuiltins::endMethod() {
    note("endMethod");
    return answer(result_);
}

// Only keeps the code for endMethod; a later call replaces it.
void RecordingBuiltins::abortMethod(int code) {
    note("abortMethod", {{"code", CDDCommonVariant(code)}});
    result_ = code;
}

bool RecordingBuiltins::shouldAbort() {
    note("shouldAbort");
    return answer(host_.abortRequested());
}

void RecordingBuiltins::stopMethod(int code) { note("stopMethod", {{"code", CDDCommonVariant(code)}}); }

// Only a question uses up a scripted answer. With the answers 1 and 2 left, "Go on?" returns 1 and
// leaves 2, while "Done" returns 0 and leaves both.
int RecordingBuiltins::showMessage(const CStrPP& message, int flags) {
    note("showMessage", {{"text", text(message)}, {"flags", CDDCommonVariant(flags)}});
    std::optional<CDDCommonVariant> choice;
    if (asksQuestion(message.str())) {
        choice = nextAnswer();
    } else {
        show();
    }
    return answer(choice ? choice->toInt() : 0);
}

bool RecordingBuiltins::addAbortMethod(const CStrPP& method) {
    note("addAbortMethod", {{"method", text(method)}});
    host_.abortMethods_.push_back(method.str());
    return answer(true);
}

void RecordingBuiltins::putMessage(const CStrPP& message, int flags) {
    note("putMessage", {{"text", text(message)}, {"flags", CDDCommonVariant(flags)}});
    show();
}

// Does not wait: the seconds are only recorded, where the callback can read them.
void RecordingBuiltins::delayWithMessage(int seconds, const CStrPP& message, int flags) {
    note("delayWithMessage",
         {{"seconds", CDDCommonVariant(seconds)}, {"text", text(message)}, {"flags", CDDCommonVariant(flags)}});
    show();
}

bool RecordingBuiltins::putFloatValue(const CStrPP& variable, float value) {
    note("putFloatValue", {{"variable", text(variable)}, {"value", CDDCommonVariant(value)}});
    host_.setValue(variable.str(), CDDCommonVariant(value));
    return answer(true);
}

// A variable without a value reads as 0, and the recorded answer is the value already narrowed to
// float.
float RecordingBuiltins::getFloatValue(const CStrPP& variable) {
    note("getFloatValue", {{"variable", text(variable)}});
    return answer(static_cast<float>(host_.currentValue(variable.str()).toDouble()));
}

// The user enters the next answer into the variable; without one the value
// stays as it is.
int RecordingBuiltins::promptForValue(const CStrPP& message, int flags, const CStrPP& variable) {
    note("promptForValue", {{"text", text(message)}, {"flags", CDDCommonVariant(flags)}, {"variable", text(variable)}});
    if (std::optional<CDDCommonVariant> entered = nextAnswer()) {
        // The builtin returns 0 with or without an entry, so what was entered is kept as one more
        // argument.
        host_.builtinCalls_.back().arguments.emplace_back("entered", *entered);
        host_.setValue(variable.str(), *entered);
    }
    return answer(0);
}

bool RecordingBuiltins::putIntValue(const CStrPP& variable, int value) {
    note("putIntValue", {{"variable", text(variable)}, {"value", CDDCommonVariant(value)}});
    host_.setValue(variable.str(), CDDCommonVariant(value));
    return answer(true);
}

// Takes no variable and stores nothing in one: the next answer is the result, 0 when none is left.
DDLong RecordingBuiltins::getEditedIntValue() {
    note("getEditedIntValue");
    const std::optional<CDDCommonVariant> edited = nextAnswer();
    return answer(edited ? edited->toLong() : DDLong{0});
}

DDLong RecordingBuiltins::getIntValue(const CStrPP& variable) {
    note("getIntValue", {{"variable", text(variable)}});
    return answer(host_.currentValue(variable.str()).toLong());
}

bool RecordingBuiltins::putLongValue(const CStrPP& variable, DDLong value) {
    note("putLongValue", {{"variable", text(variable)}, {"value", CDDCommonVariant::makeLong(value)}});
    host_.setValue(variable.str(), CDDCommonVariant::makeLong(value));
    return answer(true);
}

DDLong RecordingBuiltins::getEditedLongValue() {
    note("getEditedLongValue");
    const std::optional<CDDCommonVariant> edited = nextAnswer();
    return answer(edited ? edited->toLong() : DDLong{0});
}

DDLong RecordingBuiltins::getLongValue(const CStrPP& variable) {
    note("getLongValue", {{"variable", text(variable)}});
    return answer(host_.currentValue(variable.str()).toLong());
}

void RecordingBuiltins::processAbort() { note("processAbort"); }

void RecordingBuiltins::saveValues() { note("saveValues"); }

DDLong RecordingBuiltins::getItemId(const CStrPP& variable) {
    note("getItemId", {{"variable", text(variable)}});
    // An item that is not registered answers 0.
    const CDDObject* item = host_.item(variable.str());
    return answer(item ? item->getcDefinition()->getID() : DDLong{0});
}

bool RecordingBuiltins::assignValue(const CStrPP& destination, const CStrPP& source) {
    note("assignValue", {{"destination", text(destination)}, {"source", text(source)}});
    host_.setValue(destination.str(), host_.currentValue(source.str()));
    return answer(true);
}

// With a device attached, the call's answer is whether the device took the
// command (the builtin itself returns nothing).
void RecordingBuiltins::send(const char* operation, const CStrPP& command, bool write) {
    note(operation, {{"command", text(command)}});
    const bool taken = host_.sendCommand(command.str(), write);
    // sendCommand returns true without a device too, so the entry is then left without an answer.
    if (host_.device()) answer(taken);
}

void RecordingBuiltins::sendReadCommand(const CStrPP& command) { send("sendReadCommand", command, false); }

void RecordingBuiltins::sendWriteCommand(const CStrPP& command) { send("sendWriteCommand", command, true); }

}  // namespace refhost
