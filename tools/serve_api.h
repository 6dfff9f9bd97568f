// The device panel's JSON API: one reference-host session that keeps its
// values between requests, asked through the same functions as the
// subcommands, so that each answer is the JSON the matching subcommand
// prints. The HTTP side (tools/serve.h) only carries requests to it.
#pragma once

#include <string>

#include "host/module_loader.h"
#include "tools/item_commands.h"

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
    // Attaches the reference host and sets every variable to its default.
    explicit Panel(const refhost::LoadedModule& module);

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
    //   POST validity    {"items": [...], "switch": KIND}: as `validity`
    //   GET  values      the session's values (access codes masked)
    //   POST values      {"name", "value"}: sets a variable's value, checked
    //                    against the variable as it is now (writable, type,
    //                    range, enumerators, length), then runs its post-edit
    //                    actions as `run` does (the value edited is the one
    //                    set); answers {"values", "runs"}
    //   POST reset       every variable back to its default; answers {"values"}

private:
    Json info(const Json& request);
    Json catalogue(const Json& request);
    Json describe(const Json& request);
    Json validity(const Json& request);
    Json values(const Json& request);
    Json setValue(const Json& request);
    Json reset(const Json& request);

    void setDefaults();
    Json maskedValues();

    struct Route {
        const char* method;
        const char* path;
        Json (Panel::*handle)(const Json& request);
    };
    static const Route kRoutes[];

    const refhost::LoadedModule& module_;
    Session session_;
};

}  // namespace ddhost
