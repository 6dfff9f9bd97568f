# The command-line library takes seconds to read: one file reads it,
# tools/ddhost/main.cpp, which turns the options the subcommands declare
# (tools/ddhost/options.h's OptionList) into the parser's. No other source
# includes it, and so no header brings it to another file. The check fails
# too when main.cpp no longer includes it (then the check looks for the wrong
# include).
#
#   cmake -DSOURCE_DIR=<the project> -P check_command_line_library.cmake
cmake_minimum_required(VERSION 3.20)
set(reader tools/ddhost/main.cpp)
set(globs "")
foreach(folder src host tools fuzz tests python bench examples)
  foreach(extension h hpp cpp cc inc def)
    list(APPEND globs "${SOURCE_DIR}/${folder}/*.${extension}")
  endforeach()
endforeach()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" ${globs})

set(readers "")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]CLI/")
  if(includes)
    list(APPEND readers ${source})
  endif()
endforeach()
if(NOT readers STREQUAL reader)
  list(JOIN readers ", " found)
  message(FATAL_ERROR "the command-line library is read by ${reader} alone; included by: ${found}")
endif()
