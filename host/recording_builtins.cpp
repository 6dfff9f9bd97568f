#include "host/recording_builtins.h"

namespace refhost {

RecordingBuiltins::RecordingBuiltins(ReferenceHost& host, Context context) : host_(host), context_(context) {
    ++host_.builtinsAlive_;
}

RecordingBuiltins::~RecordingBuiltins() { --host_.builtinsAlive_; }

void RecordingBuiltins::note(const char* operation, const std::string& item) {
    host_.record((std::string("builtins.") + operation).c_str(), item);
}

void RecordingBuiltins::beginMethod(Context, CalculationHost*, const CDDDefinition* method, DDLong) {
    note("beginMethod", method ? method->name().str() : std::string());
}
void RecordingBuiltins::setLocalVariables(CVBCollection* locals) {
    locals_.reset(locals);
    note("setLocalVariables");
}
int RecordingBuiltins::endMethod() {
    note("endMethod");
    return result_;
}
void RecordingBuiltins::abortMethod(int code) {
    result_ = code;
    note("abortMethod", std::to_string(code));
}
bool RecordingBuiltins::shouldAbort() {
    note("shouldAbort");
    return false;
}
void RecordingBuiltins::stopMethod(int code) { note("stopMethod", std::to_string(code)); }
int RecordingBuiltins::showMessage(const CStrPP& text, int) {
    note("showMessage", text.str());
    return 0;
}
bool RecordingBuiltins::addAbortMethod(const CStrPP& method) {
    note("addAbortMethod", method.str());
    return true;
}
void RecordingBuiltins::putMessage(const CStrPP& text, int) { note("putMessage", text.str()); }
void RecordingBuiltins::delayWithMessage(int, const CStrPP& text, int) { note("delayWithMessage", text.str()); }
bool RecordingBuiltins::putFloatValue(const CStrPP& variable, float value) {
    note("putFloatValue", variable.str());
    host_.setValue(variable.str(), CDDCommonVariant(value));
    return true;
}
float RecordingBuiltins::getFloatValue(const CStrPP& variable) {
    note("getFloatValue", variable.str());
    return static_cast<float>(host_.currentValue(variable.str()).toDouble());
}
int RecordingBuiltins::promptForValue(const CStrPP& text, int, const CStrPP&) {
    note("promptForValue", text.str());
    return 0;
}
bool RecordingBuiltins::putIntValue(const CStrPP& variable, int value) {
    note("putIntValue", variable.str());
    host_.setValue(variable.str(), CDDCommonVariant(value));
    return true;
}
DDLong RecordingBuiltins::getEditedIntValue() {
    note("getEditedIntValue");
    return 0;
}
DDLong RecordingBuiltins::getIntValue(const CStrPP& variable) {
    note("getIntValue", variable.str());
    return host_.currentValue(variable.str()).toLong();
}
bool RecordingBuiltins::putLongValue(const CStrPP& variable, DDLong value) {
    note("putLongValue", variable.str());
    host_.setValue(variable.str(), CDDCommonVariant::makeLong(value));
    return true;
}
DDLong RecordingBuiltins::getEditedLongValue() {
    note("getEditedLongValue");
    return 0;
}
DDLong RecordingBuiltins::getLongValue(const CStrPP& variable) {
    note("getLongValue", variable.str());
    return host_.currentValue(variable.str()).toLong();
}
void RecordingBuiltins::processAbort() { note("processAbort"); }
void RecordingBuiltins::saveValues() { note("saveValues"); }
DDLong RecordingBuiltins::getItemId(const CStrPP& variable) {
    note("getItemId", variable.str());
    const CDDObject* item = host_.item(variable.str());
    return item ? item->getcDefinition()->getID() : 0;
}
bool RecordingBuiltins::assignValue(const CStrPP& destination, const CStrPP& source) {
    note("assignValue", destination.str());
    host_.setValue(destination.str(), host_.currentValue(source.str()));
    return true;
}
void RecordingBuiltins::sendReadCommand(const CStrPP& command) { note("sendReadCommand", command.str()); }
void RecordingBuiltins::sendWriteCommand(const CStrPP& command) { note("sendWriteCommand", command.str()); }

}  // namespace refhost
