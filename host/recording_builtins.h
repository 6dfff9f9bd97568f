/// \file
/// Method builtins for one run against the reference host. Every call is
/// recorded twice: in the host's call list as "builtins.<operation>" (so that
/// a derived host's answers sees it, and may fail it) and, with its arguments
/// and answer, in the host's builtin calls. Values are the host's current values; commands go to the
/// host's device, if it has one (ReferenceHost::sendCommand); the user's
/// answers and the host's abort requests come from the host's MethodScript (a
/// list, or a person asked through its callbacks).
/// endMethod answers 0, or -2 once abortMethod(-2) was called.
#pragma once

#include <memory>

#include "host/reference_host.h"

namespace refhost {

/// The method builtins the reference host hands to each method run (see the file's
/// notes); the run deletes it.
class RecordingBuiltins final : public MethodBuiltins {
public:
    /// Builtins for one run in context, recording into host, which must outlive them.
    RecordingBuiltins(ReferenceHost& host, Context context);

    void beginMethod(Context context, CalculationHost* host, const CDDDefinition* method, DDLong argument) override;
    void setLocalVariables(CVBCollection* locals) override;
    int endMethod() override;
    void abortMethod(int code) override;
    bool shouldAbort() override;
    void stopMethod(int code) override;
    int showMessage(const CStrPP& text, int flags) override;
    bool addAbortMethod(const CStrPP& method) override;
    void putMessage(const CStrPP& text, int flags) override;
    void delayWithMessage(int seconds, const CStrPP& text, int flags) override;
    bool putFloatValue(const CStrPP& variable, float value) override;
    float getFloatValue(const CStrPP& variable) override;
    int promptForValue(const CStrPP& text, int flags, const CStrPP& variable) override;
    bool putIntValue(const CStrPP& variable, int value) override;
    DDLong getEditedIntValue() override;
    DDLong getIntValue(const CStrPP& variable) override;
    bool putLongValue(const CStrPP& variable, DDLong value) override;
    DDLong getEditedLongValue() override;
    DDLong getLongValue(const CStrPP& variable) override;
    void processAbort() override;
    void saveValues() override;
    DDLong getItemId(const CStrPP& variable) override;
    bool assignValue(const CStrPP& destination, const CStrPP& source) override;
    void sendReadCommand(const CStrPP& command) override;
    void sendWriteCommand(const CStrPP& command) override;

    /// The locals last handed over (setLocalVariables), or null.
    const CVBCollection* locals() const { return locals_.get(); }

private:
    /// Records the call; what a derived host throws at it passes out.
    void note(const char* operation, BuiltinCall::Values arguments = {});
    /// Records what the call returns.
    template <class T>
    T answer(T value);
    /// Sends the command to the host's device.
    void send(const char* operation, const CStrPP& command, bool write);
    /// The user's answer to the call just recorded: the person's, or the next
    /// scripted one, if any is left.
    std::optional<CDDCommonVariant> nextAnswer();
    /// Shows the call just recorded to the person, if one takes part.
    void show();

    ReferenceHost& host_;
    Context context_;
    std::unique_ptr<CVBCollection> locals_;
    int result_ = 0;
};

}  // namespace refhost
