# Cross-building for 64-bit ARM Linux with Debian's cross compiler (crossbuild-essential-arm64)
# and the arm64 builds of the libraries (libsdl2-dev:arm64 and the others, by multiarch).
# Used by the arm64, arm64-test and linux-arm64 presets: cmake --preset arm64
# What it builds runs here under qemu-user, which the arm64-test preset makes the emulator
# (qemu-aarch64-static), with the loader and libc of multiarch, not with
# `-L /usr/aarch64-linux-gnu` (docs/building.md says why).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(flonk_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${flonk_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${flonk_triplet}-g++)
# Multiarch keeps the target's libraries and their CMake files in the build machine's own /usr,
# under lib/aarch64-linux-gnu, and most headers in the shared /usr/include; the architecture
# keeps every search in the arm64 folders, so there is no sysroot to point at.
set(CMAKE_LIBRARY_ARCHITECTURE ${flonk_triplet})
# pkg-config for the target: the wrapper reads only the arm64 .pc files.
set(PKG_CONFIG_EXECUTABLE ${flonk_triplet}-pkg-config CACHE FILEPATH "pkg-config for arm64")
