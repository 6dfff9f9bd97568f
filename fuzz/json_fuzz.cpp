// The one JSON reader (parseJson) on any bytes: every JSON text the host
// reads, from a data-set file, an API body, a journal or a batch line, passes
// it. What must hold for every input:
// - it never crashes, leaks or reads outside the text (the sanitizers);
// - a text holding a NUL anywhere is refused (the JSON library would take the
//   NUL as the text's end, and what follows it would go unread);
// - a text taken holds no object that names a member twice, nests no deeper
//   than kJsonDepthLimit, and is one the JSON library takes too, as the same
//   value, but for a number that no double holds as written: that one is
//   kept as written (numberAsWritten), where the library gives the double
//   nearest it, or refuses the whole text for one beyond a double's range;
// - a number kept as written is one that no double is: the double nearest
//   it writes another number, by its shortest form and by as many digits;
// - what it takes, written out (a number kept as written as it was written)
//   and read again, is the same value;
// - a refusal always says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "host/decimal.h"
#include "host/json/json.h"
#include "host/json/json_parse.h"

namespace {

using ddm::host::Json;

[[noreturn]] void broken(const char* what) {
    std::cerr << "json: " << what << "\n";
    std::abort();
}

// The depth of the deepest array or object, and whether every object names
// each member once.
std::size_t depthOf(const Json& value) {
    if (!value.is_structured()) return 0;
    std::size_t deepest = 0;
    std::set<std::string> names;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (value.is_object() && !names.insert(it.key()).second) broken("an object taken names a member twice");
        const std::size_t depth = depthOf(*it);
        if (depth > deepest) deepest = depth;
    }
    return deepest + 1;
}

// The value as the JSON library reads it: each number kept as written as
// the double nearest it; `beyond` set where one lies beyond a double's range.
Json asTheLibraryReads(const Json& value, bool& beyond) {
    if (const auto written = ddm::host::numberAsWritten(value)) {
        const std::string text(*written);
        const double nearest = std::strtod(text.c_str(), nullptr);
        beyond = beyond || !std::isfinite(nearest);
        // The library's own double for the text, and the number that double
        // writes: another than the one written.
        const std::optional<ddm::host::Decimal> exact = ddm::host::readDecimal(text);
        if (!exact) broken("a number kept as written is no number");
        if (std::isfinite(nearest) && !exact->zero() && nearest != 0 &&
            (ddm::host::compare(ddm::host::decimalOf(nearest), *exact) == 0 ||
             ddm::host::compare(ddm::host::roundedDecimal(nearest, exact->digits.size()), *exact) == 0)) {
            broken("a number a double holds as written was kept as written");
        }
        return nearest;
    }
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = asTheLibraryReads(*it, beyond);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& element : value) out.push_back(asTheLibraryReads(element, beyond));
        return out;
    }
    return value;
}

// The value as JSON text, each number kept as written as it was written.
std::string written(const Json& value) {
    if (const auto text = ddm::host::numberAsWritten(value)) return std::string(*text);
    std::string out;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            out += (out.empty() ? "{" : ",") + Json(it.key()).dump() + ":" + written(*it);
        return out.empty() ? "{}" : out + "}";
    }
    if (value.is_array()) {
        for (const Json& element : value) out += (out.empty() ? "[" : ",") + written(element);
        return out.empty() ? "[]" : out + "]";
    }
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<Json> taken = ddm::host::parseJson(text, &why);
    if (!taken) {
        if (why.empty()) broken("a refusal that says nothing");
        return 0;
    }
    if (text.find('\0') != std::string_view::npos) broken("a text with a NUL taken");
    if (depthOf(*taken) > ddm::host::kJsonDepthLimit) broken("a text nested too deep taken");
    bool beyond = false;
    const Json plain = asTheLibraryReads(*taken, beyond);
    const Json library = Json::parse(text.begin(), text.end(), nullptr, false);
    if (library.is_discarded() != beyond) broken("a text the JSON library refuses taken, or the other way round");
    if (!beyond && library.dump(-1, ' ', false, Json::error_handler_t::replace) !=
                       plain.dump(-1, ' ', false, Json::error_handler_t::replace))
        broken("another value than the library's");
    const std::optional<Json> again = ddm::host::parseJson(written(*taken));
    if (!again || *again != *taken) broken("what was taken, written and read again, differs");
    return 0;
}
