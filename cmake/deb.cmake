# The Debian package (cpack -G DEB): the same files as the install, under /usr.
# Included after the subfolders, so that it knows what they install.
set(CPACK_PACKAGE_NAME ${DDM_PACKAGE_FILE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vortex Flowmeter DD maintainers")
# Debian's control file: a synopsis of 80 characters at most, the description in lines of fewer
# than 80 (each is written after a blank).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "device description module of a PROFIBUS PA vortex flowmeter")
set(CPACK_PACKAGE_DESCRIPTION "The device description of a PROFIBUS PA vortex flowmeter as a module
that configuration hosts load, with the headers a host needs to load and
drive it (the host interfaces and the description-object library), an
in-memory reference host as a static library and ddhost, which prints the
module's answers as JSON and serves a device panel to a browser on this
machine. A host project finds it with CMake (find_package(VortexFlowmeterDD))
or pkg-config (vortex-flowmeter-dd).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DDM_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# The JSON headers the reference host's headers include, nettle, which its library links (the
# module file's digest), and (cmake/deb_depends.cmake, when cpack runs) the libraries the
# programs and modules load.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "nlohmann-json3-dev (>= 3), nettle-dev")
set(ddm_elf_targets QGNVHPB153B0101 ddhost ddhost-serve vortex_flowmeter_dd)
set(ddm_elf_files "")
foreach(target IN LISTS ddm_elf_targets)
  if(TARGET ${target})
    string(APPEND ddm_elf_files " \"$<TARGET_FILE:${target}>\"")
  endif()
endforeach()
set(CPACK_DDM_ELF_FILES_LIST ${PROJECT_BINARY_DIR}/deb_elf_files.cmake)
file(GENERATE OUTPUT ${CPACK_DDM_ELF_FILES_LIST} CONTENT "set(ddm_elf_files${ddm_elf_files})\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/deb_depends.cmake)
# The Python module is compiled for one version of the interpreter
# (python/CMakeLists.txt says which, where it builds it).
if(DDM_PYTHON_VERSION)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
    ", python3 (>= ${DDM_PYTHON_VERSION}), python3 (<< ${DDM_PYTHON_VERSION_MAJOR}.${DDM_PYTHON_NEXT_MINOR})")
endif()
# The programs and the module without their debugging information (static libraries keep their symbols).
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
