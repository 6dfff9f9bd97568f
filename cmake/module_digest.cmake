# The digest of a module file's loaded bytes (host/module/module_digest.h):
# the code that reads and computes it, shared by the loader (refhost) and the
# build tool that writes it into a module file after its link
# (tools/module_digest); the SHA-256 is nettle's. ddm_add_module_digest(TARGET)
# gives a module library the room for its digest (src/module/digest_note.cpp)
# and writes the digest once it is linked. Not on Windows (a DLL is no ELF
# file, and the loader checks none there) nor in a cross build (the tool runs
# where it is built).
if(WIN32 OR CMAKE_CROSSCOMPILING)
  function(ddm_add_module_digest target)
  endfunction()
  return()
endif()

find_path(DDM_NETTLE_INCLUDE_DIR nettle/sha2.h REQUIRED)
find_library(DDM_NETTLE_LIBRARY nettle REQUIRED)
add_library(ddm_module_digest OBJECT host/module/elf_check.cpp host/module/module_digest.cpp)
target_include_directories(ddm_module_digest PUBLIC ${PROJECT_SOURCE_DIR} ${DDM_NETTLE_INCLUDE_DIR})
set_target_properties(ddm_module_digest PROPERTIES UNITY_BUILD OFF)
ddm_instrument_for_threads(ddm_module_digest)

add_executable(module_digest tools/module_digest/main.cpp)
target_link_libraries(module_digest PRIVATE ddm_module_digest ${DDM_NETTLE_LIBRARY})
set_target_properties(module_digest PROPERTIES UNITY_BUILD OFF)

function(ddm_add_module_digest target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/module/digest_note.cpp)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/module/digest_note.cpp TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  add_dependencies(${target} module_digest)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND module_digest $<TARGET_FILE:${target}>
    COMMENT "Writing the digest of ${target}'s loaded bytes" VERBATIM)
endfunction()
