/// \file
/// How each kind of Refusal leaves each face, from the word table
/// (host/words.def): ddhost's exit status, the API's HTTP status and the code
/// it sends beside the message, and Python's exception.
#pragma once

#include "host/session/values.h"
#include "host/words.h"

namespace ddm::host {

/// The row of the refusal's kind.
const RefusalFace& refusalFace(Refusal::Kind kind);

}  // namespace ddm::host
