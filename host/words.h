/// \file
/// The words every face shares, read from one table (host/words.def): the
/// validity switch kinds, the transfer directions, the languages a person
/// may choose, where a device's values start, the access states, and how each
/// kind of refusal leaves each face. The page's module js/words.js is made
/// from the same rows when ddhost is built, so no face keeps a list of its own.
#pragma once

#include <string>
#include <vector>

#include "host/language.h"
#include "platform/ddlib/enums.h"

namespace ddm::host {

/// The access states, as the access-state variable holds them.
enum class AccessState : int {
/// One enumerator per access-state row of the word table.
#define DDM_ACCESS_STATE(value, symbol, name) symbol = value,
#include "host/words.def"
};

/// The names of the kinds whose items have a validity, in the table's order
/// ("variable", "menu", "method"): the validity switches one may ask for.
const std::vector<std::string>& switchKindNames();
/// Whether items of the kind have a validity of their own to ask (asking any
/// other kind is an error of the module's).
bool hasValidity(enumDDObjectKind kind);

/// The transfer directions' names ("upload", "download").
const std::vector<std::string>& directionNames();

/// The codes of the languages a person may choose ("en", "de", "fr", "it",
/// "es").
const std::vector<std::string>& languageCodes();
/// Whether the language writes numbers with a decimal comma (and separates a
/// table's cells by ";"); AsGiven: no.
bool writesDecimalComma(Language language);

/// Where a device's values may start: "never-set" (every variable reads as
/// the int 0) or "defaults" (the description's defaults).
const std::vector<std::string>& startNames();

/// The names as a person reads a choice among them: "a, b or c".
std::string orList(const std::vector<std::string>& names);

/// How a face ends on a refusal of one kind (refusalFace(), in
/// host/session/refusal_faces.h).
struct RefusalFace {
    const char* code;  ///< what the API sends beside the message ("bad-value")
    int exitStatus;    ///< ddhost's
    int httpStatus;    ///< the API's
    /// Python's exceptions: UsageError (input the host refuses) or HostError.
    enum class PythonError { Usage, Host };
    PythonError exception;  ///< Python's exception
};

/// A refusal of the panel's API that the page acts on by its code.
struct ApiCode {
    const char* code;  ///< what the API sends beside the message ("busy")
    int httpStatus;    ///< the API's status
};
/// A run goes on, and the request must wait for it to end.
extern const ApiCode kBusy;
/// A route asked with a method it does not take.
extern const ApiCode kNotAllowed;
/// A request body that is no JSON.
extern const ApiCode kNotJson;
/// The server's own refusals, before a route. No token (401).
extern const ApiCode kUnauthorized;
/// A wrong token, a foreign Host or Origin (403).
extern const ApiCode kRefused;
/// A request that did not arrive in its time (408).
extern const ApiCode kTooSlow;
/// A request larger than the server takes (413).
extern const ApiCode kTooLarge;
/// A request's head (its line and headers) too large (431).
extern const ApiCode kHeadTooLarge;
/// A server that is stopping (503).
extern const ApiCode kStopping;
/// An access code entered while the wait after wrong codes lasts (429).
extern const ApiCode kCodeWait;
/// The data set replaced while it holds changes not saved to a file, the
/// person's choice to drop them not given (409).
extern const ApiCode kUnsaved;

/// The code an API refusal of this HTTP status carries: its refusal kind's
/// (400 bad-value, 404 unknown, 409 not-now, 500 failed) or the API's own
/// (405 not-allowed, 415 not-json, 401, 403, 408, 413, 429, 431, 503); "failed"
/// for a status no row names.
const char* apiCodeFor(int httpStatus);

}  // namespace ddm::host
