/*
 * Turns a module file's path into its journal's path, and keeps earlier runs' journals beside it
 * with the folder as the only record: a file's name carries its kind and number, its modification
 * time the order. offerJournal builds those names from kOffers and offeredJournals parses them by
 * the same table, so a change to the name's form must reach both. Counting lists the folder afresh
 * at each call.
 */
#include "tools/serve/journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "host/device_facts.h"
#include "host/json/json.h"
#include "host/json/json_parse.h"
#include "host/session/data_set_file.h"
#include "host/system.h"
#include "platform/safe_file.h"
#include "tools/serve/token.h"

namespace ddhost {
namespace {

namespace fs = std::filesystem;

using ddm::host::systemError;

// 64 bits of FNV-1a: a name for a path that stays the same from run to run.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Unsigned, so that a byte above 127 is not sign-extended into the upper bits of the hash.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Why a journal is on offer: the part of its name that says it, the
// reason the API gives, and the runs that leave it as messages name them.
struct OfferWords {
    Offer offer;
    const char* part;
    const char* reason;
    const char* runs;
};
constexpr OfferWords kOffers[] = {
    {Offer::Crash, "left", "crash", "runs that did not end cleanly"},
    {Offer::Unsaved, "unsaved", "unsaved", "clean stops with changes not saved"},
};

// In the order of Offer.
const OfferWords& wordsOf(Offer offer) { return kOffers[static_cast<std::size_t>(offer)]; }

// The number a text of decimal digits writes (no zero first, at most 9
// digits); 0 for any other text.
int countOf(const std::string& text) {
    // Nine digits reach 999999999 at most, which a 32-bit int holds, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 9 || text[0] == '0') return 0;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

fs::path journalFor(const fs::path& moduleFile) {
    fs::path folder;
    // Unset, empty and relative values are passed over: a relative folder would change with the
    // working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        folder = state;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        folder = fs::path(home) / ".local" / "state";
    } else {
        return {};
    }
    std::error_code error;
    // Resolved before hashing, so that one module file named from different working directories
    // gives one hash. The stem in the journal's name is taken from the path as given.
    const fs::path absolute = fs::weakly_canonical(fs::absolute(moduleFile, error), error);
    const std::uint64_t hash = fnv1a(absolute.string());
    unsigned char bytes[8];
    // Highest byte first, whatever the machine's byte order: bytes[0] takes the shift by 56,
    // bytes[7] the shift by 0.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(hash >> (8 * (7 - i)));
    return folder / "ddhost" / ("panel-" + moduleFile.stem().string() + "-" + hexDigits(bytes, 8) + ".json");
}

const char* offerReason(Offer offer) { return wordsOf(offer).reason; }

std::vector<OfferedJournal> offeredJournals(const fs::path& journal) {
    std::vector<std::pair<std::int64_t, OfferedJournal>> found;  // by when each was written
    const std::string prefix = journal.stem().string() + ".";
    const std::string suffix = ".json";
    std::error_code error;
    // A folder that cannot be opened gives an empty list; an error part way ends the walk with
    // what was found so far.
    for (fs::directory_iterator entry(journal.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The length test also keeps out the journal itself: "a.json" starts with "a." and ends
        // with ".json", but the two share a dot, and 6 is not above 2 + 5.
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string id = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        std::optional<Offer> offer;
        for (const OfferWords& kind : kOffers) {
            const std::string part = kind.part;
            // The first of a kind has no number and the next is 2, as offerJournal names them:
            // "left" and "left-2" match, "left-1" and "left-02" do not.
            if (id == part || (id.rfind(part + "-", 0) == 0 && countOf(id.substr(part.size() + 1)) >= 2))
                offer = kind.offer;
        }
        struct stat status {};
        // lstat does not follow links, so a link under a matching name is left out, as is a file
        // gone since the folder was read.
        if (!offer || ::lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        const std::int64_t at = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        found.push_back({at, OfferedJournal{id, *offer, entry->path(), writtenAt(entry->path())}});
    }
    // Files written at the same time are ordered by identity as text ("left-10" before "left-2"),
    // so the order does not depend on the folder's.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.id < b.second.id;
    });
    std::vector<OfferedJournal> out;
    for (auto& [at, offered] : found) out.push_back(std::move(offered));
    return out;
}

std::optional<std::string> journalTag(const fs::path& file) {
    std::string text;
    // A set result is a failure, so the text is parsed only when the read gave none.
    if (ddm::platform::readRegularFile(file.string(), ddm::host::kDataSetFileLimit, text)) return std::nullopt;
    const std::optional<ddm::host::Json> journal = ddm::host::parseJson(text);
    if (!journal || !journal->is_object()) return std::nullopt;
    const auto values = journal->find("values");
    if (values == journal->end() || !values->is_object()) return std::nullopt;
    const auto tag = values->find(ddm::host::facts::kTag);
    if (tag == values->end() || !tag->is_object()) return std::nullopt;
    const auto held = tag->find("text");
    if (held == tag->end() || !held->is_string()) return std::nullopt;
    return held->get<std::string>();
}

fs::path offerJournal(const fs::path& journal, const fs::path& file, Offer offer) {
    const std::string part = wordsOf(offer).part;
    // With "left" and "left-2" taken, the third round makes "left-3". A number freed earlier is
    // used again, so numbers do not tell age.
    for (int n = 1; n <= kMostOffered; ++n) {
        fs::path to = journal;
        to.replace_extension("." + (n == 1 ? part : part + "-" + std::to_string(n)) + ".json");
        // A link is made only where no file is: the one that was there stays.
        if (::link(file.c_str(), to.c_str()) == 0) {
            ::unlink(file.c_str());
            return to;
        }
        // Only a taken name leads to the next number. Any other failure is thrown before the
        // unlink, so the file keeps its old name.
        if (errno != EEXIST) throw std::runtime_error(systemError("cannot keep the journal " + to.string()));
    }
    throw JournalsFull(journal, offer);
}

int offeredCount(const fs::path& journal, Offer offer) {
    const std::vector<OfferedJournal> offered = offeredJournals(journal);
    return static_cast<int>(std::count_if(offered.begin(), offered.end(),
                                          [offer](const OfferedJournal& one) { return one.offer == offer; }));
}

JournalsFull::JournalsFull(const fs::path& journal, Offer offer)
    : std::runtime_error(std::to_string(kMostOffered) + " journals of " + wordsOf(offer).runs +
                         " wait on offer beside " + journal.string() + " already") {}

std::string writtenAt(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return {};
    std::tm utc{};
    ::gmtime_r(&status.st_mtime, &utc);
    char text[32];
    // Time 0 gives "1970-01-01T00:00:00Z": 20 characters and the closing null, within the 32.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace ddhost
