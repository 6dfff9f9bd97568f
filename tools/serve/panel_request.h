// What the panel's routes read from a request's JSON: its members, checked
// (a member of the wrong kind is refused, 400), and the words of its
// answers, and the library's names they use. Shared by the routes
// (tools/serve/panel*.cpp).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/language.h"
#include "host/session/values.h"
#include "host/text.h"
#include "host/words.h"
#include "tools/serve/panel.h"

namespace ddhost {

// The session library's names that the routes use, once for all of them.
using ddm::host::DataSet;
using ddm::host::Given;
using ddm::host::Language;
using ddm::host::latin1ToUtf8;
using ddm::host::Refusal;
using ddm::host::Session;

// The items a request of the route names, at least one and each once: so
// no answer grows beyond the one of every item (a list that named one large
// item thousands of times made an answer of gigabytes). None is refused as
// the other faces refuse it, in the session's language.
inline std::vector<std::string> itemNames(const Json& request, const ddm::host::Session& session, const char* route) {
    const auto items = request.find("items");
    if (items != request.end() && !items->is_array()) throw ApiError(400, "the request names no \"items\" (a list)");
    if (items == request.end() || items->empty()) {
        throw ddm::host::Refusal(ddm::host::Refusal::Kind::BadValue, ddm::host::RefusalText::NeedsItem,
                                 {route, "\"items\": [NAME_OR_ID, ...]"},
                                 ddm::host::messageLanguage(session.language()));
    }
    std::vector<std::string> names;
    std::set<DDLong> named;
    for (const Json& item : *items) {
        if (item.is_string())
            names.push_back(item.get<std::string>());
        else if (item.is_number_integer())
            names.push_back(std::to_string(item.get<std::int64_t>()));
        else
            throw ApiError(400, "an item is named by its name or its id, not " + ddm::host::latin1ToUtf8(item.dump()));
        if (!named.insert(session.item(names.back()).getcDefinition()->getID()).second) {
            throw ApiError(400, "the request names the item " + ddm::host::quotedText(names.back()) +
                                    " more than once (each item at most once)");
        }
    }
    return names;
}

inline std::string textMember(const Json& request, const char* member) {
    const auto found = request.find(member);
    if (found == request.end()) return {};
    if (!found->is_string()) throw ApiError(400, std::string("\"") + member + "\" takes a text");
    return found->get<std::string>();
}

inline bool flagMember(const Json& request, const char* member) {
    const auto found = request.find(member);
    if (found == request.end()) return false;
    if (!found->is_boolean()) throw ApiError(400, std::string("\"") + member + "\" is true or false");
    return found->get<bool>();
}

inline ddm::host::Language languageOf(const Json& request) {
    const std::string code = textMember(request, "lang");
    const auto language = code.empty() ? ddm::host::Language::AsGiven : ddm::host::parseLanguage(code);
    if (!language) throw ApiError(400, "no language has the code \"" + code.substr(0, 20) + "\"");
    return *language;
}

inline Panel::Mode modeOf(const Json& request) {
    const std::string mode = textMember(request, "mode");
    if (mode.empty() || mode == "offline") return Panel::Mode::Offline;
    if (mode == "online") return Panel::Mode::Online;
    throw ApiError(400, "\"mode\" is online or offline");
}

// The code a refusal of that HTTP status carries where it names none of
// its own: the refusal kind's that answers with the status.
inline const char* codeOf(int status) { return ddm::host::apiCodeFor(status); }

inline const char* modeName(Panel::Mode mode) { return mode == Panel::Mode::Online ? "online" : "offline"; }

}  // namespace ddhost
