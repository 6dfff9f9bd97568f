#include "tools/serve/panel_gate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "host/device_facts.h"
#include "host/json/json_parse.h"
#include "host/session/data_set_file.h"
#include "host/session/values.h"
#include "host/system.h"
#include "platform/safe_file.h"
#include "tools/serve/journal.h"
#include "tools/serve/own_file.h"
#include "tools/serve/panel_request.h"

namespace ddhost {
namespace {

namespace fs = std::filesystem;

using ddm::host::systemError;

std::uint64_t changeCounter(Panel& panel) {
    const ApiReply reply = panel.answer("GET", "changes", "");
    return reply.body().value("changes", std::uint64_t{0});
}

// Null when the panel cannot make it (as GET dataset would refuse).
std::shared_ptr<const Json> dataSetNow(Panel& panel) {
    try {
        return panel.dataSetFileNow();
    } catch (const std::exception&) {
        return std::make_shared<const Json>();
    }
}

// The language a refusal of the request speaks: the one it asks for
// ("lang"), else English.
ddm::host::Language languageAsked(const std::string& body) {
    const std::optional<Json> request = ddm::host::parseJson(body);
    try {
        return ddm::host::messageLanguage(request && request->is_object() ? languageOf(*request)
                                                                          : ddm::host::Language::AsGiven);
    } catch (const ApiError&) {
        return ddm::host::messageLanguage(ddm::host::Language::AsGiven);
    }
}

}  // namespace

PanelGate::PanelGate(Panel& panel, GateOptions options)
    : panel_(panel), options_(std::move(options)), wait_(options_.now) {
    written_ = changeCounter(panel_);
    saved_ = dataSetNow(panel_);
    defaultsFile_ = saved_;
    if (options_.journal.empty()) return;
    makeOwnFolder(options_.journal.parent_path());
    // The lock first: a journal another live panel holds is no leftover.
    const fs::path lockFile = options_.journal.string() + ".lock";
    ddm::host::Descriptor lock(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lock.get() < 0) throw std::runtime_error(systemError("cannot lock the journal " + lockFile.string()));
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) throw std::runtime_error(systemError("cannot lock the journal " + lockFile.string()));
        std::cerr << "ddhost: warning: another panel on this module file keeps its journal ("
                  << options_.journal.string() << "): this panel keeps none, and offers none" << std::endl;
        options_.journal.clear();
        return;
    }
    lock_ = lock.release();
    const fs::path left = leftFor(options_.journal);
    const fs::path unsaved = unsavedFor(options_.journal);
    // A journal present: the last run ended without its clean end. It waits
    // beside the new one until the person restores or discards it.
    if (regularFile(options_.journal)) {
        if (::rename(options_.journal.c_str(), left.c_str()) != 0) {
            ::close(std::exchange(lock_, -1));
            throw std::runtime_error(systemError("cannot keep the journal " + options_.journal.string()));
        }
    }
    // A crash's journal first; a clean stop's unsaved changes at the next start.
    if (regularFile(left)) {
        left_ = left;
        leftReason_ = "crash";
    } else if (regularFile(unsaved)) {
        left_ = unsaved;
        leftReason_ = "unsaved";
    }
    if (!left_.empty()) leftWrittenAt_ = writtenAt(left_);
}

bool PanelGate::unsaved() {
    const std::shared_ptr<const Json> now = dataSetNow(panel_);
    return !now->is_null() && now != saved_ && now != defaultsFile_ && *now != *saved_ && *now != *defaultsFile_;
}

PanelGate::~PanelGate() {
    if (options_.journal.empty()) return;
    try {
        keepJournal();
        if (!unsaved()) {
            ::unlink(options_.journal.c_str());
        } else if (journalFailed_ || !regularFile(options_.journal)) {
            std::cerr << "ddhost: the data set's changes not saved to a file are lost: its journal could not be "
                         "written"
                      << std::endl;
        } else {
            const fs::path unsavedFile = unsavedFor(options_.journal);
            const bool moved = ::rename(options_.journal.c_str(), unsavedFile.c_str()) == 0;
            std::cerr << "ddhost: the data set holds changes not saved to a file: they are kept in "
                      << (moved ? unsavedFile : options_.journal).string() << " and offered at the next start"
                      << std::endl;
        }
    } catch (const std::exception& e) {
        std::cerr << "ddhost: the panel's journal is left as it was: " << e.what() << std::endl;
    }
    if (lock_ >= 0) ::close(lock_);
}

void PanelGate::keepJournal() {
    if (options_.journal.empty()) return;
    try {
        const std::uint64_t now = changeCounter(panel_);
        if (now == written_) return;
        const ApiReply file = panel_.answer("GET", "dataset", "");
        if (file.status != 200) return;
        replaceWhole(options_.journal, file.body().dump(2) + "\n", "will not write", "cannot write");
        written_ = now;
        journalFailed_ = false;
    } catch (const std::exception& e) {
        if (!journalFailed_) std::cerr << "ddhost: the panel's journal is not kept: " << e.what() << std::endl;
        journalFailed_ = true;
    }
}

ApiReply PanelGate::journalRoute(const std::string& method, const std::string& path) {
    const std::string action = path == "journal" ? "" : path.substr(std::string("journal/").size());
    if (action.empty()) {
        if (method != "GET") return ApiReply{405, Json{{"error", "\"journal\" does not take " + method}}};
        Json out{{"pending", !left_.empty()}, {"kept", !options_.journal.empty()}};
        if (!left_.empty()) {
            out["writtenAt"] = leftWrittenAt_;
            out["reason"] = leftReason_;
        }
        return ApiReply{200, out};
    }
    if (action != "restore" && action != "discard")
        return ApiReply{404, Json{{"error", "the API has no \"" + path.substr(0, 60) + "\""}}};
    if (method != "POST") return ApiReply{405, Json{{"error", "\"" + path + "\" does not take " + method}}};
    if (left_.empty()) return ApiReply{409, Json{{"error", "no journal waits to be restored"}}};
    if (action == "restore") {
        std::string text;
        const bool read = !ddm::platform::readRegularFile(left_.string(), ddm::host::kDataSetFileLimit, text);
        const std::optional<Json> file = read ? ddm::host::parseJson(text) : std::nullopt;
        if (!file || !file->is_object()) return ApiReply{409, Json{{"error", "the journal cannot be read"}}};
        ApiReply reply = panel_.answer("POST", "dataset", Json{{"file", *file}}.dump());
        if (reply.status != 200) return reply;
    }
    ::unlink(left_.c_str());
    left_.clear();
    return ApiReply{200, Json{{"pending", false}}};
}

// The code was right when the access it opens is open once its run has
// come to a question or its end.
void PanelGate::judge(const Attempt& attempt, const ApiReply& reply) {
    if (attempt.locking || reply.status != 200) return;
    const Json run = panel_.answer("GET", "changes", "").body().value("run", Json::object());
    if (run.value("state", "") == "running") {
        unjudged_ = attempt;
        return;
    }
    unjudged_.reset();
    const Json access = panel_.valueShown(attempt.mode == "online" ? Panel::Mode::Online : Panel::Mode::Offline,
                                          ddm::host::facts::kAccessState);
    const int held =
        access.is_object() && !access.empty() && access.begin()->is_number_integer() ? access.begin()->get<int>() : 0;
    if (held == ddm::host::facts::kCustomerAccess || held == ddm::host::facts::kServiceAccess)
        wait_.right();
    else
        wait_.wrong();
}

ApiReply PanelGate::answer(const std::string& method, const std::string& path, const std::string& body) {
    if (path == "journal" || path.rfind("journal/", 0) == 0) return journalRoute(method, path);
    std::optional<Attempt> attempt;
    if (const auto entry = panel_.codeEntry(method, path, body))
        attempt = Attempt{entry->mode == Panel::Mode::Online ? "online" : "offline", entry->locking};
    if (attempt && !attempt->locking) {
        if (unjudged_) judge(*unjudged_, ApiReply{});
        if (const int seconds = wait_.secondsLeft(); seconds > 0) {
            const ddm::host::ApiCode& wait = ddm::host::kCodeWait;
            const std::string why = ddm::host::refusalText(ddm::host::RefusalText::CodeWait, languageAsked(body),
                                                           {std::to_string(seconds)});
            return ApiReply{wait.httpStatus, Json{{"error", why}, {"code", wait.code}, {"retryAfter", seconds}}};
        }
    }
    ApiReply reply = panel_.answer(method, path, body);
    if (attempt) judge(*attempt, reply);
    // What was saved to a file or loaded from one: a clean stop loses nothing else.
    if (reply.status == 200 && path == "dataset" && (method == "GET" || method == "POST")) saved_ = dataSetNow(panel_);
    keepJournal();
    return reply;
}

}  // namespace ddhost
