# Sourced by the window tests, after xvfb_display.sh: the one way to start the game and find
# its window, whatever starts it (the build's binary, the installed one, Wine, an emulator).
game_title="Flonk zur Quapp"

# find_window: the first visible window titled as the game, waited for; nothing when none
# appears. Message boxes carry the same title.
find_window() {
  timeout "$patience" xdotool search --sync --onlyvisible --name "^$game_title\$" 2>/dev/null |
    head -n1
}

# open_game COMMAND...: starts COMMAND, the game with its options behind whatever runs it (env,
# wine, qemu-aarch64-static), in the background with its stderr in $work/stderr, and
# waits for its window; sets game_pid and window, or fails and returns 1.
open_game() {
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
