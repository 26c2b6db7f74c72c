#!/usr/bin/env bash
# How the real window shows the picture, on a virtual display of its own: drawn on the CPU it
# looks as the renderer draws it (at the default size, resized, with bars, with square pixels); the menu
# puts at most one picture a display refresh on the screen; an unmapped window is sent nothing
# and shows the current picture again once mapped.
#   tests/window/present_window.sh path/to/flonk   (or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: present_window.sh path/to/flonk" >&2; exit 2; }
game=("$@")
source "$(dirname "$0")/desktop_lib.sh"
pixels="python3 $here/window_pixels.py"
start_x
export SDL_AUDIODRIVER=dummy

# Presents are counted by a library preloaded into the game.
cc -shared -fPIC -O2 -o "$work/present_counter.so" "$here/../../tools/present_counter.c" -ldl ||
  { echo "FAIL: cannot build the present counter" >&2; exit 1; }
presents() { od -An -t u8 -N8 "$work/presents" | tr -d ' '; }
presents_above() { [ "$(presents)" -gt "$1" ]; }

# start_on cpu|gpu [OPTIONS]: the game on a present path, with its window focused: cpu is the
# game's own choice, which under Xvfb, where the window has pixels of its own, draws on the
# CPU; gpu asks for the renderer.
start_on() {
  local asked=()
  [ "$1" = gpu ] && asked=(FLONK_PRESENT=gpu)
  game_options=("${@:2}")
  # The picture keeps the screen's 4:3 unless the options make its pixels square.
  export PROBE_ASPECT=4:3
  [[ " ${game_options[*]} " == *" --no-aspect "* ]] && unset PROBE_ASPECT
  head -c 16 /dev/zero >"$work/presents"
  start_game env "${asked[@]}" MEASURE_PRESENTS="$work/presents" \
    LD_PRELOAD="$work/present_counter.so" "${game[@]}" &&
    xdotool windowfocus --sync "$window"
}

# The title screen waits for a key and stands still: the same picture on both paths.
for path in cpu gpu; do
  for look in default resized wide square; do
    options=()
    [ "$look" = square ] && options=(--no-aspect)
    if ! start_on "$path" "${options[@]}" || ! go_to title; then
      stop_game
      continue
    fi
    # Resized, both axes keep a fraction to smooth; wide, the picture has bars either side.
    # The title is then looked for at the window's new size.
    case $look in
      resized) xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1001 751 ;;
      wide) xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1000 500 ;;
    esac
    expect_screen title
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

# The menu changes its first entry on every pass of its loop; the refresh rate limits it. The
# span is measured around the two counts, however long a busy machine makes it; the host
# presents a refresh period after the last present at the soonest.
if start_on cpu && go_to menu; then
  wait_for "$patience" presents_above 0 || fail "the menu presented nothing"
  started=$(now_ms)
  before=$(presents)
  sleep 2
  menu=$(($(presents) - before))
  span=$(($(now_ms) - started))
  # Xvfb's display refreshes 60 times a second (SDL's own guess when a display says nothing).
  most=$((span * 60 / 1000 + 2))
  [ "$menu" -gt 0 ] || fail "the menu presented nothing in $span ms"
  [ "$menu" -le "$most" ] || fail "the menu presented $menu pictures in $span ms, more than $most"

  # Unmapped, the window is sent nothing once the game has been told; mapped again, it shows
  # the menu as it is now.
  xdotool windowunmap --sync "$window"
  presents_stand_still() {
    local count
    count=$(presents)
    sleep 1.5
    [ "$(presents)" -eq "$count" ]
  }
  wait_for "$patience" presents_stand_still || fail "the unmapped window is still sent pictures"
  before=$(presents)
  xdotool windowmap --sync "$window"
  wait_for "$patience" presents_above "$before" || fail "the window was sent nothing when mapped again"
  expect_screen menu
  game_ended && fail "the game ended: $(cat "$work/stderr")"
  stop_game
fi

end_test
