// A few results kept, the one used last first: the panel keeps what it
// worked out last (files, searches, loads) with what each came from, and
// gives it again while that is the same.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace ddhost {

template <typename Entry, std::size_t kKept>
class Recent {
public:
    // The first entry `same` accepts, moved first; null when none does.
    template <typename Same>
    Entry* find(Same same) {
        const auto kept = std::find_if(entries_.begin(), entries_.end(), same);
        if (kept == entries_.end()) return nullptr;
        std::rotate(entries_.begin(), kept, std::next(kept));
        return &entries_.front();
    }
    // Keeps `entry` first; the one used longest ago goes beyond kKept.
    Entry& keep(Entry entry) {
        entries_.insert(entries_.begin(), std::move(entry));
        if (entries_.size() > kKept) entries_.pop_back();
        return entries_.front();
    }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace ddhost
