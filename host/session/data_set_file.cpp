/*
 * Carries a data set between its file and the session, and puts each file failure into words in
 * the session's language. A load goes from readRegularFile to dataSetFromText, which parses the
 * text and hands the JSON to readDataSetFile, so text given directly meets the same checks as a
 * file's. A save builds its whole text before it touches the path, then lets platform::saveWhole
 * write it, with replacesDataSet judging what may be replaced. The platform calls return failures
 * as values; here they become Refusals that carry fileFailureText's words.
 */
#include "host/session/data_set_file.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "host/json/json.h"
#include "host/json/json_parse.h"
#include "host/session/session.h"
#include "platform/safe_file.h"

namespace ddm::host {
namespace {

// The row of the system's error, where one says it.
std::optional<RefusalText> systemText(int code) {
    // The codes are errno values. A code without a row, 0 among them, gives nullopt, and
    // systemFailureText then names the step instead.
    switch (code) {
        case ENOENT: return RefusalText::NoSuchFolder;  // a missing file is Missing
        case EACCES: return RefusalText::NoPermission;
        case EPERM: return RefusalText::NotPermitted;
        case EROFS: return RefusalText::ReadOnlyFiles;
        case ENOSPC: return RefusalText::NoRoom;
#if defined(EDQUOT)
        // Guarded because not every platform's errno.h defines EDQUOT; roomRanOut needs the same
        // guard.
        case EDQUOT: return RefusalText::NoQuota;
#endif
        case ENOTDIR: return RefusalText::NotAFolder;
        case ENAMETOOLONG: return RefusalText::NameTooLong;
        case ELOOP: return RefusalText::TooManyLinks;
        default: return std::nullopt;
    }
}

RefusalText stepText(platform::FileFailure::Step step) {
    using Step = platform::FileFailure::Step;
    // There is no default, so a compiler that checks enum switches can point out a Step added
    // without its row.
    switch (step) {
        case Step::Open: return RefusalText::StepOpen;
        case Step::Examine: return RefusalText::StepExamine;
        case Step::Read: return RefusalText::StepRead;
        case Step::Find: return RefusalText::StepFind;
        case Step::OpenForWriting: return RefusalText::StepOpenForWriting;
        case Step::Lock: return RefusalText::StepLock;
        case Step::ReserveRoom: return RefusalText::StepReserveRoom;
        case Step::Write: return RefusalText::StepWrite;
        case Step::MakeBeside: return RefusalText::StepMakeBeside;
        case Step::WriteBeside: return RefusalText::StepWriteBeside;
        case Step::GiveMode: return RefusalText::StepGiveMode;
        case Step::PutInPlace: return RefusalText::StepPutInPlace;
        case Step::MakeLinkTarget: return RefusalText::StepMakeLinkTarget;
    }
    // Reached only for a value outside the cases above; the function must still return a row.
    return RefusalText::StepOpen;
}

RefusalText holdsText(platform::FileFailure::Holds holds) {
    using Holds = platform::FileFailure::Holds;
    switch (holds) {
        case Holds::Program: return RefusalText::HoldsProgram;
        case Holds::Script: return RefusalText::HoldsScript;
        case Holds::Archive: return RefusalText::HoldsArchive;
        case Holds::Json: return RefusalText::HoldsJson;
        case Holds::Text: return RefusalText::HoldsText;
        // Data shares the return below with any value that has no case, so unknown contents read
        // as plain data.
        case Holds::Data: break;
    }
    return RefusalText::HoldsData;
}

// Whether a data-set save replaces a file that holds the text: an empty
// file, or a data-set file (of any version, for any module).
bool replacesDataSet(std::string_view text) {
    // Must come before the parse: empty text is not JSON, and an empty file would otherwise be
    // refused.
    if (text.empty()) return true;
    // No JsonFault is asked for, since only yes or no matters here: text that does not parse
    // belongs to some other kind of file.
    const std::optional<Json> file = parseJson(text);
    if (!file || !file->is_object()) return false;
    const auto format = file->find("format");
    // The is_string test must stand before get_ref, which throws when the stored type is another.
    // A "format" of 5 therefore gives false, not an exception.
    return format != file->end() && format->is_string() && format->get_ref<const std::string&>() == kDataSetFormat;
}

// Whether a save failed for want of room (no room, no quota, the room for
// the text not reserved) and left what was at the path: a file as it was,
// or none (a file damaged once its old text was cut is said so alone).
bool roomRanOut(const platform::FileFailure& failure) {
    // Must come first: a write that ran out of room after the old text was cut can carry ENOSPC
    // too, and the checks below would then have the message say the file is as it was.
    if (failure.reason == platform::FileFailure::Reason::DamagedWhileWritten) return false;
#if defined(EDQUOT)
    if (failure.code == EDQUOT) return true;
#endif
    // A failure to reserve room counts whatever its code, even one that systemText has no row for.
    return failure.code == ENOSPC || failure.step == platform::FileFailure::Step::ReserveRoom;
}

// What the system failed to do, in its row's words; the step with the
// system's own (English) words where no row says them. Where the room ran
// out, what became of the file too, before the system's words.
std::string systemFailureText(const platform::FileFailure& failure, Language says) {
    // Wraps the words in the sentence about the file's fate, or passes them through when room was
    // not the trouble. ENOSPC on an existing file gives the NoRoom words inside FileAsItWas; with
    // newFile set they go inside NoFileMade.
    const auto told = [&](std::string words) {
        if (!roomRanOut(failure)) return words;
        return refusalText(failure.newFile ? RefusalText::NoFileMade : RefusalText::FileAsItWas, says, {words});
    };
    // The row for the code wins over the step: EACCES reads the same whether opening or writing
    // failed.
    if (const auto text = systemText(failure.code)) return told(refusalText(*text, says));
    const std::string step = told(refusalText(stepText(failure.step), says));
    // With code 0 there is no system error to quote, and message(0) would add words for success to
    // a failure.
    if (failure.code == 0) return step;
    return refusalText(RefusalText::Colon, says, {step, std::generic_category().message(failure.code)});
}

}  // namespace

std::string fileFailureText(const platform::FileFailure& failure, Language language) {
    using Reason = platform::FileFailure::Reason;
    // Resolved once, so that the rows nested as parameters below come out in the same language as
    // the sentence around them.
    const Language says = messageLanguage(language);
    const auto text = [says](RefusalText row, std::vector<std::string> parameters = {}) {
        return refusalText(row, says, parameters);
    };
    switch (failure.reason) {
        case Reason::NoFileNamed: return text(RefusalText::NoFileNamed);
        case Reason::NoSuchFile: return text(RefusalText::NoSuchFile);
        case Reason::Folder: return text(RefusalText::IsFolder);
        case Reason::Fifo: return text(RefusalText::IsFifo);
        case Reason::Device: return text(RefusalText::IsDevice);
        case Reason::Socket: return text(RefusalText::IsSocket);
        case Reason::SymbolicLink: return text(RefusalText::IsLink);
        case Reason::NotRegular: return text(RefusalText::IsNoRegularFile);
        case Reason::ThroughDescriptor: return text(RefusalText::ThroughDescriptor);
        case Reason::InProcesses: return text(RefusalText::InProcesses);
        case Reason::HeldOpen: return text(RefusalText::HeldOpen, {failure.path});
        case Reason::HeldLocked: return text(RefusalText::HeldLocked);
        case Reason::RunsCodeFrom: return text(RefusalText::RunsCodeFrom, {failure.path});
        case Reason::OthersLink: return text(RefusalText::OthersLink, {failure.path});
        case Reason::NotOwnFile: return text(RefusalText::NotOwnFile);
        case Reason::HoldsTooMuch: return text(RefusalText::HoldsTooMuch, {std::to_string(failure.limit)});
        case Reason::BeyondFileSizeLimit:
            return text(RefusalText::BeyondFileSizeLimit,
                        {std::to_string(failure.size), std::to_string(failure.limit)});
        case Reason::ChangedWhileRead: return text(RefusalText::ChangedWhileRead);
        case Reason::ChangedWhileWritten: return text(RefusalText::ChangedWhileWritten);
        case Reason::PutThereMeanwhile: return text(RefusalText::PutThereMeanwhile);
        // What the file holds is itself a row, looked up first and then set into the OtherKind
        // sentence.
        case Reason::OtherKind: return text(RefusalText::OtherKind, {text(holdsText(failure.holds))});
        case Reason::DamagedWhileWritten:
            // The cause is nested in the damage sentence. roomRanOut is false for this reason, so
            // the inner words cannot claim that the file was left alone.
            return text(RefusalText::DamagedWhileWritten, {systemFailureText(failure, says)});
        // System has no sentence of its own here; it leaves the switch to be worded by its code
        // and step.
        case Reason::System: break;
    }
    return systemFailureText(failure, says);
}

DataSet dataSetFromText(std::string_view text, Session& session, std::vector<LeftOut>* leftOut) {
    JsonFault fault;
    const std::optional<Json> file = parseJson(text, &fault);
    // The fault is read only on this path, where the parse gave no value; the dereference further
    // down relies on this throw.
    if (!file) {
        const Language says = messageLanguage(session.language());
        throw Refusal(Refusal::Kind::BadValue, RefusalText::NotJson, {jsonFaultText(fault, says)}, says);
    }
    // A refusal thrown while the values are judged is not caught here, so it reaches the caller
    // unchanged.
    return readDataSetFile(*file, session, Language::AsGiven, Reader::Program, leftOut);
}

DataSet loadDataSetFile(const std::string& path, Session& session, std::vector<LeftOut>* leftOut) {
    std::string text;
    // A returned failure means the read did not succeed; text is used only when there is none. The
    // limit is 16 << 20, which is 16777216 bytes.
    if (const auto failure = platform::readRegularFile(path, kDataSetFileLimit, text)) {
        const Language says = messageLanguage(session.language());
        // Size has a row of its own, thrown without the CannotRead sentence that wraps the other
        // failures.
        if (failure->kind == platform::FileFailure::Kind::TooLarge) {
            throw Refusal(Refusal::Kind::BadValue, RefusalText::FileTooLarge, {}, says);
        }
        throw Refusal(Refusal::Kind::BadValue, RefusalText::CannotRead, {fileFailureText(*failure, says)}, says);
    }
    return dataSetFromText(text, session, leftOut);
}

std::size_t saveDataSetFile(const std::string& path, const DataSet& values, Session& session,
                            std::vector<LeftOut>* leftOut) {
    // Built before the path is touched, so a throw here leaves any file there alone. It also means
    // leftOut is handed over before the write is known to succeed.
    const Json file = dataSetFile(values, session, leftOut);
    // Indents by two spaces and leaves non-ASCII characters unescaped. The replace handler puts
    // U+FFFD for invalid UTF-8, where the default handler would make dump throw.
    const std::string text = file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    platform::SaveRules rules;
    rules.replaces = replacesDataSet;
    // The same limit loadDataSetFile reads with; keep the two together if it changes.
    rules.judgedUpTo = kDataSetFileLimit;
    if (const auto failure = platform::saveWhole(path, text, rules)) {
        using Kind = platform::FileFailure::Kind;
        // These two kinds mean the path or the file there is at fault, so the caller gets
        // BadValue; the others become Failed. The words are built the same way for both.
        const bool refused = failure->kind == Kind::NotRegular || failure->kind == Kind::Refused;
        const Language says = messageLanguage(session.language());
        throw Refusal(refused ? Refusal::Kind::BadValue : Refusal::Kind::Failed, RefusalText::CannotWrite,
                      {fileFailureText(*failure, says)}, says);
    }
    // Counts what went into the file, not values.size(), which would include what dataSetFile left
    // out. file is const, so the "values" member must already exist: this lookup cannot add it.
    return file["values"].size();
}

}  // namespace ddm::host
