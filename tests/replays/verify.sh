#!/usr/bin/env bash
# Every replay of this folder verified by a build of the game: `--verify` prints, on stdout and
# stderr together, exactly what NAME.expected holds (the result and the digest of the frames
# played, the same on every build) and ends with status 0.
#   tests/replays/verify.sh COMMAND...   (the game, or wine, an emulator or node before it)
set -u
[ $# -gt 0 ] || { echo "usage: verify.sh path/to/flonk" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
failures=0
count=0
for replay in "$here"/*.flonkrun; do
  name=$(basename "$replay" .flonkrun)
  count=$((count + 1))
  output=$("$@" --verify "$replay" 2>&1)
  status=$?
  if [ "$status" -ne 0 ] || [ "$output" != "$(cat "$here/$name.expected")" ]; then
    echo "FAIL: $name: status $status, printed:" >&2
    printf '%s\n' "$output" | diff "$here/$name.expected" - >&2
    failures=$((failures + 1))
  fi
done
[ "$count" -gt 0 ] || { echo "FAIL: no replay in $here" >&2; exit 1; }
[ "$failures" -eq 0 ] && echo "PASS: $count replays"
exit $((failures > 0))
