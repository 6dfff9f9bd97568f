// What the panel's API answers: a reply (its status and JSON, or a file),
// and a refusal a route throws. Beneath the panel (tools/serve/panel.h) and
// its runs (tools/serve/panel_run.h), which both answer and refuse.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/words.h"
#include "tools/ddhost/output.h"

namespace ddhost {

// JSON as the server sends it: on one line, what is no UTF-8 replaced.
inline std::string jsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// An answer: its status and JSON, or a file.
class ApiReply {
public:
    ApiReply() = default;
    ApiReply(int status, Json body) : status(status), body_(std::move(body)) {}

    const Json& body() const { return body_; }

    int status = 200;
    // A file in place of the JSON: its text and type ("text/csv; ...").
    std::optional<std::string> file;
    std::string fileType;

private:
    Json body_;  // null: none (a file's answer)
};

// A request the API refuses: a 4xx status and a message for the user, and
// what else the answer says (members beside "error").
class ApiError : public std::runtime_error {
public:
    ApiError(int status, const std::string& message, Json more = Json::object())
        : std::runtime_error(message), status(status), more(std::move(more)) {}
    int status;
    Json more;
};

// A change asked for while a run goes on: 409, with the code the page knows
// it by ("code": "busy").
inline ApiError runGoesOn() {
    return ApiError(ddm::host::kBusy.httpStatus, "a method is running: answer it or abort it first",
                    Json{{"code", ddm::host::kBusy.code}});
}

}  // namespace ddhost
