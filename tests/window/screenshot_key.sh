#!/usr/bin/env bash
# The screenshot key in a real window under Xvfb: F12 writes one PNG into the pictures folder
# whose pixels are those on screen, says where on stderr, and the game never sees the key; a
# folder that cannot be written gets one line on stderr and the game goes on.
#   tests/window/screenshot_key.sh path/to/flonk   (or a command that starts it, paths absolute:
#   the game runs in an empty folder of its own)
set -u
[ $# -gt 0 ] || { echo "usage: screenshot_key.sh path/to/flonk" >&2; exit 2; }
game=("$@")
[ -f "$1" ] && game[0]=$(realpath "$1")
source "$(dirname "$0")/desktop_lib.sh"

# Room for the 1280x960 window of --scale 4, which then shows the picture at the saved size.
start_xvfb 1600x1200

# start_at_title PICTURES: the game in an empty folder with XDG_PICTURES_DIR=PICTURES, past
# the intro: the title screen then stands still until a key is pressed.
game_options=(--scale 4)
export PROBE_ASPECT=4:3
start_at_title() {
  mkdir -p "$work/cwd"
  start_game env -C "$work/cwd" XDG_PICTURES_DIR="$1" "${game[@]}" && go_to title
}

# The game has said a whole line on stderr.
said() { [ -s "$work/stderr" ] && [ -z "$(tail -c1 "$work/stderr")" ]; }

# How many pixels of two pictures of the same size differ.
differing() {
  compare -metric AE "$1" "$2" null: 2>&1
}

mkdir -p "$work/pictures"
if start_at_title "$work/pictures"; then
  import -window "$window" "$work/before.png"
  xdotool key F12
  wait_for "$patience" said || fail "F12 said nothing"
  import -window "$window" "$work/after.png"
  shots=("$work"/pictures/flonk-*.png)
  if [ ${#shots[@]} -ne 1 ] || [ ! -f "${shots[0]}" ]; then
    fail "F12 wrote $(ls "$work/pictures" | wc -l) files: $(ls "$work/pictures")"
  else
    shot=${shots[0]}
    [[ $(basename "$shot") =~ ^flonk-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "file name $(basename "$shot")"
    size=$(identify -format '%wx%h' "$shot")
    [ "$size" = 1280x960 ] || fail "the screenshot is $size, not 1280x960"
    diff=$(differing "$work/before.png" "$shot")
    [ "$diff" = 0 ] || fail "$diff pixels of the screenshot differ from the window"
  fi
  [ "$(cat "$work/stderr")" = "flonk: screenshot saved to ${shots[0]}" ] ||
    fail "stderr after F12: $(cat "$work/stderr")"
  # The title waits for a key and would print its next line at once: F12 is not one.
  diff=$(differing "$work/before.png" "$work/after.png")
  [ "$diff" = 0 ] || fail "the game saw F12: $diff pixels changed"
  [ -z "$(ls -A "$work/cwd")" ] || fail "files written in the current folder: $(ls -A "$work/cwd")"
  stop_game
fi

# A file where the folder should be: not even root can write there.
echo "in the way" >"$work/not-a-folder"
if start_at_title "$work/not-a-folder"; then
  xdotool key F12
  wait_for "$patience" said || fail "F12 into an unwritable folder said nothing"
  lines=$(wc -l <"$work/stderr")
  if [ "$lines" -ne 1 ] ||
    ! grep -q "^flonk: cannot save the screenshot $work/not-a-folder/flonk-.*\.png: " "$work/stderr"; then
    fail "unwritable folder: stderr was: $(cat "$work/stderr")"
  fi
  # The game goes on: a key starts the title's letters.
  game_ended && fail "the game ended after a failed screenshot"
  keys space
  expect_screen letters
  stop_game
fi

end_test
