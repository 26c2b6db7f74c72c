# What the window tests share: an X server of their own, the game in a window of 640x400 (the
# picture at twice its size, square pixels, unless a test sets game_options), the way from the
# intro to each screen, and the checks of how the game ended. Sourced, with the array game set
# to the command that starts the game (its binary, or wine or an emulator before it).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
probe() { python3 "$here/x11_probe.py" "$@"; }
source "$here/xvfb_display.sh"
source "$here/game_window.sh"
window=""

# An X server of its own; keys held down repeat five times a second, slower than the game's
# steps, so that a held arrow is easy to follow.
start_x() {
  start_xvfb 1024x768 -ardelay 300 -arinterval 200
}

# A window manager, for what needs one: fullscreen, minimising, focus between windows.
start_wm() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wait_for "$patience" wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_game [COMMAND...]: the game (by default "${game[@]}") with game_options, once its
# window shows the intro; sets game_pid and window. A command before the game's (env, wine)
# is given with the game: start_game env VAR=value "${game[@]}".
game_options=(--scale 2 --no-aspect)
start_game() {
  [ $# -gt 0 ] || set -- "${game[@]}"
  # Each game starts with no key held down, whatever the one before it left.
  xdotool keyup Right Left Up Down Alt_L Return 2>/dev/null
  open_game "$@" "${game_options[@]}" && expect_screen intro
}

# same_title_as_native WHAT NATIVE... -- COMMAND...: the title picture, which stands still
# until a key, from the native build (NATIVE...) and from COMMAND, one after the other, pixel for
# pixel; Esc on the intro is the first key either is given. The native game is closed; COMMAND's
# is left running (game_pid, window) for the test's next steps, unless it did not start.
same_title_as_native() {
  local what=$1 native=() build difference
  shift
  while [ "$1" != -- ]; do native+=("$1"); shift; done
  shift
  for build in native other; do
    if [ $build = native ]; then start_game "${native[@]}"; else start_game "$@"; fi || continue
    keys Escape
    expect_screen title || continue
    pixels dump "$window" "$work/$build.title" || fail "$build: cannot read the window"
    [ $build = native ] && close_and_expect_clean_end "the native game"
  done
  [ -f "$work/native.title" ] && [ -f "$work/other.title" ] || return 0
  difference=$(pixels diff "$work/native.title" "$work/other.title")
  case $difference in
    0\ *) ;;
    *) fail "$what's title differs from the native game's by $difference" ;;
  esac
}
pixels() { python3 "$here/window_pixels.py" "$@"; }

# Waits for the window to show a screen. The picture is looked for in the shape game_options
# give it: PROBE_ASPECT=4:3 in the environment when they leave the aspect on.
expect_screen() {
  probe wait "$window" "$1" "$patience" || { fail "the window did not show the $1 screen"; return 1; }
}

# The marker's cell, read until it is not blinked away; none if it never shows.
marker_cell() {
  local cell end=$(($(date +%s) + patience))
  cell=$(probe marker "$window")
  while [ "$cell" = none ] && [ "$(date +%s)" -lt "$end" ]; do
    sleep 0.03
    cell=$(probe marker "$window")
  done
  echo "$cell"
}
marker_not_at() { [ "$(marker_cell)" != "$1" ]; }

# expect_arrow_moves Right|Down: at level 9 an arrow moves the marker one cell at once.
expect_arrow_moves() {
  local from to column row wanted
  from=$(marker_cell)
  read -r column row <<<"$from"
  wanted="$((column + 1)) $row"
  [ "$1" = Down ] && wanted="$column $((row + 1))"
  keys "$1"
  wait_for "$patience" marker_not_at "$from"
  to=$(marker_cell)
  [ "$to" = "$wanted" ] || fail "$1 moved the marker from $from to $to"
}

keys() {
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key --delay 80 "$@"
}

# From the title through the letters and the menu to a game at level 9, where an arrow moves
# the marker one cell at once.
title_to_game_at_level_9() {
  keys space
  expect_screen letters
  keys Escape
  expect_screen menu
  keys 1
  expect_screen prompt
  keys 9 Return
  expect_screen game
  [ "$(marker_cell)" != none ] || fail "the game at level 9 shows no marker"
}

# From the intro to a screen, each step waiting for the screen before it; the game is played
# at level 2.5, where the circle stays where it starts, 19 cells right of the marker and 17
# below it.
go_to() {
  local screen
  for screen in title letters menu prompt game victory; do
    [ "$1" = intro ] && return 0
    case $screen in
      title) keys Escape ;;
      letters) keys space ;;
      menu) keys Escape ;;
      prompt) keys 1 ;;
      game) keys 2 period 5 Return ;;
      victory) keys $(printf 'Right %.0s' $(seq 19)) $(printf 'Down %.0s' $(seq 17)) ;;
    esac
    expect_screen "$screen" || return 1
    [ "$screen" = "$1" ] && return 0
  done
}

game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Milliseconds since some moment, for the time an end takes.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits for the game to end, which is all a test asks of the time it takes (bench/ measures
# it); sets status and took (ms), or fails and ends the game.
wait_for_end() {
  local how=$1 start
  start=$(now_ms)
  wait_for "$patience" game_ended
  took=$(($(now_ms) - start))
  if ! game_ended; then
    fail "$how: the game is still running $((took / 1000)) s later"
    kill -KILL "$game_pid"
  fi
  wait "$game_pid"
  status=$?
  game_pid=""
}

# A close request ends the game at once with status 0 and nothing on stderr.
close_and_expect_clean_end() {
  local how=$1
  probe close "$window"
  wait_for_end "$how, then a close request"
  [ "$status" -eq 0 ] || fail "$how: exit status $status"
  [ -s "$work/stderr" ] && fail "$how: stderr: $(cat "$work/stderr")"
  return 0
}
