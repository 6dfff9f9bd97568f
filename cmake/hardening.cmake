# Debian's hardening of what the package ships: the module, ddhost, the panel's server, the Python
# module and the static libraries a host links (every target of src/, host/, tools/, python/ and
# the table of where each item is bound). The flags are dpkg-buildflags' with every hardening
# feature on (DEB_BUILD_MAINT_OPTIONS=hardening=+all), less what the build type states itself
# (-O, -g) and what is not hardening (-ffile-prefix-map, -Wdate-time):
#   compiling  -fstack-protector-strong, -fstack-clash-protection and -fcf-protection where the
#              architecture has them, -D_FORTIFY_SOURCE=2, -Wformat -Werror=format-security
#   linking    -Wl,-z,relro -Wl,-z,now (the programs and the shared objects)
# dpkg-buildflags gives -fstack-clash-protection and -fcf-protection only from dpkg 1.22 on (Debian
# 13); before, they are added here where the compiler takes them for its target
# (check_cxx_compiler_flag: -fcf-protection is x86's alone).
# The programs are position-independent already (CMAKE_POSITION_INDEPENDENT_CODE, GCC's default).
# The benchmarks compile their own code with the same flags (DDM_HARDENING_COMPILE_OPTIONS), so
# that what they set beside the module is built alike.
# The test programs' own code and the fuzz targets are left as they are. Off in the
# sanitizer and fuzz builds (the sanitizers check more, and fortify's wrappers hide calls from
# them), in a cross build and where there is no dpkg-buildflags; fortify needs the optimiser, and
# is left out, with a line that says so, where the build type compiles without it.
if(DDM_SANITIZE OR DDM_BUILD_FUZZ OR CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(ddm_hardening_default OFF)
else()
  set(ddm_hardening_default ON)
endif()
option(DDM_HARDENING "Build what the package ships with Debian's hardening flags (dpkg-buildflags)"
  ${ddm_hardening_default})
# The compile options applied (empty: none).
set(DDM_HARDENING_COMPILE_OPTIONS "")
if(NOT DDM_HARDENING)
  return()
endif()

find_program(DDM_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DDM_DPKG_BUILDFLAGS)
  message(STATUS "Hardening: not applied (needs dpkg-buildflags, from dpkg-dev)")
  return()
endif()

# FLAGS of dpkg-buildflags' VARIABLE that harden.
function(ddm_hardening_flags variable flags)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      ${DDM_DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE all OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(all UNIX_COMMAND "${all}")
  set(kept "")
  foreach(flag IN LISTS all)
    if(flag MATCHES "^(-fstack-protector|-fstack-clash-protection|-fcf-protection|-[DU]_FORTIFY_SOURCE|-Wformat|-Werror=format-security|-Wl,-z,)")
      list(APPEND kept ${flag})
    endif()
  endforeach()
  set(${flags} ${kept} PARENT_SCOPE)
endfunction()
ddm_hardening_flags(CPPFLAGS ddm_hardening_cppflags)
ddm_hardening_flags(CXXFLAGS ddm_hardening_cxxflags)
ddm_hardening_flags(LDFLAGS ddm_hardening_ldflags)
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  if(NOT ddm_hardening_cxxflags MATCHES "(^|;)${flag}(=|;|$)")
    string(MAKE_C_IDENTIFIER "DDM_CXX_TAKES${flag}" takes)
    check_cxx_compiler_flag(${flag} ${takes})
    if(${takes})
      list(APPEND ddm_hardening_cxxflags ${flag})
    endif()
  endif()
endforeach()

# Fortify's checks are made by the optimiser: glibc warns (an error with -Werror) where there is
# none. The build type's last -O decides.
string(TOUPPER "${CMAKE_BUILD_TYPE}" ddm_build_type)
separate_arguments(ddm_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${ddm_build_type}}")
set(ddm_optimised OFF)
foreach(flag IN LISTS ddm_flags)
  if(flag MATCHES "^-O")
    if(flag STREQUAL "-O0")
      set(ddm_optimised OFF)
    else()
      set(ddm_optimised ON)
    endif()
  endif()
endforeach()
if(NOT ddm_optimised)
  list(FILTER ddm_hardening_cppflags EXCLUDE REGEX "_FORTIFY_SOURCE")
  message(STATUS "Hardening: no -D_FORTIFY_SOURCE (the build type '${CMAKE_BUILD_TYPE}' does not optimise)")
endif()
message(STATUS "Hardening: ${ddm_hardening_cppflags};${ddm_hardening_cxxflags} | ${ddm_hardening_ldflags}")
set(DDM_HARDENING_COMPILE_OPTIONS ${ddm_hardening_cppflags} ${ddm_hardening_cxxflags})

get_property(ddm_folders DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
list(FILTER ddm_folders INCLUDE REGEX "/(src|host|tools|python)$")
foreach(folder ${PROJECT_SOURCE_DIR} ${ddm_folders})
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      target_compile_options(${target} PRIVATE ${DDM_HARDENING_COMPILE_OPTIONS})
    endif()
    if(type MATCHES "^(SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      target_link_options(${target} PRIVATE ${ddm_hardening_ldflags})
    endif()
  endforeach()
endforeach()
