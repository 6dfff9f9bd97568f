# The layers of the module's code, bottom up: platform/ (the description-object
# library, the host interfaces, the system calls), engine/ (the calculation
# object, the call, conditions, the catalogue), relations/ (the command
# table), items/ (the device description), menus/ and transfer/ (the menu tree,
# the transfer lists), methods/ (the method bodies), module/ (the assembly
# handed to the engine, the exports). A layer includes nothing of a layer above
# it, and of two layers on one level (menus/, transfer/) neither includes the
# other. Every include names its file from src/ (no "../", no bare name), so
# that none escapes the check.
#
# Within items/, common/ includes no other folder of items; profile/ (the
# standard function-block pieces) and shared/ (the device's own codes, units
# and texts that several blocks name) only common/ and themselves; a block
# common/, profile/, shared/ and itself, never another block: what two blocks
# name has its home in profile/ or shared/.
#
#   cmake -DSOURCE_DIR=<src> -P check_layers.cmake
cmake_minimum_required(VERSION 3.20)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# One entry per level, bottom up; the layers of a level separated by "|".
set(levels platform engine relations items "menus|transfer" methods module)
set(all_layers "")
foreach(level IN LISTS levels)
  string(REPLACE "|" ";" layers "${level}")
  list(APPEND all_layers ${layers})
endforeach()

set(failures "")
# Appends to failures the include `line` of `source`, with why it is refused.
function(refuse source line why)
  file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
  set(failures "${failures}  ${where}: ${line} (${why})\n" PARENT_SCOPE)
endfunction()

# The quoted includes of every source of a folder below src/.
function(includes_of folder out_sources)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp"
       "${SOURCE_DIR}/${folder}/*.def")
  set(${out_sources} "${sources}" PARENT_SCOPE)
endfunction()

set(below "")
list(LENGTH levels level_count)
math(EXPR last_level "${level_count} - 1")
foreach(index RANGE ${last_level})
  list(GET levels ${index} level)
  string(REPLACE "|" ";" layers "${level}")
  # Allowed for each layer of this level: the levels below and itself.
  foreach(layer IN LISTS layers)
    if(NOT IS_DIRECTORY "${SOURCE_DIR}/${layer}")
      string(APPEND failures "  ${layer}/: the layer has no folder\n")
      continue()
    endif()
    set(allowed ${below} ${layer})
    includes_of(${layer} sources)
    foreach(source IN LISTS sources)
      file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" path "${line}")
        string(REGEX MATCH "^[a-z_]+/" top "${path}")
        string(REGEX REPLACE "/$" "" top "${top}")
        if(NOT top OR NOT top IN_LIST all_layers)
          refuse("${source}" "${line}" "not named from src/")
        elseif(NOT top IN_LIST allowed)
          refuse("${source}" "${line}" "${layer}/ includes ${top}/")
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(APPEND below ${layers})
endforeach()

# Within items/: the shared homes and the blocks.
file(GLOB item_folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/items" "${SOURCE_DIR}/items/*")
foreach(folder IN LISTS item_folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/items/${folder}")
    continue()
  endif()
  if(folder STREQUAL "common")
    set(allowed common)
  elseif(folder STREQUAL "profile" OR folder STREQUAL "shared")
    set(allowed common ${folder})
  else()
    set(allowed common profile shared ${folder})
  endif()
  includes_of(items/${folder} sources)
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"items/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE ".*\"items/([^/\"]+)/.*" "\\1" included "${line}")
      if(NOT included IN_LIST allowed)
        refuse("${source}" "${line}" "items/${folder}/ includes items/${included}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "includes of a layer above, of a sibling layer or of another block:\n${failures}")
endif()
