/// \file
/// JSON text read in time linear in its size: objects keep their members'
/// order (Json), but a member is found by hash while the text is read, not by
/// a walk along the members before it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/json/json_tape.h"
#include "host/language.h"

namespace ddm::host {

/// How deep arrays and objects may nest in a text parseJson takes.
inline constexpr std::size_t kJsonDepthLimit = 64;

/// What makes a text no JSON, and where.
struct JsonFault {
    /// The kinds of fault.
    enum class Kind {
        Nul,        ///< a NUL character (`at`: its byte, from 1)
        NameTwice,  ///< a name twice in one object (`name`: its first 40 bytes)
        TooDeep,    ///< arrays and objects nested deeper than kJsonDepthLimit
        Syntax,     ///< no JSON value, or something after it (`at`: the byte the JSON library names)
    };
    Kind kind = Kind::Syntax;  ///< what the fault is
    std::size_t at = 0;        ///< the byte it is at, from 1 (Nul, Syntax)
    std::string name;          ///< the name given twice (NameTwice)
};

/// The value the text holds, or nothing when it is none. Every JSON text the
/// host reads (a data-set file, an API body, a journal, a batch line) is read
/// here, by one rule: the text holds one JSON value and nothing after it, no
/// NUL anywhere (the JSON library would take one as the text's end), no name
/// twice in one object (which value would count is no reader's guess), and
/// nests no deeper than kJsonDepthLimit. When `fault` is given, a refusal puts
/// there what was found.
std::optional<Json> parseJson(std::string_view text, JsonFault* fault = nullptr);

/// The same, with what was found in a few English words in `why`: "a NUL
/// character at byte 7" (jsonFaultText).
std::optional<Json> parseJson(std::string_view text, std::string* why);

/// What was found, in a few words in the language (AsGiven: English), from
/// the refusals' table: what the file "holds" where a text is no JSON.
std::string jsonFaultText(const JsonFault& fault, Language language);

}  // namespace ddm::host
