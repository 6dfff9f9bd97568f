// ddhost's main: the program is ddhost::main (main.cpp), in a library with
// the command line and the subcommands, so that the command line can be read
// without the program (the fuzz target over it).
#include "tools/ddhost/program.h"

int main(int argc, char** argv) { return ddhost::main(argc, argv); }
