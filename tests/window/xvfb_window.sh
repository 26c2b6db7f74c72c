#!/usr/bin/env bash
# The game in a real X window on a virtual display of its own: the window appears with its
# title, shows the picture, and a close request, SIGTERM or SIGINT each end the game with
# status 0. Without any display the game says why in one line and fails without crashing.
#   tests/window/xvfb_window.sh path/to/flonk
set -u
game=${1:?usage: xvfb_window.sh path/to/flonk}
title="Flonk zur Quapp"
source "$(dirname "$0")/virtual_display.sh"

# Close requests and screen reads through Xlib itself, where Python is at hand: the close
# request is the one a window manager sends (WM_DELETE_WINDOW), and "lit" counts the pixels of
# a window that are not black.
cat >"$work/x11.py" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
command, window = sys.argv[1], int(sys.argv[2])
if command == "close":
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.l[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x.XFlush(display)
elif command == "lit":
    root, px, py = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(px), ctypes.byref(py),
                   ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
    image = x.XGetImage(display, window, 0, 0, w.value, h.value, 0xFFFFFFFF, 2)  # ZPixmap
    if not image:
        sys.exit("cannot read the window")
    print(sum(1 for yy in range(0, h.value, 3) for xx in range(0, w.value, 3)
              if x.XGetPixel(image, xx, yy) & 0xFFFFFF))
PY
have_python=false
command -v python3 >/dev/null && have_python=true

# Starts the game and waits for its window; sets game_pid and window.
start_game() {
  # Background jobs of a script ignore SIGINT; the game is to get it as from a terminal.
  env --default-signal=INT "$game" 2>"$work/stderr" &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -n1)
}

# Waits up to 10 s for the game to end and checks that it ended with status 0.
expect_clean_end() {
  local how=$1
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    fail "$how: the game is still running 10 s later"
    kill -KILL "$game_pid"
  fi
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "$how: exit status $status, stderr: $(cat "$work/stderr")"
}

# A game that ended by itself before it was asked to is fine once its window was seen.
request_end() {
  local how=$1
  if [ -z "$window" ]; then
    fail "$how: no window titled '$title' appeared"
    return
  fi
  kill -0 "$game_pid" 2>/dev/null || return 0
  case $how in
    close) if $have_python; then python3 "$work/x11.py" close "$window"; else kill -TERM "$game_pid"; fi ;;
    SIGTERM) kill -TERM "$game_pid" ;;
    SIGINT) kill -INT "$game_pid" ;;
  esac
}

# The window shows the picture: the intro's banner lights some pixels soon after the start.
start_game
if [ -n "$window" ] && $have_python; then
  lit=0
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    lit=$(python3 "$work/x11.py" lit "$window" 2>/dev/null || echo 0)
    [ "$lit" -gt 0 ] && break
    sleep 0.2
  done
  [ "$lit" -gt 0 ] || fail "the window stayed black"
fi
request_end close
expect_clean_end close

for how in SIGTERM SIGINT; do
  start_game
  sleep 0.5
  request_end "$how"
  expect_clean_end "$how"
done

# No display at all: one line on stderr that says so, a failure status, no crash.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$game" \
  >"$work/stdout" 2>"$work/stderr"
status=$?
lines=$(wc -l <"$work/stderr")
if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
  fail "without a display: exit status $status"
fi
if [ "$lines" -ne 1 ] || ! grep -q '^flonk: cannot open a window: ' "$work/stderr"; then
  fail "without a display: stderr was: $(cat "$work/stderr")"
fi

[ "$failures" -eq 0 ] && echo "PASS"
exit $((failures > 0))
