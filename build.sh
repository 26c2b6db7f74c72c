#!/usr/bin/env bash
# Installs what is missing, builds, and then plays the game or runs the tests.
#   ./build.sh [play] [flonk options]   build and start the game
#   ./build.sh test                     build and run the tests
#   ./build.sh sanitize                 build the tests with ASan and UBSan and run them
#   ./build.sh lint                     check the include layering, the formatting, the script
#   ./build.sh fuzz                     build the fuzz targets with clang, run each briefly
#   ./build.sh package                  build build/flonk_<version>_<arch>.deb
#   ./build.sh web                      build the page in build-web/
#   ./build.sh web-test                 build the page and the tests for it and run them
#   ./build.sh windows                  cross-build build-windows/flonk.exe and the zip of it
#   ./build.sh windows-test             the same with the tests, run under Wine on Xvfb
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-play}
[ $# -gt 0 ] && shift

packages=(cmake make g++ pkg-config libsdl2-dev libpng-dev)
case $mode in
  test|sanitize)
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool xauth imagemagick)
    packages+=(desktop-file-utils appstream man-db file libgif-dev python3)
    packages+=(openbox x11-utils) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
  lint) packages=(clang-format nodejs) ;;
  package) packages+=(dpkg-dev file) ;;
  # The page's icons are drawn by a native build of the icon maker.
  web) packages=(cmake make g++ libpng-dev emscripten nodejs) ;;
  web-test) packages=(cmake make g++ libpng-dev emscripten nodejs chromium firefox-esr
                      webkit2gtk-driver pulseaudio xvfb xauth)
    # Debian's nodejs comes without npm; a nodejs that has its own conflicts with Debian's npm.
    command -v npm >/dev/null || packages+=(npm) ;;
  windows|windows-test)
    # The native build draws the icon (and, for the tests, is the picture to compare with).
    packages+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev)
    [ "$mode" = windows-test ] &&
      packages+=(googletest wine wine64 xvfb xauth xdotool openbox x11-utils imagemagick python3)
    ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
case $mode in
  play)
    cmake -S . -B build -DFLONK_TESTS=OFF -DFLONK_BENCH=OFF >/dev/null
    cmake --build build --target flonk -j"$jobs"
    exec build/flonk "$@"
    ;;
  test)
    cmake -S . -B build -DFLONK_TESTS=ON -DFLONK_BENCH=ON >/dev/null
    cmake --build build -j"$jobs"
    ctest --test-dir build --output-on-failure -j"$jobs"
    ;;
  sanitize)
    cmake -S . -B build-sanitize -DFLONK_SANITIZE=ON -DFLONK_GAME=ON -DFLONK_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build build-sanitize -j"$jobs"
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
    ;;
  fuzz)
    # FLONK_FUZZ_SECONDS for each target, five unless told; a finding stops with its input.
    cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DFLONK_FUZZ=ON -DFLONK_TESTS=OFF \
      -DFLONK_GAME=OFF -DFLONK_BENCH=OFF \
      -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined >/dev/null
    targets=(entry_fuzz keys_fuzz options_fuzz)
    cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"
    for target in "${targets[@]}"; do
      if ! out=$(cd build-fuzz && "./$target" -max_total_time="${FLONK_FUZZ_SECONDS:-5}" 2>&1); then
        echo "$out" | tail -n 40 >&2
        exit 1
      fi
      echo "$target: $(echo "$out" | grep '^Done')"
    done
    ;;
  lint)
    tools/check_layers.sh
    find src tests bench tools -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run --Werror
    echo "format: clean"
    # The page's script is linked into the program; a slip in it would show only in a browser.
    find src -name '*.js' | sort | xargs -n1 node --check
    echo "script: parses"
    ;;
  package)
    # Debian's hardening flags, in a build of its own so that the test build keeps its flags.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
      LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
      cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DFLONK_TESTS=OFF -DFLONK_BENCH=OFF \
      >/dev/null
    cmake --build build-package -j"$jobs"
    cpack --config build-package/CPackConfig.cmake -B build
    ;;
  web|web-test)
    # Emscripten's JS optimiser looks for Debian's node modules here.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
    if [ "$mode" = web ]; then
      cmake --build build-web --target flonk_web -j"$jobs"
      echo "the page: build-web/index.html (python3 -m http.server -d build-web)"
    else
      cmake --build build-web -j"$jobs"
      ctest --test-dir build-web --output-on-failure -j"$jobs"
    fi
    ;;
  windows|windows-test)
    tools/windows_libraries.sh build-windows/libs-work build-windows/libs "$jobs"
    cmake -S . -B build-windows/native -DFLONK_TESTS=OFF -DFLONK_BENCH=OFF >/dev/null
    tests=OFF
    native=(make_icons)
    [ "$mode" = windows-test ] && tests=ON && native+=(flonk)
    cmake --build build-windows/native -j"$jobs" --target "${native[@]}"
    # The tests run under Wine, which the test run starts in a session of its own.
    cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tests/windows/wine_run.sh" -DFLONK_WINDOWS_LIBS="$PWD/build-windows/libs" \
      -DFLONK_MAKE_ICONS="$PWD/build-windows/native/tools/make_icons" \
      -DFLONK_LINUX_GAME="$PWD/build-windows/native/flonk" \
      -DFLONK_TESTS=$tests -DFLONK_BENCH=OFF >/dev/null
    targets=(flonk_zip)
    [ $tests = ON ] && targets+=(all)
    cmake --build build-windows -j"$jobs" --target "${targets[@]}"
    mkdir -p build
    cp build-windows/flonk-*-windows-x64.zip build/
    echo "the game: build-windows/flonk.exe; the zip: $(ls build/flonk-*-windows-x64.zip)"
    if [ "$mode" = windows-test ]; then
      tests/windows/wine_session.sh build-windows \
        ctest --test-dir build-windows --output-on-failure -j"$jobs"
    fi
    ;;
  *)
    echo "usage: ./build.sh [play|test|sanitize|lint|fuzz|package|web|web-test|windows|windows-test]" >&2
    exit 2
    ;;
esac
