# Sourced by the window tests, after xvfb_display.sh: the one way to start the game and find
# its window, whatever starts it (the build's binary, the installed one, Wine, an emulator).
game_title="Flonk zur Quapp"
# The settings the games keep are the test's own, never the user's; and each game starts from
# the defaults, with none that a game before it kept, unless the test sets keep_settings=1.
export XDG_CONFIG_HOME="$work/config"
keep_settings=0

# find_window: the first visible window titled as the game, waited for; nothing when none
# appears. Message boxes carry the same title. A search ends with nothing when a window it
# found is destroyed under it, as the window of a game that just ended may be on a busy server.
find_window() {
  wait_for "$patience" game_window_shown && shown_game_window
}
shown_game_window() {
  xdotool search --onlyvisible --name "^$game_title\$" 2>/dev/null | head -n1
}
game_window_shown() { [ -n "$(shown_game_window)" ]; }
no_game_window() { ! game_window_shown; }

# open_game COMMAND...: starts COMMAND, the game with its options behind whatever runs it (env,
# wine, qemu-aarch64-static), in the background with its stderr in $work/stderr, and
# waits for its window; sets game_pid and window, or fails and returns 1.
open_game() {
  # The window of a game that ended may outlive it a moment, and would be taken for this one's.
  wait_for "$patience" no_game_window || fail "a window of an earlier game stays on the screen"
  [ "$keep_settings" = 1 ] || rm -rf "$XDG_CONFIG_HOME"
  # Background jobs of a script ignore SIGINT; the game is to get it as from a terminal.
  env --default-signal=INT "$@" 2>"$work/stderr" &
  game_pid=$!
  window=$(find_window)
  [ -n "$window" ] && return 0
  fail "$*: no window titled '$game_title' appeared: $(cat "$work/stderr")"
  return 1
}

# Ends the game open_game started, if it still runs.
stop_game() {
  [ -n "$game_pid" ] || return 0
  kill -TERM "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}
