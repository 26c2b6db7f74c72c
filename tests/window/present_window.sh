#!/usr/bin/env bash
# How the real window shows the picture, on a virtual display of its own: drawn on the CPU it
# looks as the renderer draws it (at the default size, resized, with bars, with square pixels); the menu
# puts at most one picture a display refresh on the screen; an unmapped window is sent nothing
# and shows the current picture again once mapped.
#   tests/window/present_window.sh path/to/flonk   (or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: present_window.sh path/to/flonk" >&2; exit 2; }
game=("$@")
here=$(cd "$(dirname "$0")" && pwd)
pixels="python3 $here/window_pixels.py"
source "$here/xvfb_display.sh"
source "$here/game_window.sh"
start_xvfb 1024x768
export SDL_AUDIODRIVER=dummy

# Presents are counted by a library preloaded into the game.
cc -shared -fPIC -O2 -o "$work/present_counter.so" "$here/../../tools/present_counter.c" -ldl ||
  { echo "FAIL: cannot build the present counter" >&2; exit 1; }
presents() { od -An -t u8 -N8 "$work/presents" | tr -d ' '; }

# Starts the game on a present path with the given options and waits for its window: cpu is
# the game's own choice, which under Xvfb, where the window has pixels of its own, draws on the
# CPU; gpu asks for the renderer.
start_game() {
  local asked=()
  [ "$1" = gpu ] && asked=(FLONK_PRESENT=gpu)
  shift
  head -c 16 /dev/zero >"$work/presents"
  open_game env "${asked[@]}" MEASURE_PRESENTS="$work/presents" \
    LD_PRELOAD="$work/present_counter.so" "${game[@]}" "$@" &&
    xdotool windowfocus --sync "$window"
}

keys() {
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}

# The title screen waits for a key and stands still: the same picture on both paths.
for path in cpu gpu; do
  for look in default resized wide square; do
    options=()
    [ "$look" = square ] && options=(--no-aspect)
    if ! start_game "$path" "${options[@]}"; then
      stop_game
      continue
    fi
    keys Escape
    # Resized, both axes keep a fraction to smooth; wide, the picture has bars either side.
    case $look in
      resized) xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1001 751 ;;
      wide) xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1000 500 ;;
    esac
    sleep 1.5
    $pixels dump "$window" "$work/$path-$look" || fail "$path, $look: cannot read the window"
    [ -n "${KEEP_PICTURES:-}" ] && cp "$work/$path-$look" "$KEEP_PICTURES/"
    stop_game
  done
done
for look in default resized wide square; do
  difference=$($pixels diff "$work/cpu-$look" "$work/gpu-$look")
  echo "$look: the largest difference is $difference"
  case $difference in
    0\ * | 1\ *) ;;
    *) fail "$look: CPU and renderer pictures differ by $difference" ;;
  esac
done

# The menu changes its first entry on every pass of its loop; the refresh rate limits it.
start_game cpu
keys Escape space Escape
sleep 1
before=$(presents)
sleep 2
menu=$(($(presents) - before))
[ "$menu" -gt 10 ] && [ "$menu" -le 122 ] || fail "the menu presented $menu pictures in 2 s"

# Unmapped, the window is sent nothing; mapped again, it shows the menu as it is now.
xdotool windowunmap --sync "$window"
sleep 0.5
before=$(presents)
sleep 1.5
hidden=$(($(presents) - before))
[ "$hidden" -eq 0 ] || fail "the unmapped window was sent $hidden pictures"
xdotool windowmap --sync "$window"
sleep 0.5
[ "$(presents)" -gt "$before" ] || fail "the window was sent nothing when mapped again"
lit=$($pixels lit "$window")
[ "$lit" -gt 1000 ] || fail "the window mapped again shows $lit lit pixels"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/stderr")"
stop_game

[ "$failures" -eq 0 ] && echo "PASS"
exit $((failures > 0))
