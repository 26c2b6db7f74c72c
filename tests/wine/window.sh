#!/usr/bin/env bash
# The real flonk.exe under Wine, in a window on the Wine session's display (wine_session.sh),
# as a player uses it: the window appears and shows the title picture as the Linux build does
# at the same size; keys reach the game, Alt+Enter toggles fullscreen; F12 writes a PNG into
# the Pictures folder; the close button and Alt+F4 end it with status 0; a replay dropped on it
# plays; an invalid option fails with status 2 and says why, on stderr or, where there is none,
# in a message box.
#   tests/wine/window.sh path/to/flonk.exe path/to/linux/flonk
set -u
exe=$(realpath "${1:?usage: window.sh flonk.exe linux-flonk}")
linux=$(realpath "${2:?usage: window.sh flonk.exe linux-flonk}")
# The display is the Wine session's; the rest as in the Linux build's desktop tests.
source "$(dirname "$0")/../window/desktop_lib.sh"
pixels() { python3 "$here/window_pixels.py" "$@"; }

# start COMMAND...: the game in an empty folder of its own, at twice the picture's size with
# square pixels; sets game_pid and window once the window shows the intro.
start() {
  rm -rf "$work/cwd" && mkdir "$work/cwd"
  start_game env -C "$work/cwd" "$@"
}

# The close button ends the game at once with status 0.
close_window() {
  probe close "$window"
  wait_for_end "$1, then the close button"
  [ "$status" -eq 0 ] || fail "$1: the close button ended it with status $status"
}

# The title screen stands still until a key: the same picture from both builds.
for build in linux windows; do
  if [ $build = linux ]; then start env SDL_AUDIODRIVER=dummy "$linux"; else start wine "$exe"; fi ||
    continue
  keys Escape
  expect_screen title
  pixels dump "$window" "$work/$build.title" || fail "$build: cannot read the window"
  close_window "$build"
done
if [ -f "$work/linux.title" ] && [ -f "$work/windows.title" ]; then
  difference=$(pixels diff "$work/linux.title" "$work/windows.title")
  case $difference in
    0\ * | 1\ *) ;;
    *) fail "the title under Wine differs from Linux's by $difference" ;;
  esac
fi

# Keys: through the title and the menu to a game at level 9, where an arrow moves the marker
# one cell; F12 on the way writes into the Pictures folder and nowhere else.
pictures=$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -name Pictures ! -path "*/Public/*" | head -n1)
before=$(find -L "$pictures" -maxdepth 1 -name 'flonk-*.png' 2>/dev/null | sort)
if start wine "$exe"; then
  keys Escape
  expect_screen title
  # Alt+Enter: fullscreen and back. What the window manager is told is read, not the window's
  # size: on two busy cores Wine now and then left its window at 640x400 while the window
  # manager had it fullscreen, well after the switch.
  fullscreen() { xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
  windowed() { ! fullscreen && [ "$(probe size "$window")" = "640 400" ]; }
  keys alt+Return
  wait_for "$patience" fullscreen || fail "Alt+Enter: the window did not go fullscreen"
  keys alt+Return
  wait_for "$patience" windowed
  fullscreen && fail "Alt+Enter again: the window is still fullscreen"
  [ "$(probe size "$window")" = "640 400" ] || fail "Alt+Enter again: the window is not 640x400"
  # F12 is done when the game says so.
  keys F12
  wait_for "$patience" grep -q screenshot "$work/stderr"
  shot=$(comm -13 <(echo "$before") <(find -L "$pictures" -maxdepth 1 -name 'flonk-*.png' | sort))
  if [ "$(echo "$shot" | grep -c .)" -ne 1 ]; then
    fail "F12 wrote '$shot' into $pictures; stderr: $(cat "$work/stderr")"
  else
    [ "$(identify -format '%wx%h' "$shot")" = 1280x800 ] || fail "the screenshot is not 1280x800"
    grep -q '^flonk: screenshot saved to .*\\Pictures\\flonk-[0-9]\{8\}-[0-9]\{6\}\.png$' \
      "$work/stderr" || fail "stderr after F12: $(cat "$work/stderr")"
    rm -f "$shot"
  fi
  [ -z "$(ls -A "$work/cwd")" ] || fail "files written in the current folder: $(ls -A "$work/cwd")"
  title_to_game_at_level_9
  expect_arrow_moves Right
  keys alt+F4
  wait_for_end "a game, then Alt+F4"
  [ "$status" -eq 0 ] || fail "Alt+F4 ended the game with status $status"
fi

# A replay dropped on the window from a file manager: Wine makes the X drop (xdnd_drop.py, as the
# Linux build's drop.sh sends it) the Windows drop the game takes. It ends the recorded run,
# which is kept, and plays; the program ends as that run did, with the frames the Linux build's
# --verify counts.
replays="$here/../replays"
dropped=$("$linux" --verify "$replays/screens.flonkrun" | grep '^played ')
run="$work/dropped-on.flonkrun"
takes_drops() { xprop -id "$window" XdndAware 2>/dev/null | grep -q '= '; }
if start wine "$exe" --record "$(winepath -w "$run")"; then
  wait_for "$patience" takes_drops || fail "the window takes no drops"
  python3 "$here/xdnd_drop.py" "$window" "$patience" "$replays/screens.flonkrun" ||
    fail "the drop was not taken"
  wait_for_end "a replay dropped on the window"
  [ "$status" -eq 1 ] || fail "the dropped replay ended with status $status, as it did not"
  [ "$(tail -n1 "$work/stderr" | tr -d '\r')" = "flonk: $dropped" ] ||
    fail "the dropped replay: $(cat "$work/stderr"), not $dropped"
fi
"$linux" --verify "$run" >"$work/verify" 2>&1 ||
  fail "the run ended by the drop was not kept whole: $(cat "$work/verify")"

# An invalid option: status 2 and the one line that says so, before the usage.
(cd "$work" && wine "$exe" --bogus >"$work/stdout" 2>"$work/stderr")
status=$?
[ "$status" -eq 2 ] || fail "--bogus: status $status"
[ "$(head -n1 "$work/stderr")" = "flonk: unknown option '--bogus'" ] ||
  fail "--bogus: stderr was: $(cat "$work/stderr")"

# Started with no output handed over, as from Explorer (Wine's start does that; a closed
# Unix stream would not, as Wine hands over whatever file then has its number): the same
# problem in a message box, which Enter closes; the status is still 2.
(cd "$work" && exec wine start /wait /unix "$exe" --bogus) &
game_pid=$!
box=$(find_window)
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box" key Return
  window=$box
  wait_for_end "--bogus without output, then Enter on its message box"
  [ "$status" -eq 2 ] || fail "--bogus without output: status $status"
else
  fail "--bogus without output: no message box appeared"
fi

end_test
