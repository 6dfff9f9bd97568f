// ddhost transfer: a whole transfer as a host makes it, the upload or
// download list taken by its menu name, its actions run, every entry written
// to or read from the reference host's device in order. A transfer aborted,
// or one whose command the device refused, is shown whole and ends with exit
// status 1.
#include "host/session/run_json.h"
#include "host/session/runs.h"
#include "host/words.h"
#include "tools/ddhost/commands.h"

namespace ddhost {
namespace {

struct TransferOptions {
    DeviceState state;           // the host's values; the device starts as a copy of them
    std::string direction;       // upload or download
    std::size_t abortAfter = 0;  // the host asks to stop from its N-th abort question on; 0: never
};

}  // namespace

Action transferCommand(OptionList& command) {
    auto options = std::make_shared<TransferOptions>();
    command
        .add("DIRECTION", options->direction,
             "upload (write the upload list's values to the device) or download (read the download list "
             "from the device)")
        .required();
    addDeviceState(command, options->state);
    command
        .add("--abort-after", options->abortAfter,
             "The host asks to stop from its N-th abort question on (the methods' shouldAbort and the host's "
             "own question after each entry)")
        .typeName("N")
        .check(count());
    return [options](const Invocation& invocation) -> Answer {
        const refhost::TransferDirection direction =
            ddm::host::transferDirection(options->direction, invocation.language);
        const auto session = invocation.session(options->state);
        const auto device = ddm::host::deviceFor(*session);
        ddm::host::RunOptions run;
        run.abortAfter = options->abortAfter;
        run.device = device.get();
        const ddm::host::TransferResult result = ddm::host::runTransfer(*session, direction, run);
        Answer answer(ddm::host::transferJson(*session, result, *device, session->takeErrors(), invocation.language));
        // As the answer's result says: a write the device refused stops an
        // upload and runs its abort methods, a failure rather than an abort.
        if (result.stop)
            answer.failure = "the transfer failed: the device refused a command";
        else if (result.run.aborted)
            answer.failure = "the transfer was aborted";
        else if (result.run.refused)
            answer.failure = "the transfer failed: the device refused a command";
        return answer;
    };
}

}  // namespace ddhost
