# Sourced by the window tests, with what every shell test shares (../test_lib.sh): an X server
# on a display number of its own, ended at exit.
source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"

# start_xvfb WIDTHxHEIGHT [Xvfb options]: the server, with DISPLAY set for everything started
# after it.
start_xvfb() {
  # -noreset: by default the server resets itself each time its last client goes, and a game
  # that connects meanwhile, as the next one does at once on a busy machine, is cut off during
  # its handshake and cannot open its window.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset "${@:2}" 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for "$patience" test -s "$work/display" ||
    { cat "$work/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}
