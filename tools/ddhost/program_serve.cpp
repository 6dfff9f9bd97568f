// ddhost's `serve` hands over to the panel's server, a program of its own
// beside ddhost (ddhost-serve: the same command line with the server linked
// in), so that ddhost itself links no HTTP library, nor the TLS and
// compression libraries that library brings, and starts without them. ddhost
// has read the command line and loaded the module as for any subcommand; the
// server program then runs in its place (the same process) with the same
// arguments.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "tools/ddhost/program.h"
#include "tools/serve/command.h"

#ifndef DDHOST_SERVER_FILE_NAME
#error "DDHOST_SERVER_FILE_NAME names the panel's server program beside ddhost"
#endif

namespace ddhost {

Json serve(const refhost::LoadedModule&, const ServeOptions&) {
    const std::string server = (programFolder() / DDHOST_SERVER_FILE_NAME).string();
    std::vector<std::string> args = givenArguments();
    args.insert(args.begin(), server);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::cout.flush();
    std::fflush(nullptr);
    closeReservedStreams();
    ::execv(server.c_str(), argv.data());
    const int error = errno;
    reserveStandardStreams();
    throw std::runtime_error("cannot start the panel's server " + server + ": " + std::strerror(error));
}

}  // namespace ddhost
