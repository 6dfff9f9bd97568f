# A configure with another compiler than GCC (here clang) stops at once with the line that names
# the compiler the module needs.
#   cmake -DSOURCE_DIR=DIR -DWORK_DIR=DIR -DCOMPILER=clang++ -P check_compiler_refused.cmake
cmake_minimum_required(VERSION 3.21)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -DCMAKE_CXX_COMPILER=${COMPILER}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(REMOVE_RECURSE ${WORK_DIR})
if(status EQUAL 0)
  message(FATAL_ERROR "the configure with ${COMPILER} succeeded:\n${out}${err}")
endif()
if(NOT err MATCHES "\n +The module needs GCC \\(g\\+\\+\\): Clang [0-9.]+ cannot compile its texts to ISO 8859-1 \\(-fexec-charset\\); configure with -DCMAKE_CXX_COMPILER=g\\+\\+\n")
  message(FATAL_ERROR "the configure with ${COMPILER} did not say which compiler it needs:\n${err}")
endif()
