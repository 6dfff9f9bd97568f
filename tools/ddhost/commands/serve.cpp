// ddhost serve: the device panel on the loopback address.
#include "tools/serve.h"
#include "tools/ddhost/commands.h"

namespace ddhost {

Action serveCommand(CLI::App& command) {
    auto options = std::make_shared<ServeOptions>();
    command
        .add_option("--port", options->port,
                    "The port on 127.0.0.1 to listen on (default " + std::to_string(kDefaultPort) + "; 0: a free one)")
        ->type_name("N")
        ->check(CLI::Range(0, 65535));
    return [options](const Invocation& invocation) -> Answer { return serve(invocation.module, *options); };
}

}  // namespace ddhost
