// The panel's run routes (POST run, read, transfer; GET run, POST
// run/answer, run/abort): methods and transfers on the run's thread, whose
// questions the person at the page answers (tools/serve/panel.h lists them).
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/device_facts.h"
#include "host/session/acting.h"
#include "host/session/answers.h"
#include "host/session/labels.h"
#include "host/session/menus.h"
#include "host/session/run_json.h"
#include "host/session/runs.h"
#include "host/text.h"
#include "tools/serve/acting_write.h"
#include "tools/serve/panel.h"
#include "tools/serve/panel_request.h"

namespace ddhost {
namespace {

using ddm::host::Question;

// How long the page waits for a run to ask or end before it polls.
constexpr std::chrono::milliseconds kSettle{1500};

// The person at the page: each question a run asks is shown there and waits
// for the page's answer; a refused answer asks again with its error. Each
// question that sets its answer to a variable says which, and on which side
// (`online`: the device's), as it is asked: so the page's answer is known to
// enter that variable before the run takes it. While it lives, every write
// the session's host sends passes the person's confirmation
// (ActingConfirmation), which a method's own question marked as leading to
// what cannot be undone gives where it was shown with the write it confirms
// named.
class PagePerson final : public ddm::host::Person {
public:
    PagePerson(Session& session, bool online, PanelRun::Hooks& hooks, const ddm::host::ActionOwners* owners,
               bool showCalls, std::function<void()> publish)
        : session_(session),
          online_(online),
          hooks_(hooks),
          owners_(owners),
          showCalls_(showCalls),
          publish_(std::move(publish)),
          confirmation_(session, hooks, publish_),
          gated_(session.host(), [this](const std::string& command, const refhost::ReferenceDevice::Data& data) {
              return confirmation_.mayWrite(command, data);
          }) {}

    std::optional<Given> answer(const Question& question) override {
        const Language language = session_.language();
        publish_();
        if (showCalls_) {
            const auto& calls = session_.host().builtinCalls();
            Json progress{{"running", latin1ToUtf8(question.method)},
                          {"calls", ddm::host::callsJson(session_, calls, 0, calls.size(), language)}};
            ddm::host::addLabels(progress, session_, owners_);
            hooks_.progress(std::move(progress));
        }
        Json shown = ddm::host::questionJson(session_, question, language);
        ddm::host::addLabels(shown, session_, owners_);
        if (!question.method.empty()) {
            shown["method"] = latin1ToUtf8(question.method);
            shown["methodLabel"] = ddm::host::itemLabel(session_, question.method, owners_);
        }
        confirmation_.shown(question, shown);
        std::optional<std::chrono::milliseconds> delay;
        if (question.kind == Question::Kind::Delay) {
            for (const auto& [name, value] : question.call->arguments) {
                if (name == "seconds") delay = std::chrono::seconds(std::max(0, value.toInt()));
            }
        }
        const PanelRun::Prompted prompted{question.variable ? question.variable->name().str() : std::string(), online_};
        for (;;) {
            const std::optional<Json> reply = hooks_.ask(shown, delay, prompted);
            if (!reply || reply->is_null()) return std::nullopt;
            // Shown with the writes it confirms: confirmed only by naming them.
            std::string unconfirmed;
            if (!confirmation_.confirms(*reply, unconfirmed)) {
                shown["error"] = unconfirmed;
                continue;
            }
            confirmation_.answered(question);
            if (!question.asks()) return std::nullopt;
            if (question.kind == Question::Kind::Choice) return Given::ofWhole(1);  // OK: go on
            const auto value = reply->find("value");
            if (value == reply->end()) return std::nullopt;
            try {
                return Given::ofJson(*value, language);
            } catch (const Refusal& refusal) {
                shown["error"] = refusal.what();
            }
        }
    }

    bool askAgain(const Question&) override { return true; }
    bool stopRequested() override { return hooks_.stopRequested(); }

private:
    Session& session_;
    bool online_;
    PanelRun::Hooks& hooks_;
    const ddm::host::ActionOwners* owners_;
    bool showCalls_;
    std::function<void()> publish_;
    ActingConfirmation confirmation_;
    refhost::ReferenceHost::GatedWrites gated_;
};

// What a method's run that did not end normally wrote to the device, in
// the language a message speaks, where the device took every write it
// sent: "Reset sent to the device and done" (the totalizer's edit action
// ends through its abort path by its own design, whatever was chosen:
// "Totalizer Value: Totalize sent to the device and done"), or, where the
// person stopped it, "aborted by you; before it ended, the method wrote
// Totalizer Value: Totalize to the device". None where it wrote nothing,
// or a write was refused or held back (the run's own words say why), or it
// ended normally (its end names what it wrote). The writes that act by
// their acts alone, where there are any.
std::optional<std::string> endSaid(Session& session, const ddm::host::MethodResult& run, bool stopped) {
    if (run.result == 0) return std::nullopt;
    std::vector<const refhost::SentCommand*> written;
    for (const refhost::SentCommand& sent : run.sent) {
        if (!sent.write) continue;
        if (sent.refused) return std::nullopt;
        written.push_back(&sent);
    }
    const auto acts = [](const refhost::SentCommand* sent) {
        return std::any_of(sent->data.begin(), sent->data.end(),
                           [](const auto& carried) { return ddm::host::actsOnDevice(carried.first, carried.second); });
    };
    if (std::any_of(written.begin(), written.end(), acts))
        written.erase(std::remove_if(written.begin(), written.end(), [&](const auto* sent) { return !acts(sent); }),
                      written.end());
    std::vector<std::string> named;
    for (const refhost::SentCommand* sent : written) {
        std::string text = ddm::host::writtenText(session, *sent);
        if (!text.empty() && std::find(named.begin(), named.end(), text) == named.end()) named.push_back(text);
    }
    if (named.empty()) return std::nullopt;
    std::string what;
    for (const std::string& text : named) what += (what.empty() ? "" : ", ") + text;
    return ddm::host::refusalText(stopped ? ddm::host::RefusalText::AbortedWrote : ddm::host::RefusalText::ActsDone,
                                  ddm::host::messageLanguage(session.language()), {what});
}

// Whether the pages the walk went through offer the method: as an entry, or
// as an edit, read or write action of a variable they offer (what the edit
// and read routes run).
bool offered(Session& session, const ddm::host::MenuWalk& walk, const CDDDefinition& method) {
    const DDLong id = method.getID();
    const auto holds = [id](const CDDDefinitionList* actions) {
        return actions && std::any_of(actions->items().begin(), actions->items().end(),
                                      [id](const CDDDefinition& action) { return action.getID() == id; });
    };
    for (const auto* entries : {&walk.entries, &walk.repeats}) {
        for (const ddm::host::MenuEntry& entry : *entries) {
            if (entry.item && entry.item->getID() == id) return true;
        }
    }
    for (const ddm::host::MenuEntry& entry : walk.entries) {
        if (!entry.item || entry.item->getKind() != DD_OBJECT_VARIABLE) continue;
        const CDDVariable variable = session.variable(*entry.item);
        if (holds(variable.getPreEditActions()) || holds(variable.getPostEditActions()) ||
            holds(variable.getPreReadActions()) || holds(variable.getPostReadActions()) ||
            holds(variable.getPreWriteActions()) || holds(variable.getPostWriteActions()))
            return true;
    }
    return false;
}

// The variable as the upload's question names it: {"name", "label",
// "block": {"type" (0 physical, 1 transducer, 2 function), "number"}} (two
// blocks' "Channel" are two entries; no "block" where its command names
// none).
Json uploadVariable(Session& dataSet, const std::string& name) {
    Json entry{{"name", latin1ToUtf8(name)}, {"label", ddm::host::itemLabel(dataSet, name)}};
    const CDDDefinition* command = dataSet.host().commandFor(name, true);
    const std::unique_ptr<CDDObject> filled = command ? dataSet.fill(*command) : nullptr;
    const auto* c = dynamic_cast<const CDDCommand*>(filled.get());
    const std::unique_ptr<CDDObject> block =
        c && c->getBlock() ? dataSet.fill(*c->getBlock()->getcDefinition()) : nullptr;
    const auto* b = dynamic_cast<const CDDBlock*>(block.get());
    if (b && b->getType()) {
        entry["block"] = Json{{"type", static_cast<int>(*b->getType())},
                              {"number", b->getNumber() ? Json(*b->getNumber()) : Json()}};
    }
    return entry;
}

// The variables without a value whose entries an upload leaves out (as
// uploadVariable names them), and their labels in a line in the language a
// message speaks.
std::pair<Json, std::string> unsetOfUpload(Session& dataSet, ddm::host::Language says) {
    Json listed = Json::array();
    std::string names;
    for (const std::string& name : ddm::host::unsetForUpload(dataSet)) {
        Json entry = uploadVariable(dataSet, name);
        names += (names.empty() ? "" : ", ") + ddm::host::inLanguage(entry["label"].get<std::string>(), says);
        listed.push_back(std::move(entry));
    }
    return {std::move(listed), std::move(names)};
}

// What an upload asks before its first write: {"op": "upload", "tag" (the
// device's, as the device holds it: {"label", "value"}, null where it holds
// none), "writes" (how many writes it sends to the device, its own
// actions' too), "entryWrites" (how many of them write the list's entries),
// "actionWrites" (what its own actions write: each variable as
// uploadVariable names it, with "value" as shown, "method" and "step"),
// "stop" (where the device would stop it, as a result's), "unset" (the
// variables without a value it leaves out), "text"}. Found by
// running the upload against a copy of the device (plannedUpload), from
// the data set and the device before the run starts; no other change comes
// in between (one run at a time, every change waits for it), so the upload
// sends what its question counted.
Json uploadQuestion(Session& dataSet, ddm::host::Device& device) {
    const ddm::host::Language says = ddm::host::messageLanguage(dataSet.language());
    const ddm::host::DeviceValue tag = ddm::host::deviceTag(dataSet, &device.reference());
    const ddm::host::UploadPlan plan = ddm::host::plannedUpload(dataSet, device);
    const std::vector<ddm::host::PlannedWrite>& planned = plan.writes;
    std::size_t entryWrites = 0;
    Json actionWrites = Json::array();
    std::string actionNames;
    for (const ddm::host::PlannedWrite& write : planned) {
        if (write.step == refhost::TransferStep::Entry) {
            ++entryWrites;
            continue;
        }
        for (const auto& [name, value] : write.command.data) {
            Json entry = uploadVariable(dataSet, name);
            const CDDObject* item = dataSet.find(latin1ToUtf8(name));
            const std::string shown = ddm::host::facts::isSecret(name) ? std::string(ddm::host::facts::kMasked)
                                      : item ? ddm::host::shownValue(dataSet, *item->getcDefinition(), value)
                                             : std::string();
            entry["value"] = shown;
            entry["method"] = latin1ToUtf8(write.method);
            entry["step"] = refhost::kindName(write.step);
            actionNames += (actionNames.empty() ? "" : ", ") +
                           ddm::host::refusalText(ddm::host::RefusalText::Colon, says,
                                                  {ddm::host::inLanguage(entry["label"].get<std::string>(), says),
                                                   ddm::host::inLanguage(shown, says)});
            actionWrites.push_back(std::move(entry));
        }
    }
    const std::string writes = std::to_string(planned.size());
    const std::string named = ddm::host::deviceText(tag, says);
    std::string text = entryWrites == planned.size()
                           ? ddm::host::refusalText(ddm::host::RefusalText::UploadAsksEntries, says, {writes, named})
                           : ddm::host::refusalText(ddm::host::RefusalText::UploadAsks, says,
                                                    {writes, named, std::to_string(entryWrites),
                                                     std::to_string(planned.size() - entryWrites), actionNames});
    auto [unset, names] = unsetOfUpload(dataSet, says);
    if (!unset.empty()) text += "; " + ddm::host::refusalText(ddm::host::RefusalText::UploadLeavesOut, says, {names});
    Json out{{"op", "upload"},
             {"tag", ddm::host::tagJson(tag)},
             {"writes", planned.size()},
             {"entryWrites", entryWrites},
             {"actionWrites", std::move(actionWrites)},
             {"unset", std::move(unset)}};
    if (plan.stop) {
        // Where the device would stop it, said before it begins.
        out["stop"] = ddm::host::stopJson(dataSet, *plan.stop, device);
        text += "; " + out["stop"]["message"].get<std::string>();
    }
    out["text"] = std::move(text);
    return out;
}

// Asks the upload's question until an answer confirms it ({"confirm":
// true}; any other answer is asked again, with "error"); false where the
// person aborted it or it timed out: the run is then asked to stop, and the
// transfer stops before its first step.
bool confirmUpload(PanelRun::Hooks& hooks, Json question, ddm::host::Language language) {
    for (;;) {
        const std::optional<Json> reply = hooks.ask(question);
        if (!reply) return false;
        const auto confirm = reply->find("confirm");
        if (confirm != reply->end() && *confirm == true) return true;
        question["error"] =
            ddm::host::refusalText(ddm::host::RefusalText::UploadNotConfirmed, ddm::host::messageLanguage(language));
    }
}

}  // namespace

Json Panel::readValue(Request& request) {
    const Mode mode = modeOf(request.json);
    Session& session = liveSession(mode, request.language);
    const std::string name = textMember(request.json, "name");
    const CDDDefinition& definition = variableNamed(session, name);
    if (!session.host().commandFor(definition.name().str(), false))
        throw ApiError(409, "\"" + name + "\" is read by no command");
    const ddm::host::ActionPlan plan = ddm::host::readPlan(session, definition);
    startRun(Json{{"kind", "read"}, {"variable", latin1ToUtf8(definition.name().str())}, {"mode", modeName(mode)}},
             mode, request.language,
             [this, plan](Session& s, PanelRun::Hooks& hooks) { return runMethods(s, hooks, plan); });
    return stateOnceSettled();
}

Json Panel::runMethod(Request& request) {
    const Mode mode = modeOf(request.json);
    Session& session = liveSession(mode, request.language);
    const std::string name = textMember(request.json, "method");
    if (name.empty()) throw ApiError(400, "the request names no method (\"method\")");
    const CDDDefinition& method = *session.item(name).getcDefinition();
    if (method.getKind() != DD_OBJECT_METHOD) throw ApiError(400, "\"" + name + "\" is no method");
    // Only what the pages of that side offer: any other method (an upload's
    // own action, run by its name) is unknown here.
    if (!offered(session, menuWalk(mode, request.language), method)) {
        throw Refusal(Refusal::Kind::Unknown, ddm::host::RefusalText::UnknownItem, {ddm::host::quotedText(name)},
                      ddm::host::messageLanguage(session.language()));
    }
    ddm::host::ActionPlan plan;
    plan.methods.push_back(method);
    startRun(Json{{"kind", "method"}, {"method", latin1ToUtf8(method.name().str())}, {"mode", modeName(mode)}}, mode,
             request.language, [this, plan](Session& s, PanelRun::Hooks& hooks) { return runMethods(s, hooks, plan); });
    return stateOnceSettled();
}

Json Panel::runMethods(Session& session, PanelRun::Hooks& hooks, const ddm::host::ActionPlan& plan) {
    const bool online = &session == &online_;
    Json out{{"runs", Json::array()}};
    const auto command = [&](const refhost::SentCommand& sent) {
        Json json = ddm::host::commandJson(session, sent);
        ddm::host::addLabels(json, session, &owners_);
        return json;
    };
    // What a one-shot act leaves: the values as the run found them.
    const DataSet before = session.dataSet();
    // What is new since the observer was last told: only that is made anew.
    std::size_t shown = 0;
    const auto observer = [&](const ddm::host::ActionResult& result) {
        if (result.read && !out.contains("read")) out["read"] = command(*result.read);
        for (; shown < result.runs.size(); ++shown) {
            // The changes say what a person needs: not every value.
            Json json =
                ddm::host::methodRunJson(session, result.runs[shown], result.errors[shown], session.language(), false);
            // A write the device refused (not one held back, which never
            // reached it): why, as the device stands now.
            const std::vector<refhost::SentCommand>& sent = result.runs[shown].sent;
            if (std::any_of(sent.begin(), sent.end(),
                            [](const refhost::SentCommand& c) { return c.write && c.refused && !c.withheld; })) {
                ddm::host::TransferStop why = ddm::host::refusalOf(*device_);
                why.method = result.runs[shown].method->name().str();
                json["refusal"] = ddm::host::stopJson(session, why, *device_);
            }
            ddm::host::addLabels(json, session, &owners_);
            if (std::optional<std::string> said = endSaid(session, result.runs[shown], hooks.stopRequested()))
                json["said"] = std::move(*said);
            out["runs"].push_back(std::move(json));
        }
        if (result.write && !out.contains("write")) out["write"] = command(*result.write);
        hooks.progress(out);
    };
    PagePerson person(session, online, hooks, &owners_, true, [this, online] { publish(online); });
    ddm::host::RunOptions options;
    options.person = &person;
    options.device = device_.get();
    options.typedIn = session.language();
    // A one-shot act (a restart, a reset, a warm start, the totalizer's reset
    // or preset) is the device's alone: the values it set on the way to the
    // device (the code written, the edit that sent it) go back.
    if (ddm::host::carriedActs(ddm::host::runActions(session, plan, options, observer))) session.load(before);
    return out;
}

Json Panel::runTransfer(Request& request) {
    const std::string direction = textMember(request.json, "direction");
    const auto named = ddm::host::directionNamed(direction);
    if (!named) throw ddm::host::directionRefused(direction, request.language);
    const bool stepping = flagMember(request.json, "stepwise");
    // Read as before, and no longer needed: the upload's question names the
    // variables without a value whatever it says.
    flagMember(request.json, "writeUnset");
    Session& dataSet = liveSession(Mode::Offline, request.language);
    // A download reads the device's values over the data set's: over
    // changes not saved only when the person drops them, and then over the
    // values last saved or loaded.
    std::optional<DataSet> dropped;
    if (*named == refhost::TransferDirection::Download) {
        refuseOverUnsaved(request);
        if (flagMember(request.json, "dropChanges") && unsaved())
            dropped = ddm::host::replacingParameters(dataSet, saved_);
    }
    const bool upload = *named == refhost::TransferDirection::Upload;
    Json asked = upload ? uploadQuestion(dataSet, *device_) : Json();
    startRun(Json{{"kind", "transfer"}, {"transfer", direction}, {"mode", "offline"}}, Mode::Offline, request.language,
             [this, named, stepping, asked = std::move(asked), dropped = std::move(dropped)](Session& session,
                                                                                             PanelRun::Hooks& hooks) {
                 const Language language = session.language();
                 // A download leaves the data set's access as it was, as a
                 // load keeps its codes: what the device's codes would make
                 // of it is the device's.
                 const DataSet found = session.dataSet();
                 if (dropped) session.load(*dropped);
                 hooks.progress(Json{{"before", ddm::host::valuesJson(device_->values())}});
                 bool paused = stepping;
                 // An upload's question, asked before its first step: none
                 // yet, confirmed, or not (aborted or timed out: the run
                 // stops before that step, and nothing is sent).
                 enum class Asked { Not, Confirmed, Withheld } uploadAsked = Asked::Not;
                 // What a person can follow: the step going on and the values
                 // published at most this often; every step is kept.
                 constexpr auto kShown = std::chrono::milliseconds(100);
                 const Clock& clock = hooks.clock();
                 auto shown = clock.now() - kShown;
                 const auto due = [&clock, &shown, kShown] {
                     const auto now = clock.now();
                     if (now - shown < kShown) return false;
                     shown = now;
                     return true;
                 };
                 const auto stepJson = [&](const refhost::TransferStep& step, bool ended) {
                     Json json = ddm::host::transferStepJson(session, step, session.host().builtinCalls(), language,
                                                             *named, ended);
                     ddm::host::addLabels(json, session, &owners_);
                     return json;
                 };
                 const refhost::TransferObserver observer = [&](const refhost::TransferRun& run, bool ended) {
                     if (!asked.is_null() && uploadAsked == Asked::Not) {
                         hooks.progress(Json{{"entries", run.entries}, {"current", nullptr}});
                         uploadAsked = confirmUpload(hooks, asked, language) ? Asked::Confirmed : Asked::Withheld;
                         if (uploadAsked == Asked::Withheld) return;  // the run stops before the step
                     }
                     if (ended) {
                         hooks.step(stepJson(run.steps.back(), true));
                         hooks.progress(Json{{"entries", run.entries}, {"current", nullptr}});
                         if (due()) publish(false);
                         return;
                     }
                     if (!paused && !due()) return;
                     Json step = stepJson(run.steps.back(), false);
                     hooks.progress(Json{{"entries", run.entries}, {"current", step}});
                     if (!paused) return;
                     publish(false);  // what it has done so far, shown while it asks, as at every question
                     const std::optional<Json> reply = hooks.ask(Json{{"op", "step"}, {"step", std::move(step)}});
                     if (reply && reply->value("continue", false)) paused = false;
                 };
                 PagePerson person(session, false, hooks, &owners_, false, [this] { publish(false); });
                 ddm::host::RunOptions options;
                 options.person = &person;
                 options.device = device_.get();
                 options.typedIn = language;
                 const ddm::host::TransferResult result = ddm::host::runTransfer(session, *named, options, observer);
                 if (*named == refhost::TransferDirection::Download) {
                     for (const std::string_view variable : ddm::host::facts::kAccessVariables) {
                         const std::string name(variable);
                         if (const CDDCommonVariant* value = found.find(name))
                             session.set(name, *value);
                         else
                             session.unset(name);
                     }
                 }
                 Json out = ddm::host::transferJson(session, result, *device_, session.takeErrors(), language);
                 ddm::host::addLabels(out, session, &owners_);
                 if (uploadAsked == Asked::Withheld) out["withheld"] = true;
                 // What the question counted, beside what was sent: the two agree.
                 if (!asked.is_null()) out["writesAsked"] = asked["writes"];
                 hooks.progress(Json{{"entries", result.run.entries}, {"current", nullptr}});
                 return out;
             });
    return stateOnceSettled();
}

ApiReply Panel::runState(Request&) { return ApiReply{200, run_.state()}; }

Json Panel::answerRun(Request& request) {
    const auto id = request.json.find("question");
    if (id == request.json.end() || !id->is_number_unsigned()) throw ApiError(400, "the request names no \"question\"");
    const auto going = request.json.find("continue");
    if (going != request.json.end() && !going->is_boolean()) throw ApiError(400, "\"continue\" is true or false");
    const auto given = request.json.find("value");
    const std::optional<PanelRun::Asked> asked = run_.asked();
    if (given != request.json.end() && asked && asked->id == id->get<std::uint64_t>() &&
        asked->prompted.variable == ddm::host::facts::kAccessCode) {
        // The answer enters the code, as the run said when it asked: told
        // before the run has it. Whether it is the locking code, the one
        // checker says, on the side's view (the run holds the live
        // sessions), in the answer's language.
        const Mode mode = asked->prompted.online ? Mode::Online : Mode::Offline;
        Session& side = sessionForReads(mode, request.language);
        std::optional<CDDCommonVariant> value;
        try {
            value = side.check(side.variableNamed(ddm::host::facts::kAccessCode),
                               Given::ofJson(*given, request.language), ddm::host::Source::Edit, request.language);
        } catch (const std::exception&) {
            value.reset();  // refused: the run asks again
        }
        enteringCode(request, mode, value);
    }
    run_.answer(id->get<std::uint64_t>(), request.json);
    return stateOnceSettled();
}

Json Panel::abortRun(Request&) {
    run_.abort();
    return stateOnceSettled();
}

Json Panel::stateOnceSettled() {
    run_.settle(kSettle);
    return run_.state();
}

}  // namespace ddhost
