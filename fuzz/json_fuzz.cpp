// The one JSON reader (parseJson) on any bytes: every JSON text the host
// reads, from a data-set file, an API body, a journal or a batch line, passes
// it. What must hold for every input:
// - it never crashes, leaks or reads outside the text (the sanitizers);
// - a text holding a NUL anywhere is refused (the JSON library would take the
//   NUL as the text's end, and what follows it would go unread);
// - a text taken holds no object that names a member twice, nests no deeper
//   than kJsonDepthLimit, and is one the JSON library takes too, as the same
//   value;
// - what it takes, written out and read again, is the same value;
// - a refusal always says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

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
    const Json library = Json::parse(text.begin(), text.end(), nullptr, false);
    if (library.is_discarded()) broken("a text the JSON library refuses taken");
    const std::string written = taken->dump(-1, ' ', false, Json::error_handler_t::replace);
    if (library.dump(-1, ' ', false, Json::error_handler_t::replace) != written)
        broken("another value than the library's");
    const std::optional<Json> again = ddm::host::parseJson(written);
    if (!again || *again != *taken) broken("what was taken, written and read again, differs");
    return 0;
}
