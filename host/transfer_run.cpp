#include "host/transfer_run.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace refhost {
namespace {

// The menu names under which the module information object gives the lists.
constexpr int kDownloadListNumber = 0;
constexpr int kUploadListNumber = 1;

class Transfer {
public:
    Transfer(AttributeCalculationInterface& module, ReferenceHost& host, Context context, TransferDirection direction,
             const TransferObserver& observer, const UnsetVariables& unset)
        : module_(module),
          host_(host),
          context_(context),
          upload_(direction == TransferDirection::Upload),
          observer_(observer),
          unset_(unset) {}

    TransferRun run(const std::string& listName) {
        host_.clearCalls();
        host_.takeAbortMethods();
        const CDDObject* registered = host_.item(listName);
        if (!registered || registered->getcDefinition()->getKind() != DD_OBJECT_MENU) {
            throw std::runtime_error("the module names no transfer list \"" + listName + "\"");
        }
        run_.list = listName;
        run_.listId = registered->getcDefinition()->getID();
        CDDMenu list(*registered->getcDefinition());
        calculateByKind(module_, context_, &list);
        if (const CDDMenuItemList* entries = list.getMenuItems()) run_.entries = entries->items().size();

        if (!runActions(upload_ ? list.getPreWriteActions() : list.getPreReadActions(), TransferStep::PreAction) ||
            !transferEntries(list.getMenuItems())) {
            return abort();
        }
        runActions(upload_ ? list.getPostWriteActions() : list.getPostReadActions(), TransferStep::PostAction);
        return finish();
    }

private:
    // Opens a step; begin() tells the observer once the step is described,
    // close() records what the host did meanwhile.
    TransferStep& open(TransferStep::Kind kind) {
        TransferStep step;
        step.kind = kind;
        step.firstCall = step.endCall = host_.builtinCalls().size();
        step.firstCommand = step.endCommand = host_.sentCommands().size();
        run_.steps.push_back(step);
        return run_.steps.back();
    }
    void begin() {
        if (observer_) observer_(run_, false);
    }
    // Closes the step; false when an upload stops here: the device refused
    // one of the step's writes.
    bool close() {
        TransferStep& step = run_.steps.back();
        step.endCall = host_.builtinCalls().size();
        step.endCommand = host_.sentCommands().size();
        // What leaves the device as the transfer found it runs to its end.
        const bool stops = upload_ && step.kind != TransferStep::PostAction && step.kind != TransferStep::AbortMethod &&
                           refusedWrite(step);
        if (stops) run_.stoppedAt = run_.steps.size();
        if (observer_) observer_(run_, true);
        return !stops;
    }
    bool refusedWrite(const TransferStep& step) const {
        const auto& sent = host_.sentCommands();
        for (std::size_t c = step.firstCommand; c < step.endCommand; ++c) {
            if (sent[c].write && sent[c].refused) return true;
        }
        return false;
    }

    // Runs the method; false when it did not end normally.
    bool runMethod(const CDDDefinition& method, TransferStep::Kind kind, bool ignoreAbort) {
        TransferStep& step = open(kind);
        step.method = method.name().str();
        if (kind == TransferStep::EntryAction) {
            const TransferStep& entry = run_.steps[run_.steps.size() - 2];
            step.position = entry.position;
            step.variable = entry.variable;
        }
        begin();
        // Stopped while the step was shown as the next one: it does not run.
        if (!ignoreAbort && host_.stopAsked()) {
            run_.steps.pop_back();
            return false;
        }
        const std::unique_ptr<CDDObject> object(newObjectOfKind(method));
        const int result = module_.executeMethod(context_, object.get(), 0, ignoreAbort);
        run_.steps.back().result = result;
        return close() && result == 0;
    }

    // The list's pre- or post-actions, or an entry's actions; false when one
    // did not end normally (the rest do not run).
    bool runActions(const CDDDefinitionList* actions, TransferStep::Kind kind) {
        if (!actions) return true;
        const bool finishing = kind == TransferStep::PostAction;
        for (const CDDDefinition& method : actions->items()) {
            if (!runMethod(method, kind, finishing) && !finishing) return false;
        }
        return true;
    }

    // Every entry's command, then the entry variable's own actions; the host
    // asks whether to stop after each entry.
    bool transferEntries(const CDDMenuItemList* entries) {
        if (!entries) return true;
        std::size_t position = 0;
        for (const CDDMenuItem& entry : entries->items()) {
            const CDDDefinition& variable = entry.getDefinition();
            TransferStep& step = open(TransferStep::Entry);
            step.position = ++position;
            step.variable = variable.name().str();
            const CDDDefinition* command = host_.commandFor(step.variable, upload_);
            if (command) step.command = command->name().str();
            if (command && unset_) step.unset = unset_(step.command);
            begin();
            // Stopped while the entry was shown as the next one: nothing of it is sent.
            if (host_.stopAsked()) {
                run_.steps.pop_back();
                return false;
            }
            if (command && step.unset.empty()) step.refused = !host_.sendCommand(step.command, upload_);
            const bool leftOut = !step.unset.empty();
            const bool taken = command && !leftOut && !step.refused;
            if (!close()) return false;
            run_.written += taken;
            // An entry left out has no write for its actions to follow.
            if (leftOut) {
                if (host_.abortRequested()) return false;
                continue;
            }
            CDDVariable filled(variable);
            calculateByKind(module_, context_, &filled);
            if (!runActions(upload_ ? filled.getPostWriteActions() : filled.getPostReadActions(),
                            TransferStep::EntryAction)) {
                return false;
            }
            if (host_.abortRequested()) return false;
        }
        return true;
    }

    TransferRun finish() {
        const auto& sent = host_.sentCommands();
        run_.refused = std::any_of(sent.begin(), sent.end(), [](const SentCommand& c) { return c.refused; });
        return std::move(run_);
    }

    // The transfer stops; each abort method registered runs once.
    TransferRun abort() {
        run_.aborted = true;
        host_.withdrawAbortRequests();
        std::vector<std::string> methods = host_.takeAbortMethods();
        std::vector<std::string> done;
        for (const std::string& name : methods) {
            if (std::find(done.begin(), done.end(), name) != done.end()) continue;
            done.push_back(name);
            const CDDObject* method = host_.item(name);
            if (method && method->getcDefinition()->getKind() == DD_OBJECT_METHOD) {
                runMethod(*method->getcDefinition(), TransferStep::AbortMethod, true);
            }
        }
        return finish();
    }

    AttributeCalculationInterface& module_;
    ReferenceHost& host_;
    Context context_;
    bool upload_;
    const TransferObserver& observer_;
    const UnsetVariables& unset_;
    TransferRun run_;
};

}  // namespace

TransferRun runTransfer(AttributeCalculationInterface& module, ReferenceHost& host,
                        const ModuleInformationInterface& information, Context context, TransferDirection direction,
                        const TransferObserver& observer, const UnsetVariables& unset) {
    return Transfer(module, host, context, direction, observer, unset).run(transferListName(information, direction));
}

std::string transferListName(const ModuleInformationInterface& information, TransferDirection direction) {
    const int number = direction == TransferDirection::Upload ? kUploadListNumber : kDownloadListNumber;
    return information.getMenuName(number).str();
}

const char* kindName(TransferStep::Kind kind) {
    switch (kind) {
        case TransferStep::PreAction: return "pre-action";
        case TransferStep::Entry: return "entry";
        case TransferStep::EntryAction: return "entry action";
        case TransferStep::PostAction: return "post-action";
        default: return "abort method";
    }
}

}  // namespace refhost
