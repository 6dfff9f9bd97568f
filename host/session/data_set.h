/// \file
/// A data set: values of variables by name, as a device tool keeps them beside
/// the device. The session's values are one; a device's parameters another;
/// a data-set file holds one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/json/value_json.h"

namespace ddm::host {

class Session;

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

/// The variables whose values differ, by name. Numbers compare by value (an
/// int 5 and a float 5 are the same); a text differs from any number.
std::vector<Change> diff(const DataSet& before, const DataSet& after);

// --- the data-set file
///
/// A JSON object, documented in the README:
///   {"format": "vortex-flowmeter-data-set", "version": 1,
///    "module": {"deviceName", "fileVersion"},
///    "values": {NAME: {"int"|"unsigned"|"float"|"text"|...: VALUE}, ...}}
/// Names and texts in UTF-8. The access and private codes are never written,
/// and never read.

inline constexpr char kDataSetFormat[] = "vortex-flowmeter-data-set";
/// The version of the file's form: the one written, and the only one read.
inline constexpr int kDataSetVersion = 1;

/// The file's JSON for the data set, the codes left out.
Json dataSetFile(const DataSet& values, Session& session);

/// The values a file's JSON holds, each judged by the one checker against
/// the variable as the session describes it now (as a value the host holds:
/// Source::Setting). All or nothing: throws Refusal(BadValue) naming every
/// unknown name and every refused value (at most a few dozen, then how many
/// more), when there is any.
DataSet readDataSetFile(const Json& file, Session& session);

}  // namespace ddm::host
