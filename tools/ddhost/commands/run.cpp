// ddhost run: one of the module's methods run as a host runs it, against
// the reference host's recording builtins and device; the user's answers and
// the host's abort requests are given on the command line.
#include <deque>
#include <string>
#include <utility>

#include "host/session/run_json.h"
#include "host/session/runs.h"
#include "host/text.h"
#include "tools/ddhost/commands.h"

namespace ddhost {
namespace {

struct RunCommandOptions {
    DeviceState state;
    std::string method;                // a name or an id
    std::vector<std::string> answers;  // in the order the run asks for them
    std::size_t abortAfter = 0;        // shouldAbort answers true from its N-th call on; 0: never
    bool ignoreAbort = false;          // executeMethod's ignoreAbort
};

// Why the first write the run held back never left, as its "heldBack"
// says it ("not sent: 0 is none of the options of SYSTEM RESET"); empty:
// every write left.
std::string heldBackText(const Json& run) {
    for (const Json& command : run["sent"]) {
        if (const auto held = command.find("heldBack"); held != command.end()) return held->value("message", "");
    }
    return {};
}

}  // namespace

Action runCommand(OptionList& command) {
    auto options = std::make_shared<RunCommandOptions>();
    command.add("METHOD", options->method, "A method's name or id").required();
    addDeviceState(command, options->state);
    command
        .add("--answer", options->answers,
             "What the user answers, in order: the value entered at a prompt, the choice at a message that "
             "asks a question, the value just edited (getEditedIntValue, getEditedLongValue); each judged "
             "as the variable it goes into takes it (as for --set). An answer it cannot take ends the run "
             "(exit status 2)")
        .typeName("VALUE");
    command.add("--abort-after", options->abortAfter, "shouldAbort answers true from its N-th call on")
        .typeName("N")
        .check(count());
    command.flag("--ignore-abort", options->ignoreAbort, "Run with ignoreAbort true: abort requests do not stop it");
    return [options](const Invocation& invocation) -> Answer {
        const auto session = invocation.session(options->state);
        const CDDDefinition& method = *session->item(options->method).getcDefinition();
        std::deque<ddm::host::Given> answers;
        for (const std::string& answer : options->answers) answers.push_back(ddm::host::Given::ofText(answer));
        ddm::host::ScriptedPerson person(std::move(answers));
        const auto device = ddm::host::deviceFor(*session);
        ddm::host::RunOptions run;
        run.person = &person;
        run.abortAfter = options->abortAfter;
        run.ignoreAbort = options->ignoreAbort;
        run.device = device.get();
        const ddm::host::MethodResult result = ddm::host::runMethod(*session, method, run);
        if (result.refusal) throw UsageError(std::string("--answer: ") + result.refusal->what());
        Answer answer(ddm::host::methodRunJson(*session, result, session->takeErrors(), invocation.language));
        if (method.getKind() != DD_OBJECT_METHOD) {
            answer.failure = inQuotes(ddm::host::latin1ToUtf8(method.name().str())) +
                             " is no method: the module ran nothing (result " + std::to_string(result.result) + ")";
        } else if (result.result != 0) {
            answer.failure = ddm::host::refusalText(ddm::host::RefusalText::EndedWith, invocation.language,
                                                    {std::to_string(result.result)});
        } else if (std::string held = heldBackText(answer.json); !held.empty()) {
            answer.failure = std::move(held);  // a write the run made never left
        }
        if (const std::string unused = person.unused(invocation.language); !unused.empty()) {
            answer.notice = "--answer: " + unused;
        }
        return answer;
    };
}

}  // namespace ddhost
