# The package a host project installs and builds against:
#   cmake --install build --prefix P     installs it under P
#   (cd build && cpack -G DEB)           makes the Debian package of the same files
# P/lib/cmake/VortexFlowmeterDD/ holds the CMake package (find_package), P/lib/pkgconfig (under
# /usr: /usr/lib/<triplet>/pkgconfig) the pkg-config file; the module, ddhost and the static
# libraries go to P/lib/vortex-flowmeter-dd/ (ddhost loads the module beside it; P/bin/ddhost links to it), the headers to
# P/include/vortex-flowmeter-dd/, ddhost(1) to P/share/man/man1/, the copyright and the changelog
# to P/share/doc/vortex-flowmeter-dd/; the Python package, where it is built, goes beside the
# module too, with a link from P/lib/python3/dist-packages (python/CMakeLists.txt installs it).
# What a build makes besides the module and ddhost (the Python package, ddhost(1)) is installed
# when it was built and skipped, with a line that says so, when not. Nothing installed points
# into the source or build tree: the CMake files find the prefix from where they stand, the
# pkg-config file names the prefix it was installed under.
include(CMakePackageConfigHelpers)

set(DDM_PACKAGE_BINARY_DIR ${PROJECT_BINARY_DIR}/package)
set(DDM_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${DDM_PACKAGE_FILE_NAME})

# The install code of a symbolic link: LINK, a path under the prefix, to DESTINATION, another,
# written relative to LINK's folder so that the prefix can move.
function(ddm_install_link_code variable link destination)
  get_filename_component(folder /${link} DIRECTORY)
  file(RELATIVE_PATH relative ${folder} /${destination})
  set(${variable} "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\")
    get_filename_component(folder \"\${link}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${folder}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"${relative}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing: \${link} -> ${relative}\")" PARENT_SCOPE)
endfunction()

# A part that not every build makes (scripts/run.sh builds the module and ddhost alone): CODE
# installs it when FILE was built; else cmake --install skips it with a line that names the PART.
# (cpack, make install and the like build everything first.)
function(ddm_install_if_built part file code)
  install(CODE "
    if(EXISTS \"${file}\")
      ${code}
    else()
      message(STATUS \"Skipping ${part}: not built (cmake --build ${PROJECT_BINARY_DIR} builds it)\")
    endif()")
endfunction()

set(DDM_PACKAGE_MAINTAINER "Vortex Flowmeter DD maintainers <maintainers@vortex-flowmeter-dd.invalid>"
  CACHE STRING "The Debian package's Maintainer field, and its changelog's")

# The date the package states (the changelog's entry, ddhost(1), the wheel's files):
# SOURCE_DATE_EPOCH when set, else the last commit's, else the time of configuring. The same
# sources make the same files.
set(DDM_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT DDM_SOURCE_DATE_EPOCH)
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE DDM_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT DDM_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    string(TIMESTAMP DDM_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${DDM_SOURCE_DATE_EPOCH})
  string(TIMESTAMP DDM_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP DDM_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()

set(DDM_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/${DDM_PACKAGE})
set(DDM_MODULE_FILE_NAME ${CMAKE_SHARED_LIBRARY_PREFIX}QGNVHPB153B0101${CMAKE_SHARED_LIBRARY_SUFFIX})

# The headers: the description-object library, the host interfaces, the reference host.
foreach(header IN LISTS DDM_HOST_INTERFACE_HEADERS)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/src/${header} DESTINATION ${DDM_INSTALL_INCLUDEDIR}/${folder})
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/platform/ddlib DESTINATION ${DDM_INSTALL_INCLUDEDIR}/platform
  FILES_MATCHING PATTERN "*.h")
# The reference host's headers, but those of what no installed library carries
# (host/CMakeLists.txt: DDM_HOST_UNINSTALLED_HEADERS).
set(DDM_HOST_HEADERS_LEFT_OUT "")
foreach(header IN LISTS DDM_HOST_UNINSTALLED_HEADERS)
  string(REPLACE "." "\\." header "${header}")
  list(APPEND DDM_HOST_HEADERS_LEFT_OUT REGEX "/host/${header}$" EXCLUDE)
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host DESTINATION ${DDM_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h"
  PATTERN "*.def" ${DDM_HOST_HEADERS_LEFT_OUT})

# The targets, as VortexFlowmeterDD::module, ::ddhost, ::ddobjects, ::host_interfaces, ::refhost.
set_target_properties(QGNVHPB153B0101 PROPERTIES EXPORT_NAME module)
set_target_properties(ddm_host_interfaces PROPERTIES EXPORT_NAME host_interfaces)
install(TARGETS QGNVHPB153B0101 ddhost ddobjects ddm_host_interfaces refhost EXPORT ${DDM_PACKAGE}Targets
  LIBRARY DESTINATION ${DDM_INSTALL_PRIVATE_LIBDIR}
  ARCHIVE DESTINATION ${DDM_INSTALL_PRIVATE_LIBDIR}
  RUNTIME DESTINATION ${DDM_INSTALL_PRIVATE_LIBDIR}
  INCLUDES DESTINATION ${DDM_INSTALL_INCLUDEDIR})
# The panel's server, which `ddhost serve` runs from ddhost's folder.
if(TARGET ddhost-serve)
  install(TARGETS ddhost-serve RUNTIME DESTINATION ${DDM_INSTALL_PRIVATE_LIBDIR})
endif()
# A stripped install (cmake --install --strip, and so the Debian package: CPACK_STRIP_FILES) strips
# the programs and the module, and takes the debugging information out of the static libraries
# too (they keep their symbols): the reference host's is most of it.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(archive $<TARGET_FILE_NAME:ddobjects> $<TARGET_FILE_NAME:refhost>)
        set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DDM_INSTALL_PRIVATE_LIBDIR}/\${archive}\")
        message(STATUS \"Stripping the debugging information: \${file}\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()")
endif()
ddm_install_link_code(DDM_DDHOST_LINK ${CMAKE_INSTALL_BINDIR}/ddhost ${DDM_INSTALL_PRIVATE_LIBDIR}/ddhost)
install(CODE "${DDM_DDHOST_LINK}")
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

# The pkg-config file names the prefix it is installed under, made absolute and normal (no "..",
# no doubled or trailing "/"), so that its paths are too: it is completed when it is installed
# (the Debian package's under /usr). It goes to P/lib/pkgconfig; under /usr (the Debian package)
# to the architecture's folder, lib/<triplet>/pkgconfig, where pkg-config looks for the
# architecture's packages, a cross build's too: the libraries it names are the architecture's.
set(DDM_PC_PREFIX "@DDM_PC_PREFIX@")
set(DDM_PC_DL_LIBS "")
foreach(library IN LISTS CMAKE_DL_LIBS)
  string(APPEND DDM_PC_DL_LIBS " -l${library}")
endforeach()
set(DDM_PC_TEMPLATE ${DDM_PACKAGE_BINARY_DIR}/${DDM_PACKAGE_FILE_NAME}.pc.in)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/package.pc.in ${DDM_PC_TEMPLATE} @ONLY)
set(DDM_PC_INSTALLED ${DDM_PACKAGE_BINARY_DIR}/pkgconfig/${DDM_PACKAGE_FILE_NAME}.pc)
install(CODE "
  get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  cmake_path(NORMAL_PATH prefix)
  string(REGEX REPLACE \"/+$\" \"\" prefix \"\${prefix}\")
  file(READ \"${DDM_PC_TEMPLATE}\" pc)
  string(REPLACE \"@DDM_PC_PREFIX@\" \"\${prefix}\" pc \"\${pc}\")
  file(WRITE \"${DDM_PC_INSTALLED}\" \"\${pc}\")
  set(folder \"${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
  if(prefix STREQUAL \"/usr\" AND NOT \"${CMAKE_LIBRARY_ARCHITECTURE}\" STREQUAL \"\")
    set(folder \"lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig\")
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${folder}\" TYPE FILE FILES \"${DDM_PC_INSTALLED}\")")

# Debian's documents: the copyright (machine-readable) and the changelog, compressed as Debian
# compresses it; changelog.gz, the name of a native package's (its version has no Debian
# revision: the package is made here, from these sources).
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/changelog.in ${DDM_PACKAGE_BINARY_DIR}/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${DDM_PACKAGE_BINARY_DIR}/changelog
  OUTPUT_FILE ${DDM_PACKAGE_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/package/copyright ${DDM_PACKAGE_BINARY_DIR}/changelog.gz
  DESTINATION ${DDM_INSTALL_DOCDIR})

# ddhost(1), made by Debian's help2man when the build is: from ddhost --help, with a section of
# each subcommand's own --help (package/man_subcommands.cmake) and the examples of ddhost.h2m.
find_program(DDM_HELP2MAN help2man)
if(DDM_HELP2MAN)
  set(DDM_MAN_PAGE ${DDM_PACKAGE_BINARY_DIR}/ddhost.1.gz)
  set(DDM_MAN_INCLUDE ${DDM_PACKAGE_BINARY_DIR}/ddhost.h2m)
  add_custom_command(OUTPUT ${DDM_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -DDDHOST=$<TARGET_FILE:ddhost> -DBASE=${CMAKE_CURRENT_LIST_DIR}/package/ddhost.h2m
      -DOUTPUT=${DDM_MAN_INCLUDE} -P ${CMAKE_CURRENT_LIST_DIR}/package/man_subcommands.cmake
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${DDM_SOURCE_DATE_EPOCH}
      ${DDM_HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
      "--name=the reference host of the vortex flowmeter's device description module"
      --include=${DDM_MAN_INCLUDE} --output=${DDM_PACKAGE_BINARY_DIR}/ddhost.1 $<TARGET_FILE:ddhost>
    COMMAND gzip -9nf ${DDM_PACKAGE_BINARY_DIR}/ddhost.1
    DEPENDS ddhost ${CMAKE_CURRENT_LIST_DIR}/package/ddhost.h2m ${CMAKE_CURRENT_LIST_DIR}/package/man_subcommands.cmake
    COMMENT "Making ddhost(1) from ddhost --help and each subcommand's"
    VERBATIM)
  add_custom_target(ddhost_man ALL DEPENDS ${DDM_MAN_PAGE})
  ddm_install_if_built("ddhost(1)" ${DDM_MAN_PAGE}
    "file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\" TYPE FILE FILES \"${DDM_MAN_PAGE}\")")
else()
  message(STATUS "ddhost(1): not made (needs help2man)")
endif()

