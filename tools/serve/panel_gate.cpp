/*
 * Routes each API request to the journal's own routes or to the panel, and writes the panel's data
 * set to the journal file when an answer has changed it. The constructor takes a lock beside the
 * journal and puts a journal found there on offer. From then on lock_ tells whether this gate
 * keeps a journal (-1: it does not), and the journal's routes and the destructor go by it.
 * keepJournal compares the panel's change count with written_ to see whether a write is due. The
 * destructor writes a last time, then removes the journal or puts it on offer.
 */
#include "tools/serve/panel_gate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/json/json_parse.h"
#include "host/session/data_set_file.h"
#include "host/session/refusal_faces.h"
#include "host/session/values.h"
#include "host/system.h"
#include "host/text.h"
#include "host/words.h"
#include "platform/safe_file.h"
#include "tools/serve/journal.h"
#include "tools/serve/own_file.h"
#include "tools/serve/panel_request.h"

namespace ddhost {
namespace {

namespace fs = std::filesystem;

using ddm::host::systemError;

// The language a refusal of the request speaks: the one it asks for
// ("lang"), else English.
ddm::host::Language languageAsked(const std::string& body) {
    // A body that is no JSON object counts as one without "lang". A "lang" that is no text, or a
    // code that is not known, makes languageOf throw, and the handler below falls back to the same
    // default instead of refusing a second time.
    const std::optional<Json> request = ddm::host::parseJson(body);
    try {
        return ddm::host::messageLanguage(request && request->is_object() ? languageOf(*request)
                                                                          : ddm::host::Language::AsGiven);
    } catch (const ApiError&) {
        return ddm::host::messageLanguage(ddm::host::Language::AsGiven);
    }
}

}  // namespace

PanelGate::PanelGate(Panel& panel, GateOptions options) : panel_(panel), options_(std::move(options)) {
    // The data set as the panel starts with it counts as written already, so no journal appears
    // until something changes: with a count of 5 here, keepJournal first writes at a count other
    // than 5.
    written_ = panel_.changeCount();
    if (options_.journal.empty()) return;
    makeOwnFolder(options_.journal.parent_path());
    // The lock first: a journal another live panel holds is no leftover.
    const fs::path lockFile = options_.journal.string() + ".lock";
    // O_NOFOLLOW makes the open fail where the lock's name is a symbolic link. O_CLOEXEC keeps the
    // descriptor out of programs this process starts: one that inherited it would keep the flock
    // held after the panel has ended.
    ddm::host::Descriptor lock(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lock.get() < 0) throw std::runtime_error(systemError("cannot lock the journal " + lockFile.string()));
    // LOCK_NB returns at once instead of waiting for the other panel to end. A call cut short by a
    // signal is tried again, EWOULDBLOCK means the lock is held elsewhere, and any other error
    // stops the start.
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) throw std::runtime_error(systemError("cannot lock the journal " + lockFile.string()));
        std::cerr << "ddhost: warning: another panel on this module file keeps its journal ("
                  << options_.journal.string()
                  << "): this panel keeps none while it runs and offers none; a clean stop puts its changes not "
                     "saved to a file on offer beside it"
                  << std::endl;
        warnIfStopLoses();
        return;
    }
    lockHeld_ = ddm::platform::HeldFile::openIn(lock.get());
    // From here the gate itself must close the descriptor. A constructor that throws gets no
    // destructor call, so both handlers below close it by hand, and set lock_ to -1 in the same
    // step.
    lock_ = lock.release();
    // A journal present: the last run ended without its clean end. It waits
    // on offer beside the others until the person restores or discards it.
    if (regularFile(options_.journal)) {
        try {
            // The journal is both the name the offers stand beside and the file to be offered; a
            // second panel's stop passes a file of its own as the latter.
            offerJournal(options_.journal, options_.journal, Offer::Crash);
        } catch (const JournalsFull&) {
            // Left where it is, as every journal on offer: this panel keeps
            // none, as a second panel keeps none.
            ::close(std::exchange(lock_, -1));
            // Giving up the lock puts this gate in the state of a second panel, with lock_ at -1.
            // full_ is what lets GET journal tell the two apart.
            lockHeld_.reset();
            full_ = true;
            std::cerr << "ddhost: warning: " << kMostOffered << " journals of earlier runs wait on offer beside "
                      << options_.journal.string()
                      << " already: this panel keeps none while it runs and offers none; discard those not needed "
                         "(remove their files) to have a journal kept again"
                      << std::endl;
            warnIfStopLoses();
        } catch (const std::exception&) {
            ::close(std::exchange(lock_, -1));
            throw;
        }
    }
}

// Three ends are possible for a gate with a journal path: with the lock, the journal is removed or
// offered; without it, unsaved changes go through a file of their own; without it and with nothing
// unsaved, no file is touched.
PanelGate::~PanelGate() {
    if (options_.journal.empty()) return;
    // An exception that left a destructor would end the process, so whatever fails below ends as a
    // line on stderr.
    try {
        if (lock_ >= 0) {
            // Changes made since the last answer are not in the file yet, so it is brought up to
            // date before it is offered. A failed write does not throw; it shows in
            // journalFailed_, which is read below.
            keepJournal();
            if (!panel_.unsaved()) {
                ::unlink(options_.journal.c_str());
            } else if (journalFailed_ || !regularFile(options_.journal)) {
                std::cerr << "ddhost: the data set's changes not saved to a file are lost: its journal could not be "
                             "written"
                          << std::endl;
            } else {
                try {
                    const fs::path kept = offerJournal(options_.journal, options_.journal, Offer::Unsaved);
                    std::cerr << "ddhost: the data set holds changes not saved to a file: they are kept in "
                              << kept.string() << " and offered at the next start" << std::endl;
                } catch (const std::exception& e) {
                    // Not put on offer: they stay in the journal itself,
                    // which a start finds as a crash's.
                    const bool offeredNext = offeredCount(options_.journal, Offer::Crash) < kMostOffered;
                    std::cerr << "ddhost: the data set holds changes not saved to a file: they are kept in "
                              << options_.journal.string() << " ("
                              << (dynamic_cast<const JournalsFull*>(&e) ? "" : "not put on offer: ") << e.what()
                              << "), "
                              << (offeredNext ? "which the next start offers as a run's that did not end cleanly"
                                              : "which a start offers once fewer than " + std::to_string(kMostOffered) +
                                                    " journals of runs that did not end cleanly wait (remove the "
                                                    "files of those not needed)")
                              << std::endl;
                }
            }
        } else if (panel_.unsaved()) {
            // Another panel keeps the journal: this one's work goes on offer beside it.
            const std::string text = journalText();
            // The process id keeps two panels that stop together from writing the same file:
            // process 4711 with the journal m.json writes m.json.4711.part.
            const fs::path part = options_.journal.string() + "." + std::to_string(::getpid()) + ".part";
            try {
                // Thrown to reach the handler below, which removes the part file and says that the
                // changes are lost.
                if (text.empty()) throw std::runtime_error("the data set cannot be written as a file");
                replaceWhole(part, text, "will not write", "cannot write");
                const fs::path kept = offerJournal(options_.journal, part, Offer::Unsaved);
                std::cerr << "ddhost: the data set holds changes not saved to a file: another panel on this module "
                             "file keeps its journal, so they are kept in "
                          << kept.string() << " and offered at the next start" << std::endl;
            } catch (const std::exception& e) {
                ::unlink(part.c_str());
                std::cerr << "ddhost: the data set's changes not saved to a file are lost: " << e.what() << std::endl;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "ddhost: the panel's journal is left as it was: " << e.what() << std::endl;
    }
    // Closed last: until the journal is removed or on offer, a panel starting now must find the
    // lock held, or it would take the file for a crashed run's.
    if (lock_ >= 0) ::close(lock_);
}

// Holding the lock is enough, because a journal that cannot be put on offer still stays in its own
// file. Callers ask only where a journal path is set.
bool PanelGate::stopKeeps() const {
    return lock_ >= 0 || offeredCount(options_.journal, Offer::Unsaved) < kMostOffered;
}

void PanelGate::warnIfStopLoses() const {
    if (stopKeeps()) return;
    // The JournalsFull is built for its words alone and is not thrown: the panel goes on running.
    std::cerr << "ddhost: warning: " << JournalsFull(options_.journal, Offer::Unsaved).what()
              << ": a clean stop of this panel cannot keep its changes not saved to a file (save them to a file "
                 "before it stops, or remove the files of journals not needed)"
              << std::endl;
}

// An empty result can stand for failure because a text that was made ends in a newline and so is
// never empty.
std::string PanelGate::journalText() {
    try {
        return panel_.dataSetFile().dump(2) + "\n";
    } catch (const std::exception&) {
        return {};
    }
}

void PanelGate::keepJournal() {
    if (lock_ < 0) return;
    try {
        // The count is read before the text is made and stored in written_ only after the file is
        // in place. A write that throws therefore leaves the two different, and the next call
        // tries again.
        const std::uint64_t now = panel_.changeCount();
        if (now == written_) return;
        const std::string text = journalText();
        if (text.empty()) return;
        journalHeld_.reset();  // the file the panel writes is no other holder's
        replaceWhole(options_.journal, text, "will not write", "cannot write");
        // Taken anew after each write, since the hold on the earlier file was given up before it
        // was replaced.
        journalHeld_ = ddm::platform::HeldFile::at(options_.journal.string());
        written_ = now;
        journalFailed_ = false;
    } catch (const std::exception& e) {
        // Three failures in a row give one line on stderr. A write that succeeds clears the flag,
        // so a failure after it is said again.
        if (!journalFailed_) std::cerr << "ddhost: the panel's journal is not kept: " << e.what() << std::endl;
        journalFailed_ = true;
    }
}

Json PanelGate::offered() const {
    Json out{{"pending", false}, {"kept", lock_ >= 0}, {"journals", Json::array()}};
    if (full_) out["full"] = kMostOffered;  // why none is kept: so many wait
    if (!options_.journal.empty()) out["stopKeeps"] = stopKeeps();
    // Without the lock the list stays empty and "pending" false, even if files wait beside the
    // journal: they are left to the panel that holds it.
    if (lock_ < 0) return out;
    for (const OfferedJournal& journal : offeredJournals(options_.journal)) {
        const std::optional<std::string> tag = journalTag(journal.file);
        out["journals"].push_back(Json{{"id", journal.id},
                                       {"reason", offerReason(journal.offer)},
                                       {"writtenAt", journal.writtenAt},
                                       {"tag", tag ? Json(*tag) : Json()}});
    }
    if (!out["journals"].empty()) {
        out["pending"] = true;
        out["reason"] = out["journals"][0]["reason"];
        out["writtenAt"] = out["journals"][0]["writtenAt"];
    }
    return out;
}

// Checks run in a fixed order: action, method, whether a journal waits, the body, then the id.
// With none on offer, even a malformed body is answered "not-now".
ApiReply PanelGate::journalRoute(const std::string& method, const std::string& path, const std::string& body) {
    // "journal/restore" loses its first 8 characters and gives "restore"; "journal/" gives an
    // empty action and so is answered like "journal".
    const std::string action = path == "journal" ? "" : path.substr(std::string("journal/").size());
    // The route's refusals as the panel's others: the method and the path in
    // English with their codes, what a person meets in the request's
    // language by the refusals' table.
    const auto notAllowed = [&] {
        return ApiReply{ddm::host::kNotAllowed.httpStatus, Json{{"error", "\"" + path + "\" does not take " + method},
                                                                {"code", ddm::host::kNotAllowed.code}}};
    };
    if (action.empty()) {
        if (method != "GET") return notAllowed();
        return ApiReply{200, offered()};
    }
    if (action != "restore" && action != "discard")
        return ApiReply{404, Json{{"error", "the API has no \"" + path.substr(0, 60) + "\""}, {"code", codeOf(404)}}};
    if (method != "POST") return notAllowed();
    // Read ahead of the body's own checks, since the refusal that no journal waits needs a
    // language before the request is parsed below.
    const Language says = languageAsked(body);
    const auto refused = [says](Refusal::Kind kind, ddm::host::RefusalText text, std::vector<std::string> parameters) {
        const ddm::host::RefusalFace& face = ddm::host::refusalFace(kind);
        const Refusal refusal(kind, text, std::move(parameters), says);
        return ApiReply{face.httpStatus, Json{{"error", refusal.what()}, {"code", face.code}}};
    };
    const std::vector<OfferedJournal> journals =
        lock_ >= 0 ? offeredJournals(options_.journal) : std::vector<OfferedJournal>{};
    if (journals.empty()) return refused(Refusal::Kind::NotNow, ddm::host::RefusalText::NoJournalWaits, {});
    std::string id;
    Json request = Json::object();
    try {
        // An empty body is taken as an empty object, so it is refused for naming no journal and
        // not for being malformed.
        std::optional<Json> parsed = body.empty() ? Json::object() : ddm::host::parseJson(body);
        if (!parsed || !parsed->is_object()) throw ApiError(400, "the request body is not a JSON object");
        request = std::move(*parsed);
        id = textMember(request, "id");
    } catch (const ApiError& e) {
        return ApiReply{e.status, Json{{"error", e.what()}, {"code", codeOf(e.status)}}};
    }
    // What is removed or replaced is what the request names: never the one
    // that happens to wait alone.
    if (id.empty()) return refused(Refusal::Kind::BadValue, ddm::host::RefusalText::NoJournalNamed, {});
    // The id is only compared with those of the list just read; the file to act on comes from the
    // matching entry, and no path is built from the request.
    const auto chosen = std::find_if(journals.begin(), journals.end(),
                                     [&id](const OfferedJournal& journal) { return journal.id == id; });
    if (chosen == journals.end())
        return refused(Refusal::Kind::Unknown, ddm::host::RefusalText::NoSuchJournal, {ddm::host::quotedText(id, 60)});
    if (action == "restore") {
        // Read as a data-set file is, and refused in its words.
        const auto unreadable = [&](std::string why) {
            return refused(Refusal::Kind::BadValue, ddm::host::RefusalText::JournalUnreadable,
                           {ddm::host::quotedText(chosen->id), std::move(why)});
        };
        std::string text;
        if (const auto failure =
                ddm::platform::readRegularFile(chosen->file.string(), ddm::host::kDataSetFileLimit, text))
            return unreadable(ddm::host::fileFailureText(*failure, says));
        ddm::host::JsonFault fault;
        const std::optional<Json> file = ddm::host::parseJson(text, &fault);
        if (!file) {
            return unreadable(
                ddm::host::refusalText(ddm::host::RefusalText::NotJson, says, {ddm::host::jsonFaultText(fault, says)}));
        }
        if (!file->is_object()) {
            return unreadable(
                ddm::host::refusalText(ddm::host::RefusalText::NoDataSet, says, {ddm::host::kDataSetFormat}));
        }
        // The whole request goes along because it can carry more than the id, such as
        // "dropChanges".
        ApiReply reply = panel_.restore(*file, request);
        // The file is removed only after a 200, so a refused restore leaves the journal on offer
        // for another try.
        if (reply.status != 200) return reply;
        ::unlink(chosen->file.c_str());
        // What the restore left out (a one-shot act, a value without its unit), as a load says it.
        Json out = offered();
        if (const Json& restored = reply.body(); restored.contains("leftOut")) out["leftOut"] = restored["leftOut"];
        return ApiReply{200, std::move(out)};
    }
    ::unlink(chosen->file.c_str());
    // The list is read again after the removal, so the answer no longer shows the discarded
    // journal.
    return ApiReply{200, offered()};
}

ApiReply PanelGate::answer(const std::string& method, const std::string& path, const std::string& body) {
    // The slash is part of the test: "journals" is no route of the gate and goes to the panel.
    if (path == "journal" || path.rfind("journal/", 0) == 0) return journalRoute(method, path, body);
    ApiReply reply = panel_.answer(method, path, body);
    // Written before the reply is handed back, so a change is put in the journal, where that can
    // be written, before the client hears of it.
    keepJournal();
    return reply;
}

}  // namespace ddhost
