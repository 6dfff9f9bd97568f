#include "host/session/data_set.h"

#include <algorithm>
#include <memory>

#include "host/device_facts.h"
#include "host/json/json.h"
#include "host/json/json_parse.h"
#include "host/session/session.h"
#include "host/text.h"

namespace ddm::host {
namespace {

// A file's refusal in the language it speaks.
Refusal fileRefusal(RefusalText text, Language says, std::vector<std::string> parameters = {}) {
    return Refusal(Refusal::Kind::BadValue, text, std::move(parameters), says);
}

// What a tagged value stands for, for the checker: a text as a text, a
// number as written. Refusals in `says`.
Given givenOf(const Json& tagged, Language says) {
    if (!tagged.is_object() || tagged.size() != 1) throw fileRefusal(RefusalText::NoTaggedValue, says);
    // The member by the object's own iterator: a binding to what
    // items().begin() points at would outlive the proxy that holds it.
    const auto member = tagged.begin();
    const std::string& kind = member.key();
    const Json& value = member.value();
    if (kind == "text") {
        if (!value.is_string()) throw fileRefusal(RefusalText::HoldsNoString, says, {"\"text\""});
        return Given::ofLiteral(value.get<std::string>());
    }
    const bool real = kind == "float" || kind == "double";
    if (kind == "int" || kind == "long" || kind == "unsigned" || real) {
        // A float that is no finite number is spelt (value_json.h).
        if (real && value.is_string()) {
            if (const auto number = nonFiniteNamed(value.get<std::string>())) return Given::ofReal(*number);
        }
        if (!isNumber(value)) throw fileRefusal(RefusalText::HoldsNoNumber, says, {'"' + kind + '"'});
        return Given::ofJson(value);
    }
    throw fileRefusal(RefusalText::NoKindTaken, says);
}

constexpr std::size_t kProblemsShown = 30;

// The refusals of a file, every one listed, a few dozen named in its message.
class Problems {
public:
    explicit Problems(Language language) : language_(language) {}
    void add(RefusedValue refused) { refused_.push_back(std::move(refused)); }
    bool empty() const { return refused_.empty(); }
    [[noreturn]] void refuse() const {
        std::string all;
        for (std::size_t i = 0; i < refused_.size() && i < kProblemsShown; ++i)
            all += (i ? "; " : "") + refused_[i].why;
        if (refused_.size() > kProblemsShown) {
            all += refusalText(RefusalText::AndMore, language_, {std::to_string(refused_.size() - kProblemsShown)});
        }
        throw FileRefusal(Refusal(Refusal::Kind::BadValue, RefusalText::NotLoaded, {all}, language_), refused_);
    }

private:
    Language language_;
    std::vector<RefusedValue> refused_;
};

// A line of a file's refusal: the key as the file gives it, and why.
std::string keyLine(const std::string& key, const std::string& why, Language says) {
    return refusalText(RefusalText::Colon, says, {key.substr(0, 60), why});
}

// A refusal of a variable's value, named once: a program's by the key the
// file gives; a person's by the label its words already name.
std::string refusalOf(const Refusal& refusal, const std::string& key, Language says, bool withName) {
    const std::string text = refusal.what();
    const bool named = !withName || (refusal.kind() == Refusal::Kind::BadValue && text.find(key) != std::string::npos);
    return named ? text : keyLine(key, text, says);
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

}  // namespace

NamedOnce::NamedOnce(Session& session, Language language, bool withName)
    : session_(session),
      language_(messageLanguage(language != Language::AsGiven ? language : session.language())),
      withName_(withName) {}

const CDDDefinition& NamedOnce::variable(std::string_view key) {
    const CDDDefinition& variable = session_.variableNamed(key);
    take(variable, key);
    return variable;
}

void NamedOnce::take(const CDDDefinition& variable, std::string_view key) {
    const auto [taken, first] = keys_.emplace(variable.name().str(), std::string(key));
    if (first) return;
    const std::string named = labelAndName(session_.variable(variable), language_, withName_);
    const std::string& before = taken->second;
    if (before == key)
        throw Refusal(Refusal::Kind::BadValue, RefusalText::GivenTwice, {named, quotedText(key, 60)}, language_);
    throw Refusal(Refusal::Kind::BadValue, RefusalText::GivenTwiceAs,
                  {named, quotedText(before, 60), quotedText(key, 60)}, language_);
}

namespace {

// The language a file's refusals speak: the one asked for, else the
// session's, else English.
Language fileLanguage(const Session& session, Language language) {
    return messageLanguage(language != Language::AsGiven ? language : session.language());
}

// A variable (by its own name) as the words of what is left out name it: by
// its label and name (`withName` false: by its label alone).
std::string variableNamed(Session& session, const std::string& name, Language says, bool withName) {
    const CDDObject* item = session.host().item(name);
    if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) return quotedText(latin1ToUtf8(name), 60);
    return labelAndName(session.variable(*item->getcDefinition()), says, withName);
}

// Why a one-shot act is left out.
std::string actLeftOut(Session& session, const std::string& name, Language says, bool withName) {
    return refusalText(RefusalText::ActNotKept, says, {variableNamed(session, name, says, withName)});
}

}  // namespace

DataSet keptValues(Session& session, const DataSet& values, std::vector<LeftOut>* leftOut, Language language,
                   Reader reader) {
    const Language says = fileLanguage(session, language);
    const bool withName = reader == Reader::Program;
    const std::set<std::string> acts = actVariables(session);
    DataSet out;
    std::vector<std::string> followed;
    for (const auto& [name, value] : values.values()) {
        if (acts.count(name)) {
            if (leftOut) leftOut->push_back({name, value, actLeftOut(session, name, says, withName)});
            continue;
        }
        const std::string variable = copied(name);
        if (variable.empty()) {
            out.set(name, value);
            if (!copiesOf(name).empty()) followed.push_back(name);
            continue;
        }
        // A copy that held another value than its variable: that value is lost.
        const CDDCommonVariant* of = values.find(variable);
        if (leftOut && (!of || !sameValue(value, *of))) {
            const CDDObject* copy = session.host().item(name);
            const std::string shown = copy ? shownText(session.variable(*copy->getcDefinition()), value, says)
                                           : quotedText(value.toText().str());
            leftOut->push_back({name, value,
                                refusalText(RefusalText::CopyFollows, says,
                                            {variableNamed(session, name, says, withName),
                                             variableNamed(session, variable, says, withName), shown})});
        }
    }
    for (const std::string& variable : followed) {
        for (const std::string& copy : copiesOf(variable)) out.set(copy, *out.find(variable));
    }
    return out;
}

void refuseActInDataSet(Session& session, const CDDDefinition& variable, Language language, Language typedIn) {
    if (roleOf(session, variable.name().str()) != Role::Act) return;
    const Language says = messageLanguage(language != Language::AsGiven ? language : typedIn);
    throw Refusal(Refusal::Kind::NotNow, RefusalText::ActNotKept,
                  {labelAndName(session.variable(variable), says, typedIn == Language::AsGiven)}, says);
}

DataSet defaultDataSet(Session& session) { return keptValues(session, session.defaults()); }

void followCopies(Session& session, const std::string& edited) {
    std::string variable = copied(edited);
    if (variable.empty()) {
        variable = edited;
    } else if (const std::optional<CDDCommonVariant> value = session.value(edited)) {
        session.set(variable, *value);
    }
    const std::optional<CDDCommonVariant> value = session.value(variable);
    for (const std::string& copy : copiesOf(variable)) {
        if (value)
            session.set(copy, *value);
        else
            session.unset(copy);
    }
}

DataSet replacingParameters(Session& session, const DataSet& with) {
    const std::set<std::string> kept = deviceKeptState(session);
    const std::set<std::string> acts = actVariables(session);
    const DataSet parameters = keptValues(session, with);
    DataSet out;
    for (const auto& [name, value] : parameters.values()) {
        if (!kept.count(name)) out.set(name, value);
    }
    for (const auto& [name, value] : session.values()) {
        if (kept.count(name) && !acts.count(name)) out.set(name, value);
    }
    return out;
}

namespace {

// A value of the given ones that a load refuses or leaves out, and why.
struct Refused {
    // Left out, not refused: a one-shot act, or a value whose unit (`unit`) no value given holds.
    enum class Kind { Refused, Act, NoUnit };
    Refused(std::size_t index, std::string why, std::string variable, Kind kind = Kind::Refused, std::string unit = {},
            std::optional<CDDCommonVariant> value = std::nullopt)
        : index(index),
          why(std::move(why)),
          variable(std::move(variable)),
          kind(kind),
          unit(std::move(unit)),
          value(std::move(value)) {}
    std::size_t index;     // in the values given
    std::string why;       // in the refusal's language and form (empty for one left out)
    std::string variable;  // the variable its key names (Latin-1); empty: none
    Kind kind;
    std::string unit;                       // NoUnit: the variable that holds its unit (Latin-1)
    std::optional<CDDCommonVariant> value;  // Act, NoUnit: the value judged
};

// The value a file gives for the variable, judged as the session judges a
// value (Session::check) from the source, its refusal in `says`, naming the
// variable by its label and name (`withName` false: by its label alone, as
// a person reads it; a file's values are never typed text, so the language
// they are read in changes nothing else).
CDDCommonVariant judgedValue(Session& session, const CDDDefinition& variable, const Given& given, Source source,
                             Language says, bool withName) {
    const CDDVariable filled = session.variable(variable);
    CheckOptions options;
    options.source = source;
    options.language = says;
    if (!withName) options.typedIn = says;
    options.unit = session.unitOf(filled).text;
    return check(filled, given, options);
}

// Each value given judged as parametersFrom judges it; the refused ones and
// those left out listed, in the order given, the others in `out` (with the
// session's values of what the device keeps). A one-shot act is judged by
// its type alone and left out; a value whose unit is held by a parameter
// that no value given holds is left out.
std::vector<Refused> judged(const std::vector<GivenParameter>& given, Session& session, Language language,
                            const std::set<std::string>& kept, DataSet& out, bool withName = true) {
    const Language says = fileLanguage(session, language);
    const std::set<std::string> acts = actVariables(session);
    std::vector<Refused> refused;
    // First the types, each value by the variable its key resolves to.
    struct Taken {
        const CDDDefinition* variable;
        std::size_t index;
    };
    std::vector<Taken> taken;
    // The state a load leaves: the file's values and what the device keeps,
    // nothing else the session held.
    DataSet brought;
    for (const std::string& name : kept) {
        if (const auto value = session.value(name); value && !acts.count(name)) brought.set(name, *value);
    }
    NamedOnce once(session, says, withName);
    for (std::size_t index = 0; index < given.size(); ++index) {
        const GivenParameter& g = given[index];
        const CDDObject* item = session.find(g.key);
        if (!item || item->getcDefinition()->getKind() != DD_OBJECT_VARIABLE) {
            refused.push_back({index, refusalText(RefusalText::NoVariable, says, {quotedText(g.key, 60)}), {}});
            continue;
        }
        const CDDDefinition& variable = *item->getcDefinition();
        const std::string name = variable.name().str();
        // A person reads the variable by its label: the key is the file's name for it.
        const std::string named = withName ? g.key : labelAndName(session.variable(variable), says, false);
        try {
            once.take(variable, g.key);
        } catch (const Refusal& twice) {
            refused.push_back({index, twice.what(), name});
            continue;
        }
        if (!g.malformed.empty()) {
            refused.push_back({index, keyLine(named, g.malformed, says), name});
        } else if (facts::isSecret(name)) {
            refused.push_back({index, refusalText(RefusalText::CodeFromFile, says, {named}), name});
        } else if (acts.count(name)) {
            try {
                refused.emplace_back(index, std::string(), name, Refused::Kind::Act, std::string(),
                                     judgedValue(session, variable, g.given, Source::Setting, says, withName));
            } catch (const Refusal& refusal) {
                refused.push_back({index, refusalOf(refusal, g.key, says, withName), name});
            }
        } else if (kept.count(name)) {
            refused.push_back({index,
                               refusalText(RefusalText::KeptByDevice, says,
                                           {labelAndName(session.variable(variable), says, withName)}),
                               name});
        } else {
            try {
                brought.set(name, judgedValue(session, variable, g.given, Source::Setting, says, withName));
                taken.push_back({&variable, index});
            } catch (const Refusal& refusal) {
                refused.push_back({index, refusalOf(refusal, g.key, says, withName), name});
            }
        }
    }
    // Then each as an edit, in the state the file's values bring.
    const ValuesKept values(session);
    session.load(brought);
    for (const Taken& t : taken) {
        try {
            out.set(t.variable->name().str(),
                    judgedValue(session, *t.variable, given[t.index].given, Source::Edit, says, withName));
        } catch (const Refusal& refusal) {
            refused.push_back(
                {t.index, refusalOf(refusal, given[t.index].key, says, withName), t.variable->name().str()});
        }
    }
    // A value goes with its unit: where a parameter holds it, one the values
    // given hold.
    const DataSet judgedValues = out;
    for (const Taken& t : taken) {
        const std::string name = t.variable->name().str();
        if (!heldWithoutUnit(session, judgedValues, name)) continue;
        refused.emplace_back(t.index, std::string(), name, Refused::Kind::NoUnit, session.unitVariable(name),
                             *judgedValues.find(name));
        out.erase(name);
    }
    for (const std::string& name : kept) {
        if (const CDDCommonVariant* value = values.kept().find(name); value && !acts.count(name)) out.set(name, *value);
    }
    std::stable_sort(refused.begin(), refused.end(),
                     [](const Refused& a, const Refused& b) { return a.index < b.index; });
    return refused;
}

// A value as a file's reader takes it: what its tagged form gives.
GivenParameter asInFile(const std::string& name, const CDDCommonVariant& value, Language says) {
    const std::string key = latin1ToUtf8(name);
    try {
        return {key, givenOf(taggedJson(value), says), {}};
    } catch (const Refusal& refusal) {
        return {key, {}, refusal.what()};
    }
}

// Why a value left out for its unit is: its unit `text` (UnitLeftOut,
// UnitNoValue, UnitNotInFile), named.
std::string unitLeftOut(Session& session, const Refused& r, RefusalText text, Language says, bool withName) {
    return refusalText(
        text, says,
        {variableNamed(session, r.variable, says, withName), variableNamed(session, r.unit, says, withName)});
}

}  // namespace

DataSet parametersFrom(const std::vector<GivenParameter>& given, Session& session, Language language, Reader reader,
                       std::vector<LeftOut>* leftOut) {
    const std::set<std::string> kept = deviceKeptState(session);
    const Language says = fileLanguage(session, language);
    const bool withName = reader == Reader::Program;
    Problems problems(says);
    DataSet out;
    std::vector<LeftOut> left;
    for (Refused& refused : judged(given, session, language, kept, out, withName)) {
        switch (refused.kind) {
            case Refused::Kind::Act:
                left.push_back(
                    {refused.variable, *refused.value, actLeftOut(session, refused.variable, says, withName)});
                break;
            case Refused::Kind::NoUnit:
                left.push_back({refused.variable, *refused.value,
                                unitLeftOut(session, refused, RefusalText::UnitNotInFile, says, withName)});
                break;
            case Refused::Kind::Refused:
                problems.add({given[refused.index].key, std::move(refused.variable), std::move(refused.why)});
                break;
        }
    }
    if (!problems.empty()) problems.refuse();
    DataSet loaded = keptValues(session, out, &left, language, reader);
    std::sort(left.begin(), left.end(), [](const LeftOut& a, const LeftOut& b) { return a.variable < b.variable; });
    if (leftOut) *leftOut = std::move(left);
    return loaded;
}

std::string asSentence(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (!text.empty() && text.back() != '.' && text.back() != '?' && text.back() != '!') text += '.';
    return text;
}

Json dataSetFile(const DataSet& values, Session& session, std::vector<LeftOut>* leftOutOf) {
    struct {
        Json file;
        std::vector<LeftOut> leftOut;
    } out;
    const std::unique_ptr<ModuleInformationInterface> information(session.module().getInformation());
    Json module = Json::object();
    if (information) {
        module["deviceName"] = latin1ToUtf8(information->getDeviceName().str());
        module["fileVersion"] = latin1ToUtf8(information->getFileVersion().str());
    }
    out.file = Json{{"format", kDataSetFormat}, {"version", kDataSetVersion}, {"module", module}};
    const std::set<std::string> kept = deviceKeptState(session);
    const Language says = fileLanguage(session, Language::AsGiven);
    // The parameters as a data set keeps them, each as a reader will take it
    // from the file, its copies named by their variable alone; what a load
    // would refuse is left out, and so is then what a load would refuse
    // without those (a range that follows another value), and a value
    // whose unit is left out, until every value written loads.
    DataSet parameters;
    for (const auto& [name, value] : values.values()) {
        if (!kept.count(name)) parameters.set(name, value);
    }
    const DataSet keeps = keptValues(session, parameters, &out.leftOut);
    std::vector<std::string> names;
    std::vector<GivenParameter> given;
    for (const auto& [name, value] : keeps.values()) {
        if (!copied(name).empty()) continue;
        names.push_back(name);
        given.push_back(asInFile(name, value, says));
    }
    {
        const ValuesKept sessionValues(session);
        session.load(values);
        for (int round = 0; round < 8 && !given.empty(); ++round) {
            DataSet ignored;
            const std::vector<Refused> refused = judged(given, session, Language::AsGiven, kept, ignored);
            if (refused.empty()) break;
            std::vector<bool> leave(given.size(), false);
            for (const Refused& r : refused) {
                leave[r.index] = true;
                std::string why = r.why;
                if (r.kind == Refused::Kind::NoUnit) {
                    // Its unit left out in an earlier round, or held by no value.
                    why = unitLeftOut(session, r,
                                      keeps.find(r.unit) ? RefusalText::UnitLeftOut : RefusalText::UnitNoValue, says,
                                      true);
                }
                out.leftOut.push_back(
                    {names[r.index], *keeps.find(names[r.index]), std::move(why), r.kind == Refused::Kind::Refused});
            }
            std::size_t at = 0;
            for (std::size_t i = 0; i < given.size(); ++i) {
                if (leave[i]) continue;
                if (at != i) {
                    names[at] = std::move(names[i]);
                    given[at] = std::move(given[i]);
                }
                ++at;
            }
            names.resize(at);
            given.resize(at);
            DataSet rest;
            for (const auto& [name, value] : values.values()) {
                if (std::find(names.begin(), names.end(), name) != names.end() || kept.count(name))
                    rest.set(name, value);
            }
            session.load(rest);
        }
    }
    Json& list = out.file["values"] = Json::object();
    reserveMembers(list, names.size());
    for (const std::string& name : names) appendMember(list, latin1ToUtf8(name), taggedJson(*keeps.find(name)));
    if (!out.leftOut.empty()) {
        std::sort(out.leftOut.begin(), out.leftOut.end(),
                  [](const LeftOut& a, const LeftOut& b) { return a.variable < b.variable; });
        Json& left = out.file["leftOut"] = Json::object();
        for (const LeftOut& l : out.leftOut) {
            appendMember(left, latin1ToUtf8(l.variable), Json{{"value", taggedJson(l.value)}, {"why", l.why}});
        }
    }
    if (leftOutOf) *leftOutOf = std::move(out.leftOut);
    return std::move(out.file);
}

Json leftOutJson(const std::vector<LeftOut>& leftOut) {
    Json out = Json::array();
    for (const LeftOut& l : leftOut) {
        out.push_back(Json{{"name", latin1ToUtf8(l.variable)}, {"value", taggedJson(l.value)}, {"why", l.why}});
    }
    return out;
}

std::string leftOutText(const std::vector<LeftOut>& leftOut, Language language) {
    const Language says = messageLanguage(language);
    std::string whys;
    for (std::size_t i = 0; i < leftOut.size() && i < kProblemsShown; ++i) whys += (i ? "; " : "") + leftOut[i].why;
    if (leftOut.size() > kProblemsShown) {
        whys += refusalText(RefusalText::AndMore, says, {std::to_string(leftOut.size() - kProblemsShown)});
    }
    const bool refused = std::all_of(leftOut.begin(), leftOut.end(), [](const LeftOut& l) { return l.refused; });
    if (leftOut.size() == 1)
        return refusalText(refused ? RefusalText::LeftOutOne : RefusalText::LeftOutAnyOne, says, {whys});
    return refusalText(refused ? RefusalText::LeftOutMany : RefusalText::LeftOutAnyMany, says,
                       {std::to_string(leftOut.size()), whys});
}

DataSet readDataSetFile(const Json& file, Session& session, Language language, Reader reader,
                        std::vector<LeftOut>* leftOut) {
    const Language says = fileLanguage(session, language);
    // Looked at before it is read: a "format" that is no text says the
    // same as one missing.
    const auto format = file.is_object() ? file.find("format") : file.end();
    if (format == file.end() || !format->is_string() || format->get_ref<const std::string&>() != kDataSetFormat) {
        throw fileRefusal(RefusalText::NoDataSet, says, {kDataSetFormat});
    }
    const auto version = file.find("version");
    if (version == file.end() || !version->is_number_integer() || version->get<int>() != kDataSetVersion) {
        throw fileRefusal(RefusalText::OtherVersion, says, {std::to_string(kDataSetVersion)});
    }
    const auto values = file.find("values");
    if (values == file.end() || !values->is_object()) {
        throw fileRefusal(RefusalText::NoValues, says);
    }
    std::vector<GivenParameter> given;
    for (const auto& [name, tagged] : values->items()) {
        try {
            given.push_back({name, givenOf(tagged, says), {}});
        } catch (const Refusal& refusal) {
            // Filled member by member: GCC 12 at -O3 takes a braced
            // temporary's empty Given for one read uninitialised.
            GivenParameter malformed;
            malformed.key = name;
            malformed.malformed = refusal.what();
            given.push_back(std::move(malformed));
        }
    }
    return parametersFrom(given, session, language, reader, leftOut);
}

}  // namespace ddm::host
