# check_layers.cmake refuses each include below: a copy of the sources gets one
# offending file at a time, and the check must fail naming it.
#
#   cmake -DSOURCE_DIR=<src> -DWORK_DIR=<scratch folder> -P check_layers_rejects.cmake
cmake_minimum_required(VERSION 3.20)
set(check ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
# file | include | why the check gives
set(cases
  "items/totalizer/offender.h|items/transducer/tables.h|items/totalizer/ includes items/transducer/"
  "items/transducer/offender.cpp|items/unit_catalogue/unit_catalogue.h|items/transducer/ includes items/unit_catalogue/"
  "items/shared/offender.h|items/totalizer/tables.h|items/shared/ includes items/totalizer/"
  "items/profile/offender.h|items/shared/tables.h|items/profile/ includes items/shared/"
  "items/common/offender.h|items/profile/tables.h|items/common/ includes items/profile/"
  "menus/offender.cpp|transfer/transfer.h|menus/ includes transfer/"
  "transfer/offender.cpp|methods/method_run.h|transfer/ includes methods/"
  "methods/offender.cpp|module/assembly.h|methods/ includes module/"
  "items/offender_dir/offender.h|menus/tree.h|items/ includes menus/"
  "relations/offender.h|items/common/row_types.h|relations/ includes items/"
  "engine/offender.h|relations/command_table.h|engine/ includes relations/"
  "platform/offender.h|engine/call.h|platform/ includes engine/"
  "engine/offender.cpp|../items/common/row_types.h|not named from src/"
  "items/analog_input/offender.cpp|conditions.h|not named from src/")

set(copy ${WORK_DIR}/src)
file(REMOVE_RECURSE ${copy})
file(COPY ${SOURCE_DIR}/ DESTINATION ${copy})
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${copy} -P ${check} RESULT_VARIABLE status ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the untouched copy fails the check:\n${said}")
endif()

set(missed "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 offender)
  list(GET parts 1 included)
  list(GET parts 2 why)
  get_filename_component(folder ${copy}/${offender} DIRECTORY)
  set(made_folder FALSE)
  if(NOT IS_DIRECTORY ${folder})
    set(made_folder TRUE)
  endif()
  file(WRITE ${copy}/${offender} "#include \"${included}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${copy} -P ${check} RESULT_VARIABLE status ERROR_VARIABLE said)
  string(FIND "${said}" "${offender}: #include \"${included}\" (${why})" at)
  if(status EQUAL 0 OR at EQUAL -1)
    string(APPEND missed "  ${offender} including ${included}: ${said}\n")
  endif()
  if(made_folder)
    file(REMOVE_RECURSE ${folder})
  else()
    file(REMOVE ${copy}/${offender})
  endif()
endforeach()
file(REMOVE_RECURSE ${copy})
if(missed)
  message(FATAL_ERROR "the layer check let these through:\n${missed}")
endif()
