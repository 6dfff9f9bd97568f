// `ddhost serve`: the device panel's server as a command.
#pragma once

#include <filesystem>
#include <string>

#include "tools/serve/panel_server.h"

namespace ddhost {

struct ServeOptions {
    int port = kDefaultPort;
    std::string tokenFile;             // where the token is written too (empty: nowhere)
    bool noToken = false;              // anyone may use the API (said on stderr)
    std::filesystem::path moduleFile;  // names the journal (empty: none kept)
};

// `ddhost serve`: raises the soft descriptor limit to the hard one, prints
// the address to open (throws when it cannot: nothing is served), serves
// until SIGINT or SIGTERM, then answers {"address", "stopped"}. The data set
// is kept in a journal while it serves (removed at the end), which the next
// start offers to restore when it was left.
Json serve(const refhost::LoadedModule& module, const ServeOptions& options);

}  // namespace ddhost
