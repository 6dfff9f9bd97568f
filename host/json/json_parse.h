/// \file
/// JSON text read in time linear in its size: objects keep their members'
/// order (Json), but a member is found by hash while the text is read, not by
/// a walk along the members before it.
#pragma once

#include <optional>
#include <string_view>

#include "host/json/json_tape.h"

namespace ddm::host {

/// How deep arrays and objects may nest in a text parseJson takes.
inline constexpr std::size_t kJsonDepthLimit = 64;

/// The value the text holds, or nothing when it is no JSON (or nests deeper
/// than kJsonDepthLimit). A name given twice in an object keeps its first
/// place and takes its last value, as the JSON library does.
std::optional<Json> parseJson(std::string_view text);

}  // namespace ddm::host
