/*
 * Runs one item through executeMethod on the reference host and reports the run as JSON. runMethod
 * serves a single call: it makes the session, turns the options into a script and a device, leaves
 * the run to runIn, then adds a failure or a notice about unused answers. runIn works on a session
 * its caller keeps, and sets the script, the device and the record of calls anew for each run.
 */
#include "tools/run_command.h"

#include <memory>
#include <utility>

#include "tools/method_json.h"

namespace ddhost {
namespace {

std::string utf8(const std::string& text) { return refhost::latin1ToUtf8(text); }

}  // namespace

Answer runMethod(const refhost::LoadedModule& module, const RunOptions& options) {
    Session session(module, options.state);
    const CDDDefinition& method = *session.item(options.method).getcDefinition();
    const Secrets secrets = secretsOf(session.calculation(), session.host(), session.context());
    // The answers to an access code's edit action are the code.
    const bool secretAnswers = secrets.editActions.count(method.name().str()) != 0;
    refhost::MethodScript script;
    // The secrets have to be known by now: answerOf needs the flag to keep a code out of its error
    // line.
    for (const std::string& answer : options.answers) script.answers.push_back(answerOf(answer, secretAnswers));
    script.abortAfter = options.abortAfter;
    if (options.ask) {
        // The callback holds its own copies of what it uses, since the script is moved on into the
        // host. A reply is parsed just as a scripted answer is.
        script.ask = [ask = options.ask, secrets, name = method.name().str(),
                      secretAnswers](const refhost::BuiltinCall& call) -> std::optional<CDDCommonVariant> {
            const std::optional<std::string> answer = ask(callJson(call, secrets, name));
            if (!answer) return std::nullopt;
            return answerOf(*answer, secretAnswers);
        };
    }
    script.stopRequested = options.stopRequested;
    refhost::ReferenceDevice device = deviceOf(module, session);
    const Json out = runIn(session, method, std::move(script), options.ignoreAbort, &device);

    const std::string name = method.name().str();
    // The kind is looked at only after the run, so the failure can quote the module's own result
    // and still carry the JSON.
    if (method.getKind() != DD_OBJECT_METHOD) {
        return Answer(out, inQuotes(utf8(name)) + " is no method: the module ran nothing (result " +
                               std::to_string(out["result"].get<int>()) + ")");
    }
    Answer answer(out);
    // With 3 answers given, 3 left means none was asked for, 1 left means 2 were used, and 0 left
    // gives no notice. The test for given > 0 keeps a run without answers (0 left of 0) silent.
    const std::size_t unused = session.host().answersLeft(), given = options.answers.size();
    if (unused == given && given > 0)
        answer.notice =
            "--answer: the method never asked for an answer; the " + std::to_string(given) + " given went unused";
    else if (unused > 0)
        answer.notice = "--answer: the method asked for " + std::to_string(given - unused) + " of the " +
                        std::to_string(given) + " answers given; the last " + std::to_string(unused) + " went unused";
    return answer;
}

Json runIn(Session& session, const CDDDefinition& method, refhost::MethodScript script, bool ignoreAbort,
           refhost::ReferenceDevice* device) {
    refhost::ReferenceHost& host = session.host();
    const Secrets secrets = secretsOf(session.calculation(), host, session.context());
    // The destructor detaches the device even when a later step throws, so the host keeps no
    // pointer to a device that is a local of runMethod.
    const AttachedDevice attached(host, device);  // for this run only
    host.scriptMethods(std::move(script));
    // Drops what earlier runs on this session recorded, so "calls" shows this run alone.
    host.clearCalls();
    // The object is made to the item's own kind, because runMethod also passes items that are no
    // methods.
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
