# Cross build of the 32-bit Windows module with Debian's MinGW-w64 compilers;
# the tests run under Wine with 32-bit support.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(DDM_MINGW_PREFIX i686-w64-mingw32)
set(DDM_WINE_NAMES wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
