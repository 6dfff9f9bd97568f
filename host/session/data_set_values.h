/// \file
/// A data set's values: values of variables by name, as a device tool keeps
/// them beside the device (the session's values are one; a device's
/// parameters another; a data-set file holds one), and how two of them
/// differ. Nothing here asks a session: the session holds its values in one
/// (host/session/session.h), and what a data set keeps, its files and its
/// names (host/session/data_set.h) stand above it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ddlib/ddlib.h"

namespace ddm::host {

/// Values of variables by name (see the file's notes).
class DataSet {
public:
    using Values = std::map<std::string, CDDCommonVariant>;  ///< by the variable's (Latin-1) name

    /// An empty data set.
    DataSet() = default;
    /// A data set of these values.
    explicit DataSet(Values values) : values_(std::move(values)) {}

    /// Every value, by name.
    const Values& values() const { return values_; }
    /// The variable's value, or null when the set has none; valid until the set changes.
    const CDDCommonVariant* find(const std::string& variable) const;
    /// Sets the variable's value.
    void set(const std::string& variable, const CDDCommonVariant& value) { values_[variable] = value; }
    /// Removes the variable's value; whether it had one.
    bool erase(const std::string& variable) { return values_.erase(variable) != 0; }
    /// The number of values.
    std::size_t size() const { return values_.size(); }
    /// Whether the set holds no value.
    bool empty() const { return values_.empty(); }

private:
    Values values_;
};

/// A value that differs between two data sets (none: the variable has no value
/// in that set).
struct Change {
    std::string variable;  ///< Latin-1
    /// before: the value in the first set.
    std::optional<CDDCommonVariant> before, after;  ///< after: the value in the second set.
};

/// Whether the two hold the same variables with identical values
/// (refhost::identicalValue: -0 is not 0): what a memo of something worked
/// out from values alone asks before it is reused.
bool identical(const DataSet::Values& a, const DataSet::Values& b);

/// The values that some work made from values read (the names a
/// refhost::ReferenceHost::ReadsSeen saw while it ran), as they were: what it
/// made holds for other values while each of these is identical in them, or
/// still not set. The memo key of work that reads a few values of many.
class ValuesRead {
public:
    /// Holds for no values.
    ValuesRead() = default;
    /// The values of `names` in `values`, each as it is now or not set.
    ValuesRead(const DataSet::Values& values, const std::set<std::string>& names);
    /// Whether each value read is the same in `values` (refhost::identicalValue).
    bool sameIn(const DataSet::Values& values) const;

private:
    bool made_ = false;
    std::vector<std::pair<std::string, std::optional<CDDCommonVariant>>> read_;
};

/// Whether two values are the same as diff() compares them: numbers by value
/// (an int 5 and a float 5 are the same, NaN the same as NaN); a text
/// differs from any number.
bool sameValue(const CDDCommonVariant& a, const CDDCommonVariant& b);

/// The variables whose values differ, by name. Numbers compare by value (an
/// int 5 and a float 5 are the same); a text differs from any number.
std::vector<Change> diff(const DataSet& before, const DataSet& after);
/// Whether diff(a, b) is empty, found without making it: stops at the first
/// difference.
bool noDifference(const DataSet& a, const DataSet& b);

/// Calls each(name, in before, in after) in the order of the names for each
/// variable that only one of the two holds (the other pointer null) or whose
/// two values `differ(in before, in after)`.
template <typename Differ, typename Each>
void eachDifference(const DataSet::Values& before, const DataSet::Values& after, Differ differ, Each each) {
    const CDDCommonVariant* const none = nullptr;
    auto b = before.begin();
    auto a = after.begin();
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            each(b->first, &b->second, none);
            ++b;
        } else if (b == before.end() || a->first < b->first) {
            each(a->first, none, &a->second);
            ++a;
        } else {
            if (differ(b->second, a->second)) each(a->first, &b->second, &a->second);
            ++a;
            ++b;
        }
    }
}

}  // namespace ddm::host
