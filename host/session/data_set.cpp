#include "host/session/data_set.h"

#include <memory>

#include "host/device_facts.h"
#include "host/session/session.h"
#include "host/text.h"

namespace ddm::host {
namespace {

bool same(const CDDCommonVariant& a, const CDDCommonVariant& b) {
    if (a.isNumeric() && b.isNumeric()) {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y || (x != x && y != y);  // NaN is the same as NaN here
    }
    return a.kind() == b.kind() && a == b;
}

// What a tagged value stands for, for the checker: a text as a text, a
// whole number in its digits, any other number as it is.
Given givenOf(const Json& tagged) {
    if (!tagged.is_object() || tagged.size() != 1) throw Refusal(Refusal::Kind::BadValue, "is no tagged value");
    // The member by the object's own iterator: a binding to what
    // items().begin() points at would outlive the proxy that holds it.
    const auto member = tagged.begin();
    const std::string& kind = member.key();
    const Json& value = member.value();
    if (kind == "text") {
        if (!value.is_string()) throw Refusal(Refusal::Kind::BadValue, "\"text\" holds no string");
        return Given::ofLiteral(value.get<std::string>());
    }
    if (kind == "int" || kind == "long" || kind == "unsigned" || kind == "float" || kind == "double") {
        if (!value.is_number()) throw Refusal(Refusal::Kind::BadValue, '"' + kind + "\" holds no number");
        return Given::ofJson(value);
    }
    throw Refusal(Refusal::Kind::BadValue, "has no kind the file takes (int, unsigned, float, text, ...)");
}

constexpr std::size_t kProblemsShown = 30;

}  // namespace

const CDDCommonVariant* DataSet::find(const std::string& variable) const {
    const auto found = values_.find(variable);
    return found == values_.end() ? nullptr : &found->second;
}

std::vector<Change> diff(const DataSet& before, const DataSet& after) {
    std::vector<Change> out;
    auto b = before.values().begin(), a = after.values().begin();
    const auto bEnd = before.values().end(), aEnd = after.values().end();
    while (b != bEnd || a != aEnd) {
        if (a == aEnd || (b != bEnd && b->first < a->first)) {
            out.push_back({b->first, b->second, std::nullopt});
            ++b;
        } else if (b == bEnd || a->first < b->first) {
            out.push_back({a->first, std::nullopt, a->second});
            ++a;
        } else {
            if (!same(b->second, a->second)) out.push_back({a->first, b->second, a->second});
            ++a;
            ++b;
        }
    }
    return out;
}

Json dataSetFile(const DataSet& values, Session& session) {
    const std::unique_ptr<ModuleInformationInterface> information(session.module().getInformation());
    Json module = Json::object();
    if (information) {
        module["deviceName"] = latin1ToUtf8(information->getDeviceName().str());
        module["fileVersion"] = latin1ToUtf8(information->getFileVersion().str());
    }
    Json out{{"format", kDataSetFormat}, {"version", kDataSetVersion}, {"module", module}};
    Json& list = out["values"] = Json::object();
    for (const auto& [name, value] : values.values()) {
        if (!facts::isSecret(name)) list[latin1ToUtf8(name)] = taggedJson(value);
    }
    return out;
}

DataSet readDataSetFile(const Json& file, Session& session) {
    if (!file.is_object() || file.value("format", "") != kDataSetFormat) {
        throw Refusal(Refusal::Kind::BadValue,
                      std::string("the file is no data set (\"format\": \"") + kDataSetFormat + "\" is missing)");
    }
    const auto version = file.find("version");
    if (version == file.end() || !version->is_number_integer() || version->get<int>() != kDataSetVersion) {
        throw Refusal(Refusal::Kind::BadValue, "the data set has a version this host cannot read (it reads version " +
                                                   std::to_string(kDataSetVersion) + ")");
    }
    const auto values = file.find("values");
    if (values == file.end() || !values->is_object()) {
        throw Refusal(Refusal::Kind::BadValue, "the data set holds no \"values\" (an object)");
    }
    DataSet out;
    std::vector<std::string> problems;
    std::size_t more = 0;
    const auto problem = [&](std::string text) {
        if (problems.size() < kProblemsShown)
            problems.push_back(std::move(text));
        else
            ++more;
    };
    for (const auto& [name, tagged] : values->items()) {
        const CDDObject* item = session.find(name);
        if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) {
            problem(quotedText(name, 60) + " is no variable of the module");
            continue;
        }
        const CDDDefinition& variable = *item->getcDefinition();
        if (facts::isSecret(variable.name().str())) {
            problem(name + ": a code is never taken from a file");
            continue;
        }
        try {
            out.set(variable.name().str(), session.check(variable, givenOf(tagged), Source::Setting));
        } catch (const Refusal& refusal) {
            const bool named = refusal.kind() == Refusal::Kind::BadValue &&
                               std::string(refusal.what()).find(name) != std::string::npos;
            problem(named ? refusal.what() : name + ": " + refusal.what());
        }
    }
    if (problems.empty()) return out;
    std::string message = "the data set was not loaded: ";
    for (std::size_t i = 0; i < problems.size(); ++i) message += (i ? "; " : "") + problems[i];
    if (more) message += "; and " + std::to_string(more) + " more";
    throw Refusal(Refusal::Kind::BadValue, message);
}

}  // namespace ddm::host
