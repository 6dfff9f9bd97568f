# What the cross builds of the Windows module share; the toolchain files set
# CMAKE_SYSTEM_PROCESSOR, DDM_MINGW_PREFIX and DDM_WINE_NAMES, then include it.
# The -posix compilers: the default -win32 ones lack std::mutex. Programs and
# the module link the GCC and C++ runtimes statically, so the module imports
# only system DLLs. CTest runs the test programs through Wine.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${DDM_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DDM_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${DDM_MINGW_PREFIX}-windres)
set(CMAKE_DLLTOOL ${DDM_MINGW_PREFIX}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${DDM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian keeps the 64-bit loader, wine64, in /usr/lib/wine; its wine command
# takes the 32-bit one whenever that is installed.
find_program(DDM_WINE NAMES ${DDM_WINE_NAMES} PATHS /usr/lib/wine)
if(DDM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DDM_WINE})
endif()
