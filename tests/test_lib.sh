# Sourced by every shell test: a work folder (the game's state folder too), removed at exit after the game and the X server
# a window test started are ended; fail and the count of failures; a wait for a state; the
# verdict at the end.
work=$(mktemp -d)
# The game keeps its last run in the state folder: the test's own, never the user's.
export XDG_STATE_HOME="$work/state"
game_pid=""
xvfb_pid=""

cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The seconds a test waits for a state before it gives up on it: on two cores kept busy by
# other work the slowest such wait took a few seconds, so this much means it never comes.
patience=60

# wait_for SECONDS COMMAND...: until COMMAND succeeds, for at most SECONDS; status 1 if it never
# did.
wait_for() {
  local end=$(($(date +%s) + $1))
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# PASS when nothing failed, and the status that says so.
end_test() {
  [ "$failures" -eq 0 ] && echo "PASS"
  exit $((failures > 0))
}
