// The panel's page, built into the program: the files of web/, turned into
// C++ by web/embed.cmake when the program is built.
#pragma once

#include <cstddef>
#include <string>

namespace ddhost {

struct WebFile {
    const char* path;  // below the server's root, e.g. "js/main.js"
    const char* type;  // its Content-Type
    const unsigned char* data;
    std::size_t size;
};

// The file of a path; null when the page has none.
const WebFile* webFile(const std::string& path);

}  // namespace ddhost
