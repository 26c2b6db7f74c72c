#!/usr/bin/env bash
# Replays dropped on the window as a file manager drops them, by XDND (xdnd_drop.py): a bad
# file is one line on stderr, as --play says it, and the run goes on; a replay ends the run,
# which is kept, and plays in the same window, the program ending with the played run's
# status; the last run itself may be dropped; a drop during a playback plays the dropped one.
#   tests/window/drop.sh path/to/flonk   (or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: drop.sh path/to/flonk" >&2; exit 2; }
game=("$@")
source "$(dirname "$0")/desktop_lib.sh"
replays="$here/../replays"
last="$XDG_STATE_HOME/flonk/last-run.flonkrun"
start_x

drop() { python3 "$here/xdnd_drop.py" "$window" "$patience" "$@" || fail "dropping $*"; }
frames_of() { "${game[@]}" --verify "$1" | grep '^played '; }
said() { grep -q "$1" "$work/stderr"; }
# The dropped replay plays in the window the run had, not in one opened anew.
same_window() {
  [ "$(shown_game_window)" = "$window" ] || fail "$1 plays in another window"
}

head -c 3000 /dev/urandom >"$work/random.flonkrun"
"${game[@]}" --play "$work/random.flonkrun" 2>"$work/refused"
# screens.flonkrun's run ended with status 1, which the program must end with too.
screens=$(frames_of "$replays/screens.flonkrun")
run="$work/run.flonkrun"
if start_game "${game[@]}" --record "$run" && go_to title; then
  drop "$work/random.flonkrun"
  wait_for "$patience" test -s "$work/stderr"
  cmp -s "$work/stderr" "$work/refused" ||
    fail "a bad drop: $(cat "$work/stderr"), not as --play: $(cat "$work/refused")"
  keys space
  expect_screen letters || fail "the run did not go on after a bad drop"
  drop "$replays/screens.flonkrun"
  expect_screen intro && same_window "a replay dropped on a run"
  wait_for_end "the replay dropped on a run"
  [ "$status" -eq 1 ] || fail "the replay dropped on a run: status $status, not 1"
  said "^flonk: recorded .* frames" || fail "the run ended by a drop said no frames"
  [ "$(tail -n1 "$work/stderr")" = "flonk: $screens" ] ||
    fail "the replay dropped on a run: $(cat "$work/stderr"), not $screens"
fi
"${game[@]}" --verify "$run" >"$work/verify" 2>&1 ||
  fail "the run ended by a drop was not kept whole: $(cat "$work/verify")"

# The last run dropped on the run that is to replace it: read before it is replaced.
mkdir -p "$(dirname "$last")"
cp "$replays/won.flonkrun" "$last"
won=$(frames_of "$last")
if start_game; then
  drop "$last"
  expect_screen victory && same_window "the last run dropped"
  wait_for_end "the last run dropped"
  [ "$status" -eq 0 ] || fail "the last run dropped: status $status"
  [ "$(cat "$work/stderr")" = "flonk: $won" ] ||
    fail "the last run dropped: $(cat "$work/stderr"), not $won"
fi
cmp -s "$last" "$replays/won.flonkrun" && fail "the run ended by a drop was not kept as the last"
"${game[@]}" --verify "$last" >/dev/null 2>&1 || fail "the last run kept does not verify"

# Dropped on a playback, a replay plays in its place; each says its frames.
if open_game "${game[@]}" --play "$replays/intro.flonkrun" "${game_options[@]}" &&
  expect_screen intro; then
  drop "$replays/screens.flonkrun"
  wait_for_end "a replay dropped on a playback"
  [ "$status" -eq 1 ] || fail "a replay dropped on a playback: status $status, not 1"
  [ "$(wc -l <"$work/stderr")" -eq 2 ] && [ "$(tail -n1 "$work/stderr")" = "flonk: $screens" ] ||
    fail "a replay dropped on a playback: $(cat "$work/stderr")"
fi

end_test
