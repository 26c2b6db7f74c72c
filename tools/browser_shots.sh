#!/usr/bin/env bash
# The page in one file as a person sees it in Firefox and in WebKit's MiniBrowser, in their
# own windows and with the keys of an X server rather than WebDriver's, as the tests drive them:
# each opens it from the disk in a window on a private Xvfb, real keys go to the window
# (Esc, a key, Esc, 1, 9, Enter, arrows), and a sheet of screenshots, from the
# banner to the marker moved on the grid, goes to OUT/<browser>.png to be looked at.
#   tools/browser_shots.sh build/release/flonk-<version>.html OUT
# Needs xvfb, openbox, xdotool, imagemagick, firefox-esr and webkit2gtk-driver's MiniBrowser.
set -euo pipefail
page=$(realpath "${1:?usage: browser_shots.sh PAGE.html OUT}")
out=$(realpath -m "${2:?}")
mkdir -p "$out"
. "$(dirname "$0")/../tests/window/xvfb_display.sh"
start_xvfb 1024x768
openbox >/dev/null 2>&1 &

minibrowser=$(ls /usr/lib/*/webkit2gtk-4.*/MiniBrowser | head -n1)
declare -A browsers=(
  [firefox]="firefox --no-remote --profile $work/firefox --kiosk"
  [webkit]="$minibrowser --full-screen"
)
for name in firefox webkit; do
  mkdir -p "$work/$name"
  ${browsers[$name]} "file://$page" >"$work/$name.log" 2>&1 &
  game_pid=$!
  shot() { import -window root "$work/$name-$1.png"; }
  # Long enough for either browser to start and compile the program.
  sleep 12
  shot 1
  xdotool key Escape && sleep 2 && shot 2
  xdotool key a && sleep 2 && shot 3
  xdotool key Escape && sleep 2 && shot 4
  xdotool key 1 && sleep 1 && xdotool key 9 && sleep 0.5 && xdotool key Return && sleep 4
  shot 5
  for key in Right Right Right Right Right Down Down; do xdotool key "$key" && sleep 0.3; done
  # Three of the grid, as the pieces blink while they are drawn.
  for i in 6 7 8; do sleep 0.15 && shot $i; done
  kill "$game_pid" && wait "$game_pid" 2>/dev/null || true
  game_pid=""
  montage "$work/$name"-[1-8].png -tile 4x2 -geometry 480x360+4+4 -background '#444' "$out/$name.png"
  echo "$out/$name.png"
done
