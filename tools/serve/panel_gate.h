// What stands between a request and the panel, beside Host, Origin
// (tools/serve/panel_server.h) and the token (tools/serve/token.h): the
// journal that keeps the data set through a crash (tools/serve/journal.h).
// The wait after wrong access codes is the panel's own (Panel, given a
// CodeWait when it is built).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/held_file.h"
#include "tools/serve/api_reply.h"
#include "tools/serve/clock.h"
#include "tools/serve/panel.h"

namespace ddhost {

struct GateOptions {
    std::filesystem::path journal;  // empty: none kept
    // What the server's module thread goes by when it looks, between
    // requests, whether the journal is to be written; it outlives the gate.
    const Clock* clock = &Clock::steady();
};

// Answers the API's requests as the server hands them over (the path below
// "/api/", the body): the journal's routes here, the rest by the Panel. It
// reads the panel by its typed calls (its change count, its data set as a
// file, whether it holds changes not saved, a journal's restore). One thread
// calls it at a time (the server's module thread), as the Panel requires.
//
// Its own routes:
//   GET  journal          {"pending": bool, "journals": [{"id", "reason",
//                         "writtenAt", "tag"}], "kept": bool}: the journals on
//                         offer (see offeredJournals), the one written first
//                         first, each waiting to be restored or discarded
//                         ("reason": "crash", the run did not end cleanly;
//                         "unsaved", it stopped with changes not saved to a
//                         file; "tag": the device's tag it holds, null for
//                         none); "reason" and "writtenAt" beside them are
//                         the first's; "kept": whether this panel keeps a
//                         journal ("full": kMostOffered, when it keeps none
//                         for so many of crashes waiting); "stopKeeps":
//                         whether a clean stop can keep the changes not
//                         saved to a file (false: this panel holds no
//                         journal and kMostOffered of clean stops wait)
//   POST journal/restore  {"id", "dropChanges", "lang"}: the data set
//                         replaced by that journal's (as POST dataset, 409
//                         "unsaved" over changes not saved unless dropped,
//                         but not saved to a file: Panel::restore), which
//                         leaves the offer; answers as GET journal
//   POST journal/discard  {"id"}: that journal removed; answers as GET
//                         journal
// Each acts only on the journal its "id" names, however many are on offer.
// Each refusal carries its code: none on offer 409 "not-now", an "id"
// missing or empty 400 "bad-value", an "id" none holds 404 "unknown", a
// journal that cannot be read as a data-set file 400 "bad-value", their
// words in the request's language ("lang").
//
// One journal per panel: the panel holds its journal's lock (flock on
// "JOURNAL.lock", released by the system however the process ends). A
// second panel on the same module file finds it held: it neither reads nor
// removes that journal nor those on offer, keeps none of its own while it
// runs, and says so on stderr. A journal found unlocked was left by a run
// that did not end cleanly: it is put on offer.
//
// What it keeps across requests is listed with the Panel's, in docs/panel.md.
class PanelGate {
public:
    explicit PanelGate(Panel& panel, GateOptions options = {});
    // A clean end: the journal is removed, unless the data set holds changes
    // not saved to a file (Panel::unsaved): then it is put on offer beside
    // the others, said on stderr, and offered at the next start; where
    // kMostOffered of clean stops wait already it stays where it is (the
    // journal, which a start offers as a crash's), and stderr says so. A
    // second panel puts its data set on offer there too, and says so; where
    // so many wait it has nowhere to keep it: it said so at its start
    // (stopKeeps), and says at the stop that the changes are lost.
    ~PanelGate();
    PanelGate(const PanelGate&) = delete;
    PanelGate& operator=(const PanelGate&) = delete;

    ApiReply answer(const std::string& method, const std::string& path, const std::string& body);

    // Writes the journal when the data set changed since it was last
    // written (answer() calls it; the server calls it between requests too,
    // for a run that changes values on its own). Never throws: a journal
    // that cannot be written is said once on stderr.
    void keepJournal();

private:
    ApiReply journalRoute(const std::string& method, const std::string& path, const std::string& body);
    // The journals on offer, as GET journal answers them.
    Json offered() const;
    // Whether a clean stop can keep the data set's changes not saved to a
    // file: in the journal this panel holds, else on offer beside it while
    // fewer than kMostOffered of clean stops wait.
    bool stopKeeps() const;
    // Says on stderr, at the start, that a clean stop cannot keep them.
    void warnIfStopLoses() const;
    // The data set's file as the journal holds it; empty when the panel
    // cannot make it.
    std::string journalText();

    Panel& panel_;
    GateOptions options_;
    int lock_ = -1;  // the journal's lock, held while the panel lives (-1: another panel holds it)
    // The journal's lock and the journal as last written, held as this
    // program's own while the panel keeps them: no other save writes them.
    ddm::platform::HeldFile lockHeld_, journalHeld_;
    std::uint64_t written_ = 0;   // the change counter the journal was last written at
    bool journalFailed_ = false;  // the last write of the journal failed (said once on stderr)
    bool full_ = false;           // none kept: kMostOffered journals of a crash wait on offer already
};

}  // namespace ddhost
