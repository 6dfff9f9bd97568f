# Cross build of the 64-bit Windows module with Debian's MinGW-w64 compilers;
# the tests run under the 64-bit Wine, which needs no 32-bit support of the
# kernel.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(DDM_MINGW_PREFIX x86_64-w64-mingw32)
set(DDM_WINE_NAMES wine64 wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
