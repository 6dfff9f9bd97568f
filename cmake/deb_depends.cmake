# Read by cpack (CPACK_PROJECT_CONFIG_FILE) before it makes the Debian package:
# appends the shared libraries the package's programs and modules load, as
# dpkg-shlibdeps finds them, to its Depends. CPack's own search
# (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) runs file(1) once for every file in the
# package, the API reference's pages included: most of a minute, for the same
# four ELF files that are named here.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include(${CPACK_DDM_ELF_FILES_LIST})  # sets ddm_elf_files
# dpkg-shlibdeps wants a debian/control below its working folder, even an empty one.
set(ddm_shlibdeps_dir ${CPACK_PACKAGE_DIRECTORY}/_shlibdeps)
file(MAKE_DIRECTORY ${ddm_shlibdeps_dir}/debian)
file(WRITE ${ddm_shlibdeps_dir}/debian/control "")
execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O ${ddm_elf_files}
  WORKING_DIRECTORY ${ddm_shlibdeps_dir}
  OUTPUT_VARIABLE ddm_shlibdeps OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_VARIABLE ddm_shlibdeps_error RESULT_VARIABLE ddm_shlibdeps_result)
file(REMOVE_RECURSE ${ddm_shlibdeps_dir})
if(NOT ddm_shlibdeps_result EQUAL 0 OR NOT ddm_shlibdeps MATCHES "^shlibs:Depends=")
  message(FATAL_ERROR "dpkg-shlibdeps failed on ${ddm_elf_files}: ${ddm_shlibdeps_error}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" ddm_shlibdeps "${ddm_shlibdeps}")
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${ddm_shlibdeps}")
