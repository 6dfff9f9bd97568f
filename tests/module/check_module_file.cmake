# Checks the module file without running it.
#   cmake -DCHECK=exports|imports|version -DMODULE=FILE -DWINDOWS=0|1
#         -DPOINTER_SIZE=4|8 -DNM=nm -DOBJDUMP=objdump -P check_module_file.cmake
# exports: the names it exports are exactly the five entry points, undecorated.
# imports (Windows): it imports only ADVAPI32, KERNEL32 and msvcrt.
# version (Windows): it carries a version resource.
# On Windows each check also makes sure the file is the PE kind of its build
# (PE32 for the 32-bit module, PE32+ for the 64-bit one).

if(WINDOWS)
  execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
else()
  execute_process(COMMAND ${NM} -D --defined-only ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read ${MODULE}")
endif()
get_filename_component(file_name ${MODULE} NAME)

if(WINDOWS)
  # "Magic\t\t\t010b\t(PE32)" in the optional header.
  if(POINTER_SIZE EQUAL 4)
    set(kind "PE32")
  else()
    set(kind "PE32+")
  endif()
  string(REGEX MATCH "\nMagic[\t ]+[0-9a-f]+[\t ]+\\(([^)]+)\\)" found "${listing}")
  if(NOT CMAKE_MATCH_1 STREQUAL kind)
    message(FATAL_ERROR "${file_name} is a ${CMAKE_MATCH_1} file, expected ${kind}")
  endif()
endif()

# The rows of listing that match row_pattern (a pattern of their start and
# what follows it to the line's end), without the start, sorted.
function(names_of_rows listing row_pattern out)
  string(REGEX MATCHALL "${row_pattern}[^\n]+" rows "${listing}")
  set(names "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^${row_pattern}" "" name "${row}")
    list(APPEND names "${name}")
  endforeach()
  list(SORT names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL "exports")
  set(expected DllRegisterServer DllUnregisterServer GetAttributeCalcDataCategory GetAttributeCalculation GetInformation)
  if(WINDOWS)
    # The name table: lines "\t[   0] Name" after "[Ordinal/Name Pointer] Table".
    string(REGEX REPLACE ".*\\[Ordinal/Name Pointer\\] Table\n" "" listing "${listing}")
    names_of_rows("${listing}" "\t\\[ *[0-9]+\\] " exported)
  else()
    # Lines "ADDRESS T Name".
    names_of_rows("\n${listing}" "\n[0-9a-fA-F]* *[A-Za-z] " exported)
  endif()
  if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "${file_name} exports [${exported}], expected [${expected}]")
  endif()
  message(STATUS "${file_name} exports ${exported}")

elseif(CHECK STREQUAL "imports")
  # Lines "\tDLL Name: KERNEL32.dll"; the system's names ignore case.
  set(expected ADVAPI32.DLL KERNEL32.DLL MSVCRT.DLL)
  string(TOUPPER "${listing}" listing)
  names_of_rows("${listing}" "\tDLL NAME: " imported)
  if(NOT imported STREQUAL expected)
    message(FATAL_ERROR "${file_name} imports [${imported}], expected [${expected}]")
  endif()
  message(STATUS "${file_name} imports ${imported}")

elseif(CHECK STREQUAL "version")
  # In the resource directory, the entries of the type table are the least
  # indented ones, each followed by its names, languages and data:
  #   030   Entry: ID: 0x000010, Value: 0x80000118
  #   ...
  #   198        Leaf: Addr: 0x0d07a8, Size: 0x0003c0, Codepage: 0
  # Type 16 is the version resource.
  set(type_entry "\n[0-9a-f]+   Entry: ")
  string(REGEX REPLACE ".*Resource Directory section:" "" listing "${listing}")
  string(REGEX MATCH "${type_entry}ID: 0x000010,.*" version "${listing}")
  # Up to the next type's entry.
  string(REGEX REPLACE "(.)${type_entry}.*" "\\1" version "${version}")
  string(REGEX MATCH "Leaf: Addr: 0x[0-9a-f]+, Size: 0x([0-9a-f]+)" found "${version}")
  set(size "${CMAKE_MATCH_1}")
  if(size STREQUAL "" OR size MATCHES "^0+$")
    message(FATAL_ERROR "${file_name} carries no version resource")
  endif()
  message(STATUS "${file_name} carries a version resource (0x${size} bytes)")

else()
  message(FATAL_ERROR "CHECK must be exports, imports or version, not '${CHECK}'")
endif()
