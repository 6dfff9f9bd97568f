#include "tools/run_command.h"

#include <memory>

namespace ddhost {
namespace {

std::string utf8(const std::string& text) { return refhost::latin1ToUtf8(text); }

// An argument or an answer as JSON's own value: a text as a string, a number
// as a number.
Json plain(const CDDCommonVariant& value) {
    switch (value.kind()) {
        case CDDCommonVariant::Text: return utf8(value.toText().str());
        case CDDCommonVariant::Bool: return value.toBool();
        case CDDCommonVariant::Float:
        case CDDCommonVariant::Double: return value.toDouble();
        case CDDCommonVariant::IdList: return value.idList();
        case CDDCommonVariant::Empty: return nullptr;
        default: return value.integer();
    }
}

Json callJson(const refhost::BuiltinCall& call) {
    Json out{{"op", call.operation}};
    for (const auto& [name, value] : call.arguments) out[name] = plain(value);
    if (call.operation == "setLocalVariables") {
        Json locals = Json::object();
        for (const auto& [name, value] : call.locals) locals[utf8(name)] = refhost::toJson(value);
        out["locals"] = locals;
    }
    if (call.answer) out["answer"] = plain(*call.answer);
    return out;
}

}  // namespace

Json runMethod(const refhost::LoadedModule& module, const RunOptions& options) {
    Session session(module, options.state);
    refhost::MethodScript script;
    for (const std::string& answer : options.answers) script.answers.push_back(answerOf(answer));
    script.abortAfter = options.abortAfter;
    const CDDDefinition& method = *session.item(options.method).getcDefinition();

    refhost::ReferenceHost& host = session.host();
    host.scriptMethods(std::move(script));
    host.clearCalls();
    std::unique_ptr<CDDObject> object(newObjectOfKind(method));
    const int result = session.calculation().executeMethod(session.context(), object.get(), 0, options.ignoreAbort);

    Json calls = Json::array();
    for (const auto& call : host.builtinCalls()) calls.push_back(callJson(call));
    Json values = Json::object();
    for (const auto& [name, value] : host.values()) values[utf8(name)] = refhost::toJson(value);
    Json errors = Json::array();
    for (const std::string& error : host.errors()) errors.push_back(utf8(error));
    return Json{{"method", utf8(method.name().str())},
                {"id", method.getID()},
                {"result", result},
                {"calls", calls},
                {"values", values},
                {"errors", errors}};
}

}  // namespace ddhost
