#!/usr/bin/env bash
# Builds the libraries a game that needs nothing of the system but its C library links in
# statically, SDL2 and libpng, from Debian's own source packages of the suite this machine runs,
# into PREFIX: for Windows, where Debian ships neither for MinGW (zlib it does,
# libz-mingw-w64-dev), and for the Linux tarballs, whose game must not ask for the SDL2 and
# libpng of a system that may have none or other ones (zlib there is Debian's libz.a). The
# sources come through a private apt configuration in WORK, so the system's apt sources stay as
# they are. A library already in PREFIX, built the same way, is kept. The archives are the same
# bytes wherever WORK is, so that a release built in another folder may use the libraries of
# this one.
#   tools/static_libraries.sh windows|linux-x86_64|linux-arm64 WORK PREFIX JOBS
set -euo pipefail
target=${1:?usage: static_libraries.sh windows|linux-x86_64|linux-arm64 WORK PREFIX JOBS}
work=$(realpath -m "${2:?}")
prefix=$(realpath -m "${3:?}")
jobs=${4:-2}
here=$(cd "$(dirname "$0")/.." && pwd)

# The same mirror and suite as the system's binary packages, for the sources.
apt_source() {
  local apt=$work/apt
  if [ ! -f "$apt/sources.list" ]; then
    . /etc/os-release
    local uri
    uri=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
      awk -v suite="$VERSION_CODENAME" '$2 == suite { print $1; exit }')
    [ -n "$uri" ] || { echo "no apt source for $VERSION_CODENAME" >&2; exit 1; }
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $VERSION_CODENAME main" \
      >"$apt/sources.list.new"
    mv "$apt/sources.list.new" "$apt/sources.list"
  fi
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  # As root, apt fetches as the user _apt, who may not enter a private folder.
  [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
  [ -n "$(ls "$apt/lists" | grep -v partial || true)" ] || apt-get "${options[@]}" update -qq
  mkdir -p "$work/src"
  (cd "$work/src" && apt-get "${options[@]}" source -qq "$1" >/dev/null)
}

# build NAME SOURCE_PACKAGE CMAKE_OPTIONS...: configures, builds and installs one library.
build() {
  local name=$1 package=$2
  shift 2
  # How it is built, whatever WORK is: a library built otherwise is built again.
  local recipe="file-prefix-map $*"
  [ -f "$prefix/.$name" ] && [ "$(tail -n +2 "$prefix/.$name")" = "$recipe" ] && return 0
  echo "-- $name for $target, from Debian's source package $package"
  rm -rf "$work/src"
  apt_source "$package"
  local source
  source=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d | head -n1)
  # The sources' folder goes into the objects with SDL's assertions (__FILE__), and so into the
  # game: seen from inside WORK, it is the same in every clone.
  cmake -S "$source" -B "$work/build-$name" ${toolchain:+--toolchain "$toolchain"} -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work/=" "$@" >"$work/$name.log"
  cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log"
  cmake --install "$work/build-$name" >>"$work/$name.log"
  # The licence goes into the download with the game.
  mkdir -p "$prefix/licences"
  for file in LICENSE.txt LICENSE COPYING; do
    [ -f "$source/$file" ] && cp "$source/$file" "$prefix/licences/$name.txt" && break
  done
  # The source package's folder, then how it was built.
  printf '%s\n%s\n' "$(basename "$source")" "$recipe" >"$prefix/.$name"
  rm -rf "$work/build-$name" "$work/src"
}

case $target in
  windows)
    toolchain=$here/cmake/mingw-w64-x86_64.cmake
    mingw=/usr/x86_64-w64-mingw32
    build SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DZLIB_LIBRARY="$mingw/lib/libz.a" -DZLIB_INCLUDE_DIR="$mingw/include"
    ;;
  linux-x86_64 | linux-arm64)
    toolchain=""
    multiarch=x86_64-linux-gnu
    if [ "$target" = linux-arm64 ]; then
      toolchain=$here/cmake/aarch64-linux-gnu.cmake
      multiarch=aarch64-linux-gnu
    fi
    # Every display and sound library is opened when SDL starts, as in SDL's own builds, so
    # that the game starts wherever one display and one sound path, or none, are there; what
    # the game never uses (joysticks' haptics aside, the JACK and sndio servers, the Linux
    # console's video) is left out rather than looked for.
    build SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_STATIC_PIC=ON \
      -DSDL_X11_SHARED=ON -DSDL_WAYLAND_SHARED=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON \
      -DSDL_PULSEAUDIO_SHARED=ON -DSDL_PIPEWIRE_SHARED=ON -DSDL_ALSA_SHARED=ON \
      -DSDL_JACK=OFF -DSDL_SNDIO=OFF -DSDL_KMSDRM=OFF -DSDL_LIBSAMPLERATE=OFF -DSDL_RPATH=OFF
    build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
      -DZLIB_LIBRARY="/usr/lib/$multiarch/libz.a" -DZLIB_INCLUDE_DIR=/usr/include
    ;;
  *) echo "usage: static_libraries.sh windows|linux-x86_64|linux-arm64 WORK PREFIX JOBS" >&2; exit 2 ;;
esac
