# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
# Used by the windows and windows-test presets, after tools/static_libraries.sh has built
# build-windows/libs (./build.sh windows does both): cmake --preset windows
# The posix flavour, because the win32 one has no std::thread and no std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(flonk_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${flonk_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${flonk_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${flonk_mingw}-windres)
# Libraries and headers of the target only, programs of the build machine only; the libraries
# built for it from Debian's sources are found through CMAKE_PREFIX_PATH.
set(CMAKE_FIND_ROOT_PATH /usr/${flonk_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Debian's zlib for MinGW comes with its DLL too; the game links the archive.
set(ZLIB_USE_STATIC_LIBS ON)
# SDL2 and libpng, built by tools/static_libraries.sh, are looked for in their own prefix too.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES FLONK_WINDOWS_LIBS)
if(FLONK_WINDOWS_LIBS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${FLONK_WINDOWS_LIBS})
endif()
