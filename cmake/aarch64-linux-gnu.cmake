# Cross-building for 64-bit ARM Linux with Debian's cross compiler (crossbuild-essential-arm64)
# and the arm64 builds of the libraries (libsdl2-dev:arm64 and the others, by multiarch):
#   cmake -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake
# The programs built run on this machine under qemu-user (qemu-user-static): CTest runs the
# suites through it, and the window test starts the game with it.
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

# qemu runs the programs with the arm64 loader and libc of multiarch (libc6:arm64, which the
# libraries need anyway), from the build machine's own /lib, as on an arm64 Debian. Not with
# `-L /usr/aarch64-linux-gnu`: that prefix holds the cross compiler's libc, a different build,
# whose loader then ran with multiarch's libc.so.6 and looped for ever in the first
# pthread_create (SDL's audio thread), and hung the start wherever a thread was made.
find_program(FLONK_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FLONK_QEMU_AARCH64})
