#!/usr/bin/env bash
# The settings kept between runs, in a real window under a window manager, with a settings
# folder of the test's own: F9 turns the beep down and says so in the title, never in the
# picture; Alt+Enter and F9 are there again at the next start; what the command line gives and
# --defaults leave the file alone; a file that is garbage, a folder in its place, and a file
# where its folder should be are one line on stderr each, and the game plays.
#   tests/window/settings.sh path/to/flonk   (or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: settings.sh path/to/flonk" >&2; exit 2; }
game=("$@")
source "$(dirname "$0")/desktop_lib.sh"
start_x
start_wm

keep_settings=1
settings="$XDG_CONFIG_HOME/flonk/settings.ini"
fullscreen() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
titled() { [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]; }
said_lines() { [ -s "$work/stderr" ] && [ "$(wc -l <"$work/stderr")" -ge "$1" ]; }
holds() { grep -qx "$1" "$settings" || fail "$2: settings.ini has no line '$1': $(cat "$settings")"; }

# Ends the game by a close request, expecting status 0 and exactly the lines of stderr given.
close_expecting() {
  local how=$1 expected=$2
  probe close "$window"
  wait_for_end "$how, then a close request"
  [ "$status" -eq 0 ] || fail "$how: exit status $status"
  [ "$(cat "$work/stderr")" = "$expected" ] || fail "$how: stderr: $(cat "$work/stderr")"
}

# A first run: F9 at the title, which waits for any key and shows none of it; then Alt+Enter.
if start_game && go_to title; then
  import -window "$window" "$work/before.png"
  keys F9
  wait_for "$patience" titled "$game_title - Ton 4/5" || fail "F9: the title says nothing"
  wait_for "$patience" titled "$game_title" || fail "F9: the title stays"
  import -window "$window" "$work/after.png"
  diff=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
  [ "$diff" = 0 ] || fail "the game saw F9: $diff pixels changed"
  keys alt+Return
  wait_for "$patience" fullscreen || fail "Alt+Enter: no fullscreen"
  close_expecting "F9 and Alt+Enter" ""
  # The command line's --scale 2 and --no-aspect were for that run only.
  for line in "fullscreen = yes" "volume = 4" "scale = 0" "aspect = 4:3"; do
    holds "$line" "after F9 and Alt+Enter"
  done
fi

# The next start is fullscreen; --scale 2 on its command line changes nothing in the file.
cp "$settings" "$work/kept.ini"
if open_game "${game[@]}" --scale 2; then
  wait_for "$patience" fullscreen || fail "the next start is not fullscreen"
  close_expecting "the next start" ""
  cmp -s "$settings" "$work/kept.ini" || fail "--scale 2 changed settings.ini: $(cat "$settings")"
fi

# --defaults: a window as without a file, and what changes in it is not kept.
game_options=(--defaults --scale 2 --no-aspect)
if start_game; then
  keys F9
  wait_for "$patience" titled "$game_title - Ton 4/5" || fail "--defaults: F9 did not start at 5"
  close_expecting "--defaults and F9" ""
  cmp -s "$settings" "$work/kept.ini" || fail "--defaults changed settings.ini: $(cat "$settings")"
fi
game_options=(--scale 2 --no-aspect)

# Garbage: one line, the defaults (a window, not fullscreen, as the intro shows), and the game
# plays.
printf '\177ELF\001\001\000\000\n\211PNG\r\n' >"$settings"
if start_game; then
  wait_for "$patience" said_lines 1
  go_to letters
  close_expecting "garbage" \
    "flonk: $settings: 2 lines are not 'name = value', the first line 1; kept as they are, the defaults stand"
fi

# A folder where the file should be: one line, the defaults, and nothing written over it.
rm "$settings" && mkdir "$settings"
if start_game; then
  wait_for "$patience" said_lines 1
  go_to letters
  keys F9
  close_expecting "a folder" \
    "flonk: cannot read the settings $settings: a folder; playing with the defaults"
  [ -d "$settings" ] || fail "the folder in place of settings.ini is gone"
fi

# A file where the folder should be, which even root cannot write into: the game plays, and
# saying that it could not keep F9 is the one line.
rm -r "$XDG_CONFIG_HOME/flonk" && echo "in the way" >"$XDG_CONFIG_HOME/flonk"
if start_game && go_to letters; then
  keys F9
  wait_for "$patience" titled "$game_title - Ton 4/5" || fail "unwritable: F9 said nothing"
  probe close "$window"
  wait_for_end "unwritable, then a close request"
  [ "$status" -eq 0 ] || fail "unwritable: exit status $status"
  [ "$(wc -l <"$work/stderr")" -eq 1 ] &&
    grep -q "^flonk: cannot save the settings: cannot make the folder $XDG_CONFIG_HOME/flonk: " \
      "$work/stderr" || fail "unwritable: stderr: $(cat "$work/stderr")"
fi

end_test
