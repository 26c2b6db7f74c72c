#!/usr/bin/env bash
# The game in a real X window on a virtual display of its own: the window appears with its
# title, shows the picture, and a close request ends the game with status 0 (signals.sh has
# SIGTERM and SIGINT). Without any display the game says why in one line and fails without
# crashing.
#   tests/window/xvfb_window.sh path/to/flonk   (or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: xvfb_window.sh path/to/flonk" >&2; exit 2; }
game=("$@")
source "$(dirname "$0")/desktop_lib.sh"
start_x

# At its own size the window shows the picture: the intro's banner soon after the start.
game_options=()
export PROBE_ASPECT=4:3
start_game && close_and_expect_clean_end "the intro"

# No display at all: one line on stderr that says so, a failure status, no crash.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "${game[@]}" \
  >"$work/stdout" 2>"$work/stderr"
status=$?
lines=$(wc -l <"$work/stderr")
if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
  fail "without a display: exit status $status"
fi
if [ "$lines" -ne 1 ] || ! grep -q '^flonk: cannot open a window: ' "$work/stderr"; then
  fail "without a display: stderr was: $(cat "$work/stderr")"
fi

end_test
