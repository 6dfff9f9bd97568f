// ddhost serve: the device panel on the loopback address.
#include "tools/ddhost/commands.h"
#include "tools/serve/command.h"

namespace ddhost {

Action serveCommand(OptionList& command) {
    auto options = std::make_shared<ServeOptions>();
    command
        .add("--port", options->port,
             "The port on 127.0.0.1 to listen on (default " + std::to_string(kDefaultPort) + "; 0: a free one)")
        .typeName("N")
        .check(range(0, 65535));
    command.add("--token-file", options->tokenFile, "Writes the panel's token to PATH (mode 0600), for scripts")
        .typeName("PATH")
        .check(namesAFile());
    command.flag("--no-token", options->noToken,
                 "Answers without a token: any program on this computer may use the panel (unsafe)");
    return [options](const Invocation& invocation) -> Answer {
        ServeOptions given = *options;
        given.moduleFile = invocation.moduleFile;
        Answer answer(serve(invocation.module, given));
        // The server stopped as asked: an output that went away meanwhile
        // is said on stderr, and the exit status stays 0.
        answer.troubleStatus = 0;
        return answer;
    };
}

}  // namespace ddhost
