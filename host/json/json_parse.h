/// \file
/// JSON text read in time linear in its size: objects keep their members'
/// order (Json), but a member is found by hash while the text is read, not by
/// a walk along the members before it. A number is read as it was written:
/// one that no double holds as written is kept as its text (writtenNumber),
/// for the one checker to judge, never rounded to a number no one wrote.
#pragma once

#include <cstdint>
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
        Syntax,     ///< no JSON value, or something after it (`at`: the byte where the text stops being JSON)
    };
    Kind kind = Kind::Syntax;  ///< what the fault is
    std::size_t at = 0;  ///< the byte it is at, from 1; one past the end where the text ends too soon (Nul, Syntax)
    std::string name;    ///< the name given twice (NameTwice)
};

/// The value the text holds, or nothing when it is none. Every JSON text the
/// host reads (a data-set file, an API body, a journal, a batch line) is read
/// here, by one rule: the text holds one JSON value (RFC 8259, a byte order
/// mark before it allowed) and nothing after it, no NUL anywhere (a NUL ends a
/// text for many readers, and what follows it would go unread), no name twice
/// in one object (which value would count is no reader's guess), and nests no
/// deeper than kJsonDepthLimit. A whole number within 64 bits is the JSON
/// library's integer (unsigned where it is not negative); any other number is
/// the double nearest it where that double is the number written, by its
/// shortest form or rounded to as many digits as were written (`0.1`,
/// `0.10000000000000001` as `%.17g` prints it, `9.999999999999999e+22` as the
/// JSON library writes 1e23), else it is kept as written (writtenNumber:
/// `1e999`, `1e-999`, `61457.0000000000001`, 18446744073709551617). When `fault` is given, a
/// refusal puts there what was found.
std::optional<Json> parseJson(std::string_view text, JsonFault* fault = nullptr);

/// The same, with what was found in a few English words in `why`: "a NUL
/// character at byte 7" (jsonFaultText).
std::optional<Json> parseJson(std::string_view text, std::string* why);

/// The subtype of the binary value that keeps a number as written: JSON text
/// never makes a binary value, so that no text can pass for one.
inline constexpr std::uint8_t kWrittenNumber = 0x4E;

/// A number as written (its text, in JSON's form), kept for the one checker
/// (Given::ofJson judges the text): a binary value of subtype kWrittenNumber,
/// which every other reader finds to be no number. Written back as JSON text
/// (JsonTape), it is its text as a string.
Json writtenNumber(std::string_view text);

/// The text of a number kept as written; none for any other value.
std::optional<std::string_view> numberAsWritten(const Json& value);

/// Whether the value is a number: the JSON library's, or one kept as written.
bool isNumber(const Json& value);

/// What was found, in a few words in the language (AsGiven: English), from
/// the refusals' table: what the file "holds" where a text is no JSON.
std::string jsonFaultText(const JsonFault& fault, Language language);

}  // namespace ddm::host
