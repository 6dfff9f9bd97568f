// Method builtins that count how many of them live: each one wraps the
// builtins a host made for one run, hands every call on to them, and deletes
// them with itself. A test host hands these to the module in place of its
// own, to see that every run deletes the builtins it was given.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/host/host_interfaces.h"

namespace ddm::test {

class CountedBuiltins final : public MethodBuiltins {
public:
    // Wraps `builtins`, counted in `alive` (which must outlive this) while
    // this lives.
    CountedBuiltins(std::unique_ptr<MethodBuiltins> builtins, std::size_t& alive)
        : builtins_(std::move(builtins)), alive_(alive) {
        ++alive_;
    }
    ~CountedBuiltins() override { --alive_; }
    CountedBuiltins(const CountedBuiltins&) = delete;
    CountedBuiltins& operator=(const CountedBuiltins&) = delete;

    void beginMethod(Context context, CalculationHost* host, const CDDDefinition* method, DDLong runArgument) override {
        builtins_->beginMethod(context, host, method, runArgument);
    }
    void setLocalVariables(CVBCollection* locals) override { builtins_->setLocalVariables(locals); }
    int endMethod() override { return builtins_->endMethod(); }
    void abortMethod(int code) override { builtins_->abortMethod(code); }
    bool shouldAbort() override { return builtins_->shouldAbort(); }
    void stopMethod(int code) override { builtins_->stopMethod(code); }
    int showMessage(const CStrPP& text, int flags) override { return builtins_->showMessage(text, flags); }
    bool addAbortMethod(const CStrPP& method) override { return builtins_->addAbortMethod(method); }
    void putMessage(const CStrPP& text, int flags) override { builtins_->putMessage(text, flags); }
    void delayWithMessage(int seconds, const CStrPP& text, int flags) override {
        builtins_->delayWithMessage(seconds, text, flags);
    }
    bool putFloatValue(const CStrPP& variable, float value) override {
        return builtins_->putFloatValue(variable, value);
    }
    float getFloatValue(const CStrPP& variable) override { return builtins_->getFloatValue(variable); }
    int promptForValue(const CStrPP& text, int flags, const CStrPP& variable) override {
        return builtins_->promptForValue(text, flags, variable);
    }
    bool putIntValue(const CStrPP& variable, int value) override { return builtins_->putIntValue(variable, value); }
    DDLong getEditedIntValue() override { return builtins_->getEditedIntValue(); }
    DDLong getIntValue(const CStrPP& variable) override { return builtins_->getIntValue(variable); }
    bool putLongValue(const CStrPP& variable, DDLong value) override {
        return builtins_->putLongValue(variable, value);
    }
    DDLong getEditedLongValue() override { return builtins_->getEditedLongValue(); }
    DDLong getLongValue(const CStrPP& variable) override { return builtins_->getLongValue(variable); }
    void processAbort() override { builtins_->processAbort(); }
    void saveValues() override { builtins_->saveValues(); }
    DDLong getItemId(const CStrPP& variable) override { return builtins_->getItemId(variable); }
    bool assignValue(const CStrPP& destination, const CStrPP& source) override {
        return builtins_->assignValue(destination, source);
    }
    void sendReadCommand(const CStrPP& command) override { builtins_->sendReadCommand(command); }
    void sendWriteCommand(const CStrPP& command) override { builtins_->sendWriteCommand(command); }

private:
    std::unique_ptr<MethodBuiltins> builtins_;
    std::size_t& alive_;
};

}  // namespace ddm::test
