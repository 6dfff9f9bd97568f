# The layers of the module's code, bottom up: engine/ (the calculation object,
# the call, conditions, the catalogue), relations/ and items/ (the device
# description), module/ (the assembly handed to the engine, the exports). A
# layer includes nothing of a layer above it: the engine assembles nothing.
# Within items/, common/ includes no other folder of items, profile/ only
# common/, and a block common/, profile/ and itself; of a sibling block only
# the headers that are the home of what several blocks name (its texts.h,
# tables.h, unit_texts.h, conditions.h): a shared table or condition is
# defined once beside its home item and referenced by name, but a block never
# includes another's rows, builders or entry point.
#
#   cmake -DSOURCE_DIR=<src> -P check_layers.cmake
cmake_minimum_required(VERSION 3.20)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(forbidden
  "engine|items/|relations/|module/|methods/|menus/|transfer/"
  "relations|items/|module/|methods/|menus/|transfer/"
  "items|module/|methods/|menus/|transfer/")
set(failures "")
foreach(rule IN LISTS forbidden)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts layer)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.def")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
      foreach(above IN LISTS parts)
        if(line MATCHES "\"${above}")
          file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
          string(APPEND failures "  ${where}: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
file(GLOB item_folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/items" "${SOURCE_DIR}/items/*")
foreach(folder IN LISTS item_folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/items/${folder}")
    continue()
  endif()
  set(shared_headers "^$")
  if(folder STREQUAL "common")
    set(allowed common)
  elseif(folder STREQUAL "profile")
    set(allowed common profile)
  else()
    set(allowed common profile ${folder})
    set(shared_headers "/[a-z_]*(texts|tables|conditions)\\.h\"")
  endif()
  file(GLOB_RECURSE sources "${SOURCE_DIR}/items/${folder}/*.h" "${SOURCE_DIR}/items/${folder}/*.cpp"
       "${SOURCE_DIR}/items/${folder}/*.def")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"items/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE ".*\"items/([^/]+)/.*" "\\1" included "${line}")
      if(NOT included IN_LIST allowed AND NOT line MATCHES "${shared_headers}")
        file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
        string(APPEND failures "  ${where}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "includes of a layer above, or of another block:\n${failures}")
endif()
