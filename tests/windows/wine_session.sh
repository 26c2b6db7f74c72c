#!/usr/bin/env bash
# Runs a command in a Wine session of its own: a virtual X display with a window manager, the
# Wine prefix BUILD/wine (made once), and Wine's helper processes already running.
#   tests/windows/wine_session.sh BUILD COMMAND...
# The helpers, started by the first Wine program, would inherit its output and outlive it,
# which keeps CTest waiting for the end of a test's output: they are started here on
# /dev/null. A prefix first made without a display can never open a window, so it is made
# with the display set. Without a window manager Wine waits two seconds for one each time SDL
# hides a window.
set -euo pipefail
build=$(realpath "${1:?usage: wine_session.sh BUILD COMMAND...}")
shift
source "$(dirname "$0")/../window/desktop_lib.sh"
finish() {
  wineserver -k 2>/dev/null || true
  cleanup
}
trap finish EXIT

export HOME=$build/wine-home WINEPREFIX=$build/wine WINEDEBUG=-all
mkdir -p "$HOME"
# No offers to install Mono or Gecko, which would wait for a click on an offline machine.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine hands the Unix environment to Windows programs, SDL's choice of driver included.
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

start_xvfb 1280x1024
start_wm
[ "$failures" -eq 0 ] || exit 1

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i </dev/null >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
fi
# One server for the whole session. The one that made the prefix, or one a session before
# this one left, would end a few seconds after its last program and reset the connection of
# a test starting just then ("wine client error: recvmsg: Connection reset by peer").
timeout 60 wineserver -w || true
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
"$@"
