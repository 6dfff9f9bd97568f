// ddhost dataset save: the values given (the start values, --values, --set,
// --text) written as a data-set file, the one the panel saves and --values
// reads.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include "host/session/data_set.h"
#include "tools/ddhost/commands.h"

namespace ddhost {
namespace {

struct DatasetCommandOptions {
    DeviceState state;
    std::string action;
    std::string file;
};

// Writes the text to the file as a whole: into a new file beside it, which
// then takes its place, so that a failed write leaves the file as it was.
void writeWhole(const std::filesystem::path& file, const std::string& text) {
    const auto cannot = [&file](const std::string& why) {
        return std::runtime_error("cannot write the data set to " + inQuotes(file.u8string()) + ": " + why);
    };
    std::random_device random;
    std::filesystem::path part = file;
    part += ".part-" + std::to_string(random() % 1000000000u);
    {
        errno = 0;
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) throw cannot(errno ? std::strerror(errno) : "it cannot be created");
        out << text;
        out.close();
        if (!out) {
            const std::string why = errno ? std::strerror(errno) : "the write failed";
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            throw cannot(why);
        }
    }
    std::error_code error;
    std::filesystem::rename(part, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        throw cannot(error.message());
    }
}

}  // namespace

Action datasetCommand(CLI::App& command) {
    auto options = std::make_shared<DatasetCommandOptions>();
    command.add_option("ACTION", options->action, "save: write the values given to FILE")
        ->required()
        ->check(oneOf({"save"}));
    command.add_option("FILE", options->file, "The data-set file to write (replaced as a whole); - for stdout")
        ->required();
    addDeviceState(command, options->state);
    return [options](const Invocation& invocation) -> Answer {
        const auto session = invocation.session(options->state);
        const Json file = ddm::host::dataSetFile(session->dataSet(), *session);
        if (options->file == "-") return file;
        writeWhole(std::filesystem::u8path(options->file),
                   file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
        return Json{{"saved", options->file}, {"values", file["values"].size()}};
    };
}

}  // namespace ddhost
