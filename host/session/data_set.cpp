#include "host/session/data_set.h"

#include <memory>

#include "host/device_facts.h"
#include "host/json/json.h"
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

// The refusals of a file, every one counted, a few dozen named.
class Problems {
public:
    explicit Problems(Language language) : language_(language) {}
    void add(std::string text) {
        if (shown_.size() < kProblemsShown)
            shown_.push_back(std::move(text));
        else
            ++more_;
    }
    bool empty() const { return shown_.empty(); }
    [[noreturn]] void refuse() const {
        std::string all;
        for (std::size_t i = 0; i < shown_.size(); ++i) all += (i ? "; " : "") + shown_[i];
        if (more_) all += refusalText(RefusalText::AndMore, language_, {std::to_string(more_)});
        throw Refusal(Refusal::Kind::BadValue, RefusalText::NotLoaded, {all}, language_);
    }

private:
    Language language_;
    std::vector<std::string> shown_;
    std::size_t more_ = 0;
};

// A refusal of a variable's value, named once.
std::string refusalOf(const Refusal& refusal, const std::string& key) {
    const std::string text = refusal.what();
    const bool named = refusal.kind() == Refusal::Kind::BadValue && text.find(key) != std::string::npos;
    return named ? text : key + ": " + text;
}

// The session's values for as long as it lives, whatever is loaded meanwhile.
class ValuesKept {
public:
    explicit ValuesKept(Session& session) : session_(session), kept_(session.dataSet()) {}
    ~ValuesKept() { session_.load(kept_); }
    ValuesKept(const ValuesKept&) = delete;
    ValuesKept& operator=(const ValuesKept&) = delete;
    const DataSet& kept() const { return kept_; }

private:
    Session& session_;
    DataSet kept_;
};

bool isAccessVariable(const std::string& name) {
    for (const std::string_view access : facts::kAccessVariables) {
        if (name == access) return true;
    }
    return false;
}

}  // namespace

std::set<std::string> deviceKeptState(Session& session) {
    // The device open: what is read-only now only for want of access is a
    // parameter all the same. The host's values are put back as they were,
    // so nothing derived from them goes stale.
    refhost::ReferenceHost& host = session.host();
    const std::pair<const char*, int> open[] = {{facts::kAccessState, facts::kServiceAccess},
                                                {facts::kWriteLocking, facts::kWritingAllowed}};
    std::vector<std::pair<std::string, std::optional<CDDCommonVariant>>> saved;
    for (const auto& [name, value] : open) {
        saved.emplace_back(name, session.value(name));
        host.setValue(name, CDDCommonVariant(value));
    }
    host.forgetFilled();
    struct PutBack {
        refhost::ReferenceHost& host;
        const decltype(saved)& values;
        ~PutBack() {
            for (const auto& [name, value] : values) {
                if (value)
                    host.setValue(name, *value);
                else
                    host.clearValue(name);
            }
            host.forgetFilled();
        }
    } putBack{host, saved};
    std::set<std::string> out;
    for (const auto& object : session.host().items()) {
        const CDDDefinition& definition = *object->getcDefinition();
        if (definition.getKind() != DD_OBJECT_VARIABLE) continue;
        const std::string name = definition.name().str();
        const CDDVariable filled = session.variable(definition);
        const bool readOnly = filled.handlingPut() && !filled.getHandling(DD_HANDLING_WRITE);
        if (isAccessVariable(name) || filled.classes().getClassInfo(facts::kDynamicClass) || readOnly) {
            out.insert(name);
        }
    }
    return out;
}

DataSet parametersFrom(const std::vector<GivenParameter>& given, Session& session, Language typedIn) {
    const std::set<std::string> kept = deviceKeptState(session);
    const Language says = typedIn == Language::AsGiven ? Language::En : typedIn;
    const bool forProgram = typedIn == Language::AsGiven;
    Problems problems(says);
    // First the types, each value by the variable its key resolves to.
    struct Taken {
        const CDDDefinition* variable;
        const GivenParameter* given;
    };
    std::vector<Taken> taken;
    DataSet brought = session.dataSet();
    for (const GivenParameter& g : given) {
        const CDDObject* item = session.find(g.key);
        if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) {
            problems.add(refusalText(RefusalText::NoVariable, says, {quotedText(g.key, 60)}));
            continue;
        }
        const CDDDefinition& variable = *item->getcDefinition();
        const std::string name = variable.name().str();
        if (!g.malformed.empty()) {
            problems.add(g.key.substr(0, 60) + ": " + g.malformed);
        } else if (facts::isSecret(name)) {
            problems.add(refusalText(RefusalText::CodeFromFile, says, {g.key}));
        } else if (kept.count(name)) {
            problems.add(refusalText(RefusalText::KeptByDevice, says,
                                     {labelAndName(session.variable(variable), says, forProgram)}));
        } else {
            try {
                brought.set(name, session.check(variable, g.given, Source::Setting, typedIn));
                taken.push_back({&variable, &g});
            } catch (const Refusal& refusal) {
                problems.add(refusalOf(refusal, g.key));
            }
        }
    }
    // Then each as an edit, in the state the file's values bring.
    DataSet out;
    {
        const ValuesKept values(session);
        session.load(brought);
        for (const Taken& t : taken) {
            try {
                out.set(t.variable->name().str(), session.check(*t.variable, t.given->given, Source::Edit, typedIn));
            } catch (const Refusal& refusal) {
                problems.add(refusalOf(refusal, t.given->key));
            }
        }
        if (!problems.empty()) problems.refuse();
        for (const std::string& name : kept) {
            if (const CDDCommonVariant* value = values.kept().find(name)) out.set(name, *value);
        }
    }
    return out;
}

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
    const std::set<std::string> kept = deviceKeptState(session);
    for (const auto& [name, value] : values.values()) {
        if (!kept.count(name)) list[latin1ToUtf8(name)] = taggedJson(value);
    }
    return out;
}

DataSet readDataSetFile(const Json& file, Session& session, Language typedIn) {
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
    std::vector<GivenParameter> given;
    for (const auto& [name, tagged] : values->items()) {
        try {
            given.push_back({name, givenOf(tagged), {}});
        } catch (const Refusal& refusal) {
            // Filled member by member: GCC 12 at -O3 takes a braced
            // temporary's empty Given for one read uninitialised.
            GivenParameter malformed;
            malformed.key = name;
            malformed.malformed = refusal.what();
            given.push_back(std::move(malformed));
        }
    }
    return parametersFrom(given, session, typedIn);
}

}  // namespace ddm::host
