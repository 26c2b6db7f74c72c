#!/usr/bin/env bash
# The Debian package of a cross build, checked on the build machine, which does not install it:
# CPack makes it; lintian prints nothing; it is for another architecture than this machine's;
# the game in it is the build's own, for the build's processor; its Depends name the package,
# of that architecture, of every library the game loads; and under the emulator it answers
# --version.
#   cross_package.sh BUILD_FOLDER GAME EMULATOR...
set -euo pipefail
build=$1
game=$2
shift 2
source "$(dirname "$0")/../test_lib.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
  { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/*.deb)
echo "package: $(basename "$deb")"
bash "$(dirname "$0")/lintian_clean.sh" "$deb" || fail "lintian"

arch=$(dpkg-deb -f "$deb" Architecture)
[ "$arch" != "$(dpkg --print-architecture)" ] || fail "the package is for this machine: $arch"
dpkg-deb -x "$deb" "$work/root"
packaged=$work/root/usr/games/flonk
machine() { readelf -h "$1" | sed -n 's/^ *Machine: *//p'; }
[ "$(machine "$packaged")" = "$(machine "$game")" ] ||
  fail "the packaged game is for '$(machine "$packaged")', the build's for '$(machine "$game")'"
echo "the game: $(file -b "$packaged")"

# Each library the game loads belongs to a package of the package's architecture that Depends
# names: what dpkg-shlibdeps gives when it reads that architecture's libraries.
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for library in $(readelf -d "$packaged" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owner=$(dpkg-query -S "*/$library" 2>/dev/null | sed -n "s/^\([^:]*\):$arch: .*/\1/p" | head -n1)
  if [ -z "$owner" ]; then
    fail "no $arch package on this machine holds $library"
  elif ! grep -qx "$owner" <<<"$names"; then
    fail "$library is $owner's, which Depends does not name"
  fi
done

version=$("$@" "$packaged" --version) || fail "the packaged game under $*: status $?"
[ "$version" = "flonk $FLONK_VERSION" ] || fail "--version printed '$version'"

end_test
