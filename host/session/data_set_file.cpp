#include "host/session/data_set_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "host/json/json.h"
#include "host/json/json_parse.h"
#include "host/session/session.h"
#include "platform/safe_file.h"

namespace ddm::host {
namespace {

// Why no data-set file can be read or written at the path, in the language:
// what stands there, or the common failures of the system; the platform's
// own words for the rare rest.
std::string whyNotThere(const platform::FileFailure& failure, const std::string& path, Language says) {
    using Kind = platform::FileFailure::Kind;
    if (failure.kind == Kind::Missing) return refusalText(RefusalText::NoSuchFile, says);
    if (failure.kind == Kind::NotRegular) {
        // Looked at again for the words alone: what the failure found.
        std::error_code error;
        switch (std::filesystem::status(std::filesystem::u8path(path), error).type()) {
            case std::filesystem::file_type::directory: return refusalText(RefusalText::IsFolder, says);
            case std::filesystem::file_type::fifo: return refusalText(RefusalText::IsFifo, says);
            case std::filesystem::file_type::block:
            case std::filesystem::file_type::character: return refusalText(RefusalText::IsDevice, says);
            case std::filesystem::file_type::socket: return refusalText(RefusalText::IsSocket, says);
            default: break;
        }
    }
    switch (failure.code) {
        case ENOENT: return refusalText(RefusalText::NoSuchFolder, says);  // a missing file is Missing
        case EACCES:
        case EPERM: return refusalText(RefusalText::NoPermission, says);
        case EROFS: return refusalText(RefusalText::ReadOnlyFiles, says);
        case ENOSPC:
#if defined(EDQUOT)
        case EDQUOT:
#endif
            return refusalText(RefusalText::NoRoom, says);
        default: return failure.why;
    }
}

}  // namespace

DataSet dataSetFromText(std::string_view text, Session& session) {
    std::string why;
    const std::optional<Json> file = parseJson(text, &why);
    if (!file) {
        throw Refusal(Refusal::Kind::BadValue, RefusalText::NotJson, {why}, messageLanguage(session.language()));
    }
    return readDataSetFile(*file, session);
}

DataSet loadDataSetFile(const std::string& path, Session& session) {
    std::string text;
    if (const auto failure = platform::readRegularFile(path, kDataSetFileLimit, text)) {
        const Language says = messageLanguage(session.language());
        if (failure->kind == platform::FileFailure::Kind::TooLarge) {
            throw Refusal(Refusal::Kind::BadValue, RefusalText::FileTooLarge, {}, says);
        }
        throw Refusal(Refusal::Kind::BadValue, RefusalText::CannotRead, {whyNotThere(*failure, path, says)}, says);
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
        const Language says = messageLanguage(session.language());
        throw Refusal(refused ? Refusal::Kind::BadValue : Refusal::Kind::Failed, RefusalText::CannotWrite,
                      {whyNotThere(*failure, path, says)}, says);
    }
    return file["values"].size();
}

}  // namespace ddm::host
