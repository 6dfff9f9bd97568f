// ddhost dataset save: the values given (the start values, --values, --set,
// --text) written as a data-set file, the one the panel saves and --values
// reads.
#include "host/session/data_set_file.h"
#include "tools/ddhost/commands.h"

namespace ddhost {
namespace {

struct DatasetCommandOptions {
    DeviceState state;
    std::string action;
    std::string file;
};

}  // namespace

Action datasetCommand(OptionList& command) {
    auto options = std::make_shared<DatasetCommandOptions>();
    command.add("ACTION", options->action, "save: write the values given to FILE").required().check(oneOf({"save"}));
    command
        .add("FILE", options->file,
             "The data-set file to write, as a whole (a link's target; its mode and hard links kept; never a "
             "folder, FIFO, device, a /proc/PID/fd, /dev/fd or /dev/std* path, nor a file ddhost holds open); - "
             "for stdout")
        .required()
        .check(namesAFile());
    addDeviceState(command, options->state);
    return [options](const Invocation& invocation) -> Answer {
        const auto session = invocation.session(options->state);
        std::vector<ddm::host::LeftOut> leftOut;
        Answer answer(Json::object());
        if (options->file == "-") {
            answer = Answer(ddm::host::dataSetFile(session->dataSet(), *session, &leftOut));
        } else {
            std::size_t written = 0;
            try {
                written = ddm::host::saveDataSetFile(options->file, session->dataSet(), *session, &leftOut);
            } catch (const ddm::host::Refusal& refusal) {
                const std::string why = "dataset save " + inQuotes(options->file) + ": " + refusal.what();
                if (refusal.kind() == ddm::host::Refusal::Kind::BadValue) throw UsageError(why);
                throw std::runtime_error(why);
            }
            Json out{{"saved", options->file}, {"values", written}};
            if (!leftOut.empty()) out["leftOut"] = ddm::host::leftOutJson(leftOut);
            answer = Answer(std::move(out));
        }
        // Saved, but not whole: said at the save, not first at a load.
        if (!leftOut.empty()) answer.notice = "dataset save: " + ddm::host::leftOutText(leftOut, session->language());
        return answer;
    };
}

}  // namespace ddhost
