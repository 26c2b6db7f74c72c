#!/usr/bin/env bash
# A release anyone can check: builds the release of this commit a second time, in a clone in
# another folder, later, with another time zone, locale and umask, and compares every file with
# the release already built here. The clone uses this tree's Windows libraries, which build to
# the same bytes in any folder (tools/static_libraries.sh), to spare the second build the
# slowest part; everything else it builds from nothing.
#   tests/release/reproducible.sh build/release
set -euo pipefail
cd "$(dirname "$0")/../.."
first=$(realpath "${1:?usage: reproducible.sh build/release}")
# Files git does not know are left to the comparison: one that changes the build makes the
# two releases differ.
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "the tree has changes that are not committed: build/release is not of one commit" >&2
  exit 2
fi
commit=$(git rev-parse HEAD)
work=$(mktemp -d /tmp/flonk-reproducible.XXXXXX)
clone=$work/somewhere/else/flonk

# German, as a locale of its own (the machine may have none but C), which sorts and prints
# otherwise than C does.
mkdir -p "$work/locales"
localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" 2>/dev/null ||
  { echo "cannot make the locale de_DE.UTF-8 (the package locales)" >&2; exit 1; }

(
  umask 077
  git clone -q --no-hardlinks . "$clone"
  git -C "$clone" checkout -q --detach "$commit"
  if [ -d build-windows/libs ]; then
    mkdir -p "$clone/build-windows"
    cp -a build-windows/libs "$clone/build-windows/libs"
  fi
  cd "$clone"
  env LOCPATH="$work/locales" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 TZ=Pacific/Kiritimati \
    ./build.sh release </dev/null >"$work/build.log" 2>&1
) || { tail -n 40 "$work/build.log" >&2; echo "the second build failed: $work" >&2; exit 1; }

second=$clone/build/release
echo "first:  $first"
echo "second: $second (TZ=Pacific/Kiritimati, LANG=de_DE.UTF-8, umask 077)"
(cd "$first" && sha256sum -- *) >"$work/first.sums"
(cd "$second" && sha256sum -- *) >"$work/second.sums"
if diff -u "$work/first.sums" "$work/second.sums"; then
  cat "$work/first.sums"
  echo "reproducible: all $(wc -l <"$work/first.sums") files of build/release are the same bytes"
  rm -rf "$work"
else
  echo "FAIL: not reproducible; the second build is in $clone (diffoscope compares them)" >&2
  exit 1
fi
