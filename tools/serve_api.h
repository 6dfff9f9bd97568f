// The device panel's JSON API: one session that keeps its values between
// requests, asked through the same functions as ddhost's subcommands, so
// that each answer is the JSON the matching subcommand prints. The HTTP side
// (tools/serve.h) only carries requests to it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/module_loader.h"
#include "host/session/runs.h"
#include "host/session/session.h"
#include "tools/serve_run.h"

namespace ddhost {

struct ApiReply {
    int status = 200;
    Json body;
};

// A request the API refuses: a 4xx status and a message for the user.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, const std::string& message) : std::runtime_error(message), status(status) {}
    int status;
};

class Panel {
public:
    // Attaches the reference host and sets every variable to its default. A
    // run's question left unanswered for answerTimeout aborts the run.
    explicit Panel(const refhost::LoadedModule& module, std::chrono::milliseconds answerTimeout = kAnswerTimeout);

    // Answers a request: the HTTP method, the path below "/api/" and the body
    // (JSON; empty for none). Never throws: a refusal is {"error": message}
    // with a 4xx status.
    ApiReply answer(const std::string& method, const std::string& path, const std::string& body);

    // The routes, for the HTTP side and the page:
    //   GET  info        the module information (as `info`) and "roots": the
    //                    root menus by role, from the information's menu names
    //   GET  catalogue   as `catalogue --relations`
    //   POST describe    {"items": [...], "lang": CODE}: as `describe`, texts
    //                    in the language (default: as given)
    //   POST validity    {"items": [...], "switch": KIND}: as `validity`; the
    //                    errors are those this request made
    //   GET  values      the session's values (access codes masked)
    //   POST values      {"name", "value", "lang"}: sets a variable's value,
    //                    checked against the variable as it is now (writable,
    //                    then by the one checker as an edit), then starts the
    //                    run of its post-edit actions (the value edited is the
    //                    one set); answers {"values", "run"} ("values" once the
    //                    run has ended)
    //   POST reset       every variable back to its default; answers {"values"}
    //
    // Runs: methods or a transfer on a thread of their own, one at a time,
    // whose messages and questions wait for the page's answers. Each answers
    // the run's state (see PanelRun::state) once the run asks something or
    // has ended (or after a moment). While a run goes on, every other request
    // is refused (409, "a method is running").
    //   POST run         {"method", "lang"}: runs the method as `run` does;
    //                    the run's "runs" holds its JSON once it has ended
    //   POST read        {"name", "lang"}: reads the variable from the device
    //                    (its read command) and runs its post-read actions
    //   POST transfer    {"direction": "upload"|"download", "stepwise",
    //                    "lang"}: the transfer as `transfer` makes it, its
    //                    "result" the JSON `transfer` prints; stepwise: the
    //                    run waits before each step ("op": "step")
    //   GET  run         the state of the present or last run
    //   POST run/answer  {"question": ID, "value"}: answers the question
    //                    ("value": what a prompt enters, the value just
    //                    edited, judged by the one checker: a refused answer
    //                    asks again with its "error"; a message takes none;
    //                    "continue": true ends the stepping of a transfer)
    //   POST run/abort   asks the run to stop, as a host's abort does

private:
    Json info(const Json& request);
    Json catalogue(const Json& request);
    Json describe(const Json& request);
    Json validity(const Json& request);
    Json values(const Json& request);
    Json setValue(const Json& request);
    Json reset(const Json& request);
    Json runMethod(const Json& request);
    Json readValue(const Json& request);
    Json runTransfer(const Json& request);
    Json runState(const Json& request);
    Json answerRun(const Json& request);
    Json abortRun(const Json& request);

    void setDefaults();
    // The variable of that name, as the module describes it now.
    const CDDDefinition& variableNamed(const std::string& name);
    // Starts the run of the methods (stopping at the first that does not end
    // normally; `edited`: the value just edited), after the command sent
    // first when `readCommand` names one.
    void startMethods(Json what, const Json& request, std::vector<CDDDefinition> methods,
                      std::optional<CDDCommonVariant> edited, std::string readCommand = {});
    // Waits a moment for the run to ask or end, and answers its state.
    Json settled();

    struct Route {
        const char* method;
        const char* path;
        Json (Panel::*handle)(const Json& request);
        bool duringRun = false;  // answered while a run goes on (it asks no module)
    };
    static const Route kRoutes[];

    const refhost::LoadedModule& module_;
    ddm::host::Session session_;
    PanelRun run_;  // last: a run still going ends before the session does
};

}  // namespace ddhost
