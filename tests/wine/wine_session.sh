#!/usr/bin/env bash
# The Wine session the Windows build's tests run in: a virtual X display with a window manager,
# the Wine prefix BUILD/wine (made once), and Wine's helper processes already running. The
# first test of a run starts it, every other one joins it, and the run's last test ends it, so
# that `ctest --preset windows-test` needs nothing around it.
#   tests/wine/wine_session.sh run BUILD COMMAND...   run COMMAND in the session
#   tests/wine/wine_session.sh end BUILD              end the session
# The session's programs are started apart from the test that happens to start them: Wine's
# helpers, started by the first Wine program, would inherit its output and outlive it, which
# keeps CTest waiting for the end of a test's output. A prefix first made without a display
# can never open a window, so it is made with the display set. Without a window manager Wine
# waits two seconds for one each time SDL hides a window.
set -euo pipefail
action=${1:?usage: wine_session.sh run BUILD COMMAND... | end BUILD}
build=$(realpath "${2:?usage: wine_session.sh run BUILD COMMAND... | end BUILD}")
shift 2
session=$build/wine-session

export HOME=$build/wine-home WINEPREFIX=$build/wine WINEDEBUG=-all
# No offers to install Mono or Gecko, which would wait for a click on an offline machine.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine hands the Unix environment to Windows programs, SDL's choice of driver included.
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

running() {
  [ -s "$session/display" ] && kill -0 "$(cat "$session/xvfb.pid")" 2>/dev/null
}

# start NAME COMMAND...: a program of the session, in a session of its own, on no terminal.
start() {
  local name=$1
  shift
  setsid "$@" </dev/null >"$session/$name.log" 2>&1 9>&- &
  echo $! >"$session/$name.pid"
}

begin() {
  rm -rf "$session"
  mkdir -p "$session" "$HOME"
  start xvfb Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$session/display.new"
  for _ in $(seq 100); do
    [ -s "$session/display.new" ] && break
    sleep 0.1
  done
  [ -s "$session/display.new" ] || { cat "$session/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$session/display.new")"
  start openbox openbox --sm-disable
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i </dev/null >"$session/wineboot.log" 2>&1 9>&- ||
      { cat "$session/wineboot.log" >&2; exit 1; }
  fi
  # One server for the whole session. The one that made the prefix, or one a session before
  # this one left, would end a few seconds after its last program and reset the connection of
  # a test starting just then ("wine client error: recvmsg: Connection reset by peer").
  timeout 60 wineserver -w 9>&- || true
  wineserver -p </dev/null >/dev/null 2>&1 9>&-
  wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
  mv "$session/display.new" "$session/display"
}

finish() {
  wineserver -k 2>/dev/null || true
  for name in openbox xvfb; do
    [ -f "$session/$name.pid" ] && kill "$(cat "$session/$name.pid")" 2>/dev/null || true
  done
  rm -rf "$session"
}

# Tests start at once: one of them starts the session, the others wait for it.
exec 9>"$build/wine-session.lock"
flock 9
case $action in
  run)
    running || begin
    export DISPLAY=":$(head -n1 "$session/display")"
    exec 9>&-
    exec "$@"
    ;;
  end) finish ;;
  *) echo "wine_session.sh: no action $action" >&2; exit 2 ;;
esac
