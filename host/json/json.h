/// \file
/// The JSON library whole, for the files that build or read Json values. The
/// headers that only name Json (in a declaration, as a parameter or a result)
/// declare it without the library (json_tape.h), so that a file that uses
/// none is compiled without it.
#pragma once

#include <nlohmann/json.hpp>

#include "host/json/json_tape.h"
