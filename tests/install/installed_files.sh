#!/usr/bin/env bash
# Installs the build into a temporary prefix, lists what went where and checks each file with
# the desktop's own validators; a cross build's game answers --version under its emulator.
#   installed_files.sh BUILD_FOLDER [EMULATOR...]
set -euo pipefail
build=$1
id=io.github.flonkzurquapp.flonk
source "$(dirname "$0")/../test_lib.sh"
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

expected="games/flonk
share/applications/$id.desktop
share/doc/flonk/NEWS.gz
share/doc/flonk/changelog.gz
share/doc/flonk/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/24x24/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/man/man6/flonk.6.gz
share/metainfo/$id.metainfo.xml"
actual=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
echo "$actual"
if [ "$actual" != "$(LC_ALL=C sort <<<"$expected")" ]; then
  diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") >&2 || true
  echo "FAIL: the installed files differ from the list (< expected, > installed)" >&2
  exit 1
fi

entry=$prefix/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qx "Exec=$prefix/games/flonk" "$entry" || fail "Exec is not the installed binary"
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon_name" = "$id" ] || fail "Icon=$icon_name is not the icons' name"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  file -b "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
    fail "$icon is not a $size px PNG: $(file -b "$icon")"
done
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/flonk.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings: $warnings"
version=$("${@:2}" "$prefix/games/flonk" --version)
[ "$version" = "flonk $FLONK_VERSION" ] || fail "--version printed '$version'"
end_test
