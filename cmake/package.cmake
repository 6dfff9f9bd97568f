# The package a host project installs and builds against:
#   cmake --install build --prefix P     installs it under P
#   (cd build && cpack -G DEB)           makes the Debian package of the same files
# P/lib/cmake/VortexFlowmeterDD/ holds the CMake package (find_package), P/lib/pkgconfig the
# pkg-config file; the module, ddhost and the static libraries go to P/lib/vortex-flowmeter-dd/
# (ddhost loads the module beside it; P/bin/ddhost links to it), the headers to
# P/include/vortex-flowmeter-dd/; the Python module, where it is built, goes beside the module too,
# with a link from P/lib/python3/dist-packages (python/CMakeLists.txt installs it). Nothing
# installed points into the source or build tree: the CMake and pkg-config files find the prefix
# from where they stand.
include(CMakePackageConfigHelpers)

set(DDM_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/${DDM_PACKAGE})
set(DDM_MODULE_FILE_NAME ${CMAKE_SHARED_LIBRARY_PREFIX}QGNVHPB153B0101${CMAKE_SHARED_LIBRARY_SUFFIX})

# The headers: the description-object library, the host interfaces, the reference host.
foreach(header IN LISTS DDM_HOST_INTERFACE_HEADERS)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/src/${header} DESTINATION ${DDM_INSTALL_INCLUDEDIR}/${folder})
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/platform/ddlib DESTINATION ${DDM_INSTALL_INCLUDEDIR}/platform
  FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host DESTINATION ${DDM_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")

# The targets, as VortexFlowmeterDD::module, ::ddhost, ::ddobjects, ::host_interfaces, ::refhost.
set_target_properties(QGNVHPB153B0101 PROPERTIES EXPORT_NAME module)
set_target_properties(ddm_host_interfaces PROPERTIES EXPORT_NAME host_interfaces)
install(TARGETS QGNVHPB153B0101 ddhost ddobjects ddm_host_interfaces refhost EXPORT ${DDM_PACKAGE}Targets
  LIBRARY DESTINATION ${DDM_INSTALL_PRIVATE_LIBDIR}
  ARCHIVE DESTINATION ${DDM_INSTALL_PRIVATE_LIBDIR}
  RUNTIME DESTINATION ${DDM_INSTALL_PRIVATE_LIBDIR}
  INCLUDES DESTINATION ${DDM_INSTALL_INCLUDEDIR})
file(RELATIVE_PATH DDM_DDHOST_LINK /${CMAKE_INSTALL_BINDIR} /${DDM_INSTALL_PRIVATE_LIBDIR}/ddhost)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(REMOVE \"\${bin}/ddhost\")
  file(CREATE_LINK \"${DDM_DDHOST_LINK}\" \"\${bin}/ddhost\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/ddhost -> ${DDM_DDHOST_LINK}\")")
install(EXPORT ${DDM_PACKAGE}Targets NAMESPACE ${DDM_PACKAGE}:: DESTINATION ${DDM_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/package/Config.cmake.in
  ${PROJECT_BINARY_DIR}/${DDM_PACKAGE}Config.cmake
  INSTALL_DESTINATION ${DDM_INSTALL_CMAKEDIR}
  PATH_VARS DDM_INSTALL_PRIVATE_LIBDIR)
# A host built for 1.5 works with every 1.x from 1.5 on.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/${DDM_PACKAGE}ConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/${DDM_PACKAGE}Config.cmake ${PROJECT_BINARY_DIR}/${DDM_PACKAGE}ConfigVersion.cmake
  DESTINATION ${DDM_INSTALL_CMAKEDIR})

file(RELATIVE_PATH DDM_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" DDM_PC_PREFIX "${DDM_PC_PREFIX}")
set(DDM_PC_DL_LIBS "")
foreach(library IN LISTS CMAKE_DL_LIBS)
  string(APPEND DDM_PC_DL_LIBS " -l${library}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/package.pc.in ${PROJECT_BINARY_DIR}/${DDM_PACKAGE_FILE_NAME}.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${DDM_PACKAGE_FILE_NAME}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The Debian package: the same files under /usr.
set(DDM_PACKAGE_MAINTAINER "Vortex Flowmeter DD maintainers <maintainers@vortex-flowmeter-dd.invalid>"
  CACHE STRING "The Debian package's Maintainer field")
set(CPACK_PACKAGE_NAME ${DDM_PACKAGE_FILE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vortex Flowmeter DD maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Device description module of a PROFIBUS PA vortex flowmeter, for configuration hosts")
set(CPACK_PACKAGE_DESCRIPTION "The device description of a PROFIBUS PA vortex flowmeter as a loadable module, \
with the headers a configuration host needs to load and drive it (the host interfaces and the description-object \
library), an in-memory reference host as a static library and ddhost, which prints the module's answers as JSON. \
A host project finds it with CMake (find_package(VortexFlowmeterDD)) or pkg-config (vortex-flowmeter-dd).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DDM_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# The libraries the programs load (found by dpkg-shlibdeps), and the JSON headers the reference
# host's headers include.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "nlohmann-json3-dev (>= 3)")
# The programs and the module without their debugging information (static libraries keep their symbols).
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
