#!/usr/bin/env bash
# The README's pictures can still be made: every one of them, and the animation small enough
# for a README.
#   screenshots.sh SCREENSHOTS_BINARY
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" "$out"
for name in intro title menu prompt game victory; do
  file -b "$out/$name.png" | grep -q '^PNG image data, 1280 x 960' || {
    echo "FAIL: $name.png: $(file -b "$out/$name.png" 2>&1)" >&2
    exit 1
  }
done
size=$(stat -c %s "$out/play.gif")
echo "play.gif: $size bytes"
[ "$size" -lt 300000 ] || { echo "FAIL: play.gif is $size bytes, not under 300 KB" >&2; exit 1; }
