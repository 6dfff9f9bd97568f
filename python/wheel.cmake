# The wheel, build/vortex_flowmeter_dd-VERSION-TAG.whl, for a virtual
# environment of the Python it is built for (pip install --no-index WHEEL): the
# package with the compiled module and the module file in its folder, stripped,
# packed by the wheel module (python3-wheel) from a tree laid out here; no
# network, nothing downloaded. A platform wheel of this Python and machine
# (cp311-cp311-linux_x86_64 for Debian 12's python3 on x86-64). Included by
# CMakeLists.txt here.

# The wheel's tag: CPython's version, its ABI and the platform, as pip takes
# them; nothing for another Python, a failure without the wheel module.
set(DDM_WHEEL_TAG_SCRIPT [[
import sys, sysconfig
import wheel
soabi = sysconfig.get_config_var("SOABI") or ""
if sys.implementation.name == "cpython" and soabi.startswith("cpython-"):
    platform = sysconfig.get_platform()
    if platform == "linux-x86_64" and sys.maxsize == 2**31 - 1:
        platform = "linux-i686"
    version = f"{sys.version_info[0]}{sys.version_info[1]}"
    print(f"cp{version}-cp{soabi.split('-')[1]}-" + platform.replace("-", "_").replace(".", "_"), end="")
]])
execute_process(COMMAND ${Python_EXECUTABLE} -c "${DDM_WHEEL_TAG_SCRIPT}"
  OUTPUT_VARIABLE DDM_WHEEL_TAG RESULT_VARIABLE DDM_WHEEL_TAG_FAILED ERROR_QUIET)
if(DDM_WHEEL_TAG_FAILED OR NOT DDM_WHEEL_TAG)
  message(STATUS "vortex_flowmeter_dd: no wheel (needs CPython and its wheel module: python3-wheel)")
  return()
endif()

set(DDM_WHEEL_NAME vortex_flowmeter_dd-${PROJECT_VERSION})
set(DDM_WHEEL ${CMAKE_BINARY_DIR}/${DDM_WHEEL_NAME}-${DDM_WHEEL_TAG}.whl)
set(DDM_WHEEL_INFO ${CMAKE_CURRENT_BINARY_DIR}/wheel-info)
set(DDM_WHEEL_TREE ${CMAKE_CURRENT_BINARY_DIR}/wheel)
set(DDM_WHEEL_PACKAGE ${DDM_WHEEL_TREE}/vortex_flowmeter_dd)
file(CONFIGURE OUTPUT ${DDM_WHEEL_INFO}/METADATA CONTENT "Metadata-Version: 2.1
Name: ${DDM_PACKAGE_FILE_NAME}
Version: ${PROJECT_VERSION}
Summary: The vortex flowmeter's device description module in the reference host: ddhost's answers as Python values
" @ONLY)
file(CONFIGURE OUTPUT ${DDM_WHEEL_INFO}/WHEEL CONTENT "Wheel-Version: 1.0
Generator: ${DDM_PACKAGE_FILE_NAME} (CMake)
Root-Is-Purelib: false
Tag: ${DDM_WHEEL_TAG}
" @ONLY)
# The tree, laid out anew each time: dist-info (the wheel module adds RECORD),
# the package's files, the compiled module and the module file.
add_custom_command(OUTPUT ${DDM_WHEEL}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DDM_WHEEL_TREE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DDM_WHEEL_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${DDM_WHEEL_INFO} ${DDM_WHEEL_TREE}/${DDM_WHEEL_NAME}.dist-info
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/cmake/package/copyright ${DDM_WHEEL_TREE}/${DDM_WHEEL_NAME}.dist-info
  COMMAND ${CMAKE_COMMAND} -E copy ${DDM_PYTHON_PACKAGE_SOURCES} ${DDM_WHEEL_PACKAGE}
  COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${DDM_WHEEL_PACKAGE}/${DDM_PYTHON_CORE} $<TARGET_FILE:vortex_flowmeter_dd>
  COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${DDM_WHEEL_PACKAGE}/${DDM_MODULE_FILE_NAME} $<TARGET_FILE:QGNVHPB153B0101>
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${DDM_SOURCE_DATE_EPOCH}
    ${Python_EXECUTABLE} -m wheel pack ${DDM_WHEEL_TREE} --dest-dir ${CMAKE_BINARY_DIR}
  DEPENDS vortex_flowmeter_dd QGNVHPB153B0101 ${DDM_PYTHON_PACKAGE_SOURCES} ${DDM_WHEEL_INFO}/METADATA
    ${DDM_WHEEL_INFO}/WHEEL ${PROJECT_SOURCE_DIR}/cmake/package/copyright
  COMMENT "Packing the wheel ${DDM_WHEEL_NAME}-${DDM_WHEEL_TAG}.whl"
  VERBATIM)
add_custom_target(vortex_flowmeter_dd_wheel ALL DEPENDS ${DDM_WHEEL})

# The wheel installed into a new virtual environment of this Python, with pip
# and without the network, and asked there (python3-venv).
add_test(NAME Python.wheel_in_a_virtual_environment
  COMMAND ${Python_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/check_wheel.py ${DDM_WHEEL})
set_tests_properties(Python.wheel_in_a_virtual_environment PROPERTIES COST 100)
