# Where each item is bound, for `catalogue --where` (ddhost and the Python
# module): ddm_where, the function (host/where.cpp) over a small table (the
# source file of each item id) that ddm_where_table (tools/where_table.cpp)
# writes while the build goes on, from the assembly of the module's sources
# (ddm_core). So the programs carry the table, not a second copy of the
# description. Included by host/CMakeLists.txt.
#
# The program runs on the build machine: a cross build (the Windows builds)
# takes the one DDM_WHERE_TABLE_GIVEN names (a native build's
# BUILD/tools/ddm_where_table, of the same sources), else makes it in a build
# of this project of its own, for the build machine, in BUILD/where-table/
# (its compiler, the module's sources unoptimised, nothing else), which
# DDM_WHERE_TABLE_ONLY asks for.
set(DDM_WHERE_TABLE_GIVEN "" CACHE FILEPATH "A cross build's ddm_where_table, built for the build machine")

if(NOT CMAKE_CROSSCOMPILING)
  add_executable(ddm_where_table EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/where_table.cpp)
  target_link_libraries(ddm_where_table PRIVATE ddm_core)
  # A program: in BUILD/tools/ with the others, wherever the library is defined.
  set_target_properties(ddm_where_table PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
  set(DDM_WHERE_TABLE_PROGRAM $<TARGET_FILE:ddm_where_table>)
  set(DDM_WHERE_TABLE_TARGET ddm_where_table)
elseif(DDM_WHERE_TABLE_GIVEN)
  set(DDM_WHERE_TABLE_PROGRAM ${DDM_WHERE_TABLE_GIVEN})
  set(DDM_WHERE_TABLE_TARGET "")
else()
  include(ExternalProject)
  set(DDM_WHERE_TABLE_BUILD ${CMAKE_BINARY_DIR}/where-table)
  set(DDM_WHERE_TABLE_PROGRAM ${DDM_WHERE_TABLE_BUILD}/ddm_where_table)
  ExternalProject_Add(ddm_where_table_for_build_machine
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${DDM_WHERE_TABLE_BUILD}
    CMAKE_ARGS -DDDM_WHERE_TABLE_ONLY=ON -DDDM_WARNINGS_AS_ERRORS=${DDM_WARNINGS_AS_ERRORS} -DDDM_BUILD_HOST=OFF -DDDM_BUILD_TESTS=OFF -DDDM_BUILD_BENCH=OFF
               -DDDM_UNITY_BUILD=${DDM_UNITY_BUILD} -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ddm_where_table
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${DDM_WHERE_TABLE_PROGRAM}
    EXCLUDE_FROM_ALL ON)
  set(DDM_WHERE_TABLE_TARGET ddm_where_table_for_build_machine)
endif()

if(DDM_WHERE_TABLE_ONLY)
  set_target_properties(ddm_where_table PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  return()
endif()

set(DDM_WHERE_TABLE_FILE ${CMAKE_CURRENT_BINARY_DIR}/where/where_table.inc)
add_custom_command(OUTPUT ${DDM_WHERE_TABLE_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/where
  COMMAND ${DDM_WHERE_TABLE_PROGRAM} ${DDM_WHERE_TABLE_FILE}
  DEPENDS ${DDM_WHERE_TABLE_TARGET} ${DDM_WHERE_TABLE_PROGRAM}
  COMMENT "Writing the table of where each item is bound"
  VERBATIM)
add_library(ddm_where STATIC ${PROJECT_SOURCE_DIR}/host/where.cpp ${DDM_WHERE_TABLE_FILE})
target_include_directories(ddm_where PUBLIC ${PROJECT_SOURCE_DIR} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/where)
target_link_libraries(ddm_where PUBLIC ddobjects)
