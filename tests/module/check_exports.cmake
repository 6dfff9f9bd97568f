# Lists the names the module file exports and compares them with the five
# entry points. cmake -DMODULE=FILE -DWINDOWS=0|1 -DNM=nm -DOBJDUMP=objdump -P check_exports.cmake
set(expected DllRegisterServer DllUnregisterServer GetAttributeCalcDataCategory GetAttributeCalculation GetInformation)

if(WINDOWS)
  # The name table: lines "\t[   0] Name" after "[Ordinal/Name Pointer] Table".
  execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  string(REGEX REPLACE ".*\\[Ordinal/Name Pointer\\] Table\n" "" listing "${listing}")
  set(row_pattern "\t\\[ *[0-9]+\\] ")
  string(REGEX MATCHALL "${row_pattern}[^\n]+" rows "${listing}")
else()
  # Lines "ADDRESS T Name".
  execute_process(COMMAND ${NM} -D --defined-only ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  set(row_pattern "^[0-9a-fA-F]* *[A-Za-z] ")
  string(REGEX MATCHALL "[^\n]+" rows "${listing}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list the exports of ${MODULE}")
endif()

set(exported "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "${row_pattern}" "" name "${row}")
  list(APPEND exported "${name}")
endforeach()
list(SORT exported)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "${MODULE} exports [${exported}], expected [${expected}]")
endif()
message(STATUS "exports: ${exported}")
