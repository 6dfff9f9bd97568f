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

class DataSet {
public:
    using Values = std::map<std::string, CDDCommonVariant>;  // by the variable's (Latin-1) name

    DataSet() = default;
    explicit DataSet(Values values) : values_(std::move(values)) {}

    const Values& values() const { return values_; }
    const CDDCommonVariant* find(const std::string& variable) const;
    void set(const std::string& variable, const CDDCommonVariant& value) { values_[variable] = value; }
    bool erase(const std::string& variable) { return values_.erase(variable) != 0; }
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }

private:
    Values values_;
};

/// A value that differs between two data sets (none: the variable has no value
/// in that set).
struct Change {
    std::string variable;  // Latin-1
    std::optional<CDDCommonVariant> before, after;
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
