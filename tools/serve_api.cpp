#include "tools/serve_api.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "host/language.h"
#include "tools/method_json.h"
#include "tools/module_commands.h"
#include "tools/run_command.h"
#include "tools/transfer_command.h"

namespace ddhost {
namespace {

using ddm::host::Language;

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

std::vector<std::string> itemNames(const Json& request) {
    const auto items = request.find("items");
    if (items == request.end() || !items->is_array()) throw ApiError(400, "the request names no \"items\" (a list)");
    std::vector<std::string> names;
    for (const Json& item : *items) {
        if (item.is_string())
            names.push_back(item.get<std::string>());
        else if (item.is_number_integer())
            names.push_back(std::to_string(item.get<std::int64_t>()));
        else
            throw ApiError(400, "an item is named by its name or its id, not " + inQuotes(item.dump()));
    }
    return names;
}

std::string textMember(const Json& request, const char* member) {
    const auto found = request.find(member);
    if (found == request.end()) return {};
    if (!found->is_string()) throw ApiError(400, std::string("\"") + member + "\" takes a text");
    return found->get<std::string>();
}

// --- a value edited in the page, as the variable takes it now

// The number as written in a message.
std::string shown(double number) {
    Json json = number;
    if (number == std::trunc(number) && std::fabs(number) < 1e15) json = static_cast<std::int64_t>(number);
    return json.dump();
}

std::string rangesOf(const CDDType& type) {
    std::string out;
    for (const auto& [range, least] : type.minValues()) {
        const auto most = type.maxValues().find(range);
        if (most == type.maxValues().end()) continue;
        out += (out.empty() ? "" : " or ") + shown(least.toDouble()) + " to " + shown(most->second.toDouble());
    }
    return out;
}

bool inRange(const CDDType& type, double number) {
    if (type.minValues().empty() && type.maxValues().empty()) return true;
    for (const auto& [range, least] : type.minValues()) {
        const auto most = type.maxValues().find(range);
        if (number >= least.toDouble() && (most == type.maxValues().end() || number <= most->second.toDouble()))
            return true;
    }
    return false;
}

std::int64_t wholeNumber(const Json& given, const std::string& name) {
    if (given.is_number_integer()) return given.get<std::int64_t>();
    if (given.is_number_float()) {
        const double number = given.get<double>();
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e18)
            return static_cast<std::int64_t>(number);
    }
    throw ApiError(400, name + " takes a whole number");
}

// A float variable holds what a float holds (as the device and the methods'
// putFloatValue keep it): a default of -3.4e38 given as a double would lie
// below the same limit that a method puts.
CDDCommonVariant heldAs(const CDDType& type, const CDDCommonVariant& value) {
    if (type.getType() != DD_TYPE_FLOAT || value.kind() == CDDCommonVariant::Text) return value;
    return CDDCommonVariant(static_cast<float>(value.toDouble()));
}

// The value for the variable, checked against its type as the module gives
// it in the present state. Messages never repeat a secret's value.
CDDCommonVariant typedValue(const CDDVariable& variable, const Json& given, const std::string& name) {
    const CDDType* type = variable.getTypeInfo();
    if (!type) throw ApiError(409, name + " has no type in the present state");
    switch (type->getType()) {
        case DD_TYPE_STRING: {
            if (!given.is_string()) throw ApiError(400, name + " takes a text");
            std::string text;
            try {
                text = refhost::utf8ToLatin1(given.get<std::string>());
            } catch (const std::invalid_argument&) {
                throw ApiError(400, name + ": the text holds a character outside ISO 8859-1");
            }
            if (type->size() && static_cast<DDLong>(text.size()) > *type->size())
                throw ApiError(400, name + " takes at most " + std::to_string(*type->size()) + " characters");
            return CDDCommonVariant(CStrPP(text));
        }
        case DD_TYPE_FLOAT: {
            if (!given.is_number() || !std::isfinite(given.get<double>()))
                throw ApiError(400, name + " takes a finite number");
            const double number = given.get<double>();
            if (!inRange(*type, number)) throw ApiError(400, name + " takes a value from " + rangesOf(*type));
            return heldAs(*type, CDDCommonVariant(number));
        }
        case DD_TYPE_ENUMERATED: {
            const std::int64_t number = wholeNumber(given, name);
            for (const CDDEnumerator& e : type->enumerators().items()) {
                if (e.getValue().isIntegral() && e.getValue().integer() == number)
                    return CDDCommonVariant(static_cast<int>(number));
            }
            throw ApiError(400, name + " takes one of its enumerators' values");
        }
        case DD_TYPE_BIT_ENUMERATED: {
            const std::int64_t number = wholeNumber(given, name);
            std::int64_t known = 0;
            for (const CDDBitEnumerator& e : type->bitEnumerators().items()) known |= e.getValue().integer();
            if (number < 0 || (number & ~known) != 0) throw ApiError(400, name + " takes only its enumerators' bits");
            return number <= std::numeric_limits<int>::max() ? CDDCommonVariant(static_cast<int>(number))
                                                             : CDDCommonVariant(static_cast<unsigned>(number));
        }
        default: {
            const std::int64_t number = wholeNumber(given, name);
            const bool isUnsigned = type->getType() == DD_TYPE_UNSIGNED;
            const std::int64_t least = isUnsigned ? 0 : std::numeric_limits<std::int32_t>::min();
            const std::int64_t most =
                isUnsigned ? std::numeric_limits<std::uint32_t>::max() : std::numeric_limits<std::int32_t>::max();
            if (number < least || number > most) throw ApiError(400, name + " takes a whole number of 32 bits");
            if (!inRange(*type, static_cast<double>(number)))
                throw ApiError(400, name + " takes a value from " + rangesOf(*type));
            return number <= std::numeric_limits<int>::max() ? CDDCommonVariant(static_cast<int>(number))
                                                             : CDDCommonVariant(static_cast<unsigned>(number));
        }
    }
}

// The value edited in the page: writable in the present state, then as its
// type takes it.
CDDCommonVariant checkedValue(const CDDVariable& variable, const Json& given, const std::string& name) {
    if (variable.handlingPut() && !variable.getHandling(DD_HANDLING_WRITE))
        throw ApiError(409, name + " is read-only in the present state");
    return typedValue(variable, given, name);
}

ddm::host::Language languageOf(const Json& request) {
    const std::string code = textMember(request, "lang");
    const auto language = code.empty() ? Language::AsGiven : ddm::host::parseLanguage(code);
    if (!language) throw ApiError(400, "no language has the code " + inQuotes(code));
    return *language;
}

// --- the person's part in a run

// The builtin operations whose answer is the value just edited.
bool asksEditedValue(const std::string& operation) {
    return operation == "getEditedIntValue" || operation == "getEditedLongValue";
}

// The host forgets the person's script when a run ends: it refers to the
// run's hooks.
struct ScriptReset {
    refhost::ReferenceHost& host;
    ~ScriptReset() { host.scriptMethods({}); }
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
    : module_(module), session_(module, DeviceState{}), run_(answerTimeout) {
    setDefaults();
}

ApiReply Panel::answer(const std::string& method, const std::string& path, const std::string& body) {
    try {
        const Route* route = nullptr;
        bool pathKnown = false;
        for (const Route& r : kRoutes) {
            if (path != r.path) continue;
            pathKnown = true;
            if (method == r.method) route = &r;
        }
        if (!pathKnown) throw ApiError(404, "the API has no " + inQuotes(path));
        if (!route) throw ApiError(405, inQuotes(path) + " does not take " + method);
        // The module is the run's until it ends.
        if (!route->duringRun && run_.busy()) throw ApiError(409, "a method is running: answer it or abort it first");
        Json request = Json::object();
        if (!body.empty()) {
            request = Json::parse(body, nullptr, false);
            if (request.is_discarded() || !request.is_object())
                throw ApiError(400, "the request body is not a JSON object");
        }
        return ApiReply{200, (this->*route->handle)(request)};
    } catch (const ApiError& e) {
        return ApiReply{e.status, Json{{"error", e.what()}}};
    } catch (const UsageError& e) {
        return ApiReply{400, Json{{"error", e.what()}}};
    } catch (const std::exception& e) {
        return ApiReply{500, Json{{"error", std::string("the host failed: ") + e.what()}}};
    }
}

Json Panel::info(const Json&) {
    Json out = information(module_);
    Json roots = Json::array();
    for (const RootMenu& root : kRootMenus) {
        if (root.name) {
            if (session_.host().item(root.name)) roots.push_back(Json{{"role", root.role}, {"menu", root.name}});
            continue;
        }
        const auto name = out["menuNames"].find(std::to_string(root.index));
        if (name != out["menuNames"].end()) roots.push_back(Json{{"role", root.role}, {"menu", *name}});
    }
    out["roots"] = roots;
    return out;
}

Json Panel::catalogue(const Json&) { return catalogueOf(session_, CatalogueOptions{true, {}}); }

Json Panel::describe(const Json& request) {
    // In one language as ddhost --lang prints it.
    return inLanguage(describeItems(session_, itemNames(request)), languageOf(request));
}

Json Panel::validity(const Json& request) {
    const std::string kind = textMember(request, "switch");
    if (!kind.empty() && kind != "variable" && kind != "menu" && kind != "method")
        throw ApiError(400, "\"switch\" is variable, menu or method");
    return validityOf(session_, itemNames(request), kind);
}

Json Panel::values(const Json&) { return Json{{"values", maskedValues()}}; }

CDDVariable Panel::variableNamed(const std::string& name) {
    if (name.empty()) throw ApiError(400, "the request names no variable (\"name\")");
    const CDDObject& registered = session_.item(name);
    if (registered.getcDefinition()->getKind() != DD_OBJECT_VARIABLE)
        throw ApiError(400, inQuotes(name) + " is no variable");
    CDDVariable variable(*registered.getcDefinition());
    refhost::calculateByKind(session_.calculation(), session_.context(), &variable);
    return variable;
}

namespace {

std::vector<CDDDefinition> methodsOf(const CDDDefinitionList* actions) {
    std::vector<CDDDefinition> methods;
    if (actions) methods.assign(actions->items().begin(), actions->items().end());
    return methods;
}

}  // namespace

Json Panel::setValue(const Json& request) {
    const std::string name = textMember(request, "name");
    const auto given = request.find("value");
    if (given == request.end()) throw ApiError(400, "the request takes \"name\" and \"value\"");
    const CDDVariable variable = variableNamed(name);
    const CDDCommonVariant value = checkedValue(variable, *given, name);
    const std::string variableName = variable.getcDefinition()->name().str();
    session_.host().setValue(variableName, value);
    // A host runs the post-edit actions with the value just edited.
    startMethods(Json{{"kind", "edit"}, {"variable", refhost::latin1ToUtf8(variableName)}}, request,
                 methodsOf(variable.getPostEditActions()), value);
    Json out = settled();
    return out["state"] == "running" || out["state"] == "asking" ? Json{{"run", out}}
                                                                 : Json{{"values", maskedValues()}, {"run", out}};
}

Json Panel::readValue(const Json& request) {
    const std::string name = textMember(request, "name");
    const CDDVariable variable = variableNamed(name);
    const std::string variableName = variable.getcDefinition()->name().str();
    const CDDDefinition* command = session_.host().commandFor(variableName, false);
    if (!command) throw ApiError(409, inQuotes(name) + " is read by no command");
    startMethods(Json{{"kind", "read"}, {"variable", refhost::latin1ToUtf8(variableName)}}, request,
                 methodsOf(variable.getPostReadActions()), std::nullopt, command->name().str());
    return settled();
}

Json Panel::runMethod(const Json& request) {
    const std::string name = textMember(request, "method");
    if (name.empty()) throw ApiError(400, "the request names no method (\"method\")");
    const CDDDefinition& method = *session_.item(name).getcDefinition();
    if (method.getKind() != DD_OBJECT_METHOD) throw ApiError(400, inQuotes(name) + " is no method");
    startMethods(Json{{"kind", "method"}, {"method", refhost::latin1ToUtf8(method.name().str())}}, request, {method},
                 std::nullopt);
    return settled();
}

void Panel::startMethods(Json what, const Json& request, std::vector<CDDDefinition> methods,
                         std::optional<CDDCommonVariant> edited, std::string readCommand) {
    run_.start(std::move(what), languageOf(request),
               [this, methods = std::move(methods), edited, readCommand](PanelRun::Hooks& hooks) {
                   refhost::ReferenceDevice device = deviceOf(module_, session_);
                   refhost::ReferenceHost& host = session_.host();
                   Json out{{"runs", Json::array()}};
                   if (!readCommand.empty()) {
                       const AttachedDevice attached(host, &device);
                       host.clearCalls();
                       host.sendCommand(readCommand, false);
                       out["read"] = commandJson(host.sentCommands().back(),
                                                 secretsOf(session_.calculation(), host, session_.context()));
                       hooks.progress(out);
                   }
                   const ScriptReset reset{host};
                   for (const CDDDefinition& method : methods) {
                       const std::string name = method.name().str();
                       Json run = runIn(session_, method, personScript(hooks, name, edited, true), false, &device);
                       const bool ended = run["result"] == 0;
                       out["runs"].push_back(std::move(run));
                       hooks.progress(out);
                       if (!ended) break;
                   }
                   return out;
               });
}

refhost::MethodScript Panel::personScript(PanelRun::Hooks& hooks, const std::string& method,
                                          const std::optional<CDDCommonVariant>& edited, bool showCalls) {
    refhost::MethodScript script;
    script.stopRequested = [&hooks] { return hooks.stopRequested(); };
    script.ask = [this, &hooks, &method, edited,
                  showCalls](const refhost::BuiltinCall& call) -> std::optional<CDDCommonVariant> {
        if (asksEditedValue(call.operation) && edited) return edited;
        refhost::ReferenceHost& host = session_.host();
        const Secrets secrets = secretsOf(session_.calculation(), host, session_.context());
        if (showCalls) {
            Json calls = Json::array();
            for (const refhost::BuiltinCall& made : host.builtinCalls())
                calls.push_back(callJson(made, secrets, method));
            hooks.progress(Json{{"running", refhost::latin1ToUtf8(method)}, {"calls", calls}});
        }
        Json question = callJson(call, secrets, method);
        question.erase("answer");
        std::optional<CDDVariable> prompted;
        if (call.operation == "promptForValue") {
            const std::string name = question["variable"].get<std::string>();
            prompted = variableNamed(refhost::utf8ToLatin1(name));
            question["item"] = refhost::toJson(*prompted);
            question["item"]["value"] =
                valuesJson({{name, host.currentValue(refhost::utf8ToLatin1(name))}}, secrets)[name];
        }
        std::optional<std::chrono::milliseconds> delay;
        if (call.operation == "delayWithMessage") delay = std::chrono::seconds(call.arguments.front().second.toInt());
        for (;;) {
            const std::optional<Json> reply = hooks.ask(question, delay);
            if (!reply || reply->is_null()) return std::nullopt;
            const auto value = reply->find("value");
            try {
                if (call.operation == "showMessage") return CDDCommonVariant(1);  // OK: go on
                if (value == reply->end()) return std::nullopt;
                if (prompted) return typedValue(*prompted, *value, question["variable"].get<std::string>());
                if (asksEditedValue(call.operation))
                    return CDDCommonVariant::makeLong(wholeNumber(*value, "the value"));
                return std::nullopt;
            } catch (const ApiError& e) {
                question["error"] = e.what();
            }
        }
    };
    return script;
}

Json Panel::runTransfer(const Json& request) {
    const std::string direction = textMember(request, "direction");
    if (direction != "upload" && direction != "download") throw ApiError(400, "\"direction\" is upload or download");
    const auto stepwise = request.find("stepwise");
    const bool stepping = stepwise != request.end() && stepwise->is_boolean() && stepwise->get<bool>();
    run_.start(
        Json{{"kind", "transfer"}, {"transfer", direction}}, languageOf(request),
        [this, direction, stepping](PanelRun::Hooks& hooks) {
            refhost::ReferenceDevice device = deviceOf(module_, session_);
            refhost::ReferenceHost& host = session_.host();
            const Secrets secrets = secretsOf(session_.calculation(), host, session_.context());
            Json steps = Json::array();
            hooks.progress(Json{{"before", valuesJson(device.values(), secrets)}, {"steps", steps}});
            bool paused = stepping;
            std::string method;  // the action that runs
            const refhost::TransferObserver observer = [&](const refhost::TransferRun& run, bool ended) {
                method = run.steps.back().method;
                const Json step = transferStepJson(run.steps.back(), host, secrets);
                if (ended) steps.push_back(step);
                hooks.progress(Json{{"entries", run.entries}, {"steps", steps}, {"current", ended ? Json() : step}});
                if (ended || !paused) return;
                const std::optional<Json> reply = hooks.ask(Json{{"op", "step"}, {"step", step}});
                if (reply && reply->value("continue", false)) paused = false;
            };
            const ScriptReset reset{host};
            refhost::MethodScript script = personScript(hooks, method, std::nullopt, false);
            Json out = transferIn(module_, session_, direction, device, std::move(script), observer);
            hooks.progress(Json{{"current", nullptr}});
            return out;
        });
    return settled();
}

Json Panel::runState(const Json&) { return run_.state(); }

Json Panel::answerRun(const Json& request) {
    const auto id = request.find("question");
    if (id == request.end() || !id->is_number_unsigned()) throw ApiError(400, "the request names no \"question\"");
    const auto going = request.find("continue");
    if (going != request.end() && !going->is_boolean()) throw ApiError(400, "\"continue\" is true or false");
    run_.answer(id->get<std::uint64_t>(), request);
    return settled();
}

Json Panel::abortRun(const Json&) {
    run_.abort();
    return settled();
}

Json Panel::settled() {
    run_.settle(kSettle);
    return run_.state();
}

Json Panel::reset(const Json&) {
    setDefaults();
    return Json{{"values", maskedValues()}};
}

void Panel::setDefaults() {
    refhost::ReferenceHost& host = session_.host();
    host.clearValues();
    // A default may depend on another variable's value (a unit's on its
    // channel): each pass asks again with the defaults found so far, until
    // no new one turns up.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::pair<std::string, CDDCommonVariant>> defaults;
        for (const auto& object : host.items()) {
            const CDDDefinition& definition = *object->getcDefinition();
            const std::string name = definition.name().str();
            if (definition.getKind() != DD_OBJECT_VARIABLE || host.values().count(name)) continue;
            CDDVariable variable(definition);
            refhost::calculateByKind(session_.calculation(), session_.context(), &variable);
            const CDDType* type = variable.getTypeInfo();
            if (!type) continue;
            const auto& value = type->defaultValue() ? type->defaultValue() : type->initialValue();
            if (value) defaults.emplace_back(name, heldAs(*type, *value));
        }
        if (defaults.empty()) break;
        for (const auto& [name, value] : defaults) host.setValue(name, value);
    }
    host.clearCalls();
}

Json Panel::maskedValues() {
    return valuesJson(session_.host().values(), secretsOf(session_.calculation(), session_.host(), session_.context()));
}

}  // namespace ddhost
