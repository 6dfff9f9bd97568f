// Where the panel's journal lives: the file that keeps the data set through
// a crash or a clean stop with changes not saved, and those earlier runs
// left on offer. The panel's gate (tools/serve/panel_gate.h) keeps and
// offers them.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ddhost {

// The journal of a module file: in $XDG_STATE_HOME/ddhost/ (else
// ~/.local/state/ddhost/), one file per module file (named by its path).
// Empty when neither folder is known.
std::filesystem::path journalFor(const std::filesystem::path& moduleFile);

// Why a journal is on offer: the run that kept it did not end cleanly
// ("crash"), or it stopped with changes not saved to a file ("unsaved").
enum class Offer { Crash, Unsaved };
const char* offerReason(Offer offer);

// A journal on offer beside the journal JOURNAL.json, as
// JOURNAL.IDENTITY.json: "left", "left-2", ... for a crash's, "unsaved",
// "unsaved-2", ... for a clean stop's. Each waits until the person restores
// or discards it by its identity; none is ever written over.
struct OfferedJournal {
    std::string id;
    Offer offer;
    std::filesystem::path file;
    std::string writtenAt;  // see writtenAt()
};

// The journals on offer beside the journal (regular files only), the one
// written first first.
std::vector<OfferedJournal> offeredJournals(const std::filesystem::path& journal);

// The device's tag that a journal (a data-set file) holds, as UTF-8: what
// names it beside its time and reason. None when it holds no tag, or cannot
// be read as a data-set file.
std::optional<std::string> journalTag(const std::filesystem::path& file);

// The most journals of one kind on offer beside a journal.
constexpr int kMostOffered = 1000;

// How many journals of the kind wait on offer beside the journal.
int offeredCount(const std::filesystem::path& journal, Offer offer);

// Thrown when kMostOffered journals of the kind wait on offer already; it
// says so: "1000 journals of KIND wait on offer beside JOURNAL already".
struct JournalsFull : std::runtime_error {
    JournalsFull(const std::filesystem::path& journal, Offer offer);
};

// Puts the file on offer beside the journal under the first identity no
// journal holds (the file moves there, never over another): where it went.
// Throws JournalsFull when kMostOffered of its kind wait already, else
// std::runtime_error when it cannot, the file left where it was.
std::filesystem::path offerJournal(const std::filesystem::path& journal, const std::filesystem::path& file,
                                   Offer offer);

// The time a file was last written, as UTC text (ISO 8601); empty when it
// cannot be told.
std::string writtenAt(const std::filesystem::path& file);

}  // namespace ddhost
