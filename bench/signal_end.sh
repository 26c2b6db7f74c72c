#!/usr/bin/env bash
# How soon the game ends, in a real window under Xvfb, after SIGTERM, SIGINT or a close request
# on each screen: the milliseconds from the signal to the end of the process, ROUNDS times
# each, and the slowest. The window tests only check that it ends.
#   bench/signal_end.sh path/to/flonk [ROUNDS]   (ROUNDS 3; or a command that starts it)
set -u
[ $# -gt 0 ] || { echo "usage: signal_end.sh path/to/flonk [ROUNDS]" >&2; exit 2; }
rounds=3
if [ $# -gt 1 ] && [[ ${*: -1} =~ ^[0-9]+$ ]]; then
  rounds=${*: -1}
  set -- "${@:1:$#-1}"
fi
game=("$@")
source "$(dirname "$0")/../tests/window/desktop_lib.sh"
start_x
export SDL_AUDIODRIVER=dummy

printf '%-8s %-6s %s\n' screen ending "ms to the end, each round; the slowest"
for screen in intro title letters menu prompt game victory; do
  for ending in TERM INT close; do
    times=()
    for _ in $(seq "$rounds"); do
      start_game && go_to "$screen" || { stop_game; continue; }
      if [ "$ending" = close ]; then probe close "$window"; else kill -"$ending" "$game_pid"; fi
      wait_for_end "$ending on the $screen screen"
      times+=("$took")
    done
    slowest=$(printf '%s\n' "${times[@]}" | sort -n | tail -n1)
    printf '%-8s %-6s %s; %s\n' "$screen" "$ending" "${times[*]}" "$slowest"
  done
done
