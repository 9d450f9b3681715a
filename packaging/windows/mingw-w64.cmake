# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (GCC 12, posix threads), for
# Qt, GSL and the program alike. VELMARIN_WINDOWS_PREFIX (the environment's at the first
# configuration), where the toolchain's libraries are installed, is searched beside MinGW-w64's
# own folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Kept in the cache, so that the build reconfigures itself without the variable (ninja alone).
if(DEFINED ENV{VELMARIN_WINDOWS_PREFIX})
    set(VELMARIN_WINDOWS_PREFIX "$ENV{VELMARIN_WINDOWS_PREFIX}" CACHE PATH
        "Where the Windows toolchain's libraries are installed")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELMARIN_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${VELMARIN_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The same bytes from the same sources: no link time in the PE header, no build folder in
# the code.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")
