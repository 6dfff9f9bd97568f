/// \file
/// JSON text read in time linear in its size: objects keep their members'
/// order (Json), but a member is found by hash while the text is read, not by
/// a walk along the members before it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/json/json_tape.h"

namespace ddm::host {

/// How deep arrays and objects may nest in a text parseJson takes.
inline constexpr std::size_t kJsonDepthLimit = 64;

/// The value the text holds, or nothing when it is none. Every JSON text the
/// host reads (a data-set file, an API body, a journal, a batch line) is read
/// here, by one rule: the text holds one JSON value and nothing after it, no
/// NUL anywhere (the JSON library would take one as the text's end), no name
/// twice in one object (which value would count is no reader's guess), and
/// nests no deeper than kJsonDepthLimit. When `why` is given, a refusal puts
/// there, in a few words, what was found: "a NUL character at byte 7".
std::optional<Json> parseJson(std::string_view text, std::string* why = nullptr);

}  // namespace ddm::host
