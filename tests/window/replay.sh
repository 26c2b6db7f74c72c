#!/usr/bin/env bash
# A run recorded in the window from the intro through a won game to the menu's quit, verified
# without a window and played in one, each showing the same frames; bad files refused; the
# last run kept in the state folder unless --no-record.
#   tests/window/replay.sh path/to/flonk   (or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: replay.sh path/to/flonk" >&2; exit 2; }
game=("$@")
source "$(dirname "$0")/desktop_lib.sh"
last="$XDG_STATE_HOME/flonk/last-run.flonkrun"
start_x

run="$work/run.flonkrun"
if start_game "${game[@]}" --record "$run" && go_to victory; then
  keys Escape
  expect_screen menu && keys 3
  wait_for_end "the menu's quit"
  [ "$status" -eq 0 ] || fail "the recorded run ended with status $status"
fi
[ -s "$run" ] || fail "--record left no file"
# Every frame the window was given, counted and folded into a digest as it was recorded; the
# playbacks below must give the same line, not just match the file's checks.
recorded=$(sed -n 's/^flonk: recorded \(.* frames, digest [0-9a-f]\{16\}\)$/\1/p' "$work/stderr")
[ -n "$recorded" ] && [ "$(wc -l <"$work/stderr")" -eq 1 ] ||
  fail "--record said no frames line: $(cat "$work/stderr")"
[ -e "$last" ] && fail "--record kept the last run as well"
echo "a run with one game: $(stat -c %s "$run") bytes"

"${game[@]}" --verify "$run" >"$work/verify" 2>&1
verified=$?
[ "$verified" -eq 0 ] || fail "--verify: status $verified: $(cat "$work/verify")"
grep -Eq '^won at slowness 2.5 in [0-9]+ seconds$' "$work/verify" ||
  fail "--verify printed no won game: $(cat "$work/verify")"
grep -qx 'ended with status 0' "$work/verify" || fail "--verify printed no end"
grep -qx "played $recorded" "$work/verify" ||
  fail "--verify played other frames than the $recorded recorded: $(cat "$work/verify")"

# A bit changed in any of a dozen bytes in the middle of the moments: never verified as the run;
# a change that still reads as a replay plays another way, which --verify names with its tick.
size=$(stat -c %s "$run")
named=0
for at in $(seq $((size / 2 - 6)) $((size / 2 + 5))); do
  python3 -c 'import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[int(sys.argv[2])] ^= 1 << (int(sys.argv[2]) % 8)
open(sys.argv[3], "wb").write(data)' "$run" "$at" "$work/changed"
  "${game[@]}" --verify "$work/changed" >"$work/out" 2>"$work/err"
  code=$?
  case $code in
    1) grep -q '^playback went another way at tick [0-9]*: ' "$work/out" &&
      named=$((named + 1)) || fail "byte $at changed: no tick named: $(cat "$work/out")" ;;
    2) [ "$(wc -l <"$work/err")" -eq 1 ] || fail "byte $at changed: $(cat "$work/err")" ;;
    *) fail "byte $at changed: --verify ended with status $code" ;;
  esac
done
[ "$named" -gt 0 ] || fail "no changed byte in the middle played another way"

# A bad file is one line on stderr and status 2: cut short, empty, random, a folder, one that
# cannot be read, and files of gigabytes, whether they say so (a sparse file, refused by its
# size unread) or not (a device, read only up to the bound).
head -c 40 "$run" >"$work/cut"
: >"$work/empty"
head -c 3000 /dev/urandom >"$work/random"
mkdir "$work/folder"
truncate -s 5G "$work/huge"
cp "$run" "$work/unreadable" && chmod 000 "$work/unreadable"
# Root reads any file; the unreadable one is tried as nobody then.
as_player=()
[ "$(id -u)" -eq 0 ] && as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
for bad in cut empty random folder huge unreadable /dev/zero; do
  path=$bad
  [ "${bad:0:1}" = / ] || path="$work/$bad"
  runner=()
  [ "$bad" = unreadable ] && runner=("${as_player[@]}")
  "${runner[@]}" "${game[@]}" --verify "$path" >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" -eq 2 ] || fail "--verify of the $bad file: status $code"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "--verify of the $bad file: $(cat "$work/err")"
  [ "$bad" = unreadable ] && ! grep -q ': cannot be read$' "$work/err" &&
    fail "--verify of the unreadable file: $(cat "$work/err")"
done
grep -qx "flonk: cannot play /dev/zero: larger than 16 MB" "$work/err" ||
  fail "--verify of /dev/zero: $(cat "$work/err")"

# Played in the window it shows the game and the victory, gives the window the frames the
# recorded run gave it, and ends as the run did.
if open_game "${game[@]}" --play "$run" "${game_options[@]}"; then
  expect_screen game
  expect_screen victory
  wait_for_end "the played run"
  [ "$status" -eq 0 ] || fail "the played run ended with status $status"
  [ "$(cat "$work/stderr")" = "flonk: played $recorded" ] ||
    fail "the played run showed other frames than the $recorded recorded: $(cat "$work/stderr")"
fi

# Without options the run is kept as the last run; with --no-record nothing is.
start_game && close_and_expect_clean_end "a run kept as the last"
[ -s "$last" ] || fail "a run left no $last"
"${game[@]}" --verify "$last" >/dev/null 2>&1 || fail "the last run does not verify"
rm -f "$last"
start_game "${game[@]}" --no-record && close_and_expect_clean_end "a run with --no-record"
[ -e "$last" ] && fail "--no-record kept $last"

end_test
