#!/usr/bin/env bash
# What a desktop does to a window, under a window manager: minimise and restore, focus taken
# while an arrow is held, Alt+Enter ten times in a row, resizes while the grid is drawn; and
# the X server going away under a running game.
#   tests/window/desktop.sh path/to/flonk   (or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: desktop.sh path/to/flonk" >&2; exit 2; }
game=("$@")
source "$(dirname "$0")/desktop_lib.sh"
start_x
start_wm

# Minimised at the menu and restored: the menu is back and still takes its keys.
if start_game && go_to menu; then
  xdotool windowminimize --sync "$window"
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "minimised: the game ended"
  xdotool windowactivate --sync "$window" 2>/dev/null
  expect_screen menu && keys 1 && expect_screen prompt
  close_and_expect_clean_end "minimise and restore"
fi

# An arrow held down moves the marker; once another window takes the focus the marker stops,
# and it stays stopped when the focus comes back after the arrow was let go elsewhere. While
# the other window holds the focus the game's window has been read as the grid without its
# pieces, so the marker is read before that and after the focus is back.
if start_game && go_to game; then
  xdotool windowfocus --sync "$window"
  xdotool keydown Right
  moved() {
    cell=$(marker_cell)
    [ "${cell%% *}" != none ] && [ "${cell%% *}" -ge 2 ]
  }
  wait_for "$patience" moved || fail "a held Right did not move the marker: at $cell"
  held_from=$(now_ms)
  # The other window holds the focus until it is ended, so that the focus cannot come back
  # while the arrow is still held. It says itself when the server gave it the focus: xdotool's
  # focused window is a guess from window properties that this bare window lacks, and it may
  # name the game's window long after the focus went.
  # Started directly, not through probe: the pid is then the window's own, for the kill.
  python3 "$here/x11_probe.py" other 60 "$work/focused" &
  other_pid=$!
  wait_for "$patience" test -e "$work/focused" || fail "focus lost: the other window never got the focus"
  # Repeats come five times a second; those before the focus went are real presses.
  allowed=$((${cell%% *} + 2 + ($(now_ms) - held_from) / 200))
  sleep 2
  xdotool keyup Right
  kill "$other_pid"
  wait "$other_pid" 2>/dev/null
  xdotool windowactivate --sync "$window" 2>/dev/null
  # The presses from before the focus went may still be on their way through a busy game.
  stands_still() {
    local was
    was=$(marker_cell)
    sleep 1
    [ "$(marker_cell)" = "$was" ]
  }
  wait_for "$patience" stands_still || fail "focus back: the marker never stood still"
  after=$(marker_cell)
  [ "${after%% *}" != none ] && [ "${after%% *}" -le "$allowed" ] ||
    fail "focus lost: the marker went on from $cell to $after, past column $allowed"
  sleep 1
  back=$(marker_cell)
  [ "$back" = "$after" ] || fail "focus back: the marker moved from $after to $back"
  close_and_expect_clean_end "focus lost with an arrow held"
fi

# Alt+Enter ten times: fullscreen and back five times; the window ends as it began.
if start_game && go_to menu; then
  for _ in $(seq 10); do
    keys alt+Return
    sleep 0.3
  done
  # The switches a busy game or window manager applies late come before the window stands
  # as it began.
  fullscreen() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
  as_it_began() { [ "$(probe size "$window")" = "640 400" ] && ! fullscreen; }
  steadily_as_it_began() { as_it_began && sleep 1 && as_it_began; }
  if ! wait_for "$patience" steadily_as_it_began; then
    fullscreen && fail "Alt+Enter ten times: the window manager still has the window fullscreen"
    fail "Alt+Enter ten times: the window is $(probe size "$window"), not 640 400"
  fi
  expect_screen menu && keys 1 && expect_screen prompt
  close_and_expect_clean_end "Alt+Enter ten times"
fi

# Resized again and again while the grid is drawn: the grid is whole at the end.
if start_game && go_to prompt; then
  keys 2 period 5 Return
  for size in "800 500" "333 222" "1000 700" "320 200" "700 300" "500 700" "640 400"; do
    xdotool windowsize "$window" $size
    sleep 0.25
  done
  expect_screen game
  [ "$(marker_cell)" = "0 0" ] || fail "resized: the marker is not at its start"
  close_and_expect_clean_end "resizes during the grid"
fi

# The X server goes away under a running game: it ends at once, with one line on stderr and
# status 1.
if start_game && go_to game; then
  kill -KILL "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
  wait_for_end "the X server gone"
  [ "$status" -eq 1 ] || fail "the X server gone: exit status $status"
  lines=$(wc -l <"$work/stderr")
  [ "$lines" -eq 1 ] || fail "the X server gone: $lines lines on stderr: $(cat "$work/stderr")"
  echo "the X server gone: status $status after $took ms: $(cat "$work/stderr")"
fi

end_test
