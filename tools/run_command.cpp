#include "tools/run_command.h"

#include <memory>
#include <utility>

#include "tools/method_json.h"

namespace ddhost {
namespace {

std::string utf8(const std::string& text) { return refhost::latin1ToUtf8(text); }

}  // namespace

Json runMethod(const refhost::LoadedModule& module, const RunOptions& options) {
    Session session(module, options.state);
    refhost::MethodScript script;
    for (const std::string& answer : options.answers) script.answers.push_back(answerOf(answer));
    script.abortAfter = options.abortAfter;
    return runIn(session, *session.item(options.method).getcDefinition(), std::move(script), options.ignoreAbort);
}

Json runIn(Session& session, const CDDDefinition& method, refhost::MethodScript script, bool ignoreAbort) {
    refhost::ReferenceHost& host = session.host();
    const Secrets secrets = secretsOf(session.calculation(), host, session.context());
    host.scriptMethods(std::move(script));
    host.clearCalls();
    std::unique_ptr<CDDObject> object(newObjectOfKind(method));
    const int result = session.calculation().executeMethod(session.context(), object.get(), 0, ignoreAbort);

    const std::string name = method.name().str();
    Json calls = Json::array();
    for (const auto& call : host.builtinCalls()) calls.push_back(callJson(call, secrets, name));
    Json errors = Json::array();
    for (const std::string& error : host.errors()) errors.push_back(utf8(error));
    return Json{{"method", utf8(name)},
                {"id", method.getID()},
                {"result", result},
                {"calls", calls},
                {"values", valuesJson(host.values(), secrets)},
                {"errors", errors}};
}

}  // namespace ddhost
