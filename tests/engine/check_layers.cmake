# The layers of the module's code, bottom up: engine/ (the calculation object,
# the call, conditions, the catalogue), relations/ and items/ (the device
# description), module/ (the assembly handed to the engine, the exports). A
# layer includes nothing of a layer above it: the engine assembles nothing.
#
#   cmake -DSOURCE_DIR=<src> -P check_layers.cmake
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
if(failures)
  message(FATAL_ERROR "includes of a layer above:\n${failures}")
endif()
