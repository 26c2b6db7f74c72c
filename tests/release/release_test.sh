#!/usr/bin/env bash
# The downloads of ./build.sh release as a player gets them: the checksums hold, each download
# is there under the version's name and carries the release notes, the packages are
# lintian-clean and the game in them says the version, the web zip unzipped and served installs
# and plays offline, the one-file page plays from the disk, and the Linux tarballs pass
# tarball_test.sh (their game needs glibc 2.34 alone, install.sh, and play in a minimal Debian).
#   tests/release/release_test.sh build/release
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath "${1:?usage: release_test.sh build/release}")
version=$("$here/tools/check_version.sh")
source "$here/tests/test_lib.sh"

echo "-- the checksums"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS"
source "$here/tools/release_downloads.sh"
expected=$(release_downloads "$version" | sed 's,.*/,,' | sort)
listed=$(awk '{ print $2 }' "$out/SHA256SUMS" | sort)
present=$(cd "$out" && ls | grep -vx SHA256SUMS | sort)
[ "$listed" = "$expected" ] || fail "SHA256SUMS lists $(echo $listed), not $(echo $expected)"
[ "$present" = "$expected" ] || fail "the folder holds $(echo $present), not $(echo $expected)"

echo "-- the release notes in every download"
heading=$(grep -m1 "^$version (" "$here/NEWS")
# No pipe into grep -q: it stops reading at the first match, and under pipefail the writer's
# SIGPIPE would fail the check whenever the heading comes early in a long text.
has_notes() {  # WHAT TEXT
  grep -qxF "$heading" <<<"${2//$'\r'/}" || fail "$1 carries no release notes of $version"
}
for deb in "$out"/*.deb; do
  rm -rf "$work/deb" && dpkg-deb -x "$deb" "$work/deb"
  has_notes "$(basename "$deb")" "$(zcat "$work/deb/usr/share/doc/flonk/NEWS.gz" 2>/dev/null || true)"
done
has_notes "the Windows zip" \
  "$(unzip -p "$out/flonk-$version-windows-x64.zip" "flonk-$version-windows-x64/NEWS.txt")"
has_notes "the web zip" "$(unzip -p "$out/flonk-$version-web.zip" flonk/NEWS.txt)"
has_notes "the page in one file" "$(cat "$out/flonk-$version.html")"

echo "-- the packages"
for deb in "$out"/*.deb; do
  bash "$here/tests/install/lintian_clean.sh" "$deb" || fail "lintian on $(basename "$deb")"
done
rm -rf "$work/deb" && dpkg-deb -x "$out/flonk_${version}_amd64.deb" "$work/deb"
said=$("$work/deb/usr/games/flonk" --version)
[ "$said" = "flonk $version" ] || fail "the packaged game says '$said'"

echo "-- the web zip, unzipped and served"
unzip -q "$out/flonk-$version-web.zip" -d "$work/web"
grep -q "const kVersion = '$version-" "$work/web/flonk/service-worker.js" ||
  fail "the service worker's cache is not named for $version"
node "$here/tests/web/install_test.js" "$work/web/flonk" || fail "the web zip's page"

echo "-- the page in one file, opened from the disk"
node "$here/tests/web/single_file_test.js" "$out/flonk-$version.html" || fail "the one-file page"

echo "-- the Linux tarballs, and each played in a minimal Debian"
rm -rf "$work/deb" && dpkg-deb -x "$out/flonk_${version}_amd64.deb" "$work/deb"
not_played=()
for arch in x86_64 arm64; do
  tarball=$out/flonk-$version-linux-$arch.tar.gz
  has_notes "the $arch tarball" "$(tar -xzOf "$tarball" "flonk-$version/NEWS.txt")"
  root=$here/build-linux/root
  [ $arch = arm64 ] && root=$here/build-linux-arm64/root
  bash "$here/tests/release/tarball_test.sh" "$tarball" "$root" "$work/deb/usr/games/flonk"
  case $? in
    0) ;;
    77) not_played+=("$arch") ;;
    *) fail "the $arch tarball" ;;
  esac
done

if [ "$failures" -eq 0 ] && [ ${#not_played[@]} -gt 0 ]; then
  echo "release $version: all downloads pass, but the tarballs for ${not_played[*]} were SKIPPED" \
    "in a minimal Debian (no root: tools/minimal_root.sh needs Debian's mirror)"
elif [ "$failures" -eq 0 ]; then
  echo "release $version: all downloads pass"
fi
end_test
