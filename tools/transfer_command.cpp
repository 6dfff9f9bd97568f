/*
 * Runs a transfer against the reference host and turns its record into JSON. A fresh session and
 * device, or ones the caller passes in, go through the same run; the host logs builtin calls and
 * sent commands, and each step holds index ranges into those logs. The JSON is therefore built
 * after the run, from the same host.
 */
#include "tools/transfer_command.h"

#include <memory>

#include "host/transfer_run.h"
#include "tools/method_json.h"

namespace ddhost {
namespace {

// JSON text is UTF-8, so Latin-1 byte 0xE9 has to become the two bytes C3 A9.
std::string utf8(const std::string& text) { return refhost::latin1ToUtf8(text); }

}  // namespace

Json transferStepJson(const refhost::TransferStep& step, const refhost::ReferenceHost& host, const Secrets& secrets) {
    Json out{{"step", refhost::kindName(step.kind)}};
    // An EntryAction passes this test but not the next, so it shows position and variable as well
    // as method, result and calls.
    if (step.kind == refhost::TransferStep::Entry || step.kind == refhost::TransferStep::EntryAction) {
        out["position"] = step.position;
        out["variable"] = utf8(step.variable);
    }
    if (step.kind == refhost::TransferStep::Entry) {
        // An entry without a command keeps the key with null, whereas "refused" appears only when
        // true.
        out["command"] = step.command.empty() ? Json(nullptr) : Json(utf8(step.command));
        if (step.refused) out["refused"] = true;
        return out;
    }
    out["method"] = utf8(step.method);
    out["result"] = step.result;
    Json calls = Json::array();
    // The range is half-open: firstCall 2 and endCall 5 show calls 2, 3 and 4, and equal bounds
    // leave an empty array.
    for (std::size_t i = step.firstCall; i < step.endCall; ++i) {
        calls.push_back(callJson(host.builtinCalls()[i], secrets, step.method));
    }
    out["calls"] = calls;
    return out;
}

Json transfer(const refhost::LoadedModule& module, const TransferOptions& options) {
    Session session(module, options.state);
    refhost::ReferenceDevice device = deviceOf(module, session);
    refhost::MethodScript script;
    script.abortAfter = options.abortAfter;
    return transferIn(module, session, options.direction, device, std::move(script));
}

Json transferIn(const refhost::LoadedModule& module, Session& session, const std::string& direction,
                refhost::ReferenceDevice& device, refhost::MethodScript script,
                const refhost::TransferObserver& observer) {
    refhost::ReferenceHost& host = session.host();
    // Gathered before the run; this one set masks the steps, commands and both value lists.
    const Secrets secrets = secretsOf(session.calculation(), host, session.context());
    const AttachedDevice attached(host, &device);  // for this run only
    host.scriptMethods(std::move(script));

    const std::unique_ptr<ModuleInformationInterface> information(module.getInformation());
    if (!information) throw std::runtime_error("the module made no information object");
    const refhost::TransferRun run = refhost::runTransfer(
        session.calculation(), host, *information, session.context(),
        direction == "upload" ? refhost::TransferDirection::Upload : refhost::TransferDirection::Download, observer);

    Json steps = Json::array();
    Json commands = Json::array();
    for (std::size_t s = 0; s < run.steps.size(); ++s) {
        const refhost::TransferStep& step = run.steps[s];
        steps.push_back(transferStepJson(step, host, secrets));
        for (std::size_t c = step.firstCommand; c < step.endCommand; ++c) {
            // Steps count from 1 here: commands sent by run.steps[0] carry "step" 1.
            Json command{{"step", s + 1}};
            command.update(commandJson(host.sentCommands()[c], secrets));
            commands.push_back(command);
        }
    }
    Json errors = Json::array();
    for (const std::string& error : host.errors()) errors.push_back(utf8(error));
    return Json{{"transfer", direction},
                {"list", utf8(run.list)},
                {"id", run.listId},
                {"result", run.aborted   ? "aborted"
                           : run.refused ? "failed"
                                         : "done"},
                {"steps", steps},
                {"commands", commands},
                {"values", valuesJson(host.values(), secrets)},
                {"device", valuesJson(device.values(), secrets)},
                {"errors", errors}};
}

}  // namespace ddhost
