#!/usr/bin/env bash
# A cross-built game under its emulator (qemu-user for ARM), in a real window on a virtual
# display, as a player uses it: the window appears and shows the title picture pixel for pixel
# as the native build of the same tree does; Esc and the arrow keys reach the game; the close
# button ends it with status 0.
#   tests/window/emulated_window.sh NATIVE_GAME EMULATOR... GAME
set -u
native=${1:?usage: emulated_window.sh NATIVE_GAME EMULATOR... GAME}
shift
emulated=("$@")
[ ${#emulated[@]} -ge 2 ] ||
  { echo "usage: emulated_window.sh NATIVE_GAME EMULATOR... GAME" >&2; exit 2; }
source "$(dirname "$0")/desktop_lib.sh"
pixels() { python3 "$here/window_pixels.py" "$@"; }
start_x
# Nothing of a real session may leak in: no sound server.
export SDL_AUDIODRIVER=dummy

# The title screen stands still until a key: the same picture from both builds. Esc on the
# intro is the first key the emulated game is given.
for build in native emulated; do
  if [ $build = native ]; then start_game "$native"; else start_game "${emulated[@]}"; fi ||
    continue
  keys Escape
  expect_screen title || continue
  pixels dump "$window" "$work/$build.title" || fail "$build: cannot read the window"
  [ $build = native ] && close_and_expect_clean_end "the native game"
done
if [ -f "$work/native.title" ] && [ -f "$work/emulated.title" ]; then
  difference=$(pixels diff "$work/native.title" "$work/emulated.title")
  case $difference in
    0\ *) ;;
    *) fail "the emulated game's title differs from the native one's by $difference" ;;
  esac
fi

# The arrows: through the menu to a game at level 9, where an arrow moves the marker one cell.
if [ -n "$game_pid" ]; then
  title_to_game_at_level_9
  expect_arrow_moves Right
  expect_arrow_moves Down
  close_and_expect_clean_end "the emulated game"
fi

end_test
