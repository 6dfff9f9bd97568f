// How ddhost speaks: JSON on stdout, and one short line of UTF-8 on stderr
// for whatever went wrong.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/json/json.h"  // Answer holds a Json value
#include "host/json/value_json.h"

namespace ddhost {

using ddm::host::Json;

// Input ddhost cannot take: one line on stderr, nothing on stdout, exit
// status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a subcommand gives back: the JSON it prints (or a text in its place)
// and, when it could not do what was asked, why (a line on stderr after the
// JSON, exit status 1).
struct Answer {
    Answer(Json json) : json(std::move(json)) {}  // done as asked
    Answer(Json json, std::string failure) : json(std::move(json)), failure(std::move(failure)) {}
    Answer(ddm::host::JsonTape written) : written(std::move(written)) {}

    Json json;
    // An answer written into a tape (describe, validity, catalogue): printed
    // from it, in place of the JSON.
    ddm::host::JsonTape written;
    std::optional<std::string> text;  // printed as it is in place of the JSON
    std::string failure;              // empty when done as asked
    // Done, but something given went unused or left out: a line (or lines) on stderr, exit status 0.
    std::string notice;
    int status = 0;         // the exit status when done (diff: 1 for a difference)
    int troubleStatus = 1;  // the exit status when the output cannot be written (diff: 2)
};

// A piece of the user's input as an error line quotes it: in double quotes,
// cut short when it is long.
std::string inQuotes(const std::string& input);

// The text as one line of valid UTF-8 of a bounded length: malformed bytes
// become U+FFFD, control characters \xNN, words longer than a few dozen
// characters and lines longer than a few hundred are cut short with "…".
std::string errorLine(const std::string& text);

// Writes the JSON on stdout: indented, or compact with one item a line
// (the outermost object and every array one member a line, every other
// object on a line of its own). Malformed UTF-8 in texts becomes U+FFFD.
void printJson(const ddm::host::JsonTape& json, bool compact);
void printJson(const Json& json, bool compact);

// Writes the text on stdout byte for byte (on Windows too, whose text mode
// would add a CR before each LF).
void printText(const std::string& text);

// Writes out what stdout holds; why that failed (the output is lost), or
// nothing when it is written.
std::optional<std::string> outputFailure();

}  // namespace ddhost
