/*
 * Compares named values at two strengths. identical and ValuesRead::sameIn use
 * refhost::identicalValue, to tell whether earlier work still holds; diff and noDifference use
 * sameValue, which takes numbers by value, and must go on sharing it to agree with each other. The
 * comparisons of whole sets walk two maps side by side and rely on both being sorted by name.
 */
#include "host/session/data_set_values.h"

#include <algorithm>

#include "host/reference_host.h"

namespace ddm::host {
bool sameValue(const CDDCommonVariant& a, const CDDCommonVariant& b) {
    if (a.isNumeric() && b.isNumeric()) {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y || (x != x && y != y);  // NaN is the same as NaN here
    }
    // Reached unless both are numeric, so a text "5" and an int 5 part here on their kinds.
    return a.kind() == b.kind() && a == b;
}

bool identical(const DataSet::Values& a, const DataSet::Values& b) {
    // The size test must precede std::equal, which takes no end for b and would run past it if b
    // were shorter.
    return &a == &b ||
           (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                return x.first == y.first && refhost::identicalValue(x.second, y.second);
            }));
}

bool noDifference(const DataSet& a, const DataSet& b) {
    // Two sorted maps of one size differ in their names exactly where they
    // part at some place.
    return &a == &b ||
           (a.size() == b.size() &&
            std::equal(a.values().begin(), a.values().end(), b.values().begin(), [](const auto& x, const auto& y) {
                return x.first == y.first && sameValue(x.second, y.second);
            }));
}

ValuesRead::ValuesRead(const DataSet::Values& values, const std::set<std::string>& names) : made_(true) {
    read_.reserve(names.size());
    for (const std::string& name : names) {
        const auto found = values.find(name);
        // A name without a value is recorded as nullopt, not skipped, so that sameIn notices when
        // it is set later.
        read_.emplace_back(name, found == values.end() ? std::nullopt : std::optional<CDDCommonVariant>(found->second));
    }
}

bool ValuesRead::sameIn(const DataSet::Values& values) const {
    // made_ separates two empty cases, since all_of is true for an empty list: a default
    // ValuesRead matches nothing, one made from no names matches any values.
    return made_ && std::all_of(read_.begin(), read_.end(), [&values](const auto& read) {
               const auto found = values.find(read.first);
               if (found == values.end()) return !read.second;
               return read.second && refhost::identicalValue(found->second, *read.second);
           });
}

const CDDCommonVariant* DataSet::find(const std::string& variable) const {
    const auto found = values_.find(variable);
    return found == values_.end() ? nullptr : &found->second;
}

std::vector<Change> diff(const DataSet& before, const DataSet& after) {
    std::vector<Change> out;
    if (&before == &after) return out;
    const auto optional = [](const CDDCommonVariant* value) {
        return value ? std::optional<CDDCommonVariant>(*value) : std::nullopt;
    };
    eachDifference(
        before.values(), after.values(), [](const auto& b, const auto& a) { return !sameValue(b, a); },
        [&](const std::string& name, const CDDCommonVariant* b, const CDDCommonVariant* a) {
            // The pointers lead into the two sets; each Change gets its own optionals, so the
            // result outlives them.
            out.push_back({name, optional(b), optional(a)});
        });
    return out;
}

}  // namespace ddm::host
