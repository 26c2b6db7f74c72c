#!/usr/bin/env bash
# Records the replays of this folder from real runs of the game's window under Xvfb, played
# with xdotool, and writes beside each NAME.flonkrun what `flonk --verify` prints for it as
# NAME.expected. Run it again when the game's behaviour changes on purpose, and commit both.
# v1-won.flonkrun, of the replays' format 1, is no run of this script: it is kept as it was.
#   tests/replays/record.sh path/to/flonk [NAME...]   (all of them unless named)
set -u
[ $# -gt 0 ] || { echo "usage: record.sh path/to/flonk [NAME...]" >&2; exit 2; }
flonk=$(realpath "$1")
names=("${@:2}")
here=$(cd "$(dirname "$0")" && pwd)
out=$here
game=(env SDL_AUDIODRIVER=dummy "$flonk")
source "$here/../window/desktop_lib.sh"
start_x
# Alt+Enter's fullscreen is the window manager's to grant.
start_wm

# record NAME: starts a run recorded into NAME.flonkrun, once its window shows the intro.
record() {
  name=$1
  [ ${#names[@]} -eq 0 ] || [[ " ${names[*]} " == *" $name "* ]] || return 1
  rm -f "$out/$name.flonkrun" "$out/$name.expected"
  start_game "${game[@]}" --record "$out/$name.flonkrun"
}

# done_with NAME: the run has ended; its replay is verified, and what that prints kept.
done_with() {
  [ -s "$out/$name.flonkrun" ] || { fail "$name: no replay was written"; return; }
  "${game[@]}" --verify "$out/$name.flonkrun" >"$out/$name.expected" 2>"$work/verify"
  local verified=$?
  [ "$verified" -eq 0 ] || fail "$name: --verify: status $verified: $(cat "$work/verify")"
  echo "$name: $(stat -c %s "$out/$name.flonkrun") bytes, status $status"
}

# Arrows at random, a few a second, in a game that the player does not win.
wander() {
  local key
  for _ in $(seq "$1"); do
    key=$(shuf -n1 -e Right Left Up Down)
    keys "$key"
    sleep 0.2
  done
}

# The marker brought onto the cell of the circle, which at level 2.5 never moves, from
# wherever it stands.
to_the_circle() {
  local column row
  read -r column row <<<"$(marker_cell)"
  [ "$column" != none ] || { fail "no marker to move"; return 1; }
  keys $(printf 'Right %.0s' $(seq $((19 - column)))) $(printf 'Down %.0s' $(seq $((17 - row))))
}

# The intro watched to its end, which ends the program.
if record intro; then
  wait_for 300 game_ended
  wait_for_end "the intro watched to its end"
  done_with intro
fi

# Esc on every screen: it leaves the intro and the letters, and the menu and the prompt keep it;
# the title's letters, with other keys ahead of the Esc, each taking a cycle; the
# prompt's refusals (letters, two numbers, too large for a number, out of range), then its
# Ctrl+C, which ends the program with status 1 at the next key after half a second.
if record screens; then
  keys Escape && expect_screen title
  keys space
  expect_screen letters && keys a Right Escape
  expect_screen menu && keys Escape 2 Escape 1
  expect_screen prompt
  keys Escape a b c Return 3 comma 4 Return 1 e 9 9 Return 1 0 Return minus 1 Return
  sleep 1
  keys ctrl+c
  sleep 2
  keys space
  wait_for_end "Ctrl+C at the prompt"
  done_with screens
fi

# A won game whose keys come all at once, more than the keyboard's queue holds; the ones it
# dropped are sent again until the catch; then the menu's quit.
if record won; then
  go_to game
  xdotool key --delay 0 $(printf 'Right Down a %.0s' $(seq 17)) $(printf 'Right %.0s' $(seq 2))
  sleep 2
  probe wait "$window" victory 1 || { to_the_circle && expect_screen victory; }
  keys Escape
  expect_screen menu && keys 3
  wait_for_end "the menu's quit after a win"
  done_with won
fi

# Games at slowness 0, 5 and 9, each left by closing the window: at 0 with Alt+Enter to
# fullscreen and back, at 5 with the window resized.
for level in 0 5 9; do
  record "slowness-$level" || continue
  go_to prompt && keys "$level" Return
  expect_screen game
  wander 8
  case $level in
    0) keys alt+Return && sleep 1 && wander 3 && keys alt+Return ;;
    5) xdotool windowsize --sync "$window" 900 700 && wander 3 ;;
  esac
  wander 4
  probe close "$window"
  wait_for_end "a game at slowness $level, then the close button"
  done_with "slowness-$level"
done

end_test
