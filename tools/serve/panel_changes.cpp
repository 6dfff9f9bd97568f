// The panel's changes (POST values, reset, dataset, dataset/saved,
// compare/take: refused while a run goes on), each of which moves the change
// counter (tools/serve/panel.h lists them), and what "saved" means: the one
// place the data set is replaced asks it first.
#include "host/session/labels.h"
#include "tools/serve/panel.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/device_facts.h"
#include "host/json/value_json.h"
#include "host/session/answers.h"
#include "host/session/run_json.h"
#include "host/text.h"
#include "host/words.h"
#include "tools/serve/panel_request.h"

namespace ddhost {
namespace {

// Whether two data sets hold the same parameters (the values a data-set
// file holds: not what the device keeps), value by value.
bool sameParameters(Session& session, const DataSet& a, const DataSet& b) {
    const std::set<std::string> kept = ddm::host::deviceKeptState(session);
    bool same = true;
    ddm::host::eachDifference(
        a.values(), b.values(),
        [](const CDDCommonVariant& x, const CDDCommonVariant& y) { return !refhost::identicalValue(x, y); },
        [&](const std::string& name, const CDDCommonVariant*, const CDDCommonVariant*) {
            if (!kept.count(name)) same = false;
        });
    return same;
}

// Whether two JSON texts are the same, an object's members in any order (a
// client may write them in another order than it read them in).
bool sameJson(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.items()) {
            const auto found = b.find(key);
            if (found == b.end() || !sameJson(value, *found)) return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameJson);
    }
    return a == b;
}

// Whether the file is the data set's as GET dataset writes it now (its
// form, module and values; under "leftOut", the values a load would refuse,
// each with its value): what the page saved. The refusals' words in
// "leftOut" are not compared: they are in whatever language the file was
// made in. A file of the same values in any other form is judged as a
// load reads it.
bool writtenAsNow(const Json& file, Session& session) {
    const auto withoutWords = [](Json json) {
        const auto leftOut = json.find("leftOut");
        if (leftOut != json.end() && leftOut->is_object()) {
            for (auto& [name, entry] : leftOut->items()) {
                if (entry.is_object()) entry.erase("why");
            }
        }
        return json;
    };
    return sameJson(withoutWords(file), withoutWords(ddm::host::dataSetFile(session.dataSet(), session)));
}

// Whether a run's result (Panel::runMethods) holds a write held back
// unconfirmed: the plan's own, or one a method sent.
bool heldBack(const Json& out) {
    const auto withheld = [](const Json& command) { return command.value("withheld", false); };
    if (out.contains("write") && withheld(out["write"])) return true;
    for (const Json& run : out["runs"]) {
        for (const Json& sent : run["sent"]) {
            if (withheld(sent)) return true;
        }
    }
    return false;
}

// A data-set file read as the person at the page reads its refusals: in
// sentences of their language, each variable by its label, the names only
// in the list of what was refused ("refused": [{"key", "name", "why"}],
// "name" the variable the key names, null for none).
DataSet readForPerson(const Json& file, Session& session, std::vector<ddm::host::LeftOut>* leftOut = nullptr) {
    try {
        return ddm::host::readDataSetFile(file, session, session.language(), ddm::host::Reader::Person, leftOut);
    } catch (const ddm::host::FileRefusal& refusal) {
        Json refused = Json::array();
        for (const ddm::host::RefusedValue& value : refusal.refused()) {
            refused.push_back(Json{{"key", value.key},
                                   {"name", value.variable.empty() ? Json() : Json(latin1ToUtf8(value.variable))},
                                   {"why", ddm::host::asSentence(value.why)}});
        }
        throw ApiError(400, ddm::host::asSentence(refusal.what()),
                       Json{{"code", codeOf(400)}, {"refused", std::move(refused)}});
    } catch (const Refusal& refusal) {
        throw Refusal(refusal.kind(), ddm::host::asSentence(refusal.what()));
    }
}

}  // namespace

const CDDDefinition& Panel::variableNamed(Session& session, const std::string& name) {
    if (name.empty()) throw ApiError(400, "the request names no variable (\"name\")");
    return session.variableNamed(name);
}

Json Panel::setValue(Request& request) {
    const Mode mode = modeOf(request.json);
    Session& session = liveSession(mode, request.language);
    const std::string name = textMember(request.json, "name");
    const auto given = request.json.find("value");
    if (given == request.json.end()) throw ApiError(400, "the request takes \"name\" and \"value\"");
    const CDDDefinition& definition = variableNamed(session, name);
    const CDDVariable variable = session.variable(definition);
    ddm::host::refuseUnlessWritable(variable, session.language(), session.language());
    // A one-shot act only the device performs: offline, only an edit action
    // that passes it on to the device takes it.
    if (mode == Mode::Offline && !ddm::host::editReachesDevice(session, variable, ddm::host::Side::DataSet))
        ddm::host::refuseActInDataSet(session, definition, session.language(), session.language());
    const std::string latin1 = definition.name().str();
    const std::optional<CDDCommonVariant> previous = session.value(latin1);
    const CDDCommonVariant value = session.check(definition, Given::ofJson(*given, session.language()),
                                                 ddm::host::Source::Edit, session.language());
    // Set in the mode's session by the run (which publishes it), and kept
    // only when its post-edit actions end normally; online, the value then
    // goes to the device.
    const ddm::host::ActionPlan plan = ddm::host::editPlan(session, definition, value, mode == Mode::Online);
    // A code entered reaches the data set offline, the device online where a command writes it.
    const bool online = mode == Mode::Online;
    const bool code = latin1 == ddm::host::facts::kAccessCode && (!online || !plan.writeCommand.empty());
    if (code) enteringCode(request, mode, value);
    startRun(Json{{"kind", "edit"}, {"variable", latin1ToUtf8(latin1)}, {"mode", modeName(mode)}}, mode,
             request.language, [this, plan, value, code, online, latin1, previous](Session& s, PanelRun::Hooks& hooks) {
                 Json out = runMethods(s, hooks, plan);
                 // A write the person did not confirm left nothing: the edit goes too.
                 if (heldBack(out)) {
                     if (previous)
                         s.set(latin1, *previous);
                     else
                         s.unset(latin1);
                 }
                 // Whether the side it reached took it, by the access state that side is in now.
                 if (code)
                     out["code"] = ddm::host::codeEntryJson(online ? device_->values() : s.values(), value, online);
                 return out;
             });
    return Json{{"run", stateOnceSettled()}};
}

bool Panel::unsaved() {
    Session& session = keptDataSet();
    return !sameParameters(session, session.dataSet(), saved_);
}

void Panel::refuseOverUnsaved(const Request& request) {
    if (flagMember(request.json, "dropChanges") || !unsaved()) return;
    const ddm::host::ApiCode& code = ddm::host::kUnsaved;
    throw ApiError(
        code.httpStatus,
        ddm::host::refusalText(ddm::host::RefusalText::Unsaved, ddm::host::messageLanguage(request.language)),
        Json{{"code", code.code}});
}

void Panel::replaceDataSet(const DataSet& with, const Request& request) {
    Session& session = liveSession(Mode::Offline, request.language);
    refuseOverUnsaved(request);
    // Its parameters alone: the data set's codes and access state stay.
    session.load(ddm::host::replacingParameters(session, with));
    countChange();
}

Json Panel::reset(Request& request) {
    replaceDataSet(*defaults_, request);
    return Json{{"values", ddm::host::valuesJson(offline_.values())}};
}

Json Panel::loadDataSet(Request& request) {
    const auto file = request.json.find("file");
    if (file == request.json.end() || !file->is_object())
        throw ApiError(400, "the request holds no \"file\" (an object)");
    Session& session = liveSession(Mode::Offline, request.language);
    // The file's parameters, and the data set's own access and device state:
    // a file refused is said before any question of what it would replace.
    const DataSet before = session.dataSet();
    std::vector<ddm::host::LeftOut> leftOut;
    const DataSet loaded = readForPerson(*file, session, &leftOut);
    replaceDataSet(loaded, request);
    saved_ = loaded;
    Json changes = ddm::host::changesJson(session, before, loaded);
    placeRepeatedLabels(changes, session, Mode::Offline);
    Json out{{"changes", std::move(changes)}};
    // What the file gave that the data set does not keep, each said in a sentence.
    if (!leftOut.empty()) {
        for (ddm::host::LeftOut& left : leftOut) left.why = ddm::host::asSentence(left.why);
        out["leftOut"] = ddm::host::leftOutJson(leftOut);
    }
    return out;
}

Json Panel::savedDataSet(Request& request) {
    const auto file = request.json.find("file");
    if (file == request.json.end() || !file->is_object())
        throw ApiError(400, "the request holds no \"file\" (an object)");
    // The file the page wrote, as GET dataset gave it: the data set is saved
    // while it holds the file's values. A file of other values (the data set
    // changed since it was fetched) leaves it unsaved until it holds the
    // file's values again, or the next save or load.
    Session& session = liveSession(Mode::Offline, request.language);
    if (writtenAsNow(*file, session)) {
        saved_ = session.dataSet();
    } else {
        // The file's values, as a load reads them, are what the person
        // holds, and what a drop of the changes goes back to. A file no
        // load reads (no data-set file, another form, a value a load
        // refuses) is no file the person holds, whatever values it names:
        // refused as a load refuses it, and what was saved stays.
        saved_ = readForPerson(*file, session);
    }
    countChange();
    return Json{{"unsaved", unsaved()}};
}

Json Panel::take(Request& request) {
    const std::string to = textMember(request.json, "to");
    if (to != "dataSet" && to != "device") throw ApiError(400, "\"to\" is dataSet or device");
    Session& dataSet = liveSession(Mode::Offline, request.language);
    const CDDDefinition& named = variableNamed(dataSet, textMember(request.json, "name"));
    // A copy is its variable's value: taken as its variable.
    const std::string copied = ddm::host::copied(named.name().str());
    const CDDDefinition& definition = copied.empty() ? named : *dataSet.host().item(copied)->getcDefinition();
    const std::string name = definition.name().str();
    if (ddm::host::facts::isSecret(name)) throw ApiError(409, "a code is never compared or taken");
    const std::string label = ddm::host::itemLabel(dataSet, name);
    // A refusal speaks the language asked for, else English: never the
    // module's text of every language.
    const Language says = ddm::host::messageLanguage(dataSet.language());
    const auto refuse = [&](ddm::host::RefusalText text) {
        return Refusal(Refusal::Kind::NotNow, text, {ddm::host::inLanguage(label, says)}, says);
    };
    // Neither a one-shot act nor what the device keeps is ever taken.
    ddm::host::refuseActInDataSet(dataSet, definition, says, says);
    if (ddm::host::deviceKeptState(dataSet).count(name)) throw refuse(ddm::host::RefusalText::KeptByTheDevice);
    // A value goes with its unit: never taken into another unit than the one
    // each side shows it in. Its unit is taken first, on its own row, which
    // says what else it changes.
    Session& online = liveSession(Mode::Online, request.language);
    const ddm::host::ValueUnit here = ddm::host::valueUnit(dataSet, definition);
    const ddm::host::ValueUnit there = ddm::host::valueUnit(online, definition);
    if (!ddm::host::sameUnit(here, there)) {
        const auto shown = [&](Session& side) {
            const std::optional<CDDCommonVariant> value = side.value(name);
            return value ? ddm::host::inLanguage(ddm::host::shownValue(side, definition, *value), says)
                         : ddm::host::refusalText(ddm::host::RefusalText::NoValue, says);
        };
        // Each row by the label the comparison shows it by.
        const ddm::host::MenuWalk walk = menuWalk(Mode::Offline, request.language);
        const auto row = [&](const std::string& variable) {
            return ddm::host::inLanguage(ddm::host::walkLabel(dataSet, walk, variable), says);
        };
        throw Refusal(
            Refusal::Kind::NotNow, ddm::host::RefusalText::TakeUnitFirst,
            {row(name), shown(dataSet), shown(online), row(here.variable.empty() ? there.variable : here.variable)},
            says);
    }
    if (to == "dataSet") {
        const auto held = device_->values().find(name);
        if (held == device_->values().end()) throw refuse(ddm::host::RefusalText::NoValueInDevice);
        dataSet.set(name, held->second);
        ddm::host::followCopies(dataSet, name);
        countChange();
        return Json{{"taken", true}, {"label", label}};
    }
    const std::optional<CDDCommonVariant> value = dataSet.value(name);
    if (!value) throw refuse(ddm::host::RefusalText::NoValueInDataSet);
    const CDDDefinition* command = online.host().commandFor(name, true);
    if (!command) throw refuse(ddm::host::RefusalText::WrittenByNoCommand);
    // A run, as an edit's write is: what the write carries leaves for the
    // device once the person confirmed what acts (the run asks).
    ddm::host::ActionPlan plan;
    plan.writeCommand = command->name().str();
    startRun(Json{{"kind", "take"}, {"variable", latin1ToUtf8(name)}, {"mode", modeName(Mode::Online)}}, Mode::Online,
             request.language, [this, plan, name, value = *value](Session& s, PanelRun::Hooks& hooks) {
                 s.set(name, value);
                 Json out = runMethods(s, hooks, plan);
                 const auto write = out.find("write");
                 if (write != out.end() && write->value("refused", false) && !write->value("withheld", false)) {
                     // Why the device refused it, as it stands now.
                     ddm::host::TransferStop why = ddm::host::refusalOf(*device_);
                     why.variable = name;
                     out["refusal"] = ddm::host::stopJson(s, why, *device_);
                 }
                 return out;
             });
    return Json{{"run", stateOnceSettled()}};
}

}  // namespace ddhost
