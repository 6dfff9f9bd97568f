# Every case of the test program has a name that stays the same from build to build: CTest names a
# value-parameterised case by what GoogleTest prints of its value, which for a value GoogleTest
# cannot print is the object's bytes (pointers among them). Such a suite names its cases (a name
# generator in INSTANTIATE_TEST_SUITE_P).
#   cmake -DTESTS=PROGRAM -P check_test_names.cmake
cmake_minimum_required(VERSION 3.21)
execute_process(COMMAND ${TESTS} --gtest_list_tests OUTPUT_VARIABLE list RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TESTS} --gtest_list_tests failed (${status})")
endif()
set(suite "")
set(unnamed "")
string(REPLACE "\n" ";" lines "${list}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ].*)$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+/[0-9]+)  # GetParam\\(\\) = [0-9]+-byte object <")
    list(APPEND unnamed "${suite}${CMAKE_MATCH_1}")
  endif()
endforeach()
if(unnamed)
  list(JOIN unnamed "\n  " unnamed)
  message(FATAL_ERROR " These cases are named by their value's bytes: give their suite a name generator\n  ${unnamed}")
endif()
