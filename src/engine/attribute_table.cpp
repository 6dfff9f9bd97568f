#include "engine/attribute_table.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace ddm {

namespace {

// A source path from the folder src/ on: the last "src/" that begins the path
// or follows a separator; the whole path where there is none.
const char* fromSourceFolder(const char* path) {
    const char* from = path;
    for (const char* at = std::strstr(path, "src/"); at; at = std::strstr(at + 1, "src/")) {
        if (at == path || at[-1] == '/' || at[-1] == '\\') from = at;
    }
    return from;
}

}  // namespace

void AttributeTable::bind(DDLong id, AttributeFunction function, const char* source) {
    if (!isItemId(id)) throw std::logic_error("no item has the id " + std::to_string(id));
    if (!function || !source) throw std::logic_error("an item bound to no function or from no source");
    source = fromSourceFolder(source);
    const auto at = static_cast<std::size_t>(id);
    if (functions_[at]) {
        throw std::logic_error("item " + std::string(catalogueEntry(id).name) + " (" + std::to_string(id) +
                               ") is bound by " + sources_[at] + " and again by " + source);
    }
    functions_[at] = function;
    sources_[at] = source;
}

}  // namespace ddm
