/*
 * Answers the panel's API requests: Panel::answer finds the route, parses the body into a JSON
 * object, calls the handler and turns what is thrown into a status with an error text. Handlers
 * that look up or set values use the one session directly; those that run methods or a transfer
 * give run_ a job that uses the same session, which is why routes without duringRun are refused
 * while run_ is busy. A job asks through its hooks, the page replies by run/answer, and settled()
 * returns the run's state to the page.
 */
#include "tools/serve_api.h"

#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>

#include "host/language.h"
#include "host/session/answers.h"
#include "host/session/run_json.h"
#include "host/text.h"

namespace ddhost {
namespace {

using ddm::host::Given;
using ddm::host::Language;
using ddm::host::Question;
using ddm::host::Refusal;

// The root menus a host shows, by the index of their name in the module
// information (or by their own name: the device menu, which no menu lists and
// the information does not name) and the role the page gives them.
struct RootMenu {
    int index;         // -1: by name
    const char* name;  // by index: null
    const char* role;
};

// clang-format off
constexpr RootMenu kRootMenus[] = {
    {2,     nullptr,          "online"},
    {4,     nullptr,          "offline"},
    {9,     nullptr,          "diagnosis"},
    {10003, nullptr,          "reset"},
    {10004, nullptr,          "write-locking"},
    {8,     nullptr,          "simulation"},
    {-1,    "Menu_S_Device",  "device"},
};
// clang-format on

// The items a request names, each once: so no answer grows beyond the one
// of every item (a list that named one large item thousands of times made
// an answer of gigabytes).
std::vector<std::string> itemNames(const Json& request, const ddm::host::Session& session) {
    // Only a missing member or one that is no list is refused here; an empty list passes and gives
    // no names.
    const auto items = request.find("items");
    if (items == request.end() || !items->is_array()) throw ApiError(400, "the request names no \"items\" (a list)");
    std::vector<std::string> names;
    std::set<DDLong> named;
    for (const Json& item : *items) {
        if (item.is_string())
            names.push_back(item.get<std::string>());
        else if (item.is_number_integer())
            names.push_back(std::to_string(item.get<std::int64_t>()));
        else
            throw ApiError(400, "an item is named by its name or its id, not " + ddm::host::latin1ToUtf8(item.dump()));
        // Duplicates are told by the definition's ID, not by the text given, so an item named once
        // by its name and once by its number is caught as well.
        if (!named.insert(session.item(names.back()).getcDefinition()->getID()).second) {
            throw ApiError(400, "the request names the item " + ddm::host::quotedText(names.back()) +
                                    " more than once (each item at most once)");
        }
    }
    return names;
}

// A missing member gives an empty text, which callers take as not given; they cannot tell it from
// an empty string sent. A member of another type, null included, is refused with 400.
std::string textMember(const Json& request, const char* member) {
    const auto found = request.find(member);
    if (found == request.end()) return {};
    if (!found->is_string()) throw ApiError(400, std::string("\"") + member + "\" takes a text");
    return found->get<std::string>();
}

// No code means the texts as given, which is also what a request without a body gets. An unknown
// code is refused, with at most its first 20 bytes in the message.
Language languageOf(const Json& request) {
    const std::string code = textMember(request, "lang");
    const auto language = code.empty() ? Language::AsGiven : ddm::host::parseLanguage(code);
    if (!language) throw ApiError(400, "no language has the code \"" + code.substr(0, 20) + "\"");
    return *language;
}

// Copies the definitions, so that a job can hold them after the handler and its variable are gone.
// A null list gives no methods, and the run then has none to go through.
std::vector<CDDDefinition> methodsOf(const CDDDefinitionList* actions) {
    std::vector<CDDDefinition> methods;
    if (actions) methods.assign(actions->items().begin(), actions->items().end());
    return methods;
}

// The person at the page: each question a run asks is shown there and waits
// for the page's answer; a refused answer asks again with its error.
class PagePerson final : public ddm::host::Person {
public:
    PagePerson(ddm::host::Session& session, PanelRun::Hooks& hooks, bool showCalls)
        : session_(session), hooks_(hooks), showCalls_(showCalls) {}

    // Called from within a run; it does not return until hooks_.ask gives a reply that can be used
    // or none at all. Returning nullopt means that no value was given.
    std::optional<Given> answer(const Question& question) override {
        const Language language = session_.language();
        // The calls made so far go out before the question, so that the page can show what led to
        // it while the run waits.
        if (showCalls_) {
            const auto& calls = session_.host().builtinCalls();
            hooks_.progress(Json{{"running", ddm::host::latin1ToUtf8(question.method)},
                                 {"calls", ddm::host::callsJson(session_, calls, 0, calls.size(), language)}});
        }
        Json shown = ddm::host::questionJson(session_, question, language);
        std::optional<std::chrono::milliseconds> delay;
        // Only a delay question has a time limit, taken from its "seconds" argument: 5 gives five
        // seconds, and a negative number gives zero. For other kinds the delay stays unset.
        if (question.kind == Question::Kind::Delay) {
            for (const auto& [name, value] : question.call->arguments) {
                if (name == "seconds") delay = std::chrono::seconds(std::max(0, value.toInt()));
            }
        }
        for (;;) {
            const std::optional<Json> reply = hooks_.ask(shown, delay);
            // No reply, a null reply and a question that asks for nothing all end here without a
            // value. A choice that gets past this line counts as OK whatever the reply holds, so
            // its "value" is not looked at.
            if (!reply || reply->is_null() || !question.asks()) return std::nullopt;
            if (question.kind == Question::Kind::Choice) return Given::ofWhole(1);  // OK: go on
            const auto value = reply->find("value");
            if (value == reply->end()) return std::nullopt;
            try {
                return Given::ofJson(*value);
            } catch (const Refusal& refusal) {
                // The refusal's text is added to the question itself, and the loop shows it again;
                // a later refusal overwrites the text.
                shown["error"] = refusal.what();
            }
        }
    }

    bool askAgain(const Question&) override { return true; }
    bool stopRequested() override { return hooks_.stopRequested(); }

private:
    ddm::host::Session& session_;
    PanelRun::Hooks& hooks_;
    bool showCalls_;
};

// How long the page waits for a run to ask or end before it polls.
constexpr std::chrono::milliseconds kSettle{1500};

}  // namespace

// clang-format off
const Panel::Route Panel::kRoutes[] = {
    {"GET",  "info",       &Panel::info},
    {"GET",  "catalogue",  &Panel::catalogue},
    {"POST", "describe",   &Panel::describe},
    {"POST", "validity",   &Panel::validity},
    {"GET",  "values",     &Panel::values},
    {"POST", "values",     &Panel::setValue},
    {"POST", "reset",      &Panel::reset},
    {"POST", "run",        &Panel::runMethod},
    {"POST", "read",       &Panel::readValue},
    {"POST", "transfer",   &Panel::runTransfer},
    {"GET",  "run",        &Panel::runState,  true},
    {"POST", "run/answer", &Panel::answerRun, true},
    {"POST", "run/abort",  &Panel::abortRun,  true},
};
// clang-format on

Panel::Panel(const refhost::LoadedModule& module, std::chrono::milliseconds answerTimeout)
    : module_(module), session_(module), run_(answerTimeout) {
    // Gives the session its default values before the first request can read them.
    setDefaults();
}

ApiReply Panel::answer(const std::string& method, const std::string& path, const std::string& body) {
    try {
        const Route* route = nullptr;
        bool pathKnown = false;
        // The whole table is searched, since a path can stand in it twice with different methods,
        // as "values" and "run" do. pathKnown keeps the two failures apart: GET "reset" is a 405,
        // a path in no row a 404.
        for (const Route& r : kRoutes) {
            if (path != r.path) continue;
            pathKnown = true;
            if (method == r.method) route = &r;
        }
        if (!pathKnown) throw ApiError(404, "the API has no \"" + ddm::host::latin1ToUtf8(path.substr(0, 60)) + "\"");
        if (!route) throw ApiError(405, "\"" + path + "\" does not take " + method);
        // The module is the run's until it ends.
        if (!route->duringRun && run_.busy()) throw ApiError(409, "a method is running: answer it or abort it first");
        // Handlers are given an object in every case, an empty one when there is no body, so they
        // can look up members without checking the type first.
        Json request = Json::object();
        if (!body.empty()) {
            // Parsing is told not to throw: bad JSON comes back as a discarded value and gets the
            // same 400 as a list or a bare number.
            request = Json::parse(body, nullptr, false);
            if (request.is_discarded() || !request.is_object())
                throw ApiError(400, "the request body is not a JSON object");
        }
        // Routes allowed during a run leave the session alone: the job is using its language and
        // collects its error reports for its own result, and taking them here would lose them from
        // it.
        if (!route->duringRun) {
            session_.setLanguage(languageOf(request));
            session_.takeErrors();  // each answer carries only its own reports
        }
        return ApiReply{200, (this->*route->handle)(request)};
    } catch (const ApiError& e) {
        return ApiReply{e.status, Json{{"error", e.what()}}};
    } catch (const Refusal& e) {
        // Refusals of the kinds not named here become 400.
        const int status = e.kind() == Refusal::Kind::Unknown  ? 404
                           : e.kind() == Refusal::Kind::NotNow ? 409
                           : e.kind() == Refusal::Kind::Failed ? 500
                                                               : 400;
        return ApiReply{status, Json{{"error", e.what()}}};
    } catch (const std::exception& e) {
        return ApiReply{500, Json{{"error", std::string("the host failed: ") + e.what()}}};
    }
}

Json Panel::info(const Json&) {
    Json out = ddm::host::informationJson(module_, session_.language());
    Json roots = Json::array();
    // A menu the module does not have is left out, so the page gets only roots it can open, in the
    // table's order.
    for (const RootMenu& root : kRootMenus) {
        if (root.name) {
            if (session_.find(root.name)) roots.push_back(Json{{"role", root.role}, {"menu", root.name}});
            continue;
        }
        // The information keys its menu names by the index as decimal text, so 10003 is looked up
        // as "10003".
        const auto name = out["menuNames"].find(std::to_string(root.index));
        if (name != out["menuNames"].end()) roots.push_back(Json{{"role", root.role}, {"menu", *name}});
    }
    out["roots"] = std::move(roots);
    return out;
}

Json Panel::catalogue(const Json&) {
    ddm::host::CatalogueOptions options;
    options.relations = true;
    return ddm::host::catalogueJson(session_, options);
}

Json Panel::describe(const Json& request) { return ddm::host::describeJson(session_, itemNames(request, session_)); }

Json Panel::validity(const Json& request) {
    const std::string kind = textMember(request, "switch");
    // The text is checked before kindNamed sees it. Without a switch viaSwitch stays unset, which
    // validityJson is given as it is.
    if (!kind.empty() && kind != "variable" && kind != "menu" && kind != "method")
        throw ApiError(400, "\"switch\" is variable, menu or method");
    std::optional<enumDDObjectKind> viaSwitch;
    if (!kind.empty()) viaSwitch = ddm::host::kindNamed(kind);
    return ddm::host::validityJson(session_, itemNames(request, session_), viaSwitch);
}

Json Panel::values(const Json&) { return Json{{"values", ddm::host::valuesJson(session_.values())}}; }

// The reference is to the session's own definition, not a copy. An empty name and an item of
// another kind are both refused with 400, before a caller changes a value or starts a run.
const CDDDefinition& Panel::variableNamed(const std::string& name) {
    if (name.empty()) throw ApiError(400, "the request names no variable (\"name\")");
    const CDDDefinition& definition = *session_.item(name).getcDefinition();
    if (definition.getKind() != DD_OBJECT_VARIABLE) throw ApiError(400, "\"" + name + "\" is no variable");
    return definition;
}

Json Panel::setValue(const Json& request) {
    const std::string name = textMember(request, "name");
    const auto given = request.find("value");
    if (given == request.end()) throw ApiError(400, "the request takes \"name\" and \"value\"");
    const CDDDefinition& definition = variableNamed(name);
    const CDDVariable variable = session_.variable(definition);
    // Only a variable that states a handling without write is refused; one that states no handling
    // may be set.
    if (variable.handlingPut() && !variable.getHandling(DD_HANDLING_WRITE)) {
        throw ApiError(409,
                       ddm::host::labelAndName(variable, session_.language()) + " is read-only in the present state");
    }
    // The value is set before the run starts, so the actions find it in the session. If the value
    // is refused, the exception leaves the handler here and no action runs.
    const CDDCommonVariant value =
        session_.setGiven(definition, Given::ofJson(*given), ddm::host::Source::Edit, session_.language());
    // A host runs the post-edit actions with the value just edited.
    startMethods(Json{{"kind", "edit"}, {"variable", ddm::host::latin1ToUtf8(definition.name().str())}}, request,
                 methodsOf(variable.getPostEditActions()), value);
    // While the run goes on or asks, the session belongs to it, so its values are not read and
    // only the run's state is returned. Once it has ended, the values go along, because the
    // post-edit actions may have changed more than the edited variable.
    Json out = settled();
    return out["state"] == "running" || out["state"] == "asking"
               ? Json{{"run", out}}
               : Json{{"values", ddm::host::valuesJson(session_.values())}, {"run", out}};
}

Json Panel::readValue(const Json& request) {
    const std::string name = textMember(request, "name");
    const CDDDefinition& definition = variableNamed(name);
    const CDDVariable variable = session_.variable(definition);
    // The command is looked up before the run starts, so a variable that no command reads gets its
    // 409 at once. The job itself sends the command, and only then runs the post-read actions.
    const CDDDefinition* command = session_.host().commandFor(definition.name().str(), false);
    if (!command) throw ApiError(409, "\"" + name + "\" is read by no command");
    startMethods(Json{{"kind", "read"}, {"variable", ddm::host::latin1ToUtf8(definition.name().str())}}, request,
                 methodsOf(variable.getPostReadActions()), std::nullopt, command->name().str());
    return settled();
}

Json Panel::runMethod(const Json& request) {
    const std::string name = textMember(request, "method");
    if (name.empty()) throw ApiError(400, "the request names no method (\"method\")");
    const CDDDefinition& method = *session_.item(name).getcDefinition();
    if (method.getKind() != DD_OBJECT_METHOD) throw ApiError(400, "\"" + name + "\" is no method");
    // The kind was checked above, so the job gets one method that can be run, with no edited value
    // and no command to send first.
    startMethods(Json{{"kind", "method"}, {"method", ddm::host::latin1ToUtf8(method.name().str())}}, request, {method},
                 std::nullopt);
    return settled();
}

void Panel::startMethods(Json what, const Json&, std::vector<CDDDefinition> methods,
                         std::optional<CDDCommonVariant> edited, std::string readCommand) {
    // The job owns its methods, edited value and command name by move or copy, since the handler
    // may return while it still runs. The session is reached through this, so the panel must
    // outlive the run.
    run_.start(std::move(what), [this, methods = std::move(methods), edited, readCommand](PanelRun::Hooks& hooks) {
        // The device is made for this one run and owned here; the options below hold only a plain
        // pointer to it, valid until the job returns.
        const auto device = ddm::host::deviceFor(session_);
        refhost::ReferenceHost& host = session_.host();
        Json out{{"runs", Json::array()}};
        if (!readCommand.empty()) {
            // The attachment lives only in this block, for the command sent directly to the host;
            // the methods below are given the device through their options instead.
            const ddm::host::AttachedDevice attached(host, device.get());
            host.clearCalls();
            host.sendCommand(readCommand, false);
            // The command went to the host past the session, so the session is told of it before
            // the actions run.
            session_.changed();
            out["read"] = ddm::host::commandJson(host.sentCommands().back());
            hooks.progress(out);
        }
        PagePerson person(session_, hooks, true);
        ddm::host::RunOptions options;
        options.person = &person;
        options.device = device.get();
        options.edited = edited;
        for (const CDDDefinition& method : methods) {
            const ddm::host::MethodResult result = ddm::host::runMethod(session_, method, options);
            // The reports are taken after each method, so each entry carries those made since the
            // last taking.
            Json run = ddm::host::methodRunJson(session_, result, session_.takeErrors(), session_.language());
            const bool ended = result.result == 0;
            out["runs"].push_back(std::move(run));
            hooks.progress(out);
            // The entry is added before this test, so a method that failed is in the answer too.
            // With three methods of which the second gives a result other than 0, "runs" holds two
            // entries and the third is not run.
            if (!ended) break;
        }
        return out;
    });
}

Json Panel::runTransfer(const Json& request) {
    const std::string direction = textMember(request, "direction");
    const auto named = ddm::host::directionNamed(direction);
    if (!named) throw ApiError(400, "\"direction\" is upload or download");
    const auto stepwise = request.find("stepwise");
    // Anything but a true boolean, a missing member or the text "true" included, means no
    // stepping.
    const bool stepping = stepwise != request.end() && stepwise->is_boolean() && stepwise->get<bool>();
    run_.start(Json{{"kind", "transfer"}, {"transfer", direction}}, [this, named, stepping](PanelRun::Hooks& hooks) {
        const auto device = ddm::host::deviceFor(session_);
        const Language language = session_.language();
        Json steps = Json::array();
        // The device's values are sent before the transfer starts, so that the page can compare
        // them with what it leaves there.
        hooks.progress(Json{{"before", ddm::host::valuesJson(device->values())}, {"steps", steps}});
        bool paused = stepping;
        // Told of a step while it is under way and again with ended set. It captures locals of the
        // job by reference, which is sound because runTransfer is called below, within their
        // lifetime.
        const refhost::TransferObserver observer = [&](const refhost::TransferRun& run, bool ended) {
            const Json step =
                ddm::host::transferStepJson(session_, run.steps.back(), session_.host().builtinCalls(), language);
            // A step joins the list only once it has ended; until then it is sent as "current",
            // which turns null at its end. So a step does not stand in both places.
            if (ended) steps.push_back(step);
            hooks.progress(Json{{"entries", run.entries}, {"steps", steps}, {"current", ended ? Json() : step}});
            if (ended || !paused) return;
            // Holds the transfer within the step until the page replies. A reply with "continue"
            // true ends the pausing for the rest of the transfer; any other reply lets this step
            // go on and the next one pause again.
            const std::optional<Json> reply = hooks.ask(Json{{"op", "step"}, {"step", step}});
            if (reply && reply->value("continue", false)) paused = false;
        };
        // Calls are not sent with each question here, as the observer's steps already carry them.
        PagePerson person(session_, hooks, false);
        ddm::host::RunOptions options;
        options.person = &person;
        options.device = device.get();
        const ddm::host::TransferResult result = ddm::host::runTransfer(session_, *named, options, observer);
        Json out = ddm::host::transferJson(session_, result, *device, session_.takeErrors(), language);
        // Leaves no step shown as current once the transfer has returned, however its last step
        // went.
        hooks.progress(Json{{"current", nullptr}});
        return out;
    });
    return settled();
}

Json Panel::runState(const Json&) { return run_.state(); }

Json Panel::answerRun(const Json& request) {
    const auto id = request.find("question");
    // The id ties the reply to one question, so it must be a whole number that is not negative; -1
    // and "3" are refused.
    if (id == request.end() || !id->is_number_unsigned()) throw ApiError(400, "the request names no \"question\"");
    // Checked here because the transfer's observer reads "continue" as a boolean, and another type
    // would throw inside the run instead of giving this request a 400.
    const auto going = request.find("continue");
    if (going != request.end() && !going->is_boolean()) throw ApiError(400, "\"continue\" is true or false");
    // The whole request is handed over as the reply: a person's question looks for "value" in it,
    // a paused transfer for "continue".
    run_.answer(id->get<std::uint64_t>(), request);
    return settled();
}

Json Panel::abortRun(const Json&) {
    run_.abort();
    return settled();
}

// Lets a short run finish, or reach its next question, within the request that set it going. A run
// that takes longer is returned as it stands, and the page follows it by GET "run".
Json Panel::settled() {
    run_.settle(kSettle);
    return run_.state();
}

// Not allowed during a run, so the values are not replaced under a method that is using them.
Json Panel::reset(const Json&) {
    setDefaults();
    return Json{{"values", ddm::host::valuesJson(session_.values())}};
}

void Panel::setDefaults() { session_.load(session_.defaults()); }

}  // namespace ddhost
