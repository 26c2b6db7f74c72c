#!/usr/bin/env bash
# Installs the Debian packages a build needs, then runs its CMake workflow preset
# (CMakePresets.json, which an IDE reads too) and, for play, starts the game.
#   ./build.sh [play] [flonk options]   build and start the game
#   ./build.sh test                     build and run the tests
#   ./build.sh sanitize                 build the tests with ASan and UBSan and run them
#   ./build.sh lint                     check the include layering, the formatting, the scripts
#   ./build.sh fuzz                     build the fuzz targets with clang, run each briefly
#   ./build.sh package                  build build/flonk_<version>_<arch>.deb
#   ./build.sh web                      build the page in build-web/
#   ./build.sh web-test                 build the page and the tests for it and run them
#   ./build.sh windows                  cross-build build-windows/flonk.exe and the zip of it
#   ./build.sh windows-test             the same with the tests, run under Wine on Xvfb
#   ./build.sh arm64                    cross-build build/flonk_<version>_arm64.deb
#   ./build.sh arm64-test               the ARM build with its tests, run under qemu-user
#   ./build.sh linux                    build-linux/flonk-<version>-linux-x86_64.tar.gz, for any Linux
#   ./build.sh linux-arm64              the same for 64-bit ARM, cross-built, in build-linux-arm64/
#   ./build.sh release                  every download of this commit in build/release/
#   ./build.sh release-test             the same, its tests, and a second build to compare
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-play}
[ $# -gt 0 ] && shift

# What each build needs from Debian, beyond a compiler and CMake.
game=(libsdl2-dev libpng-dev pkg-config)
window=(xvfb xauth xdotool openbox x11-utils imagemagick python3)
# Debian's cross compiler for 64-bit ARM and the ARM builds of the libraries, by multiarch.
arm64=(crossbuild-essential-arm64 pkgconf:arm64 libsdl2-dev:arm64 libpng-dev:arm64)
declare -A needs=(
  [play]="${game[*]}"
  [test]="${game[*]} libgtest-dev libgmock-dev libbenchmark-dev libgif-dev
          desktop-file-utils appstream man-db file ${window[*]}"
  [fuzz]="clang libclang-rt-14-dev libsdl2-dev"
  [lint]="clang-format nodejs"
  # lintian for tests/install/lintian_clean.sh, which CI's package_roundtrip.sh runs next.
  [package]="${game[*]} dpkg-dev file lintian"
  # The page's icons are drawn by a native build of the icon maker; its zip is packed by
  # tools/zip_folder.py (python3), as the Windows zip is.
  [web]="libpng-dev emscripten nodejs python3"
  # The page's tests drive Chromium, Firefox and WebKit, the last in a window on an Xvfb, each
  # with a sound server of its own; puppeteer-core comes from npm.
  [web-test]="libpng-dev emscripten nodejs python3 chromium firefox-esr webkit2gtk-driver
              pulseaudio xvfb xauth"
  # The native build draws the icon (and, for the tests, is the picture to compare with); SDL2
  # and libpng for Windows are built from Debian's sources (dpkg-dev).
  [windows]="${game[*]} g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev python3"
  [windows-test]="${game[*]} g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev
                  googletest wine wine64 ${window[*]}"
  # The icons are drawn by a native build of the icon maker, as for the page.
  [arm64]="libpng-dev ${arm64[*]} dpkg-dev file"
  # The native game is the picture the emulated one is compared with; the package is checked
  # by lintian (tests/install/cross_package.sh).
  [arm64-test]="${game[*]} ${arm64[*]} libgtest-dev:arm64 libgmock-dev:arm64 qemu-user-static
                dpkg-dev file lintian desktop-file-utils appstream man-db ${window[*]}"
  # The tarballs' SDL2 and libpng are built from Debian's sources (dpkg-dev), with the headers
  # of every display and sound library SDL opens at run time, which libsdl2-dev brings.
  [linux]="${game[*]} dpkg-dev file python3"
  [linux-arm64]="libpng-dev ${arm64[*]} dpkg-dev file python3"
  # Each part of the release installs what it needs itself; the release's time is the last
  # commit's. Its tests unzip, play the page in Chromium, run lintian, and build again in a
  # locale of their own.
  [release]="git"
  # The tarballs are played in minimal Debian roots (debootstrap), the ARM one under qemu, in
  # a window on Xvfb, and their menu entry checked.
  [release-test]="git unzip nodejs chromium lintian locales binutils debootstrap qemu-user-static
                  desktop-file-utils ${window[*]}"
)
needs[sanitize]=${needs[test]}
# Debian's nodejs comes without npm, and a nodejs that brings its own conflicts with Debian's.
command -v npm >/dev/null || needs[web-test]+=" npm"
if [ -z "${needs[$mode]+set}" ]; then
  echo "usage: ./build.sh [$(printf '%s\n' "${!needs[@]}" | sort | paste -sd'|')]" >&2
  exit 2
fi

# shellcheck disable=SC2206
packages=(cmake make g++ ${needs[$mode]})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  # A package of another architecture (libsdl2-dev:arm64) needs that architecture in dpkg first.
  for p in "${missing[@]}"; do
    [[ $p == *:* ]] || continue
    dpkg --print-foreign-architectures | grep -qx "${p#*:}" || $sudo dpkg --add-architecture "${p#*:}"
  done
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL
case $mode in
  play)
    cmake --workflow --preset game >/dev/null
    exec build/flonk "$@"
    ;;
  lint)
    tools/check_layers.sh
    find src tests bench tools -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run --Werror
    echo "format: clean"
    # The page's scripts run only in a browser, where a slip would show only to a player; the
    # build's @PLACEHOLDERS@ in a template are read as a value.
    for script in $(find src web tests bench tools -name '*.js' -not -path '*/node_modules/*' | sort); do
      sed 's/@[A-Z_]*@/0/g' "$script" | node --check - || { echo "in $script" >&2; exit 1; }
    done
    echo "scripts: parse"
    echo "version: $(tools/check_version.sh) in CMakeLists.txt, dist/changelog and NEWS"
    ;;
  windows|windows-test)
    # What CMake cannot do: SDL2 and libpng for Windows from Debian's source packages, once.
    tools/static_libraries.sh windows build-windows/libs-work build-windows/libs \
      "$CMAKE_BUILD_PARALLEL_LEVEL"
    cmake --workflow --preset "$mode"
    echo "the game: build-windows/flonk.exe; the zip: $(ls build-windows/flonk-*-windows-x64.zip)"
    ;;
  linux|linux-arm64)
    # The same for the tarballs' game, which links them in to need nothing but glibc.
    target=linux-x86_64
    [ "$mode" = linux-arm64 ] && target=linux-arm64
    tools/static_libraries.sh $target "build-$mode/libs-work" "build-$mode/libs" \
      "$CMAKE_BUILD_PARALLEL_LEVEL"
    cmake --workflow --preset "$mode"
    echo "the tarball: $(ls build-$mode/flonk-*-linux-*.tar.gz)"
    ;;
  release|release-test)
    # The same bytes from every build of a commit, wherever and whenever it is made: the time
    # in the packages and zips is the last commit's, and the modes of what is packed are those
    # of a 022 umask, whatever the builder's. Each part starts from nothing, so that nothing of
    # an earlier build with other settings comes along; kept are the Windows libraries and their
    # work folder, built the same way whatever the folder (tools/windows_libraries.sh), and the
    # Wine prefix, which is not part of any download.
    version=$(tools/check_version.sh)
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
    umask 022
    rm -rf build-package build-arm64 build-web
    find build-windows -mindepth 1 -maxdepth 1 ! -name libs ! -name libs-work ! -name wine \
      -exec rm -rf {} + 2>/dev/null || true
    find build-linux build-linux-arm64 -mindepth 1 -maxdepth 1 ! -name libs ! -name libs-work \
      ! -name root ! -name root.log -exec rm -rf {} + 2>/dev/null || true
    for part in package arm64 linux linux-arm64 windows web; do ./build.sh "$part"; done
    out=build/release
    rm -rf "$out"
    mkdir -p "$out"
    source tools/release_downloads.sh
    mapfile -t downloads < <(release_downloads "$version")
    cp "${downloads[@]}" "$out/"
    (cd "$out" && sha256sum -- "${downloads[@]##*/}" >SHA256SUMS)
    echo "the release: $out/"
    (cd "$out" && ls -l)
    if [ "$mode" = release-test ]; then
      # Made once, from Debian's mirror; without it the tarballs' test in them is skipped.
      tools/minimal_root.sh build-linux/root amd64 || echo "no minimal root for amd64" >&2
      tools/minimal_root.sh build-linux-arm64/root arm64 || echo "no minimal root for arm64" >&2
      tests/release/release_test.sh "$out"
      tests/release/reproducible.sh "$out"
    fi
    ;;
  *)
    cmake --workflow --preset "$mode"
    if [ "$mode" = web ]; then
      echo "the page: build-web/index.html (python3 -m http.server -d build-web)"
    fi
    ;;
esac
