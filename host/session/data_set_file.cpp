#include "host/session/data_set_file.h"

#include "host/json/json.h"
#include "host/json/json_parse.h"
#include "host/session/session.h"
#include "platform/safe_file.h"

namespace ddm::host {

DataSet dataSetFromText(std::string_view text, Session& session) {
    std::string why;
    const std::optional<Json> file = parseJson(text, &why);
    if (!file) throw Refusal(Refusal::Kind::BadValue, "the file is no JSON: it holds " + why);
    return readDataSetFile(*file, session);
}

DataSet loadDataSetFile(const std::string& path, Session& session) {
    std::string text;
    if (const auto failure = platform::readRegularFile(path, kDataSetFileLimit, text)) {
        using Kind = platform::FileFailure::Kind;
        throw Refusal(Refusal::Kind::BadValue, failure->kind == Kind::TooLarge
                                                   ? "the file is larger than a data set can be (16 MiB)"
                                                   : "no data-set file can be read there: " + failure->why);
    }
    return dataSetFromText(text, session);
}

std::size_t saveDataSetFile(const std::string& path, const DataSet& values, Session& session,
                            std::vector<LeftOut>* leftOut) {
    const Json file = dataSetFile(values, session, leftOut);
    const std::string text = file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (const auto failure = platform::saveWhole(path, text, 0666)) {
        using Kind = platform::FileFailure::Kind;
        const bool refused = failure->kind == Kind::NotRegular || failure->kind == Kind::Refused;
        throw Refusal(refused ? Refusal::Kind::BadValue : Refusal::Kind::Failed,
                      "the data set cannot be written there: " + failure->why);
    }
    return file["values"].size();
}

}  // namespace ddm::host
