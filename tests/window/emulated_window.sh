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
start_x
# Nothing of a real session may leak in: no sound server.
export SDL_AUDIODRIVER=dummy

same_title_as_native "the emulated game" "$native" -- "${emulated[@]}"

# The arrows: through the menu to a game at level 9, where an arrow moves the marker one cell.
if [ -n "$game_pid" ]; then
  title_to_game_at_level_9
  expect_arrow_moves Right
  expect_arrow_moves Down
  close_and_expect_clean_end "the emulated game"
fi

end_test
