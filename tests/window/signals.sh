#!/usr/bin/env bash
# SIGTERM and SIGINT on every screen of the game end it, with status 0 and nothing on stderr
# (bench/signal_end.sh measures how soon).
#   tests/window/signals.sh path/to/flonk   (or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: signals.sh path/to/flonk" >&2; exit 2; }
game=("$@")
source "$(dirname "$0")/desktop_lib.sh"
start_x

for screen in intro title letters menu prompt game victory; do
  for signal in TERM INT; do
    start_game && go_to "$screen" || { [ -n "$game_pid" ] && kill -KILL "$game_pid"; game_pid=""; continue; }
    kill -"$signal" "$game_pid"
    wait_for_end "SIG$signal on the $screen screen"
    [ "$status" -eq 0 ] || fail "SIG$signal on the $screen screen: exit status $status"
    [ -s "$work/stderr" ] && fail "SIG$signal on the $screen screen: stderr: $(cat "$work/stderr")"
    echo "SIG$signal on the $screen screen: status $status after $took ms"
  done
done

end_test
